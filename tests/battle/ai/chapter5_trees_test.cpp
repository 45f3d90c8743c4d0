#include "battle/ai_trees/chapter5_trees.h"

#include <set>

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/nodes/behavior_tree.h"
#include "battle/ai_trees/tree_105401.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/weapon_base.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "support/client/battle_test.h"
#include "support/client/chapter_arena.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kTrees[] = {105101, 105102, 105103, 105104, 105105, 105202, 105203,
                          105204, 105205, 105301, 105309, 105401, 105402, 105403,
                          105404, 105405, 105406, 105407, 105408, 105409};

class Chapter5Trees : public ChapterArena {
protected:
    Chapter5Trees() : ChapterArena(5) {}

    /// The bullets of an id that stand in the room now.
    static std::vector<Ref<SceneObject>> Bullets(int id) {
        // A snowball's patch of snow is named for it, but is none of its bullets.
        std::vector<Ref<SceneObject>> found = ChapterArena::Bullets(id);
        std::erase_if(found, [](const Ref<SceneObject>& o) {
            return o->Name().find("Area") != std::string::npos;
        });
        return found;
    }
};

// The mines' rooms have a light and a music of their own.
TEST_F(Chapter5Trees, TheMinesGlimmerUnderTheCameraToTheirOwnMusic) {
    ExpectTheChaptersLightAndMusic("Level_M_5_0101");
}

