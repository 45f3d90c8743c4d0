/*
 * Turns an entity towards an aim and, for the hero, chooses targets and attacks without input. The
 * aim is kept in `Direction` and `RotateAngle`; `updateangley` is the angle reached so far, which
 * `UpdateProgress` moves towards the aim. `HeroAttackControl` adds a second stage after that turn:
 * it picks or keeps a target, starts the attack through `OnMoveStart`, calls `OnMoveEnd` once
 * `RotateOver` finds the turn done, and places the markers. The stick's events and the automatic
 * attack go through the same handlers with a `JoyData`.
 */
#include "battle/session/controls/attack_control.h"
#include "battle/session/rooms/level_play_mgr.h"

#include <cmath>

#include "assets/resource_manager.h"
#include "base/log.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/hero/entity_hero_fire.h"
#include "battle/session/battle_game.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/room_badge.h"
#include "battle/ui/hp/blood_slip_ui.h"
#include "battle/ui/joystick/scroll_ball.h"
#include "battle/weapon/weapon_base.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/ui_rect.h"

namespace {

constexpr std::string_view kAttackPrev = "AttackPrev";
constexpr std::string_view kAttackEnd = "AttackEnd";
constexpr float kFireStopDistance = 8;  // the flame stops when its target is this far

// The cast picks one overload of `OnMoveEnd`, so that subscribing and unsubscribing name the same
// function.
constexpr auto kEndWith =
    static_cast<void (AttackControl::*)(const JoyData&)>(&AttackControl::OnMoveEnd);

// Degrees from +z towards +x: 0 gives (0, 0, 1) and 90 gives (1, 0, 0).
Vec3 Heading(float angle) {
    return {Ko::Util::KoMath::Sin(angle), 0, Ko::Util::KoMath::Cos(angle)};
}

bool Alive(const Ref<CEntityBase>& entity) {
    return entity && !entity->GetIsDead();
}

}  // namespace

void AttackControl::Init(const Ref<CEntityBase>& entity) {
    m_EntityHero = entity;
    m_EntitySelf = entity.As<CEntityHero>();
    // `OnMoveStart` turns away any other name, so the automatic attack, which passes `m_JoyData`,
    // depends on this.
    m_JoyData.name = kAttackJoy;
    child = entity->Child();
}

void AttackControl::Start() {
    RegisterJoyEvent();
    OnStart();
}

void AttackControl::Dispose() {
    RemoveJoyEvent();
    OnDestroys();
}

void AttackControl::RegisterJoyEvent() {
    // Only the player's own entity listens to the stick. `bRegister` keeps a second call from
    // subscribing twice, and lets the removal run only after a registration.
    if (bRegister || !m_EntityHero || !m_EntityHero->IsSelf()) return;
    ScrollBall::On_JoyTouchStart() += {this, &AttackControl::OnMoveStart};
    ScrollBall::On_JoyTouching() += {this, &AttackControl::OnMoving};
    ScrollBall::On_JoyTouchEnd() += {this, kEndWith};
    bRegister = true;
}

void AttackControl::RemoveJoyEvent() {
    if (!bRegister) return;
    ScrollBall::On_JoyTouchStart() -= {this, &AttackControl::OnMoveStart};
    ScrollBall::On_JoyTouching() -= {this, &AttackControl::OnMoving};
    ScrollBall::On_JoyTouchEnd() -= {this, kEndWith};
    bRegister = false;
}

void AttackControl::OnMoveStart(const JoyData& data) {
    // The tutorial's finger on the stick goes at the first drag.
    LevelPlayMgr::Instance().RemoveJoyGuide();
    if (data.name != kAttackJoy || !m_EntityHero) return;
    m_EntityHero->ChangeAnimation(kAttackPrev);
    if (m_EntityHero->WeaponObj) m_EntityHero->WeaponObj->SetTargEnt(m_EntityHero->AttackTarget());
    RotateHero(data.angle);
    if (m_EntityHero->WalkCtrl) m_EntityHero->WalkCtrl->SetMoving(false);
}

// Sets the aim only; the body follows in `UpdateProgress`. The angle is kept within one turn with
// its sign, so 450 becomes 90 and -90 stays.
void AttackControl::RotateHero(float angle) {
    const Vec3 heading = Heading(angle);
    Direction = heading.Length() > 1e-5f ? heading.Normalized() : Vec3{};
    RotateAngle = std::fmod(angle, 360.0f);
}

void AttackControl::RotateHero(const Ref<CEntityBase>& other) {
    if (!m_EntityHero || !other) return;
    const Vec3 to = other->Position() - m_EntityHero->Position();
    RotateHero(Utils::getAngle(to.x, to.z));
}

