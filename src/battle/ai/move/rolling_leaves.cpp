/*
 * Runs two rolling attacks. The boulder shows a growing warning line, then rolls with a speed that
 * ramps up and down and is mirrored off walls and stones; the spinning rush heads for its target
 * and aims again at each outer wall until its rebounds or its time run out. Collision callbacks
 * change the heading or a stop flag, and the next Update acts on it. Initialize subscribes, sets
 * flags and alters shared controls, so EndRun must follow it to put them back.
 */
#include "battle/ai/move/rolling_leaves.h"

#include <cmath>

#include "assets/resource_manager.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/monster/bosses.h"
#include "battle/entity/monster/soldiers.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/ray_cast_manager.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"
#include "core/util/game_common_funs.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"

namespace {

constexpr const char* kRollLine =
    "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_10140703_RedLine.tpl";

// The fold runs the lambda once per listed kind, and a cast that fails yields null, so an entity
// of another kind is left untouched.
template <class... Kinds>
void MarkRolling(const Ref<CEntityBase>& entity, bool rolling) {
    (
        [&] {
            if (const Ref<Kinds> kind = entity.As<Kinds>()) kind->IsRolling = rolling;
        }(),
        ...);
}

}  // namespace

// The boulder.

void AIBehavior_move105407::Initialize() {
    passedSeconds = 0;
    rollingDir = Entity->Child() ? Entity->Child()->Forward() : BodyForward();
    lastCollision = nullptr;
    RollingSpeed = 0;
    // The ramp time over the frame time is the number of ticks in the ramp: with a MaxSpeed of 6,
    // a ramp of 1 s and frames of 0.02 s there are 50 ticks, and each adds 0.12.
    speedStepPerTick = MaxSpeed / (UpdateSpeedDuration() / Delta());
    startRolling = false;
    ScaleWallColliders(1.05f);
    if (Entity->AttackCtrl) {
        // The old setting is kept so that EndRun can restore it instead of assuming it was false.
        rotatedDirect = Entity->AttackCtrl->RotateDirect;
        Entity->AttackCtrl->RotateDirect = true;
    }
    Entity->Action_OnEventCollisionEnter += {this, &AIBehavior_move105407::ReboundRollingDir};
    MarkRolling<EntityBoss105407, EntitySoldier105301>(Entity, true);
    Prepare();
}

// Multiplies the current radius, so calls add up and each growth needs its inverse: 0.40 becomes
// 0.42 at 1.05, and 1 / 1.05 brings it back. Only direct children are looked at.
void AIBehavior_move105407::ScaleWallColliders(float factor) {
    for (const char* name : {"Entity2Stone", "Entity2MapOutWall"}) {
        for (const auto& child : Entity->Node()->Children()) {
            if (child->Name() != name) continue;
            if (const Ref<CapsuleCollider> capsule = child->GetComponent<CapsuleCollider>()) {
                capsule->SetRadius(capsule->Radius() * factor);
            }
        }
    }
}

void AIBehavior_move105407::Prepare() {
    // Clears a line left from an earlier run, so UpdateLine is not registered twice.
    StopLine();
    if (const Ptr<SceneObject> asset =
            ResourceManager::LoadAssetAsync<SceneObject>(kRollLine).WaitForCompletion()) {
        line = asset->Instantiate();
        GameCommonFuns::SetParentNormal(line, CGameMgr::ObjNode().m_PoolParent());
        const Vec3 at = Entity->Position();
        line->SetPosition({at.x, 1.16f, at.z});
        line->SetEulerAngles({0, Utils::getAngle(rollingDir.x, rollingDir.z), 0});
        if (const auto ctrl =
                line->GetComponentInChildren<CBulletWarningLineCtrl>(Search::IncludeInactive)) {
            ctrl->SetShowLine(true, 0);
        }
    }
    // The free distance ahead is the length the line reaches when the preparation ends. It is
    // measured even if the asset did not load, since the timer runs without a line too.
    lineUnits =
        RayCastManager::CastMinDistance(Entity->Position(), rollingDir, false, true).distance;
    lineSeconds = 0;
    lineGrowing = true;
    CGameUpdater::AddToUpdater({this, &AIBehavior_move105407::UpdateLine});
}

