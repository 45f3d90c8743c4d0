// The trees of chapter 8's monsters, of the sprites that its matron calls, and of its two bosses
// that only put the monsters' words together. The other three bosses have files of their own.
#include "battle/ai_trees/chapter8_trees.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/nodes/entity_leaves.h"
#include "battle/entity/entity_base.h"
#include "battle/session/controls/attack_control.h"
#include "core/math/utils.h"

using namespace AIBehaviorUtility;

namespace {

constexpr char kGlowHolder[] = "108103_01(Clone)/rotate/108103_dongzuo/yanshi";
constexpr int kGlowFx = 4000074;

}  // namespace

namespace ForgeGlow {

Ref<SceneObject> Holder(const Ref<CEntityBase>& entity) {
    return entity && entity->Node() ? entity->Node()->Find(kGlowHolder) : nullptr;
}

bool Show(const Ref<CEntityBase>& entity, float scale, float yaw) {
    const Ref<SceneObject> holder = Holder(entity);
    if (!holder) return false;
    if (holder->ChildCount() > 0) {
        holder->Children().front()->SetActive(true);
        return true;
    }
    const Ref<SceneObject> glow = entity->GetEffect(kGlowFx);
    if (!glow) return false;
    glow->SetLocalScale(glow->LocalScale() * scale);
    glow->SetParent(holder, Keep::LocalPose);
    glow->SetLocalPosition({});
    glow->SetLocalRotation(Quat::Euler(0, yaw, 0));
    return true;
}

void Hide(const Ref<CEntityBase>& entity) {
    const Ref<SceneObject> holder = Holder(entity);
    if (holder && holder->ChildCount() > 0) holder->Children().front()->SetActive(false);
}

}  // namespace ForgeGlow

// The ember imp: lobs embers, with a short or a long rest after, or wanders.
template <>
AINode AIBehaviorTree_of<108101>::Build() {
    const int weapon = ConfiguredWeapon();
    return Guarded({Alive()}, Random({{1, Sequence(Attack(weapon), WaitMs(500, 1000))},
                                      {1, Sequence(Attack(weapon), GetActionWait(2500))},
                                      {1, GetActionMoveOne(500, 1500)}}));
}

// The magma lizard: runs up, or breathes its beam and runs on.
template <>
AINode AIBehaviorTree_of<108102>::Build() {
    const int weapon = ConfiguredWeapon();
    return Guarded({Alive()},
                   Random({{10, Sequence(GetMove100102(Entity, 600, -1), GetActionWait(400))},
                           {20, Sequence(Attack(weapon), WaitMs(600, 1000),
                                         GetMove100102(Entity, 400, 800), GetActionWait(400))}}));
}

// The forge brute.

void AIBehaviorTree_108103::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = Guarded({Alive()}, GetActionMoveOne(), HideAttackOneEffect(), GetActionAttackOne());
}

bool AIBehaviorTree_108103::Ready() {
    return IsEntityAlive() && Entity->AttackTarget();
}

AINode AIBehaviorTree_108103::GetActionMoveOne() {
    return Sequence(GetMove1011(Entity, 1000, 1200), GetActionWait(400));
}

AINode AIBehaviorTree_108103::HideAttackOneEffect() {
    return Sequence(Do({this, [this] {
                            if (Ready()) ForgeGlow::Hide(Entity);
                        }}));
}

AINode AIBehaviorTree_108103::GetActionAttackOne() {
    return Sequence(Do({this,
                        [this] {
                            if (Ready()) ForgeGlow::Show(Entity, 1, -90);
                        }}),
                    AttackWait(10810301, 1000));
}

// The cinder archer.

void AIBehaviorTree_108104::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = Guarded({Alive()},
                   Random({{1, Sequence(GetMove1011(Entity, 1500, 2000), GetActionWait(1000))},
                           {1, Sequence(Attack(10810401), GetActionWait(1000))}}));
}