// Skips the turn: aim, reached angle and model change at once, so `RotateOver` holds right after.
void AttackControl::SetRotate(float angle) {
    updateangley = RotateAngle = angle;
    Direction = Heading(angle);
    if (child) child->SetLocalEulerAngles({0, angle, 0});
}

void AttackControl::ApplyRotation() {
    if (!child) return;
    // The child turns first, because the entity's angles and the pick-up reach are read back from
    // it.
    child->SetLocalEulerAngles({0, updateangley, 0});
    if (m_EntityHero) m_EntityHero->SetEulerAngles(child->EulerAngles());
    if (m_EntitySelf && m_EntitySelf->Coin_Absorb)
        m_EntitySelf->Coin_Absorb->SetLocalRotation(child->LocalRotation());
}

void AttackControl::UpdateProgress() {
    // The aim may still change while turning is barred by `bCanRotateP`, death or dizziness; the
    // model then stays as it is until the turn is allowed again.
    if (!bCanRotateP || !Alive(m_EntityHero)) return;
    const Ptr<CEntityData>& data = m_EntityHero->DataEntity;
    if (!data || !data->attribute || data->IsDizzy()) return;
    if (RotateDirect) {
        updateangley = RotateAngle;
    } else {
        const float step = Ko::Util::CGameUpdater::DeltaTime() *
                           static_cast<float>(data->attribute->RotateSpeed.Value());
        updateangley = Ko::Util::KoMath::MoveTowardsAngle(updateangley, RotateAngle, step);
    }
    ApplyRotation();
}

// Ends the turn as well as testing it: at 89.4 with an aim of 90, the 0.6 left is below 1, so the
// angle is set to 90 and the answer is true.
bool AttackControl::RotateOver() {
    // A plain difference: a heading that wrapped past 0 ends exactly on the target first.
    if (std::fabs(updateangley - RotateAngle) >= 1) return false;
    updateangley = Utils::getAngle(Direction.x, Direction.z);
    ApplyRotation();
    return true;
}

void AttackControl::RotateUpdate(const Ref<CEntityBase>& target) {
    if (!m_EntityHero || (m_EntityHero->WalkCtrl && m_EntityHero->WalkCtrl->bMoveing)) return;
    if (!Alive(target)) return;
    const Vec3 to = target->Position() - m_EntityHero->Position();
    Vec3 flat{to.x, 0, to.z};
    const float length = flat.Length();
    // A target on the very same spot has length 0; dividing by 1 then gives a zero direction
    // instead of NaN. Otherwise, 3 to the side and 4 ahead gives (0.6, 0, 0.8).
    flat = flat / (length == 0 ? 1 : length);
    m_JoyData.direction = flat;
    m_JoyData.angle = Utils::getAngle(flat.x, flat.z);
    RotateHero(m_JoyData.angle);
}

bool AttackControl::GetAttacking() const {
    if (!m_EntityHero || !m_EntityHero->AniFSMMachine) return false;
    const std::string state = m_EntityHero->AniFSMMachine->CurStateName();
    return state == kAttackPrev || state == kAttackEnd;
}

// One step of at most `framepery` degrees from `currenty` towards the direction (`endx`, `endy`),
// the short way round. `currenty` is expected from 0 up to 360.
float AttackControl::GetHeroRotate(float currenty, float endx, float endy, float framepery) {
    const float r = std::fmod(Utils::getAngle(endx, endy) + 360, 360.0f);
    const float d = currenty - r;
    if (std::fabs(d) < 0.1f || std::fabs(d + 360) < 0.1f || std::fabs(d - 360) < 0.1f) return r;
    const float down = currenty - framepery;
    const float up = currenty + framepery;
    float result;
    if (currenty > r) {
        if (d < 180) {
            result = std::max(r, down);
        } else {
            result = up;
            // From 358 to 10 by 4: 362 wraps to 2, and `min` keeps a larger step from passing 10.
            if (up >= 360) result = std::min(up - 360, r);
        }
    } else if (r - currenty >= 180) {
        // From 2 to 350 by 4: -2 wraps to 358, and `max` keeps it from passing 350. From 10 it is
        // simply 6.
        result = down < 0 ? std::max(down + 360, r) : down;
    } else {
        result = std::min(up, r);
    }
    return Utils::GetFloat2(result);
}

// The hero's aim.

void HeroAttackControl::OnStart() {
    CGameBattleMgr::Instance().Action_OnGotoNextRoom += {this, &HeroAttackControl::OnGotoNextRoom};
    TargetImage();
    TargetRed();
}

