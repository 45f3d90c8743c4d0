#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/nodes/behavior_tree.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

/// A chapter's monsters with their own rows, models and weapons in the fixture's arena, before a
/// hero who outlives every monster's fire.
class ChapterMonsters : public BattleTest {
protected:
    ChapterMonsters() { Hero()->DataEntity->Modify_Invincible(true); }

    template <class Tree>
    static Ref<Tree> TreeOf(const Ref<CEntityMonster>& monster) {
        return monster->BehaviorTree.As<Tree>();
    }

    /// Each monster alone in the arena, fighting by its own tree for a while without an error,
    /// then gone with its bullets.
    void FightEachInTurn(std::span<const int> monsters, float seconds) {
        for (const int id : monsters) {
            const Ref<CEntityMonster> monster = Spawn(id, 0, 4);
            ASSERT_TRUE(monster->BehaviorTree) << id;
            EXPECT_TRUE(monster->BehaviorTree->Root()) << id;
            RunSeconds(seconds);
            EXPECT_TRUE(TakeLoggedErrors().empty()) << id;
            Kill(monster);
            RunSeconds(1);
            Battle().Bullet().Creater().CacheAllBullets();
        }
    }
};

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

    /// Each of the monsters in rows of five before the hero, `rowGap` apart, fighting for a
    /// while; each builds its own tree, which runs from a root unless it is one of the idle.
    void FightEveryTree(std::span<const int> trees, float rowGap, float seconds,
                        std::span<const int> idle = {}) {
        Start();
        Battle().BattleData().AttackEnable = true;
        for (size_t i = 0; i < trees.size(); ++i) {
            const Ref<CEntityMonster> monster = Spawn(trees[i], static_cast<float>(i % 5) * 2 - 4,
                                                      2.f + static_cast<float>(i / 5) * rowGap);
            ASSERT_TRUE(monster->BehaviorTree) << trees[i];
            const bool stands = std::ranges::find(idle, trees[i]) != idle.end();
            EXPECT_EQ(static_cast<bool>(monster->BehaviorTree->Root()), !stands) << trees[i];
        }
        RunSeconds(seconds);
    }

    /// The map's room has the chapter's light under the camera, and the chapter's music is
    /// another than the one before it.
    void ExpectTheChaptersLightAndMusic(const std::string& map) {
        Enter(map);
        const Ref<SceneObject> rig = SceneObject::FindInScene("CameraManager");
        ASSERT_TRUE(rig);
        const Ref<SceneObject> light =
            rig->Find(Format("Child/battle_filter_{0:D2}01(Clone)", mChapter));
        ASSERT_TRUE(light);
        EXPECT_TRUE(light->ActiveInHierarchy());
        SoundManager& sound = SoundManager::Instance();
        sound.PlayChapterMusic(mChapter - 1);
        const Ref<AudioSource> music = CGameMgr::ObjNode().BackgroundMusic();
        ASSERT_TRUE(music && music->clip);
        const Ptr<AudioClip> before = music->clip;
        sound.PlayChapterMusic(mChapter);
        EXPECT_TRUE(music->clip && music->clip != before);
        EXPECT_TRUE(TakeLoggedErrors().empty());
    }

    /// Stuns the boss again and again at moments that fall in the middle of its skills, and wears
    /// it down between the stuns, the last blow in the middle of whatever it does next, until it
    /// dies. Each stun gives back what the skill held, so that it stands on the floor and can be
    /// taken as a target; `stunned` checks the rest of that, and `coming` sees the boss as each
    /// stun comes.
    void StunToDeath(const Ref<CEntityMonster>& boss,
                     const std::function<void(int round)>& stunned = {},
                     const std::function<void()>& coming = {}) {
        const int64_t blow = boss->DataEntity->MaxHP / 12 + 1;
        constexpr float kFights[] = {0.9f, 1.7f, 2.6f, 0.4f, 3.3f, 1.2f,
                                     2.1f, 4.1f, 0.7f, 2.9f, 1.5f, 3.7f};
        for (int round = 0; boss->DataEntity->CurrentHP > 0; ++round) {
            ASSERT_LT(round, 40);
            RunSeconds(kFights[round % std::size(kFights)]);
            if (coming) coming();
            boss->DataEntity->UpdateDizzy(1);
            RunFrames(2);
            EXPECT_NEAR(boss->Position().y, 0, 0.01f) << "round " << round;
            EXPECT_TRUE(boss->CanBeHatred) << "round " << round;
            if (stunned) stunned(round);
            RunSeconds(0.8f);
            boss->DataEntity->UpdateDizzy(-1);
            RunSeconds(0.6f);
            boss->ChangeHPMust(Hero(), -blow);
        }
    }

    /// The bullets of an id that stand in the room now.
    static std::vector<Ref<SceneObject>> Bullets(int id) {
        std::vector<Ref<SceneObject>> found;
        const std::string name = std::to_string(id);
        for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_PoolParent()->Children()) {
            if (child->ActiveSelf() && child->Name().find(name) != std::string::npos)
                found.emplace_back(child);
        }
        return found;
    }

    static float StateSpeed(const Ref<CEntityBase>& monster, std::string_view state) {
        return monster->AniFSMMachine->GetState(state)->SpeedExtraAdd();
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