void AIBehavior_move105407::UpdateLine(float dt) {
    if (Entity->GetIsDead()) {
        StopLine();
        return;
    }
    lineSeconds += dt;
    if (line) {
        if (const auto ctrl =
                line->GetComponentInChildren<CBulletWarningLineCtrl>(Search::IncludeInactive)) {
            // With 10 units ahead and half the preparation gone, the line is 5 long.
            ctrl->SetShowLine(true, lineUnits * lineSeconds / MaxPrepareSeconds);
        }
    }
    if (lineSeconds < MaxPrepareSeconds) return;
    startRolling = true;
    // Takes this callback off the updater, so the start of the roll below happens once per run.
    StopLine();
    RunClip(std::string(AniFSMName::s_Skill));
    AddStateSpeed(AniFSMName::s_Run, 1);
    // Remembers the bonus so that EndRun removes just what was added, and nothing if the roll
    // never began.
    heldRunSpeed += 1;
    StartWalk();
    Entity->PlaySound(3100068);
}

void AIBehavior_move105407::StopLine() {
    // The flag is cleared as it is read, so repeated calls are harmless to the updater; Prepare,
    // UpdateLine and EndRun all rely on that.
    if (std::exchange(lineGrowing, false)) {
        CGameUpdater::RemoveFromUpdater({this, &AIBehavior_move105407::UpdateLine});
    }
    if (line) line->Destroy();
    line = nullptr;
}

EAIBehaviorState AIBehavior_move105407::Update(float) {
    if (!startRolling) return RUNNING;
    passedSeconds += Delta();
    if (passedSeconds >= RollingTime()) return SUCCESS;
    // For a roll of 5 s with a ramp of 1 s, the speed climbs until 1 s, holds, and falls after 4
    // s.
    if (passedSeconds < UpdateSpeedDuration()) RollingSpeed += speedStepPerTick;
    if (passedSeconds > RollingTime() - UpdateSpeedDuration()) RollingSpeed -= speedStepPerTick;
    m_MoveData.direction = rollingDir * RollingSpeed;
    m_MoveData.angle = Utils::getAngle(rollingDir.x, rollingDir.z);
    Turn(m_MoveData.angle);
    FeedWalk();
    return RUNNING;
}

void AIBehavior_move105407::ReboundRollingDir(const Collision& collision) {
    if (!collision.collider || !collision.collider->Node()) return;
    const int layer = collision.collider->Node()->Layer();
    if (layer != CLayerMgr::MapOutWall && layer != CLayerMgr::Stone) return;
    const Ref<SceneObject> other = collision.object ? collision.object : collision.collider->Node();
    // Further contacts with the object last hit are ignored, or they would turn the roll back into
    // it; hitting another object lifts this.
    if (other == lastCollision) return;
    Vec3 n = collision.normal;
    n.y = collision.collider->ClosestPoint(Entity->Position()).y;
    // Mirrors the heading on the surface: (1, 0, 0) against n = (-1, 0, 0) has a dot product of -1
    // and becomes (-1, 0, 0).
    rollingDir = Unit(rollingDir - n * (2 * Dot(rollingDir, n)));
    lastCollision = other;
}

void AIBehavior_move105407::EndRun() {
    StopLine();
    EndWalk();
    RunClip(std::string(AniFSMName::s_Run));
    if (heldRunSpeed != 0) AddStateSpeed(AniFSMName::s_Run, -heldRunSpeed);
    heldRunSpeed = 0;
    Entity->Action_OnEventCollisionEnter -= {this, &AIBehavior_move105407::ReboundRollingDir};
    MarkRolling<EntityBoss105407, EntitySoldier105301>(Entity, false);
    ScaleWallColliders(1 / 1.05f);
    if (Entity->AttackCtrl) Entity->AttackCtrl->RotateDirect = rotatedDirect;
}

// The spinning rush.

