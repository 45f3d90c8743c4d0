/*
 * Implements the shared helpers from which monster trees are assembled. Some return nodes to place
 * in a tree; others act on the monster when a node or an event calls them. Apart from Mount, those
 * that act on or measure the monster first check that it and the part they need exist, and
 * otherwise do nothing or return a neutral value.
 */
#include "battle/ai_trees/table_tree.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/move/chase_leaves.h"
#include "battle/ai/nodes/call_manager.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/weapon_base.h"
#include "config/schema/weapon.h"

AINode AIBehaviorTree_table::Random(std::initializer_list<Weighted> children, int maxContinue) {
    const auto random = New<AIBehavior_random>(maxContinue);
    for (const Weighted& child : children) random->AddChild(child.node, child.weight);
    return random;
}

AINode AIBehaviorTree_table::GetActionMoveOne(int min, int max) {
    return Sequence(Move<AIBehavior_move1018>(min, max), WaitMs(200, 400));
}

bool AIBehaviorTree_table::TargetKnown() {
    return Entity && Entity->AttackTarget();
}

bool AIBehaviorTree_table::GetCanMoveToHatred() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    // The comparison is strict, so a target at exactly 0.5 counts as reached, and so does having
    // no target.
    return target && Distance(Entity->Position(), target->Position()) > 0.5f;
}

void AIBehaviorTree_table::Split(int childId, int count) {
    if (const Ref<CEntityAIBase> ai = EntityAI(); ai && ai->DivideManager) {
        ai->DivideManager->Divide(childId, count, false);
    }
}

void AIBehaviorTree_table::Ring(int bulletId, int count) {
    if (!Entity || count <= 0) return;
    // Read once, so the whole ring shares one origin even if the body moves.
    const Vec3 at = BodyCentre();
    // A count of 8 gives steps of 45 degrees, from 0 to 315. The loop stops short of 360, which
    // would double the first bullet.
    for (int i = 0; i < count; ++i) {
        CBulletCreater::GenerateBullet(Entity, bulletId, at,
                                       360.0f / static_cast<float>(count) * static_cast<float>(i));
    }
}

Vec3 AIBehaviorTree_table::BodyCentre() const {
    if (!Entity) return {};
    const Ref<ModelMask>& body = Entity->BodyObj;
    return body && body->BodyCenter ? body->BodyCenter->Position() : Entity->Position();
}

void AIBehaviorTree_table::ForceState(std::string_view state) {
    if (Entity && Entity->AniFSMMachine) Entity->AniFSMMachine->ForceState(state);
}

void AIBehaviorTree_table::SetStateClip(std::string_view state, std::string clip) {
    if (Entity && Entity->AniFSMMachine) Entity->AniFSMMachine->ChangeAni(state, std::move(clip));
}

void AIBehaviorTree_table::PlayClip(std::string clip, bool canAbort) {
    if (Entity && Entity->AniFSMMachine)
        Entity->AniFSMMachine->PlayAni(std::move(clip), 1, false, {}, {}, {}, canAbort);
}

void AIBehaviorTree_table::AddStateSpeed(std::string_view state, float value) {
    if (!Entity || !Entity->AniFSMMachine) return;
    if (const Ref<AniFSMState_base> found = Entity->AniFSMMachine->GetState(state))
        found->SpeedExtraAddBy(value);
}

float AIBehaviorTree_table::StateTime(std::string_view state) const {
    if (!Entity || !Entity->AniFSMMachine) return 0;
    const Ref<AniFSMState_base> found = Entity->AniFSMMachine->GetState(state);
    // An unknown state gives 0, so a wait built from this value has no length.
    return found ? found->Time() : 0;
}

void AIBehaviorTree_table::FireWeapon(int weapon) {
    if (!Entity) return;
    // The weapon is changed before WeaponObj is read, so the shot comes from the new one; the null
    // test covers a change that leaves none.
    Entity->ChangeWeapon(weapon);
    if (Entity->WeaponObj) Entity->WeaponObj->AttackHoldersTarget();
}

void AIBehaviorTree_table::TakeWeaponDebuff() {
    // Each link down to the config is tested, because the debuff's id is read from it.
    if (Entity && Entity->WeaponObj && Entity->WeaponObj->DataMgr().WeapCfg)
        CBattleGame::SendBuff(Entity, Entity->WeaponObj->DataMgr().WeapCfg->iDebuffID);
}

// Entity must be set before this is called. The pointer to member lets one method serve different
// mount points of the model, and both the model and the chosen point may be null.
Vec3 AIBehaviorTree_table::Mount(Ref<SceneObject> ModelMask::*point) const {
    if (Entity->BodyObj && Entity->BodyObj.Get()->*point)
        return (Entity->BodyObj.Get()->*point)->Position();
    return Entity->Position();
}

Ref<CEntityBase> AIBehaviorTree_table::Hero() {
    return CGameBattleMgr::Instance().EntSelf();
}
