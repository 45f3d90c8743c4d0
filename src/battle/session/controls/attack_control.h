#pragma once

#include "base/ptr.h"
#include "battle/session/controls/joy_data.h"

class CEntityBase;
class CEntityHero;
class ClipPlayer;
class SceneObject;
struct CRoomInfo;

/// Aims its entity: the heading it turns toward, at its rotation speed or at once, applied to the
/// entity's turning body. Told to attack, it starts the attack animation.
class AttackControl : public Object {
public:
    static constexpr const char* kAttackJoy = "AttackJoy";

    void Init(const Ref<CEntityBase>& entity);
    void Start();
    void Dispose();
    /// Only the player's own hero listens to the stick.
    void RegisterJoyEvent();
    void RemoveJoyEvent();

    /// Starts an attack toward the sample's heading, cutting a walk.
    void OnMoveStart(const JoyData& data);
    /// The stick's drags and its release change nothing.
    void OnMoving(const JoyData&) {}
    void OnMoveEnd(const JoyData&) {}
    void OnMoveEnd() {}

    /// A heading in degrees, taken modulo 360.
    void RotateHero(float angle);
    void RotateHero(const Ref<CEntityBase>& other);
    /// Turns the body at once.
    void SetRotate(float angle);
    /// Whether the body has come round to the heading.
    bool RotateOver();
    /// While standing, aims at a living target.
    void RotateUpdate(const Ref<CEntityBase>& target);
    /// Whether its entity is winding up or following through an attack.
    bool GetAttacking() const;
    float GetCurrentAngle() const { return updateangley; }
    float GetHeroRotate() const { return RotateAngle; }
    /// One step from `currenty` toward the heading of (endx, endy), of at most `framepery`.
    static float GetHeroRotate(float currenty, float endx, float endy, float framepery);
    void SetCanRotate(bool value) { bCanRotateP = value; }
    bool CanRotate() const { return bCanRotateP; }

    virtual void OnStart() {}
    virtual void OnDestroys() {}
    virtual void Reset() {}
    /// The turning step, each frame.
    virtual void UpdateProgress();
    /// A walk of its entity has ended.
    virtual void MoveEndCallBack() {}

    float updateangley = 0;   // the present heading
    float RotateAngle = 270;  // the heading it turns to
    Vec3 Direction{0, 0, -1};
    bool RotateDirect = false;

protected:
    void ApplyRotation();

    Ref<CEntityBase> m_EntityHero;  // any kind of entity
    Ref<CEntityHero> m_EntitySelf;  // the same, when it is a hero
    JoyData m_JoyData;
    Ref<SceneObject> child;
    bool bRegister = false;
    bool bCanRotateP = true;
};

/// A hero's aim: while it walks it keeps choosing the nearest enemy in view, while it stands it
/// turns to that enemy and attacks by itself. Two markers show its target while it has a clear
/// shot: a ring under the body and a pointer over the health bar.
class HeroAttackControl final : public AttackControl {
public:
    static constexpr const char* kTargetImagePath = "effect/Target.prefab";
    static constexpr const char* kTargetRedPath = "Resource/OperationUI/tips_target.prefab";

    void OnStart() override;
    void OnDestroys() override;
    void UpdateProgress() override;
    void MoveEndCallBack() override;

    /// The markers, made on first use and parked out of sight.
    Ref<SceneObject> TargetImage();
    Ref<SceneObject> TargetRed();

    float attackinterval = 0;
    float attackEndTime = -1;

private:
    void OnGotoNextRoom(const CRoomInfo& room);
    void AutoAttackUpdate();
    void ReSearchTarget();
    void FindTarget();
    void SetCurrentTarget();
    void CreateTarget();
    void MissTargetImage();
    void CheckCurrentTarget();
    Ref<ClipPlayer> TargetAni();

    Ref<CEntityBase> m_LastTarget;
    Ref<SceneObject> m_TargetImageP;
    Ref<SceneObject> m_TargetRedP;
    Ref<ClipPlayer> _TargetAni;
    bool showTarget = true;
};
