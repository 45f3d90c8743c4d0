/*
 * Spawns the monsters of chapter 2 in a test arena and checks what their behavior trees do over
 * simulated frames. One test sends the whole id list through a shared fight helper; the others
 * follow a single monster's tree, animation state or call data. The tests that kill a monster keep
 * their own references to its series and effects, so these can still be inspected after the tree
 * has moved on or its owner has died.
 */
#include "battle/ai_trees/chapter2_trees.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/nodes/call_manager.h"
#include "battle/ai_trees/tree_102401.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "support/client/battle_test.h"
#include "support/client/chapter_arena.h"
#include "support/logged_errors.h"

namespace {

constexpr int kMonsters[] = {102101, 102102, 102103, 102104, 102105, 102106, 102107, 102108, 102109,
                             102110, 102201, 102202, 102203, 102204, 102205, 102206, 102207, 102208,
                             102209, 102301, 102302, 102401, 102402, 102403, 102404, 102405};

/// Chapter 2's monsters with their own rows, models and weapons, one at a time in the arena.
class Chapter2Trees : public ChapterMonsters {};

TEST_F(Chapter2Trees, EveryMonsterFightsByItsOwnTreeWithoutAnError) {
    ASSERT_NO_FATAL_FAILURE(FightEachInTurn(kMonsters, 6));
}

TEST_F(Chapter2Trees, ALightningCallersSeriesGoesBackAfterItsLastStrikeWhenReplacedOrLeft) {
    for (const int id : {102105, 102205}) {
        const Ref<CEntityMonster> moth = Spawn(id, 0, 4);
        // Both ids must run the 102105 tree; 102205 has no tree class of its own here.
        const Ref<AIBehaviorTree_102105> tree = TreeOf<AIBehaviorTree_102105>(moth);
        ASSERT_TRUE(tree) << id;
        ASSERT_TRUE(RunUntil([&] { return tree->Series() != nullptr; }, 6)) << id;
        const auto first = tree->Series();
        RunSeconds(3);  // every strike of it has fallen
        ASSERT_EQ(first->prev_effects.size(), 8u) << id;
        // Copied because the series empties its own list when the markers go back, and the loop
        // below still needs to reach each one.
        const std::vector<Ref<SceneObject>> markers = first->prev_effects;
        ASSERT_TRUE(RunUntil([&] { return tree->Series() != first; }, 5)) << id;
        EXPECT_TRUE(first->prev_effects.empty()) << id;
        for (const Ref<SceneObject>& marker : markers) {
            // Back in the pool, unless the next series has taken it again.
            EXPECT_TRUE(!marker->ActiveSelf() ||
                        std::ranges::count(tree->Series()->prev_effects, marker) == 1)
                << id;
        }

        // Killed in the middle of a series, it lets the rest of the strikes fall, then the
        // markers go back.
        const auto last = tree->Series();
        // With two of the eight markers out, up to six strikes are still due when the caller dies,
        // so a later peak of eight shows that they went on without it.
        ASSERT_TRUE(RunUntil([&] { return last->prev_effects.size() >= 2; }, 2)) << id;
        Kill(moth);
        size_t most = 0;
        // Ninety frames are three seconds at 30 frames a second. The peak is kept frame by frame
        // because the list is empty again by the end.
        for (int frame = 0; frame < 90; ++frame) {
            RunFrames();
            most = std::max(most, last->prev_effects.size());
        }
        EXPECT_EQ(most, 8u) << id << ": every strike falls";
        EXPECT_TRUE(last->prev_effects.empty()) << id << ": its markers are back";
        Battle().Bullet().Creater().CacheAllBullets();
        RunSeconds(0.5f);
    }
}

TEST_F(Chapter2Trees, TheFasterFirstAttackOfTheFoxElitesPassIsTakenBackAfterIt) {
    const Ref<CEntityMonster> vixen = Spawn(102207, 0, 2);
    const auto prev = vixen->AniFSMMachine->GetState(AniFSMName::s_AttackPrev);
    const float rest = prev->SpeedExtraAdd();
    bool sped = false;
    for (int frame = 0; frame < 30 * 12; ++frame) {
        RunFrames();
        sped |= prev->SpeedExtraAdd() == rest + 1;
        // Checked on each frame so that a bonus left behind by one pass shows up when the next
        // adds its own: the value would then reach rest + 2.
        EXPECT_TRUE(prev->SpeedExtraAdd() == rest || prev->SpeedExtraAdd() == rest + 1);
    }
    EXPECT_TRUE(sped);
}

TEST_F(Chapter2Trees, TheMoleMatronCallsAtMostTwoAcornlingsAtOnce) {
    const Ref<CEntityMonster> matron = Spawn(102404, 0, 4);
    const CallData* calls = matron->CallManager->GetCalldata(0);
    ASSERT_TRUE(calls);
    EXPECT_EQ(calls->IDCall, 102302);
    EXPECT_EQ(std::tuple(calls->maxNumAlive, calls->perNumCall, calls->minRadiusCall),
              std::tuple(2, 1, 1));
}

TEST_F(Chapter2Trees, TheLastBossKeepsItsMarkerAndMouthAndGivesThemBackAsItDies) {
    const Ref<CEntityMonster> boss = Spawn(102401, 0, 4);
    const Ref<AIBehaviorTree_102401> tree = TreeOf<AIBehaviorTree_102401>(boss);
    ASSERT_TRUE(tree);
    const Ref<SceneObject> warning = tree->Warning();
    const Ref<SceneObject> mouth = tree->MouthEffect();
    ASSERT_TRUE(warning);
    ASSERT_TRUE(mouth);
    EXPECT_FALSE(warning->ActiveSelf());
    EXPECT_FALSE(mouth->ActiveSelf());
    const CallData* calls = boss->CallManager->GetCalldata(0);
    ASSERT_TRUE(calls);
    EXPECT_EQ(std::tuple(calls->IDCall, calls->maxNumAlive, calls->perNumCall),
              std::tuple(102301, 3, 2));

    // It casts all three skills in time, the hand strike among them.
    ASSERT_TRUE(RunUntil([&] { return tree->Series() != nullptr; }, 40));
    const auto series = tree->Series();
    RunSeconds(0.5f);
    // Markers must be out before the kill, or the check for an empty list after it would pass
    // without proving anything.
    EXPECT_FALSE(series->prev_effects.empty());
    Kill(boss);
    // Two frames are enough here: unlike the lightning callers' series, this one drops its markers
    // at its owner's death instead of finishing its strikes.
    RunFrames(2);
    EXPECT_TRUE(series->prev_effects.empty());
    // The two effects end differently: the warning object is destroyed, so even this held
    // reference reads as null, while the mouth effect still exists and is only switched off.
    EXPECT_FALSE(warning);
    EXPECT_FALSE(mouth->ActiveSelf());
    RunSeconds(2);  // a hand strike still due finds the boss gone
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

}  // namespace