void AIBehaviorTree_108104::RotateToHero() {
    if (!IsEntityAlive() || !Entity->AttackCtrl) return;
    const Ref<CEntityBase> target = Entity->AttackTarget();
    if (!target) return;
    const Vec3 to = target->Position() - Entity->Position();
    Entity->AttackCtrl->RotateHero(Ko::Util::Utils::getAngle(to.x, to.z));
}

// The cinder caster: runs up, then casts and rests.
template <>
AINode AIBehaviorTree_of<108105>::Build() {
    return Guarded({Alive()},
                   Sequence(GetMove100102(Entity, 600, -1), AttackWait(10810501, 500, 1500)));
}

// The fire sprite: it only drifts about.
template <>
AINode AIBehaviorTree_of<108301>::Build() {
    return Guarded({Alive()}, GetRandomMove(Entity, 10));
}

// The magma queen: calls her lizards two at a time, breathes her beam, or spits a pool.
template <>
AINode AIBehaviorTree_of<108402>::Build() {
    constexpr int nCallID = 108102;
    const AINode call = Sequence(
        New<AIBehavior_call>(Entity, nCallID, 2, kNoLimit, 2, 2, 2, CallData::Placement{}, true),
        GetActionWait(2500), GetActionWait(100), GetMove100102(Entity, 800, 1000));
    const AINode beam = Sequence(Attack(10840201), WaitMs(1000, 1200),
                                 GetMove100102(Entity, 800, 1000), GetActionWait(400));
    const AINode pool =
        Sequence(GetMove100102(Entity, 800, 1200), Attack(10840203), WaitMs(2000, 2400));
    return Guarded({Alive()}, Random({{30, call}, {30, beam}, {30, pool}}));
}

// The cinder matron.

void AIBehaviorTree_108405::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = Guarded({Alive()}, Random({{1, GetSkill1()},
                                      {1, GetSkill2()},
                                      {1, AttackWait(10840502, 500, 1500)},
                                      {1, GetMove100102(Entity, 600, -1)}}));
}

AINode AIBehaviorTree_108405::GetSkill1() {
    return Sequence(New<AIBehavior_call>(Entity, callid, MaxAliveCount, kNoLimit, NumEachCall, 1, 1,
                                         CallData::Placement{}, true),
                    GetActionWait(1500));
}

AINode AIBehaviorTree_108405::GetSkill2() {
    const Ptr<AIBehavior_sequence> volley = Sequence(Do({this, [this] { Hurry(true); }}));
    for (int i = 0; i < NumFires; ++i) {
        volley->AddChild(Attack(10810501));
        volley->AddChild(WaitSeconds(FireInterval));
    }
    volley->AddChild(Do({this, [this] { Hurry(false); }}));
    volley->AddChild(GetActionWait(2000));
    // Cut off in the volley, she would keep its haste for good, and add more each time.
    return UndoOnAbort(volley, {this, [this] { Hurry(false); }});
}

void AIBehaviorTree_108405::OnEntityEvent_BeDizzy(const EventArgs& args) {
    AIBehaviorTree_table::OnEntityEvent_BeDizzy(args);
    // A stun cuts the volley off wherever it is: its haste goes with it.
    if (args.Holds<int64_t>(0) && args.Get<bool>(0)) Hurry(false);
}

void AIBehaviorTree_108405::Hurry(bool on) {
    if (std::exchange(hurried, on) == on) return;
    const float haste = on ? 4.f : -4.f;
    AddStateSpeed(AniFSMName::s_AttackPrev, haste);
    AddStateSpeed(AniFSMName::s_AttackEnd, haste);
}

namespace {

const bool registered = RegisterTrees<108101, 108102, 108105, 108301, 108402>() &&
                        AITreeRegistry::Add<AIBehaviorTree_108103>(108103) &&
                        AITreeRegistry::Add<AIBehaviorTree_108104>(108104) &&
                        AITreeRegistry::Add<AIBehaviorTree_108405>(108405);

}  // namespace
