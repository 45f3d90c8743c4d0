// The trees of chapter 4's monsters and elites, and of its bosses 104402 and 104404. The other
// bosses have files of their own.
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/move/chase_leaves.h"
#include "battle/ai/move/runup_leaves.h"
#include "battle/ai/move/walk_leaves.h"
#include "battle/ai_trees/table_tree.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/weapon_base.h"
#include "core/game/game_mgr.h"

namespace {

constexpr int kRingBullet104202 = 10420202;

/// The swordsman: walks up, then strikes a few times in quick succession. The elite walks up
/// sooner, strikes once more and swings three times as fast; both wind up and follow through
/// faster for as long as they live.
class AIBehaviorTree_104101 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

private:
    // Each plain value has an elite twin below, and Initialize() takes one set or the other whole.
    // The near distance is 2.5 in both, so the two can be tuned apart.
    const float distNear = 2.5f;
    const float timeDelay = 0.8f;
    const int numAttack = 2;
    // In seconds, as the delays are; Initialize() turns it into milliseconds for the wait leaf.
    const float timeInterval = 0.3f;
    // An amount added to the speed of both attack states, not a factor.
    const float speedAttack = 1;
    const float distNearElite = 2.5f;
    const float timeDelayElite = 0.5f;
    const int numAttackElite = 3;
    const float timeIntervalElite = 0.1f;
    const float speedAttackElite = 3;
    // Holds the negated bonus while it is applied and 0 otherwise.
    float _speedOriginPrev = 0;  // what takes the wind-up's bonus back off
    float _speedOriginEnd = 0;
};

void AIBehaviorTree_104101::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    // Without an Entity the plain values are used.
    const bool elite = Entity && Entity->IsEliteEntity();
    const float near = elite ? distNearElite : distNear;
    const float delay = elite ? timeDelayElite : timeDelay;
    const int strikes = elite ? numAttackElite : numAttack;
    const float interval = elite ? timeIntervalElite : timeInterval;
    const float bonus = elite ? speedAttackElite : speedAttack;

    // Kept as a sequence and not as a plain AINode, because the steps below are added one by one
    // and their number is known only at run time.
    const Ptr<AIBehavior_sequence> sequence =
        Sequence(Move<AIBehavior_move1022>(near, delay, 1.3f));
    // Decided once, during the build: with no target at that moment the tree gets no turning step,
    // and otherwise the step is given the target of that moment.
    if (const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr)
        sequence->AddChild(GetActionRotateToEntity(target));
    const int weapon = ConfiguredWeapon();
    for (int i = 0; i < strikes; ++i) {
        sequence->AddChild(Attack(weapon, false));
        // Seconds become whole milliseconds: 0.3 gives 300 and 0.1 gives 100. Over a pass that is
        // 2 x 300 = 600 ms of waiting for the plain one and 3 x 100 = 300 for the elite.
        sequence->AddChild(GetActionWait(static_cast<int>(interval * 1000)));
    }
    root = sequence;

    // Applied once here and not by a callback in the tree, so it does not build up from pass to
    // pass. An elite gets +3 on both states, and -3 is kept for Terminate().
    AddStateSpeed(AniFSMName::s_AttackPrev, bonus);
    AddStateSpeed(AniFSMName::s_AttackEnd, bonus);
    _speedOriginPrev = -bonus;
    _speedOriginEnd = -bonus;
}

void AIBehaviorTree_104101::Terminate() {
    AIBehaviorTree_table::Terminate();
    // The exchange leaves 0 behind, so a second Terminate(), or one with no Initialize() before
    // it, adds nothing.
    AddStateSpeed(AniFSMName::s_AttackPrev, std::exchange(_speedOriginPrev, 0.f));
    AddStateSpeed(AniFSMName::s_AttackEnd, std::exchange(_speedOriginEnd, 0.f));
}

}  // namespace

template <>
AINode AIBehaviorTree_of<104102>::Build() {
    const int weapon = ConfiguredWeapon();
    // Fires first and then enters the skill state; 104202 does the two in the opposite order.
    const auto cast = [this, weapon] {
        FireWeapon(weapon);
        ForceState(AniFSMName::s_Skill);
    };
    // Alive() as a last step makes the first branch succeed only if the monster outlived its wait.
    // In the second, the debuff is taken 1200 ms after the cast, and the waits add up to 4200 to
    // 5900 ms.
    return Random(
        {{10, Sequence(Move<AIBehavior_move100104>("Run"), WaitMs(500, 800), Alive())},
         {10, Sequence(Move<AIBehavior_move1011>(600, 800), WaitMs(1500, 2200), Do({this, cast}),
                       Sequence(GetActionWait(1200), Do({this, [this] { TakeWeaponDebuff(); }})),
                       WaitMs(1500, 2500))}});
}

