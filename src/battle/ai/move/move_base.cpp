/*
 * Lets a movement leaf steer, walk, animate and arm one monster without touching its controls
 * directly. Steering writes a heading into m_MoveData and turns the monster at once, but the walk
 * sees that sample only when StartWalk, FeedWalk or EndWalk passes it on. The walk, turn and state
 * helpers do nothing when the entity or the control they need is absent. TargetOrHero and
 * NothingBetween use the entity unchecked, so they need one that is set.
 */
#include "battle/ai/move/move_base.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/way_finding.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/weapon_base.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"
#include "engine/loop/random.h"
#include "engine/physics/physics.h"

AIBehavior_move::AIBehavior_move(const Ref<CEntityBase>& entity) : AIBehavior_entity(entity) {
    m_MoveData.name = JoyData::kMoveJoy;
    m_MoveData.action = AniFSMName::s_Run;
}

// Ends the walk on the control itself instead of through EndWalk, so no move sample is involved.
// The state machine is resumed even when there is no walk control.
void AIBehavior_move::OnEntityEvent_BeDizzy(const EventArgs& args) {
    if (!args.Holds<int64_t>(0) || !args.Get<bool>(0)) return;  // a flag travels as a whole number
    if (!Entity) return;
    if (Entity->WalkCtrl) {
        Entity->WalkCtrl->OnMoveEnd();
        Entity->WalkCtrl->MoveEnd();
    }
    if (Entity->AniFSMMachine) Entity->AniFSMMachine->ResumeHistory();
}

// Returns null when there is neither a target nor a hero, so the result needs a check.
Ref<CEntityBase> AIBehavior_move::TargetOrHero() {
    if (const Ref<CEntityBase> target = Target()) return target;
    const Ref<CEntityBase> hero = CGameBattleMgr::Instance().EntSelf();
    if (hero) Entity->SetAttackTarget(hero);
    return hero;
}

float AIBehavior_move::Now() {
    return CGameUpdater::TimeAlive();
}

float AIBehavior_move::Delta() {
    return CGameUpdater::DeltaTime();
}

void AIBehavior_move::StartWalk() {
    if (Entity && Entity->WalkCtrl) Entity->WalkCtrl->AIMoveStart(m_MoveData);
}

void AIBehavior_move::FeedWalk() {
    if (Entity && Entity->WalkCtrl) Entity->WalkCtrl->AIMoving(m_MoveData);
}

void AIBehavior_move::EndWalk() {
    if (Entity && Entity->WalkCtrl) Entity->WalkCtrl->AIMoveEnd(m_MoveData);
}

bool AIBehavior_move::Walking() const {
    return Entity && Entity->WalkCtrl && Entity->WalkCtrl->bMoveing;
}

void AIBehavior_move::Turn(float angle) {
    if (Entity && Entity->AttackCtrl) Entity->AttackCtrl->RotateHero(angle);
}

void AIBehavior_move::Turn(const Ref<CEntityBase>& other) {
    if (Entity && Entity->AttackCtrl) Entity->AttackCtrl->RotateHero(other);
}

void AIBehavior_move::SteerToward(Vec3 point) {
    if (!Entity) return;
    // The height is dropped before the vector is scaled, so a slope does not shorten the ground
    // part: from the origin to (3, 5, 4) gives d = (3, 0, 4) and a direction of (0.6, 0, 0.8).
    // Standing on the point gives a zero direction.
    const Vec3 d = Flat(point - Entity->Position());
    m_MoveData.direction = Unit(d);
    m_MoveData.angle = Utils::getAngle(d.x, d.z);
    Turn(m_MoveData.angle);
}

// The length is kept, which lets a caller carry its speed in the vector.
void AIBehavior_move::SteerAlong(Vec3 direction) {
    m_MoveData.direction = direction;
    m_MoveData.angle = Utils::getAngle(direction.x, direction.z);
    Turn(m_MoveData.angle);
}

Ref<SceneObject> AIBehavior_move::BodyNode() const {
    if (!Entity) return nullptr;
    if (Entity->BodyObj) return Entity->BodyObj->Node();
    return Entity->Child() ? Entity->Child() : Entity->Node();
}

Vec3 AIBehavior_move::BodyForward() const {
    if (Entity && Entity->BodyObj) return Entity->BodyObj->Node()->Forward();
    return Entity ? Vec3::FromHeading(Entity->eulerAngles().y) : Vec3::Forward();
}

void AIBehavior_move::RemoveBullet(int bulletId, Ref<SceneObject>& bullet) {
    if (!bullet) return;
    if (const Ref<CBulletObjBase> obj = bullet->GetComponent<CBulletObjBase>()) {
        obj->Dispose();
    } else {
        CBattleGame::BulletCache(bulletId, bullet);
    }
    // Clearing the caller's own reference makes a second call return at the first check, so a
    // bullet is not given back twice.
    bullet = nullptr;
}

AniFSMMachine_entity* AIBehavior_move::Fsm() const {
    return Entity && Entity->AniFSMMachine ? Entity->AniFSMMachine.Get() : nullptr;
}

void AIBehavior_move::RunClip(std::string clip) {
    if (AniFSMMachine_entity* fsm = Fsm()) fsm->ChangeAni(AniFSMName::s_Run, std::move(clip));
}

// The value is added to what the state already has, so a leaf that raises the speed must later add
// the negative of the same amount.
void AIBehavior_move::AddStateSpeed(std::string_view state, float value) {
    if (AniFSMMachine_entity* fsm = Fsm()) {
        if (const auto found = fsm->GetState(state)) found->SpeedExtraAddBy(value);
    }
}

void AIBehavior_move::ChangeState(std::string_view state) {
    if (AniFSMMachine_entity* fsm = Fsm()) fsm->ChangeState(state);
}

void AIBehavior_move::ForceState(std::string_view state) {
    if (AniFSMMachine_entity* fsm = Fsm()) fsm->ForceState(state);
}

void AIBehavior_move::FireWeapon(int weaponId) {
    if (!Entity) return;
    // The weapon must be changed first, because WeaponObj is read afterwards to fire.
    Entity->ChangeWeapon(weaponId);
    if (Entity->WeaponObj) Entity->WeaponObj->AttackHoldersTarget();
}

CMapManager& AIBehavior_move::Map() {
    return CGameBattleMgr::Instance().MapMgr();
}

CWayFinding& AIBehavior_move::Paths() {
    return CGameBattleMgr::Instance().WayFind();
}

Vec3 AIBehavior_move::CellPosition(MapCell cell) {
    return Map().GetWorldPosition(cell.x, cell.y);
}

bool AIBehavior_move::NothingBetween(const Ref<CEntityBase>& target) const {
    const Vec3 from = Entity->Position();
    const Vec3 to = target->Position() - from;
    // The ray stops at the target's distance, so a stone behind the target does not count.
    return !physics::Raycast(from, to, to.Length(),
                             layers::Mask(CLayerMgr::Stone, CLayerMgr::Waters));
}

Vec3 AIBehavior_move::Unit(Vec3 v) {
    const float length = v.Length();
    return length <= 0.00001f ? Vec3{} : v / length;
}

// The draw comes from a square, so diagonal headings are somewhat likelier than straight ones, and
// a draw next to the centre yields a zero vector.
Vec3 AIBehavior_move::RandomHeading() {
    const float x = Random::Float(-1, 1);
    const float z = Random::Float(-1, 1);
    return Unit({x, 0, z});
}
