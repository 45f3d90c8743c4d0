#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "config/schema/all_game_cfg.h"
#include "engine/scene/scene.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"

/// A chapter's monsters in the fixture's arena, or its bosses in their own rooms. The monsters
/// are on trial, not the hero, which they cannot kill.
class ChapterArena : public BattleTest {
protected:
    explicit ChapterArena(int chapter) : BattleTest(Start::Later), mChapter(chapter) {}

    void Start() {
        StartBattle();
        Hero()->DataEntity->Modify_Invincible(true);
    }

    /// The battle's first room is this map of the chapter's, in the chapter's own style.
    void Enter(const std::string& map) {
        EditTables([map, chapter = mChapter](cfg::TAllGameCfg& tables) {
            for (auto& row : tables.reptStage_Level_stagechapter) {
                if (row.iID != 101) continue;
                row.iTiledID = chapter;
                row.sStyleSequence = "0" + std::to_string(chapter) + "01";
            }
            tables.reptStage_Level_chapter1.resize(1);
            tables.reptStage_Level_chapter1.front().sRoomIDs = map;
        });
        Start();
        ASSERT_EQ(Battle().CreateRoomInst()->GetCurrentRoomMapID(), map);
        Hero()->SetPosition({0, 0, -6});
        RunSeconds(1);
    }

    static Ref<CEntityMonster> Find(int id) {
        for (const Ref<CEntityBase>& entity : Battle().Entity().GetActiveEntityList())
            if (entity->IDEntity == id) return entity.As<CEntityMonster>();
        return nullptr;
    }

    static int Count(int id) {
        int count = 0;
        for (const Ref<CEntityBase>& entity : Battle().Entity().GetActiveEntityList())
            count += entity->IDEntity == id;
        return count;
    }

    /// The objects shown anywhere whose name holds the text.
    static int Shown(std::string_view text) {
        int count = 0;
        const std::function<void(const Ptr<SceneObject>&)> visit = [&](const Ptr<SceneObject>& o) {
            if (!o->ActiveSelf()) return;
            count += o->Name().find(text) != std::string::npos;
            for (const Ptr<SceneObject>& child : o->Children()) visit(child);
        };
        for (const Ptr<SceneObject>& root : Scene::Instance().Roots()) visit(root);
        return count;
    }

private:
    int mChapter;
};
