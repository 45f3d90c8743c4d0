/*
 * Checks how a monster gets its behaviour tree and how the nodes of such a tree start, choose,
 * stop and clean up. The EntityTrees fixture swaps the character table for three rows of its own,
 * and a tree with a single never-ending leaf counts what happens to it, so a test can read a
 * tree's life from plain numbers. The choice, cooldown and summon tests drive their objects
 * directly, without an entity. MoveLeaves adds a monster with a target and ticks single leaves by
 * hand in step with the frames, checking above all that an aborted leaf gives back exactly what it
 * took. The table has to be filled before an entity is initialized, since the entity's id must
 * find its row.
 */
#include <sstream>

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/move/aim_leaves.h"
#include "battle/ai/move/dash_leaves.h"
#include "battle/ai/move/jump_leaves.h"
#include "battle/ai/move/walk_leaves.h"
#include "battle/ai/nodes/behavior_tree.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "config/schema/all_game_cfg.h"
#include "core/events/event_mgr.h"
#include "engine/animation/clip_player.h"
#include "engine/assets/asset_context.h"
#include "engine/assets/source/yaml.h"
#include "engine/physics/collider.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kTreeId = 990001;
constexpr int kPlain = 990101;     // runs the tree of its own id
constexpr int kScripted = 990102;  // runs the tree of kTreeId
constexpr int kLost = 990103;      // names a tree that no class has

/// Counts its ticks and the aborts of the branch it runs.
class CountingTree final : public AIBehaviorTree_entity {
public:
    void Initialize(const Ref<CEntityBase>& entity) override {
        AIBehaviorTree_entity::Initialize(entity);
        leaf = New<Counter>();
        // The same node is held twice: root is what the tree runs, while leaf keeps the concrete
        // type so that tests can read the counts.
        root = leaf;
    }

    class Counter final : public AIBehavior_base {
    public:
        int starts = 0;
        int ticks = 0;
        int ends = 0;

    private:
        void Initialize() override { ++starts; }
        void Terminate() override { ++ends; }
        EAIBehaviorState Update(float) override {
            ++ticks;
            // It never finishes by itself, so every end counted comes from an abort, and a second
            // start means that the branch was begun anew.
            return RUNNING;
        }
    };

    Ptr<Counter> leaf;
};

// One class answers to two ids: kPlain is found through the monster's own id, as its row has
// script 0, and kTreeId through the script of kScripted's row. Script 5 of kLost is not registered
// here.
const bool registered = AITreeRegistry::Add<CountingTree>({kTreeId, kPlain});

class EntityTrees : public CoreTest {
protected:
    EntityTrees() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char.clear();
            for (const auto& [id, script] :
                 {std::pair{kPlain, 0}, {kScripted, kTreeId}, {kLost, 5}}) {
                tables.reptCharacter_Char.push_back(
                    {.iID = id, .iTypeID = 11, .iAIScriptId = script, .iHP = 100});
            }
        });
    }

    Ref<CEntityAIBase> Make(int id, bool called = false) {
        const Ref<SceneObject> node = SceneObject::Create("monster");
        node->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
        const Ref<CEntityAIBase> entity = node->AddComponent<CEntityAIBase>();
        // The flag goes in before Initialize because a summoned monster starts on a shorter delay
        // than a placed one.
        entity->bCall = called;
        entity->Initialize(id);
        return entity;
    }

    static CountingTree& Tree(const Ref<CEntityAIBase>& entity) {
        // The cast is not checked, so this is only for monsters whose row leads to a CountingTree,
        // never for kLost.
        return *entity->BehaviorTree.As<CountingTree>();
    }
};

TEST_F(EntityTrees, AMonsterGetsTheTreeOfItsRowOrItsOwnId) {
    EXPECT_TRUE(Make(kPlain)->BehaviorTree.As<CountingTree>());
    EXPECT_TRUE(Make(kScripted)->BehaviorTree.As<CountingTree>());
    // This stands before kLost is made, so that the error expected below cannot hide one from the
    // two good rows. That error names the monster's id, 990103, and not the script 5.
    EXPECT_TRUE(TakeLoggedErrors().empty());
    EXPECT_FALSE(Make(kLost)->BehaviorTree);
    ExpectLoggedError("OnCreateModel error ai script id error:990103");
}