AIBehavior_move10710201::AIBehavior_move10710201(const Ref<CEntityBase>& entity, int numRebound,
                                                 float speedRatio, float timeRoundMax)
    : AIBehavior_move(entity),
      _numRebound(numRebound),
      _roundMaxSeconds(timeRoundMax),
      _speed((entity && entity->DataEntity ? entity->DataEntity->GetSpeed() : 0) * speedRatio) {
    // Must come after _speed is set, as the move sample is scaled by it.
    UpdateDataRush();
}

// Aims at where the target stands now, so a rebound is a fresh rush at the target and not a
// mirrored path. Without a target the direction is zero.
void AIBehavior_move10710201::UpdateDataRush() {
    if (!Entity) return;
    const Vec3 forward = BodyForward();
    _curAngle = Utils::getAngle(forward.x, forward.z);
    const Ref<CEntityBase> target = Target();
    _dir = target ? Unit(Flat(target->Position() - Entity->Position())) : Vec3{};
    _joyData = {};
    _joyData.name = JoyData::kMoveJoy;
    _joyData._moveDirection = _dir * _speed;
}

void AIBehavior_move10710201::Listen(bool on) {
    // Keeps the handler subscribed at most once, however often the same state is asked for.
    if (on == listening) return;
    listening = on;
    if (on) {
        Entity->Action_OnEventCollisionEnter += {this, &AIBehavior_move10710201::OnColliderEnter};
    } else {
        Entity->Action_OnEventCollisionEnter -= {this, &AIBehavior_move10710201::OnColliderEnter};
    }
}

void AIBehavior_move10710201::Initialize() {
    _needStopNode = false;
    _roundEndSeconds = Now() + _roundMaxSeconds;
    _curDegree = 0;
    _curRebound = 0;
    Listen(true);
    MarkRolling<EntitySolider107102, EntityBoss107402>(Entity, true);
    UpdateDataRush();
    if (Entity->WalkCtrl) Entity->WalkCtrl->AIMoveStart(_joyData);
}

EAIBehaviorState AIBehavior_move10710201::Update(float) {
    if (_needStopNode) return SUCCESS;
    if (Entity->WalkCtrl) Entity->WalkCtrl->AIMoving(_joyData);
    // The offset falls every tick and fmod keeps the sign: 90 with an offset of -460 gives -10.
    if (Entity->AttackCtrl) Entity->AttackCtrl->SetRotate(std::fmod(_curDegree + _curAngle, 360.f));
    _curDegree -= _deltaDegree;
    if (Now() > _roundEndSeconds) {
        if (Entity->WalkCtrl) Entity->WalkCtrl->AIMoveEnd(_joyData);
        return SUCCESS;
    }
    return RUNNING;
}

void AIBehavior_move10710201::OnColliderEnter(const Collision& collision) {
    if (!collision.collider || !collision.collider->Node() ||
        collision.collider->Node()->Layer() != CLayerMgr::MapOutWall) {
        return;
    }
    if (Entity->WalkCtrl) Entity->WalkCtrl->AIMoveEnd(_joyData);
    // The old count is compared: with _numRebound at 2, the first two walls redirect the rush and
    // the third ends it.
    if (_curRebound++ < _numRebound) {
        UpdateDataRush();
        if (Entity->WalkCtrl) Entity->WalkCtrl->AIMoveStart(_joyData);
        // Collisions are ignored for 0.1 s so that the wall being left does not use up another
        // rebound.
        Listen(false);
        _tweenerOnCollider.Kill();
        _tweenerOnCollider = tween::Delay(0.1f, {this, [this] { Listen(true); }});
    } else {
        Listen(false);
        _needStopNode = true;
    }
}

void AIBehavior_move10710201::EndRun() {
    // The pending delay must go first, or it would subscribe the handler again after the leaf has
    // ended.
    _tweenerOnCollider.Kill();
    Listen(false);
    // The walk may already have been ended by the time limit or the last wall, so AIMoveEnd has to
    // accept a repeated call.
    if (Entity->WalkCtrl) Entity->WalkCtrl->AIMoveEnd(_joyData);
    MarkRolling<EntitySolider107102, EntityBoss107402>(Entity, false);
}