void HeroAttackControl::OnDestroys() {
    CGameBattleMgr::Instance().Action_OnGotoNextRoom -= {this, &HeroAttackControl::OnGotoNextRoom};
    // Both go, or each battle would leave a pointer behind under the interface.
    for (Ref<SceneObject>* marker : {&m_TargetImageP, &m_TargetRedP}) {
        if (*marker) (*marker)->Destroy();
        *marker = nullptr;
    }
}

void HeroAttackControl::OnGotoNextRoom(const CRoomInfo&) {
    // A target of the room left behind must not carry over; the next search starts from none.
    if (m_EntityHero) m_EntityHero->SetAttackTarget(nullptr);
}

void HeroAttackControl::UpdateProgress() {
    // The turn comes first, so `RotateOver` judges the angle of this frame.
    AttackControl::UpdateProgress();
    AutoAttackUpdate();
}

void HeroAttackControl::MoveEndCallBack() {
    if (!m_EntityHero) return;
    m_LastTarget = m_EntityHero->AttackTarget();
    m_EntityHero->SetAttackTarget(nullptr);
}

void HeroAttackControl::ReSearchTarget() {
    CEntityBase& hero = *m_EntityHero;
    // Taken before the search, so that `CreateTarget` can tell a new target from the old one.
    // `m_EntityHero` must be set, which `AutoAttackUpdate` checks.
    m_LastTarget = hero.AttackTarget();
    hero.SetAttackTarget(CGameBattleMgr::Instance().Entity().FindTargetInCamera());
}

void HeroAttackControl::FindTarget() {
    const Ref<CEntityBase> target = m_EntityHero->AttackTarget();
    const bool keep =
        target && target->GetIsInCamera() && !target->GetIsDead() &&
        ((CBattleGame::GetCanHit(m_EntityHero, target) && target->GetColliderEnable()) ||
         GetAttacking());
    if (!keep) ReSearchTarget();
}

void HeroAttackControl::AutoAttackUpdate() {
    if (!CGameBattleMgr::Instance().BattleData().AttackEnable || !Alive(m_EntityHero)) return;
    CEntityBase& hero = *m_EntityHero;
    if (hero.WalkCtrl && hero.WalkCtrl->bMoveing) {
        // It keeps choosing while it walks, and its walk sets the facing.
        MissTargetImage();
        ReSearchTarget();
        SetCurrentTarget();
    } else {
        const float now = Ko::Util::CGameUpdater::TimeAlive();
        // The interval counts from the last `OnMoveEnd`, and an attack still in its animation is
        // not started again.
        if (!GetAttacking() && now - attackEndTime > attackinterval) {
            FindTarget();
            if (hero.AttackTarget() && hero.CheckCanAttackStart()) {
                OnMoveStart(m_JoyData);
            } else {
                MissTargetImage();
            }
        }
        // Read after the search, which may have changed it. `OnMoveEnd` waits until the hero faces
        // its aim.
        const Ref<CEntityBase> target = hero.AttackTarget();
        if (target && RotateOver()) {
            OnMoveEnd(m_JoyData);
            attackEndTime = now;
        }
        SetCurrentTarget();
        if (hero.IsFireRole() && target &&
            (target->Position() - hero.Position()).Length() >= kFireStopDistance) {
            if (const Ref<EntityHeroFire> fire = m_EntityHero.As<EntityHeroFire>())
                fire->SetFsmState(EntityFireState::Idle);
        }
        // Sets the aim for the next frame's turn, so the hero keeps tracking a moving target.
        RotateUpdate(target);
    }
    CheckCurrentTarget();
}

// The markers.

