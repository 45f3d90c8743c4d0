/*
 * Builds a behaviour tree that, while its entity lives, picks by weight among a walk, an attack
 * chosen by distance, a leap and a call of thunder. Initialize assembles the four branches, and
 * the near attack and the rain share the same Thunder step. Thunder keeps the latest series in
 * receive, so that the next call or Terminate can release it.
 */
#include "battle/ai_trees/tree_106403.h"

#include "battle/ai/move/aim_leaves.h"
#include "battle/ai/move/chase_leaves.h"
#include "battle/ai/move/jump_leaves.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "core/util/game_common_funs.h"

namespace {

constexpr char kBellModel[] = "106105_01(Clone)";
constexpr int kBellGlow = 4000070;
constexpr float kFarShot = 2.5f;  // farther than this it shoots, nearer it rings down thunder

// The variable is there for its initializer, which registers the tree under its id during static
// initialization.
const bool registered = AITreeRegistry::Add<AIBehaviorTree_106403>(106403);

}  // namespace

void AIBehaviorTree_106403::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_frost::Initialize(entity);
    root = Guarded({Alive()}, Random({{walkAIWeight, GetRandomAction0()},
                                      {shootWeight, GetRandomAction1()},
                                      {jumpCutWeight, GetRandomAction2()},
                                      {bulletRainWeight, GetRandomAction3()}}));
}

AINode AIBehaviorTree_106403::GetRandomAction0() {
    return Sequence(AIBehaviorUtility::GetMove1011(Entity, 800, 1200),
                    WaitMs(deltaTimeArr[0], deltaTimeArr[1]));
}

// The range is measured while the branch is built, not each time it runs, so the choice holds as
// long as this node does. At exactly 2.5 the test fails and the thunder is taken.
AINode AIBehaviorTree_106403::GetRandomAction1() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    // Made with no one to fight, it keeps the shot from afar.
    if (!target || Distance(Entity->Position(), target->Position()) > kFarShot) {
        return Sequence(Do({this, [this] { RotateToHero("Attack2"); }}), GetActionWait(200),
                        Move<AIBehavior_move10640501>(10.f), WaitMs(2500, 2600));
    }
    return Sequence(Do({this, [this] { RotateToHero("Attack3"); }}),
                    Do({this, &AIBehaviorTree_106403::Thunder}), WaitMs(2500, 2600));
}

AINode AIBehaviorTree_106403::GetRandomAction2() {
    return Sequence(GetSkillAnchor(), WaitMs(1000, 1200));
}

AINode AIBehaviorTree_106403::GetSkillAnchor() {
    return Sequence(Do({this, [this] { PlayClip("Run"); }}),
                    Move<AIBehavior_approach>(jumpCutDistance, 1, 0.25f, 1.f, false),
                    Move<AIBehavior_aim>(0.f), Do({this, [this] { PlayClip("Skill"); }}),
                    GetActionWait(200), Move<AIBehavior_move100101>(10.f));
}

AINode AIBehaviorTree_106403::GetRandomAction3() {
    return Sequence(Do({this, [this] { RotateToHero("Attack3"); }}),
                    Do({this, &AIBehaviorTree_106403::Thunder}), WaitMs(3500, 4000));
}

void AIBehaviorTree_106403::Thunder() {
    const Ref<SceneObject> bell = Entity->Node()->Find(kBellModel);
    const Ref<ModelMask> mask = bell ? bell->GetComponent<ModelMask>() : nullptr;
    // A missing bell, mask or mount costs the glow alone; the strikes below are started all the
    // same.
    const Ref<SceneObject> mount =
        mask && !mask->maskPos_Extra.empty() ? mask->maskPos_Extra.front() : nullptr;
    if (mount && mount->ChildCount() > 0) {
        // The glow that is there already starts again.
        const Ref<SceneObject> glow = mount->Child(0);
        glow->SetActive(false);
        glow->SetActive(true);
    } else if (mount) {
        if (const Ref<SceneObject> glow = Entity->GetEffect(kBellGlow)) {
            // The offset is set after the parenting because it counts from the mount.
            GameCommonFuns::SetParentNormal(glow, mount);
            glow->SetLocalPosition({-0.3f, 0, 0});
        }
    }
    // The rain before keeps striking to its end, and gives its markers back after its last.
    if (receive) receive->DisposeAfterLastStrike();
    // Twenty strikes 0.3 s apart last about 6 s, longer than the 2.5 to 4 s the branches wait, so
    // a new series can begin while the old one still falls.
    receive = ActionThunder::GetThunderContinue2({.entity = Entity,
                                                  .bulletid = bulletid,
                                                  .count = count,
                                                  .delay = delay,
                                                  .prev_scale = prev_scale,
                                                  .radius = radius,
                                                  .prev_effect = prev_effect});
}

void AIBehaviorTree_106403::Terminate() {
    AIBehaviorTree_frost::Terminate();
    // The series is told to finish and clean up before the pointer is dropped, since the tree
    // cannot reach it afterwards.
    if (receive) receive->DisposeAfterLastStrike();
    receive = nullptr;
}