TEST_F(Chapter5Trees, EveryMonsterBuildsItsOwnTreeAndFightsWithoutAnError) {
    // The idols have no tree to run: they only stand.
    constexpr int kIdols[] = {105404, 105405};
    ASSERT_NO_FATAL_FAILURE(FightEveryTree(kTrees, 2, 12, kIdols));
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

// Each pass calls a short series of three strikes; the one it replaces falls to its last strike
// and then gives its markers back, and so does the last one when the caller is beaten.
TEST_F(Chapter5Trees, AFrostCallersSeriesGoesBackAfterItsLastStrike) {
    Start();
    const Ref<CEntityMonster> shaman = Spawn(105102, 0, 4);
    const Ref<AIBehaviorTree_105102> tree = shaman->BehaviorTree.As<AIBehaviorTree_105102>();
    ASSERT_TRUE(tree);
    ASSERT_TRUE(RunUntil([&] { return tree->Series() != nullptr; }, 6));
    const auto first = tree->Series();
    RunSeconds(1.5f);
    ASSERT_EQ(first->prev_effects.size(), 3u);
    const std::vector<Ref<SceneObject>> markers = first->prev_effects;
    ASSERT_TRUE(RunUntil([&] { return tree->Series() != first; }, 8));
    EXPECT_TRUE(first->prev_effects.empty());
    for (const Ref<SceneObject>& marker : markers) {
        EXPECT_TRUE(!marker->ActiveSelf() ||
                    std::ranges::count(tree->Series()->prev_effects, marker) == 1);
    }
    const auto last = tree->Series();
    RunSeconds(1);
    Kill(shaman);
    RunSeconds(1);
    EXPECT_TRUE(last->prev_effects.empty());
}

// The bomber's shards fly 1.7 s after its death from where it fell, six of them, fired by a
// stand-in out of sight that the room's end takes away.
TEST_F(Chapter5Trees, ABombersRingFliesFromWhereItFellAfterItIsGone) {
    Start();
    const Ref<CEntityMonster> bomber = Spawn(105104, 2, 3);
    RunSeconds(0.5f);
    const Vec3 fell = bomber->Position();
    Battle().Bullet().Creater().CacheAllBullets();
    Kill(bomber);
    RunSeconds(1.5f);
    EXPECT_TRUE(Bullets(10510401).empty());
    RunSeconds(0.3f);
    const std::vector<Ref<SceneObject>> ring = Bullets(10510401);
    ASSERT_EQ(ring.size(), 6u);
    for (const Ref<SceneObject>& shard : ring) {
        EXPECT_NEAR(Distance(shard->Position(), Vec3{fell.x, 1, fell.z}), 0, 1.5f);
    }
    // The stand-in is no monster of the room's: it neither counts nor stands in sight.
    EXPECT_EQ(Count(105104), 0);
    const auto proxies = [] {
        int n = 0;
        for (const Ref<CEntityBase>& entity : Battle().Entity().GetEntities())
            n += entity && entity->IDEntity == 105104 && entity->Node() && !entity->GetIsDead();
        return n;
    };
    EXPECT_EQ(proxies(), 1);
    Battle().Action_OnGotoNextRoomBefore();
    RunFrames();
    EXPECT_EQ(proxies(), 0);
}

TEST_F(Chapter5Trees, TheRollingGeodeBreaksIntoTwoShardsThatBreakNoFurther) {
    Start();
    Kill(Spawn(105407, 0, 4));
    ASSERT_TRUE(RunUntil([] { return Count(105301) == 2; }, 3));
    for (const Ref<CEntityBase>& entity : Battle().Entity().GetActiveEntityList())
        if (entity->IDEntity == 105301) Kill(entity.As<CEntityMonster>());
    RunSeconds(1);
    EXPECT_EQ(Battle().Entity().GetActiveEntityCount(), 0) << "a shard split again";
}

// The hoard bursts into chapter 1's gold blobs.
TEST_F(Chapter5Trees, TheGoldHoardBurstsIntoGoldBlobs) {
    Start();
    Kill(Spawn(105402, 0, 4));
    EXPECT_TRUE(RunUntil([] { return Count(101302) == 2; }, 3));
}

// The giant's ice towers: no more than five stand at once, and his death takes them all.
TEST_F(Chapter5Trees, TheFrostGiantRaisesAtMostFiveTowersAndTakesThemWithHim) {
    Enter("Level_B_5_105401");
    const Ref<CEntityMonster> giant = Find(105401);
    ASSERT_TRUE(giant);
    CMapManager& map = Battle().MapMgr();
    int most = 0;
    for (int frame = 0; frame < 30 * 60 && most < 5; ++frame) {
        RunFrames();
        most = std::max(most, map.GetTowerCount(8001));
    }
    EXPECT_GE(most, 1);
    for (int frame = 0; frame < 30 * 10; ++frame) {
        RunFrames();
        ASSERT_LE(map.GetTowerCount(8001), 5);
    }
    Kill(giant);
    RunFrames();
    EXPECT_EQ(map.GetTowerCount(8001), 0);
}

// The witch's snowballs come in four waves of three, a second apart, each wave's first on the
// hero; beaten in the middle of them, she throws no more, and their marks go back.
TEST_F(Chapter5Trees, TheWitchsSnowballsStopWithHerAndTheirMarksGoBack) {
    Start();
    const Ref<CEntityMonster> witch = Spawn(105408, 0, 4);
    constexpr char kMark[] = "BulletPrev_10510201";
    ASSERT_TRUE(RunUntil([&] { return Shown(kMark) > 0; }, 60));
    RunFrames();
    EXPECT_EQ(Shown(kMark), 3) << "a wave";
    const Vec3 hero = Hero()->Position();
    RunSeconds(0.85f);
    const auto balls = Bullets(10540801);
    const auto onHero = std::ranges::count_if(balls, [&](const Ref<SceneObject>& ball) {
        return Distance(Vec3{ball->Position().x, 0, ball->Position().z}, hero) < 0.5f;
    });
    EXPECT_GE(onHero, 1);
    // The second wave is marked; she falls before it lands.
    ASSERT_TRUE(RunUntil([&] { return Shown(kMark) > 0; }, 1));
    Kill(witch);
    const size_t thrown = Bullets(10540801).size();
    for (int frame = 0; frame < 30 * 4; ++frame) {
        RunFrames();
        ASSERT_LE(Bullets(10540801).size(), thrown) << "a ball after her death";
    }
    EXPECT_EQ(Shown(kMark), 0);
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

// The chief's homies stand in two rows from corner to corner, throw when he says, and all fall
// with him.
TEST_F(Chapter5Trees, TheChiefsHomiesStandInRowsAndFallWithHim) {
    Enter("Level_B_5_105409");
    const Ref<CEntityMonster> chief = Find(105409);
    ASSERT_TRUE(chief);
    ASSERT_TRUE(RunUntil([] { return Count(105309) == 8; }, 60));
    CMapManager& map = Battle().MapMgr();
    const int w = map.MapWitdh();
    const int h = map.MapHeight();
    const Vec3 corners[] = {map.GetWorldPosition(1, 1), map.GetWorldPosition(w - 1, 1),
                            map.GetWorldPosition(1, h - 1), map.GetWorldPosition(w - 1, h - 1)};
    int onRows = 0;
    for (const Ref<CEntityBase>& homie : Battle().Entity().GetActiveEntityList()) {
        if (homie->IDEntity != 105309) continue;
        EXPECT_FALSE(homie->CanBeHatred);
        const Vec3 at = homie->Position();
        for (int row = 0; row < 2; ++row) {
            const Vec3 from = corners[row * 2];
            const Vec3 to = corners[row * 2 + 1];
            for (int i = 0; i < 4; ++i) {
                const Vec3 spot = from + (to - from) * (static_cast<float>(i) / 3);
                onRows += Distance(Vec3{at.x, 0, at.z}, Vec3{spot.x, 0, spot.z}) < 0.6f;
            }
        }
    }
    EXPECT_EQ(onRows, 8);
    Kill(chief);
    RunFrames();
    EXPECT_EQ(Count(105309), 0);
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

// Each homie that the chief has throw aims at the hero: its lob's path runs from where it starts to
// the hero, or as far as the least that the lob lands at, on every volley.
TEST_F(Chapter5Trees, TheChiefsHomiesThrowAtTheHero) {
    constexpr int kLob = 10510301;
    constexpr float kLeast = 8;  // no such lob lands nearer
    Enter("Level_B_5_105409");
    ASSERT_TRUE(RunUntil([] { return Count(105309) == 8; }, 60));
    std::set<const CBulletObjBase*> seen;
    int thrown = 0;
    int far = 0;  // thrown from well beyond the least
    const auto check = [&] {
        std::set<const CBulletObjBase*> out;
        for (const Ref<SceneObject>& o : Bullets(kLob)) {
            const Ref<CBulletObjBase> lob = o->GetComponent<CBulletObjBase>();
            if (!lob || !lob->GetInit() || !lob->GetEntity() ||
                lob->GetEntity()->IDEntity != 105309)
                continue;
            out.insert(lob.Get());
            if (seen.contains(lob.Get())) continue;
            ++thrown;
            const Ref<CEntityBase> homie = lob->GetEntity();
            ASSERT_TRUE(homie->WeaponObj);
            EXPECT_TRUE(homie->WeaponObj->EntTarget == Hero());
            const Vec3 hero = Hero()->Position();
            const float way = Distance(lob->MoveMgr()._PosStart, Vec3{hero.x, 0, hero.z});
            far += way > kLeast + 3;
            // The lob comes down on a free cell round the hero.
            EXPECT_NEAR(lob->MoveMgr()._PosBeginToEnd, std::max(way, kLeast), 2) << way;
        }
        seen = std::move(out);
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            check();
            return thrown > 0 || HasFailure();
        },
        10));
    // The rest of the call's volleys.
    EXPECT_FALSE(RunUntil(
        [&] {
            check();
            return HasFailure();
        },
        5));
    EXPECT_GE(thrown, 16);
    EXPECT_GE(far, 4);
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

// A stun in the chief's quick throws takes their bonus back off.
TEST_F(Chapter5Trees, AStunInTheChiefsQuickThrowsTakesTheirBonusBack) {
    Start();
    const Ref<CEntityMonster> chief = Spawn(105409, 0, 4);
    const float rest = StateSpeed(chief, AniFSMName::s_AttackPrev);
    ASSERT_TRUE(RunUntil([&] { return StateSpeed(chief, AniFSMName::s_AttackPrev) > rest; }, 60));
    EXPECT_FLOAT_EQ(StateSpeed(chief, AniFSMName::s_AttackEnd), rest + 5);
    CBattleGame::SendBuff(chief, 1004);
    RunFrames();
    EXPECT_FLOAT_EQ(StateSpeed(chief, AniFSMName::s_AttackPrev), rest);
    EXPECT_FLOAT_EQ(StateSpeed(chief, AniFSMName::s_AttackEnd), rest);
}

/// The chapter's bosses in their rooms.
class Chapter5Bosses : public Chapter5Trees, public testing::WithParamInterface<int> {};

// Each boss is stunned again and again at moments that fall in the middle of its skills; each
// stun gives back what the skill held, so that it stands on the floor and can be taken as a
// target. Worn down between the stuns it dies, with its scheduled steps still to come, and none of
// them does anything after its death but give back what they showed.
TEST_P(Chapter5Bosses, FightThroughStunsToTheirDeath) {
    Enter("Level_B_5_" + std::to_string(GetParam()));
    Battle().BattleData().AttackEnable = true;
    const Ref<CEntityMonster> boss = Find(GetParam());
    ASSERT_TRUE(boss && boss->BehaviorTree);
    int held = 0;  // stuns that came while a skill held the boss off the floor or untargetable
    ASSERT_NO_FATAL_FAILURE(
        StunToDeath(boss, {}, [&] { held += boss->Position().y > 0.5f || !boss->CanBeHatred; }));
    if (GetParam() == 105401) {
        EXPECT_GE(held, 1) << "never caught in its leap";
    }
    // Long enough for the last snow patch to melt.
    RunSeconds(9);
    EXPECT_EQ(Battle().Entity().GetActiveBossCount(false), 0);
    // What a boss's scheduled steps showed has gone back, and they made nothing after its death.
    EXPECT_TRUE(Bullets(10540801).empty());
    EXPECT_TRUE(Bullets(10540106).empty());
    EXPECT_EQ(Battle().MapMgr().GetTowerCount(8001), 0);
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(InTheirRooms, Chapter5Bosses,
                         testing::Values(105401, 105406, 105408, 105409));

}  // namespace
