/*
 * Builds a weighted choice of five skills, two of which change the boss for a while and so must be
 * undone if they are cut short. The quick strike holds a speed bonus on the wind-up, and the leap
 * runs through TakeOff, MarkLanding, Slam and Landed, sharing the marker, the height tween and the
 * ground height. Flags record what is held at the moment, so the normal end, the abort handler and
 * Terminate can all run the same clean-up without undoing it twice.
 */
#include "battle/ai_trees/tree_104401.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/move/chase_leaves.h"
#include "battle/entity/entity_base.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"

namespace {

constexpr char kLandingMarker[] = "Assets/DynamicAssets/Resource/preveffect/CommonPrev_001.tpl";
constexpr int kStrike = 10440101;
constexpr int kShot = 10440102;
constexpr int kSlam = 10440103;
constexpr float kRiseSeconds = 0.2f;
constexpr float kQuickWindUp = 1.2f;  // added to the wind-up's speed for a quick strike

const bool registered = AITreeRegistry::Add<AIBehaviorTree_104401>(104401);

}  // namespace

void AIBehaviorTree_104401::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = Random({{10, Move<AIBehavior_move1011>(300, 500)},
                   {12, QuickStrike()},
                   {8, SkillShot()},
                   {8, CallShot()},
                   {10, JumpSlam()}});
}

AINode AIBehaviorTree_104401::QuickStrike() {
    const AINode strike =
        Sequence(Do({this, [this] { HurryWindUp(true); }}), AttackWait(kStrike, 100, 500),
                 Do({this, [this] { HurryWindUp(false); }}), Move<AIBehavior_move1011>(500, 500));
    // Cut off in the strike, it would keep the faster wind-up for good, and add another each time.
    return UndoOnAbort(strike, {this, [this] { HurryWindUp(false); }});
}

void AIBehaviorTree_104401::HurryWindUp(bool on) {
    // Acts just on a change of state, which keeps the bonus balanced. A strike that is hurried,
    // ends and is then terminated calls with true, false, false: +1.2, -1.2, then nothing.
    if (std::exchange(_windUpHurried, on) == on) return;
    AddStateSpeed(AniFSMName::s_AttackPrev, on ? kQuickWindUp : -kQuickWindUp);
}

AINode AIBehaviorTree_104401::SkillShot() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    return Sequence(GetActionRotateToEntity(target),
                    Do({this, [this] { ForceState(AniFSMName::s_Skill); }}), GetActionWait(600),
                    Do({this, [this] { FireWeapon(kShot); }}), GetActionWait(1500));
}

AINode AIBehaviorTree_104401::CallShot() {
    return Sequence(GetActionWait(1500),
                    Do({this,
                        [this] {
                            ForceState(AniFSMName::s_Call);
                            FireWeapon(kSlam);
                        }}),
                    WaitMs(1500, 2000));
}

AINode AIBehaviorTree_104401::JumpSlam() {
    const Ref<CEntityBase> hero = Hero();
    // Leaves the ground 0.1 s before the crouch clip is over: a 0.8 s clip gives a wait of 700 ms.
    const int crouch = static_cast<int>((StateTime(AniFSMName::s_JumpPrev) - 0.1f) * 1000);
    // Drawn as the tree is built, so the recovery is the same after each slam of this boss.
    const int recover = CGameMgr::Random(1500, 2000);
    // The order matters: the rise is completed before the marker is set, so Slam measures its drop
    // from the full height. The marker then lies there for 1000 ms, which is the hero's time to
    // step off it.
    const Ptr<AIBehavior_sequence> slam =
        Sequence(GetActionRotateToEntity(hero), GetActionWait(100),
                 Do({this, [this] { ForceState(AniFSMName::s_JumpPrev); }}), GetActionWait(crouch),
                 Do({this, &AIBehaviorTree_104401::TakeOff}), GetActionWait(500),
                 Do({this, [this] { tween::Complete(Entity->Node()); }}),
                 Do({this, &AIBehaviorTree_104401::MarkLanding}), GetActionWait(1000),
                 Do({this, &AIBehaviorTree_104401::Slam}), GetActionRotateToEntity(hero),
                 GetActionWait(recover));
    // From the crouch to the recovery, a cut-off runs ComeDown, which leaves the boss where it is
    // unless it is aloft.
    return UndoOnAbort(slam, {this, &AIBehaviorTree_104401::ComeDown});
}

void AIBehaviorTree_104401::TakeOff() {
    // Must be read before the tween starts to change the height, since ComeDown puts the boss back
    // at this y.
    _groundY = Entity->Position().y;
    _aloft = true;
    // Out of sight up there: nothing may aim at it or run into it until it is down.
    Entity->CanBeHatred = false;
    Entity->SetCollider(false);
    _height = tween::MoveY(Entity->Node(), JumpHeight, kRiseSeconds);
}

void AIBehaviorTree_104401::MarkLanding() {
    // Gives back a marker left from before, so the slot never loses track of one it still holds.
    ReturnMarker();
    skill4Warning = CGameMgr::EffectGet(kLandingMarker);
    const Ref<CEntityBase> hero = Hero();
    if (skill4Warning && hero) skill4Warning->SetPosition(hero->Position());
}

void AIBehaviorTree_104401::Slam() {
    const Vec3 at = Entity->Position();
    if (skill4Warning) {
        // Lands on the marker, not on the hero, who may have moved on in the meantime. The y is
        // kept, so the boss shifts sideways while still up high, and without a marker it drops
        // where it rose.
        const Vec3 mark = skill4Warning->Position();
        Entity->SetPosition({mark.x, at.y, mark.z});
    }
    FireWeapon(kSlam);
    // The end height is relative to the current one: from 100 it is 100 - 100 = 0. The shot above
    // is already fired when the drop begins, and the rest waits for Landed.
    _height = tween::MoveY(Entity->Node(), Entity->Position().y - JumpHeight, kRiseSeconds)
                  .OnComplete({this, &AIBehaviorTree_104401::Landed});
}

void AIBehaviorTree_104401::Landed() {
    ForceState(AniFSMName::s_JumpEnd);
    CGameMgr::ObjNode().CameraShake(CameraShakeTypes::FirstDrop);
    ReturnMarker();
    // Clearing the flag here turns a later ComeDown, from the abort handler or Terminate, into a
    // mere tidy-up that moves nothing.
    if (std::exchange(_aloft, false) && Entity) {
        Entity->CanBeHatred = true;
        Entity->SetCollider(true);
    }
}

void AIBehaviorTree_104401::ComeDown() {
    ReturnMarker();
    // Stops the tween before the position is set, or it would go on pulling the boss away from the
    // restored height.
    _height.Kill();
    if (!std::exchange(_aloft, false) || !Entity) return;
    const Vec3 at = Entity->Position();
    Entity->SetPosition({at.x, _groundY, at.z});
    Entity->CanBeHatred = true;
    Entity->SetCollider(true);
}

void AIBehaviorTree_104401::ReturnMarker() {
    if (skill4Warning) CGameMgr::EffectCache(skill4Warning);
    skill4Warning = nullptr;
}

void AIBehaviorTree_104401::Terminate() {
    AIBehaviorTree_table::Terminate();
    HurryWindUp(false);
    ComeDown();
}