template <>
AINode AIBehaviorTree_of<104103>::Build() {
    // The wait stands before the guard, so the target is looked for after the pause and not before
    // it.
    return Sequence(
        WaitMs(200, 500),
        Guarded({HasTarget()},
                Random({{20, Sequence(Attack(ConfiguredWeapon()), GetActionWait(1500))}})));
}

template <>
AINode AIBehaviorTree_of<104104>::Build() {
    return Guarded({Alive()}, Sequence(Attack(ConfiguredWeapon(), false), WaitMs(1000, 1250)));
}

template <>
AINode AIBehaviorTree_of<104105>::Build() {
    return Sequence(Move<AIBehavior_move1022>(3.3f, 1.f, 1.3f),
                    AttackWait(ConfiguredWeapon(), 1000));
}

template <>
AINode AIBehaviorTree_of<104202>::Build() {
    // Being static and constexpr, it can be used in the lambda below without a capture.
    static constexpr int red_count = 6;
    const int weapon = ConfiguredWeapon();
    const auto cast = [this, weapon] {
        ForceState(AniFSMName::s_Skill);
        FireWeapon(weapon);
    };
    const auto ring = [this] {
        ForceState(AniFSMName::s_Skill);
        // Six bullets 60 degrees apart make a full circle, from 180, 240 and 300 up to 480, which
        // is 120 again. The division is between integers, so a count that does not divide 360
        // would leave one gap wider: 7 gives steps of 51 and a last gap of 54.
        for (int i = 0; i < red_count; ++i) {
            CBulletCreater::GenerateBullet(Entity, kRingBullet104202, Mount(&ModelMask::LeftBullet),
                                           static_cast<float>(360 / red_count * i + 180));
        }
    };
    // Three branches of equal weight. In the first, life is tested between the wait and the move,
    // where 104102 tests it at the end.
    return Random(
        {{10, Sequence(WaitMs(500, 800), Guarded({Alive()}, Move<AIBehavior_move100104>("Run")))},
         {10, Sequence(Move<AIBehavior_move1011>(600, 800), WaitMs(1500, 2200), Do({this, cast}),
                       Sequence(GetActionWait(1200), Do({this, [this] { TakeWeaponDebuff(); }})),
                       WaitMs(1500, 2500))},
         {10, Sequence(Do({this, ring}), GetActionWait(1500))}});
}

// Bosses 104402 and 104404.

template <>
AINode AIBehaviorTree_of<104402>::Build() {
    // Read while the tree is built, so the turning leaf is given the target of that moment,
    // whereas HasTarget() is tested as the tree runs.
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    // Weights of 10, 10 and 20 give the guarded attack half of the passes and the other two a
    // quarter each.
    return Random({{10, Move<AIBehavior_move1011>(1000, 1500)},
                   {10, AttackWait(10440201, 1500, 2000)},
                   {20, Guarded({HasTarget()}, GetActionRotateToEntity(target),
                                Move<AIBehavior_move10440202>(), Attack(10440202, false),
                                WaitMs(500, 1000))}});
}

template <>
AINode AIBehaviorTree_of<104404>::Build() {
    // The outer draw has one entry; the real choice is the inner one, even between two weapons, of
    // which the second rests 3000 ms instead of 1500.
    return Random(
        {{10, Sequence(WaitMs(200, 500),
                       Guarded({HasTarget()},
                               Random({{20, Sequence(Attack(10440401), GetActionWait(1500))},
                                       {20, Sequence(Attack(10440402), GetActionWait(3000))}})))}});
}

namespace {

// The && chain stops at the first Add() that returns false, and the trees after it are then not
// registered. 104101 and 104201 share one class because it picks its values by IsEliteEntity().
const bool registered = AITreeRegistry::Add<AIBehaviorTree_104101>({104101, 104201}) &&
                        // The elites 104203 to 104205 fight as their plain kin do.
                        AITreeRegistry::Add<AIBehaviorTree_of<104103>>({104103, 104203}) &&
                        AITreeRegistry::Add<AIBehaviorTree_of<104104>>({104104, 104204}) &&
                        AITreeRegistry::Add<AIBehaviorTree_of<104105>>({104105, 104205}) &&
                        AITreeRegistry::Add<AIBehaviorTree_of<104102>>(104102) &&
                        AITreeRegistry::Add<AIBehaviorTree_of<104202>>(104202) &&
                        AITreeRegistry::Add<AIBehaviorTree_of<104402>>(104402) &&
                        AITreeRegistry::Add<AIBehaviorTree_of<104404>>(104404);

}  // namespace
