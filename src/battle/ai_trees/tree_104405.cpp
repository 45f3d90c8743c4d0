/*
 * Builds an even choice between two plain volleys and a longer stunning one. The stunning volley
 * runs LoadShot, a turn and Shoot for each shot, and its first load shortens the target's gap
 * between stuns. That change lives on another entity, so _shortened remembers whom it was made to,
 * and RestoreStunGap is reached from the volley's end, from an abort and from Terminate.
 */
#include "battle/ai_trees/tree_104405.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/weapon/weapon_base.h"

namespace {

constexpr int kVolleys[] = {10440501, 10440502};
constexpr int kStunShot = 10440503;
constexpr int64_t kStunGapCut = 2000;  // ms off the target's shortest gap between stuns

const bool registered = AITreeRegistry::Add<AIBehaviorTree_104405>(104405);

}  // namespace

void AIBehaviorTree_104405::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = Random({{10, AttackWait(kVolleys[0], 3000, 4000)},
                   {10, AttackWait(kVolleys[1], 3000, 4000)},
                   {10, StunVolley()}});
}

AINode AIBehaviorTree_104405::StunVolley() {
    const Ref<CEntityBase> hero = Hero();
    const Ptr<AIBehavior_sequence> volley = Sequence(WaitMs(500, 1500));
    for (int i = 0; i < NUM_SKILL2; ++i) {
        // Just the first load touches the stun gap, so a volley takes off 2000 ms in all, not 2000
        // per shot.
        volley->AddChild(Do({this, [this, first = i == 0] { LoadShot(first); }}));
        volley->AddChild(GetActionRotateToEntity(hero));
        volley->AddChild(Do({this, &AIBehaviorTree_104405::Shoot}));
        volley->AddChild(GetActionWait(skill2CreateDelay));
    }
    volley->AddChild(Do({this, [this] { PlayClip(std::string(AniFSMName::s_Idle)); }}));
    volley->AddChild(WaitMs(1000, 1500));
    volley->AddChild(Do({this, &AIBehaviorTree_104405::RestoreStunGap}));
    // A stun or a death before the end would otherwise leave the target's gap short for good.
    return UndoOnAbort(volley, {this, &AIBehaviorTree_104405::RestoreStunGap});
}

void AIBehaviorTree_104405::LoadShot(bool first) {
    PlayClip("Attack2Loop");
    // The weapon has to be changed before Shoot runs, as that step fires whatever weapon the
    // entity holds.
    Entity->ChangeWeapon(kStunShot);
    if (!first) return;
    const Ref<CEntityBase> target = Entity->AttackTarget();
    // A set _shortened means a cut is still owed back, so no second one is put on top.
    if (!target || !target->DataEntity || _shortened) return;
    target->DataEntity->attribute->Monster_DizzyDelay.AddValueCount(-kStunGapCut);
    // Kept because the attack target can change during the volley, and the gap must go back to the
    // entity it was taken from.
    _shortened = target;
}

void AIBehaviorTree_104405::Shoot() {
    // Read afresh for each shot. With no target or weapon this shot is skipped and the volley
    // keeps its timing.
    const Ref<CEntityBase> target = Entity->AttackTarget();
    if (!target || !Entity->WeaponObj) return;
    Entity->WeaponObj->SetTargEnt(target);
    Entity->WeaponObj->Attack();
}

void AIBehaviorTree_104405::RestoreStunGap() {
    // Empties the slot as it reads it, so a second call finds nothing and the 2000 ms are added
    // back once.
    const Ref<CEntityBase> target = std::exchange(_shortened, nullptr);
    if (target && target->DataEntity)
        target->DataEntity->attribute->Monster_DizzyDelay.AddValueCount(kStunGapCut);
}

void AIBehaviorTree_104405::Terminate() {
    AIBehaviorTree_table::Terminate();
    RestoreStunGap();
}