TEST_F(EntityTrees, TheFirstTickWaitsForTheStartDelay) {
    const auto placed = Make(kPlain);
    const auto summoned = Make(kPlain, true);
    // The two delays are pinned from both sides: a summoned monster ticks within 0.3 s, a placed
    // one not by 0.3 s but by 0.75 s.
    RunSeconds(0.3f);
    EXPECT_EQ(Tree(placed).leaf->ticks, 0);
    EXPECT_GT(Tree(summoned).leaf->ticks, 0);
    RunSeconds(0.45f);
    EXPECT_GT(Tree(placed).leaf->ticks, 0);
}

TEST_F(EntityTrees, AStunAbortsTheRunningBranchAndItsEndStartsAgain) {
    const auto monster = Make(kPlain);
    RunSeconds(1);
    CountingTree::Counter& leaf = *Tree(monster).leaf;
    ASSERT_EQ(leaf.starts, 1);
    monster->DispatchEvent(EntityEvent::BeDizzy, {true});
    // No frame runs between the event and this check, so the abort has to happen inside the
    // dispatch.
    EXPECT_EQ(leaf.ends, 1);
    const int ticks = leaf.ticks;
    RunSeconds(0.5f);
    EXPECT_EQ(leaf.ticks, ticks);
    // A payload that is not a bool must do no harm: the real end of the stun that follows still
    // starts the branch exactly once more.
    monster->DispatchEvent(EntityEvent::BeDizzy, {"not a flag"});
    monster->DispatchEvent(EntityEvent::BeDizzy, {false});
    RunFrames();
    EXPECT_EQ(leaf.starts, 2);
    EXPECT_GT(leaf.ticks, ticks);
}

TEST_F(EntityTrees, AWeightedChoiceKeepsToItsRunLimit) {
    const auto random = New<AIBehavior_random>(2);
    std::vector<Ptr<CountingTree::Counter>> children;
    for (int weight : {1, 3}) {
        children.push_back(New<CountingTree::Counter>());
        random->AddChild(children.back(), weight);
    }
    std::string picks;
    for (int run = 0; run < 200; ++run) {
        random->Tick(0.1f);
        picks += children[0]->State() == EAIBehaviorState::RUNNING ? 'A' : 'B';
        // The children never finish, so without the abort the first pick would simply go on
        // running and no new choice would be made.
        random->Abort();
    }
    // The limit of 2 outweighs the weights: B, three times as likely, must still give way after
    // two runs in a row, so neither letter may appear three times together.
    EXPECT_EQ(picks.find("AAA"), std::string::npos);
    EXPECT_EQ(picks.find("BBB"), std::string::npos);
    EXPECT_NE(picks.find('A'), std::string::npos);
    random->RemoveChild(children[0]);
    ExpectLoggedError("暂不支持移除子节点");
}

TEST_F(EntityTrees, ACooldownQueueRunsWhatIsReadyByPriority) {
    struct Once final : AIBehavior_base {
        int runs = 0;
        EAIBehaviorState Update(float) override {
            ++runs;
            return SUCCESS;
        }
    };
    const auto slow = New<Once>();
    const auto fast = New<Once>();
    const auto queue = New<AIBehavior_cdQueue>();
    queue->AddChild(slow, 3, 2, ECDType::BEGIN_CD, "slow");
    queue->AddChild(fast, 1, 1, ECDType::END_CD, "fast");
    // The queue's own ticks and the game's clock advance together by 0.1 s, 4 s in all. That gives
    // fast four runs about a second apart, and slow one at the start and one about 3 s in.
    for (int tick = 0; tick < 40; ++tick) {
        queue->Tick(0.1f);
        RunSeconds(0.1f);
    }
    // Ready at once, then every 1 s (fast) or 3 s (slow), one success a tick.
    EXPECT_EQ(fast->runs, 4);
    EXPECT_EQ(slow->runs, 2);
    EXPECT_TRUE(queue->GetCD("slow"));
    EXPECT_FALSE(queue->GetCD("none"));
}

