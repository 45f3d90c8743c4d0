#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/format.h"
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
        Open(map, /*roomsBeyond=*/false);
        if (HasFatalFailure()) return;
        Hero()->SetPosition({0, 0, -6});
        RunSeconds(1);
    }

    /// As `Enter`, with the chapter's other maps in the rooms beyond, and the hero over the room's
    /// middle line after a moment for its monsters to stand.
    void EnterPastTheMiddle(const std::string& map) {
        Open(map, /*roomsBeyond=*/true);
        if (HasFatalFailure()) return;
        Hero()->SetPosition({0, 0, -0.5f});
        Hero()->SelfMoveBy({0, 0, 1});
        RunSeconds(1);
    }

    static Ref<CEntityBase> TheBoss() {
        constexpr int kBossType = 21;
        for (const Ref<CEntityBase>& entity : Battle().Entity().GetActiveEntityList())
            if (entity->Data_table && entity->Data_table->iTypeID == kBossType) return entity;
        return nullptr;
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
    /// With no rooms beyond, the battle has the one room.
    void Open(const std::string& map, bool roomsBeyond) {
        EditTables([map, roomsBeyond, chapter = mChapter](cfg::TAllGameCfg& tables) {
            for (auto& row : tables.reptStage_Level_stagechapter) {
                if (row.iID != 101) continue;
                row.iTiledID = chapter;
                row.sStyleSequence = "0" + std::to_string(chapter) + "01";
            }
            auto& layers = tables.reptStage_Level_chapter1;
            if (!roomsBeyond) layers.resize(1);
            // A map serves one room of a battle; the rooms beyond take others of the chapter.
            int other = 1;
            for (auto& layer : layers) {
                layer.sRoomIDs = &layer == &layers.front()
                                     ? map
                                     : Format("Level_M_{0}_{1:D2}01", chapter, other++);
            }
        });
        Start();
        ASSERT_EQ(Battle().CreateRoomInst()->GetCurrentRoomMapID(), map);
    }

    int mChapter;
};
