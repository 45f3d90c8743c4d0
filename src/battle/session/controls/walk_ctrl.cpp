/*
 * Turns move samples into a velocity and moves the entity by it. Samples arrive from the stick
 * events or the AI calls and pass through OnMoveStart, OnMoving and OnMoveEnd, which keep two
 * flags: bTouchMove for a held press and bMoveing for a walk in progress. They leave their result
 * in MoveDirection, which UpdateProgress reads at each step and overwrites during a knock-back or
 * a drag. An attack clears bMoveing but not bTouchMove, and that difference lets a held walk
 * resume. Init must come before RegisterJoyEvent, which does nothing without an entity.
 */
#include "battle/session/controls/walk_ctrl.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/ui/joystick/scroll_ball.h"
#include "core/events/event_mgr.h"
#include "core/math/ko_math.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"

using AniFSMName::s_Idle;
using AniFSMName::s_Run;

namespace {

// OnMoveEnd is overloaded, so the cast picks the version that takes a sample. Subscribing and
// unsubscribing share this constant, so both name the same function.
constexpr auto kEndWith = static_cast<void (CWalkCtrl::*)(const JoyData&)>(&CWalkCtrl::OnMoveEnd);

bool IsZero(Vec3 v) {
    return v.SquaredLength() < 1e-10f;
}

}  // namespace

// The entity must not be null. It is stored before OnInit because the hero's override reads it
// there.
void CWalkCtrl::Init(const Ref<CEntityBase>& entity) {
    m_Entity = entity;
    if (entity->DataEntity && entity->DataEntity->attribute) {
        // The lambda makes a virtual call, so a speed change in mid-walk is worked out by the
        // derived walker's own rule, without waiting for the next sample.
        entity->DataEntity->attribute->OnMoveSpeedUpdate += {this, [this] { OnMoveSpeedUpdate(); }};
    }
    OnInit();
}

void CWalkCtrl::RegisterJoyEvent() {
    if (bRegister || !m_Entity || m_Entity->Type() != EEntityType::Hero || !m_Entity->IsSelf())
        return;
    ScrollBall::On_JoyTouchStart() += {this, &CWalkCtrl::OnMoveStart};
    ScrollBall::On_JoyTouching() += {this, &CWalkCtrl::OnMoving};
    ScrollBall::On_JoyTouchEnd() += {this, kEndWith};
    bRegister = true;
}

void CWalkCtrl::RemoveJoyEvent() {
    if (!bRegister) return;
    ScrollBall::On_JoyTouchStart() -= {this, &CWalkCtrl::OnMoveStart};
    ScrollBall::On_JoyTouching() -= {this, &CWalkCtrl::OnMoving};
    ScrollBall::On_JoyTouchEnd() -= {this, kEndWith};
    bRegister = false;
}

// Missing data counts as dead, and so does any health below 1, such as 0.5.
bool CWalkCtrl::EntityDead() const {
    return !m_Entity || !m_Entity->DataEntity || m_Entity->DataEntity->GetCurHP() < 1;
}

void CWalkCtrl::OnMoveStart(const JoyData& data) {
    if (EntityDead() || data.name != JoyData::kMoveJoy) return;
    MoveStart(data.action);
    m_Entity->MoveStart();
}

void CWalkCtrl::MoveStart(const std::string& action) {
    // Must run before bTouchMove is set below. A walk resumed after an attack finds the flag still
    // true, so the callback is not raised twice for one press.
    if (!bTouchMove) MoveStartOnceCb();
    bMoveing = true;
    bTouchMove = true;
    m_Entity->DispatchEvent(EntityEvent::Move, {true});
    if (PlayRunAnim) m_Entity->ChangeAnimation(action);
    if (m_Entity->IsSelf()) {
        CGameBattleMgr::Instance().SetRunning();
        SoundManager::Instance().PlayWalk();
    }
    if (PlayRunAnim && m_Entity->AniFSMMachine) m_Entity->AniFSMMachine->SetHistoryState(s_Run);
    MoveStartVirtual();
}