TEST_F(EntityTrees, ASummonRecordKeepsItsLimits) {
    CallManager calls(nullptr);
    const int64_t uid = calls.ApplyUIDCalldata();
    calls.RegisterCalldata({.UID = uid,
                            .IDCall = 7,
                            .maxNumAlive = 3,
                            .maxNumCall = 5,
                            .perNumCall = 2,
                            .calPosiCall = [](int i) {
                                return Vec2{i, 0};
                            }});
    const CallData& data = *calls.GetCalldata(uid);
    calls.Call(uid);
    // A call adds a whole batch of 2 or nothing. With 2 alive another batch would make 4, over the
    // limit of 3, so the next check refuses it.
    EXPECT_EQ(std::pair(data.CurNumAlive, data.CurNumCall), std::pair(2, 2));
    EXPECT_FALSE(calls.CanCall(uid));
    calls.Die(7, 1);
    calls.Call(uid);
    // One death leaves 1 alive, and the batch brings that to 3, just at the limit. The total only
    // grows, from 2 to 4, as deaths do not lower it.
    EXPECT_EQ(std::pair(data.CurNumAlive, data.CurNumCall), std::pair(3, 4));
    calls.Die(7, 3);
    EXPECT_FALSE(calls.CanCall(uid)) << "only one of the total is left";
    calls.Die(7, 1, uid);
    // Nobody was alive any more, so one death too many leaves the count at 0 instead of -1.
    EXPECT_EQ(data.CurNumAlive, 0);
    // No record summons id 8, and an id without a record is not held back.
    EXPECT_TRUE(calls.GetCanCall(8));
    calls.Call(uid + 1);
    ExpectLoggedError("召唤数据未注册");
}

/// A monster with a target 5 units ahead, and leaves ticked by hand at 30 frames a second.
class MoveLeaves : public EntityTrees {
protected:
    MoveLeaves() {
        target->SetPosition({0, 0, 5});
        // Both entities exist by now: members are made after the EntityTrees constructor has
        // filled the table and before this body runs. Their own tree only counts, so it does not
        // move them while a leaf is under test.
        monster->SetAttackTarget(target);
    }

    float RunSpeed(std::string_view state = AniFSMName::s_Run) const {
        return monster->AniFSMMachine->GetState(state)->SpeedExtraAdd();
    }
    void Tick(const AINode& leaf, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // The frame comes first, so the leaf sees the state machine as that frame left it.
            RunFrames();
            leaf->Tick(1 / 30.f);
        }
    }

    Ref<CEntityAIBase> monster = Make(kPlain);
    Ref<CEntityAIBase> target = Make(kPlain);
};

TEST_F(MoveLeaves, AStunnedRunGivesBackWhatItAddedToTheRunSpeed) {
    const auto dash = New<AIBehavior_move1009>(monster);
    // One leaf is used for all three runs, so this also shows that an abort leaves it fit to start
    // afresh.
    for (int backOff : {10, 45}) {  // stunned backing off, and sprinting
        Tick(dash, backOff);
        dash->Abort();
        EXPECT_FLOAT_EQ(RunSpeed(), 1) << backOff;
    }
    Tick(dash, 53);  // just past 1.7 s
    EXPECT_EQ(dash->State(), EAIBehaviorState::SUCCESS);
    EXPECT_FLOAT_EQ(RunSpeed(), 1);

    const auto chase = New<AIBehavior_move1022>(monster, 2.f, 1.f, 1.3f);
    // Taking back 1.3 that was never added would leave the speed at -0.3.
    chase->Abort();
    EXPECT_FLOAT_EQ(RunSpeed(), 1) << "never started";
    Tick(chase, 3);
    EXPECT_FLOAT_EQ(RunSpeed(), 2.3f);
    chase->Abort();
    EXPECT_FLOAT_EQ(RunSpeed(), 1);
}

TEST_F(MoveLeaves, ALeapThatNeverBeganTakesNothingBackWhenAborted) {
    const auto leap = New<AIBehavior_move5048>(monster);
    leap->Abort();
    EXPECT_FLOAT_EQ(RunSpeed(AniFSMName::s_Skill), 1);
    Tick(leap, 12);  // in the air
    EXPECT_GT(monster->Position().y, 0);
    leap->Abort();
    // The speed is added and taken away in floats, so it may come back to 1 with a tiny rounding
    // error.
    EXPECT_NEAR(RunSpeed(AniFSMName::s_Skill), 1, 1e-5f);
    EXPECT_NEAR(RunSpeed(AniFSMName::s_Call), 1, 1e-5f);
}