namespace {

/// Made under the interface's root, hidden until a target takes it. A target's body or bar takes
/// its marker along when it goes, and the next use makes another.
Ref<SceneObject> MakeMarker(const char* path) {
    Ptr<SceneObject> source;
    if (!ResourceManager::TryLoad(path, source)) return nullptr;
    const Ref<SceneObject> marker = source->Instantiate(CGameMgr::ObjNode().m_Root());
    marker->SetLocalScale(Vec3::One());
    marker->SetLocalRotation({});
    marker->SetLocalPosition({10000, 0, 0});
    marker->SetActive(false);
    return marker;
}

/// Under `anchor`, at its origin.
void PinUnder(const Ref<SceneObject>& marker, const Ref<SceneObject>& anchor) {
    if (!marker || !anchor) return;
    // Scale and place are set again after the change of parent. As `CreateTarget` pins at each
    // call, this also undoes the shift that `KeepOffTheBadge` made before, so shifts do not add
    // up.
    marker->SetParent(anchor, Keep::LocalPose);
    marker->SetLocalScale(Vec3::One());
    marker->SetLocalPosition({});
}

/// The red pointer, pinned over the target's bar, moved beside the room's badge where it would
/// lie on it, as the target stands under the far wall: it then points at the bar's end.
void KeepOffTheBadge(const Ref<SceneObject>& pointer) {
    // Design units: what its bob moves the arrow up and down by, and what it keeps from the badge.
    constexpr float kBob = 10, kGap = 8;
    const std::optional<Rect> badge = room_badge::OnScreen();
    const Ref<SceneObject> arrow = badge && pointer ? pointer->Find("Arrow") : nullptr;
    const Ref<UiRect> box = arrow ? UiRect::Of(arrow) : nullptr;
    // No badge, no pointer or no arrow all end here, so `badge` holds a value below.
    if (!box) return;
    Rect seen = box->WorldBounds();
    // At a world scale of 0.5 the bob is 5, so a box 40 high is taken as 50.
    const float bob = kBob * arrow->WorldScale().y;
    seen.y -= bob;
    seen.height += 2 * bob;
    const Vec2 at = room_badge::KeptOff(seen.Center(), seen.Size() * 0.5f, *badge, kGap, kGap,
                                        room_badge::Dodge::Aside);
    pointer->SetPosition(pointer->Position() + Vec3(at - seen.Center()));
}

}  // namespace

Ref<SceneObject> HeroAttackControl::TargetImage() {
    if (!m_TargetImageP) m_TargetImageP = MakeMarker(kTargetImagePath);
    return m_TargetImageP;
}

Ref<SceneObject> HeroAttackControl::TargetRed() {
    if (!m_TargetRedP) {
        m_TargetRedP = MakeMarker(kTargetRedPath);
        if (m_TargetRedP) m_TargetRedP->SetName("TargetRed");
    }
    return m_TargetRedP;
}

Ref<ClipPlayer> HeroAttackControl::TargetAni() {
    if (!_TargetAni) {
        const Ref<SceneObject> image = TargetImage();
        _TargetAni = image ? image->GetComponent<ClipPlayer>() : nullptr;
    }
    return _TargetAni;
}

void HeroAttackControl::SetCurrentTarget() {
    const Ref<CEntityBase> target = m_EntityHero->AttackTarget();
    if (target && CBattleGame::GetCanHit(m_EntityHero, target)) {
        CreateTarget();
    } else {
        MissTargetImage();
    }
}

void HeroAttackControl::CreateTarget() {
    const Ref<CEntityBase> target = m_EntityHero->AttackTarget();
    // The markers are switched on at the first showing or a change of target. The animation plays
    // only for a change, so walking, which clears `showTarget` each frame, does not restart it.
    if (!showTarget || target != m_LastTarget) {
        showTarget = true;
        if (target != m_LastTarget && TargetAni()) {
            m_LastTarget = target;
            TargetAni()->Play("TargetShow");
        }
        for (const Ref<SceneObject>& marker : {TargetImage(), TargetRed()})
            if (marker) marker->SetActive(true);
    }
    if (!target) return;
    if (target->BodyObj) PinUnder(TargetImage(), target->BodyObj->Node());
    if (target->HPSliderObj) {
        PinUnder(TargetRed(), target->HPSliderObj->Node());
        KeepOffTheBadge(TargetRed());
    }
}

void HeroAttackControl::MissTargetImage() {
    const Ref<CEntityBase> target = m_EntityHero->AttackTarget();
    const bool gone = target && (target->GetIsDead() || !target->Node()->ActiveInHierarchy());
    // A living, active target leaves the markers on, even if it cannot be hit at the moment; only
    // `showTarget` falls. The walk calls this in each frame, and the markers would otherwise be
    // switched off and on.
    if (!target || (gone && m_TargetImageP && m_TargetRedP)) {
        // The members are read directly, since `TargetImage` and `TargetRed` would make a marker
        // just to hide it.
        for (const Ref<SceneObject>& marker : {m_TargetImageP, m_TargetRedP})
            if (marker) marker->SetActive(false);
    }
    if (m_TargetImageP) showTarget = false;
}

// Runs last, after either branch, and clears `showTarget` for a target that is gone or cannot be
// hit, so that the next showing switches the markers on again.
void HeroAttackControl::CheckCurrentTarget() {
    const Ref<CEntityBase> target = m_EntityHero->AttackTarget();
    if (!target || !CBattleGame::GetCanHit(m_EntityHero, target)) MissTargetImage();
}