// An attack cuts the walk at the next sample, and later samples are dropped while it lasts. The
// first sample after it restarts the walk through OnMoveStart and goes on to Moving in the same
// call.
void CWalkCtrl::OnMoving(const JoyData& data) {
    if (EntityDead() || data.name != JoyData::kMoveJoy) return;
    const Ptr<AttackControl>& attack = m_Entity->AttackCtrl;
    const bool attacking = attack && attack->GetAttacking();
    if (!bMoveing) {
        if (!attacking) OnMoveStart(data);
        if (!bMoveing) return;
    }
    if (attacking) MoveEnd();
    if (!bMoveing) return;
    Moving(data);
}

void CWalkCtrl::Moving(const JoyData& data) {
    // Stored first, since OnMoveSpeedUpdate computes from m_JoyData and not from the argument.
    m_JoyData = data;
    if (m_Entity->AttackCtrl) m_Entity->AttackCtrl->RotateHero(data.angle);
    OnMoveSpeedUpdate();
    MovingVirtual(data);
}

void CWalkCtrl::OnMoveSpeedUpdate() {
    // Outside the Normal state the velocity is left alone, so a speed change does not replace the
    // one UpdateProgress writes for a knock-back.
    if (!bTouchMove || !m_Entity || m_Entity->EntityState != EEntityState::Normal) return;
    if (!m_Entity->DataEntity) return;
    const float speed = m_Entity->DataEntity->GetSpeed();
    if (m_Entity->IsSelf()) {
        MoveDirection = m_JoyData.MoveDirection() * speed;
    } else if (!IsZero(m_JoyData._moveDirection)) {
        MoveDirection = m_JoyData._moveDirection * speed;
    } else {
        // It walks where it faces, while the attack control turns it.
        Moving_angle = m_Entity->AttackCtrl ? m_Entity->AttackCtrl->updateangley : 0;
        Moving_dir = {Ko::Util::KoMath::Sin(Moving_angle), 0, Ko::Util::KoMath::Cos(Moving_angle)};
        // The sample's direction gives its length but not its heading. Facing (1, 0, 0) at speed 4
        // with a sample of length 0.5, the velocity is (2, 0, 0).
        MoveDirection = Moving_dir * speed * m_JoyData.direction.Length();
    }
}

void CWalkCtrlAIPlayer::OnMoveSpeedUpdate() {
    if (!m_Entity || !m_Entity->DataEntity) return;
    MoveDirection = m_JoyData.MoveDirection() * m_Entity->DataEntity->GetSpeed();
}

void CWalkCtrl::OnMoveEnd(const JoyData& data) {
    if (EntityDead() || data.name != JoyData::kMoveJoy) return;
    bTouchMove = false;
    m_Entity->DispatchEvent(EntityEvent::Move, {false});
    MoveEnd();
    if (m_Entity->IsSelf()) SoundManager::Instance().StopWalk();
    if (m_Entity->AniFSMMachine) m_Entity->AniFSMMachine->SetHistoryState(s_Idle);
    // MoveEnd returns early when an attack has already cut the walk, so the velocity is cleared
    // here as well.
    ResetRigidBody();
    MoveEndVirtual();
}

void CWalkCtrl::OnMoveEnd() {
    // m_JoyData is filled in Moving, so this end passes the name check once a sample has gone
    // through there.
    OnMoveEnd(m_JoyData);
}

void CWalkCtrl::MoveEnd() {
    if (!bMoveing) return;
    // Cleared before the attack control's callback, which therefore sees the entity as standing.
    bMoveing = false;
    if (m_Entity) {
        m_Entity->ChangeAnimation(s_Idle);
        if (m_Entity->AttackCtrl) m_Entity->AttackCtrl->MoveEndCallBack();
    }
    ResetRigidBody();
}