TEST_F(MoveLeaves, AHighLeapLandsWhereTheTargetStoodAtItsStart) {
    const auto leap = New<AIBehavior_move5048>(monster);
    Tick(leap, 1);
    // The target moves only after the first tick has fixed the landing spot. Halfway to the old
    // spot is z 2.5; a leap that followed the target would be near 1.5.
    target->SetPosition({3, 0, 3});
    Tick(leap, 26);  // at the top, halfway, 0.91 s in
    EXPECT_NEAR(monster->Position().y, 8, 0.1f);
    EXPECT_NEAR(monster->Position().z, 2.5f, 0.1f);
    Tick(leap, 20);
    ASSERT_EQ(leap->State(), EAIBehaviorState::SUCCESS);
    // It comes down from its last place in the air, a frame short of the spot.
    EXPECT_NEAR(monster->Position().z, 5, 0.15f);
    EXPECT_EQ(monster->Position().y, 0);
}

TEST_F(MoveLeaves, AClipLeafEndsAtItsShareOrWhenCutOff) {
    const Ref<SceneObject> model = SceneObject::Create("model", monster->Node());
    // The node stays inactive until the clips are read into the player, so that it wakes up with
    // them already in place.
    model->SetActive(false);
    const Ref<ClipPlayer> player = model->AddComponent<ClipPlayer>();
    Fields fields;
    player->Describe(fields);
    std::istringstream clips(
        "clips: {Skill: {length: 2, tracks: {.: {y: 0}}}, Idle: {length: 1, wrap: loop, tracks: "
        "{.: {y: 0}}}}");
    AssetContext context;
    fields.Read(yaml::Parse(clips, std::make_shared<const std::string>("clips.yaml")), context);
    model->SetActive(true);
    monster->AniFSMMachine->SetAni(player);

    const auto half = New<AIBehavior_ani>(monster, "Skill", 0.5f, false, 1.f, true);
    int frames = 0;
    // Half of the two-second clip is 1 s, or 30 frames; the cap of 90 keeps a leaf that never ends
    // from hanging the test.
    for (; half->Tick(1 / 30.f) == EAIBehaviorState::RUNNING && frames < 90; ++frames) RunFrames();
    EXPECT_NEAR(frames, 30, 1);  // a second of a two-second clip

    const auto whole = New<AIBehavior_ani>(monster, "Skill", 1.f, false, 1.f, true);
    whole->Tick(1 / 30.f);
    RunFrames(5);
    monster->AniFSMMachine->ForceState(AniFSMName::s_Idle);
    EXPECT_EQ(whole->Tick(1 / 30.f), EAIBehaviorState::SUCCESS) << "cut off";
}

TEST_F(MoveLeaves, AWarningLineGrowsThenHoldsAndGoes) {
    const auto line = New<AIBehavior_redline>(monster, "10140703_RedLine", Vec3{0, 1, 0}, 1.f,
                                              0.15f, std::numeric_limits<float>::max(), false, 0.f);
    const auto lines = [&] {
        // Inactive nodes count too, so the zero at the end means that the line has left the
        // monster and is not merely hidden.
        return monster->Node()
            ->GetComponentsInChildren<CBulletWarningLineCtrl>(Search::IncludeInactive)
            .size();
    };
    // Growing for 1 s and holding for 0.15 s makes 34.5 frames, rounded up to 35, and the tick
    // that starts the leaf makes 36.
    int frames = 0;
    while (line->State() != EAIBehaviorState::SUCCESS && frames < 60) {
        Tick(line, 1);
        ++frames;
        if (frames == 1) {
            EXPECT_EQ(lines(), 1u);
        }
    }
    EXPECT_EQ(frames, 36);  // the first tick at or after 1.15 s past the one that began it
    RunFrames();
    EXPECT_EQ(lines(), 0u);
}

}  // namespace
