/*
 * Builds monsters without a battle round them and checks what their trees and call data do. The
 * fixture replaces the character table with one row for each listed id and empties the effects
 * table, which turns a split into a logged error that a test can look for. Each test makes its own
 * monsters, then reads their state, sends them an event or lets time pass.
 */
#include "battle/ai_trees/tree_101407.h"
#include "battle/entity/entity_ai_base.h"
#include "config/schema/all_game_cfg.h"
#include "core/events/event_mgr.h"
#include "engine/physics/collider.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kTrees[] = {100100, 100101, 100102, 100103, 100104, 101101, 101102, 101103, 101104,
                          101105, 101106, 101107, 101108, 101109, 101110, 101111, 101201, 101202,
                          101203, 101204, 101205, 101206, 101207, 101208, 101301, 101302, 101303,
                          101304, 101401, 101402, 101403, 101404, 101405, 101406, 101407};

/// Monsters of the tutorial and chapter 1, bare, outside a room.
class MonsterTrees : public CoreTest {
protected:
    MonsterTrees() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char.clear();
            tables.reptFx_fx.clear();  // so that a split's burst shows as an error
            for (int id : kTrees) {
                // The weapon id is derived from the monster's: 101404 gets 10140401. No script id
                // is given, and still each of these ids has to yield a tree.
                tables.reptCharacter_Char.push_back(
                    {.iID = id, .iTypeID = 11, .iWeaponID = id * 100 + 1, .iHP = 100});
            }
        });
    }

    Ref<CEntityAIBase> Make(int id) {
        const Ref<SceneObject> node = SceneObject::Create("monster");
        node->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
        const Ref<CEntityAIBase> entity = node->AddComponent<CEntityAIBase>();
        entity->Initialize(id);
        return entity;
    }
};

TEST_F(MonsterTrees, EveryMonsterBuildsItsOwnTree) {
    for (int id : kTrees) {
        const Ref<CEntityAIBase> monster = Make(id);
        ASSERT_TRUE(monster->BehaviorTree) << id;
        EXPECT_TRUE(monster->BehaviorTree->Root()) << id;
    }
    // Lets the trees run for a while, as some errors would show only then and not while building.
    RunSeconds(1);
    EXPECT_TRUE(TakeLoggedErrors().empty());
}

TEST_F(MonsterTrees, SplittersBreakUpAsTheyDieAndTheLastOfTheChainDoesNot) {
    // The split plays its burst, whose row these tables lack.
    for (const auto& [id, splits] : {std::pair{101404, true}, {101303, true}, {101304, false}}) {
        // Taking the errors also empties the log; the last case expects none, so it would fail on
        // what the two before it left behind.
        Make(id)->DispatchEvent(EntityEvent::WillDead);
        EXPECT_EQ(!TakeLoggedErrors().empty(), splits) << id;
    }
}

TEST_F(MonsterTrees, TheSecondBossMaySummonTwiceInItsLife) {
    const Ref<CEntityAIBase> boss = Make(101403);
    const CallData* const calls = boss->CallManager->GetCalldata(0);
    ASSERT_TRUE(calls);
    EXPECT_EQ(calls->IDCall, 101301);
    // At most two in all and one at a time, which makes two summons.
    EXPECT_EQ(std::tuple(calls->maxNumCall, calls->perNumCall, calls->minRadiusCall),
              std::tuple(2, 1, 1));
}

TEST_F(MonsterTrees, AGuidedTutorialBossArrivesOnceAndHaltsWhenTold) {
    const Ref<CEntityAIBase> boss = Make(101407);
    const Ref<AIBehaviorTree_101407> tree = boss->BehaviorTree.As<AIBehaviorTree_101407>();
    ASSERT_TRUE(tree);
    int arrivals = 0;
    // The arrival callback is bound to this object, so it is held until the test ends.
    const Ptr<Object> owner = New<Object>();
    tree->GuideMove({0, 0, 2}, {owner.Get(), [&] { ++arrivals; }});
    RunSeconds(0.75f);  // the start delay
    tree->SetForceStop(true);
    const Vec3 halted = boss->Position();
    RunSeconds(0.5f);
    EXPECT_EQ(boss->Position(), halted);
    // The halt leaves the speed itself at 0.1, so lifting it needs no new speed; the test raises
    // it to 0.3 only to arrive within the 2 s that follow.
    EXPECT_FLOAT_EQ(tree->MoveSpeed(), 0.1f);
    tree->SetForceStop(false);
    tree->SetMoveSpeed(0.3f);
    RunSeconds(2);
    // Counted rather than flagged, so that a second call would show.
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(Distance(boss->Position(), {0, 0, 2}), 0.5f);
}

}  // namespace