void CWalkCtrl::SetMoving(bool moving) {
    // Both branches need a held press, so passing true cannot start a walk by itself.
    if (bMoveing && !moving && bTouchMove)
        MoveEnd();
    else if (moving && !bMoveing && bTouchMove)
        MoveStart(std::string(s_Run));
}

void CWalkCtrl::AIMoveStart(const JoyData& data) {
    if (!bMoveing) OnMoveStart(data);
}

void CWalkCtrl::AIMoving(const JoyData& data) {
    if (bMoveing) OnMoving(data);
}

void CWalkCtrl::AIMoveEnd(const JoyData& data) {
    if (bMoveing) OnMoveEnd(data);
}

void CWalkCtrl::UpdateProgress() {
    if (!m_Entity || m_Entity->GetIsDead()) return;
    CEntityBase& entity = *m_Entity;
    const bool hitted = entity.EntityState == EEntityState::Hitted;
    if (hitted) MoveDirection = entity.GetHittedDirection() * entity.Hitted_Dis;
    // Written after the knock-back, so a drag wins when both apply.
    if (entity.BeingDrag()) MoveDirection = entity.GetDraggingDir() * entity.Hitted_Dis;
    if (IsZero(MoveDirection)) return;
    Vec3 step = MoveDirection * Ko::Util::CGameUpdater::DeltaTime();
    // A knock-back moves at most one unit a step, so it cannot jump a wall.
    if (hitted && step.Length() > 1) step = step.Normalized();
    const Vec3 before = entity.Position();
    entity.SelfMoveBy(step);
    if (entity.BeingDrag()) {
        CMapManager& map = CGameBattleMgr::Instance().MapMgr();
        const MapCell cell = map.GetRoomXY(entity.Position());
        // A drag may not end in the outermost ring of cells. On a map 11 wide, x from 1 to 9 is
        // kept, while 0 or 10 puts the entity back where it was, at height 0.
        if (cell.x < 1 || cell.x >= map.MapWitdh() - 1 || cell.y < 1 ||
            cell.y >= map.MapHeight() - 1)
            entity.SetPosition({before.x, 0, before.z});
    }
    // Comes after any step back, so it works from the final position.
    if (entity.BodyObj) entity.BodyObj->SetOrder();
}

// The player's hero.

Ref<CEntityHero> CWalkCtrlHero::Hero() {
    // The cast is kept once it succeeds; a null result is tried again at the next call.
    if (!_EntityHero && m_Entity) _EntityHero = m_Entity.As<CEntityHero>();
    return _EntityHero;
}

void CWalkCtrlHero::OnInit() {
    const Ref<CEntityHero> hero = Hero();
    if (!hero || !hero->FootDirection) return;
    footDirection = hero->FootDirection->Find("Direction");
    if (footDirection) footDirection->SetActive(false);
}

void CWalkCtrlHero::MoveStartVirtual() {
    if (footDirection) footDirection->SetActive(true);
    if (const Ref<CEntityHero> hero = Hero()) hero->DoMoveStart();
}

void CWalkCtrlHero::MovingVirtual(const JoyData& data) {
    if (footDirection) {
        // Sideways travel is 1.5 times that along z. A length of 60 gives 2 for direction (1, 0,
        // 0) and about 1.33 for (0, 0, 1).
        footDirection->SetLocalPosition(
            {data.length * data.direction.x / 30, 0, data.length * (data.direction.z / 1.5f) / 30});
    }
    if (const Ref<CEntityHero> hero = Hero()) hero->DoMoving(data);
}

// Called from OnMoveEnd and not from MoveEnd, so the marker stays visible while an attack
// interrupts a held walk.
void CWalkCtrlHero::MoveEndVirtual() {
    if (footDirection) footDirection->SetActive(false);
    if (const Ref<CEntityHero> hero = Hero()) hero->DoMoveEnd();
}
