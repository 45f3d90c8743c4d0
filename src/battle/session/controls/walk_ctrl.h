#pragma once

#include "base/delegate.h"
#include "base/ptr.h"
#include "battle/session/controls/joy_data.h"

class CEntityBase;
class CEntityHero;
class SceneObject;

/// Walks its entity by move samples: a start, a sample each tick, an end. Samples not named
/// "MoveJoy" are ignored. The velocity it keeps is applied at every physics step, together with
/// knock-backs and drags; obstacles are left to the engine's push-out.
class CWalkCtrl : public Object {
public:
    enum class EMoveDirection { Down = 0, Up = 1, Left = 2, Right = 3 };

    /// Follows the entity's move speed from now on, then `OnInit`.
    void Init(const Ref<CEntityBase>& entity);
    void Start() { RegisterJoyEvent(); }
    void Dispose() { RemoveJoyEvent(); }
    /// Only the player's own hero listens to the stick.
    void RegisterJoyEvent();
    void RemoveJoyEvent();

    void OnMoveStart(const JoyData& data);
    void OnMoving(const JoyData& data);
    void OnMoveEnd(const JoyData& data);
    /// The same with the last sample it was given.
    void OnMoveEnd();

    /// Ignored while walking. Plays the sample's action, and sends the move event.
    void AIMoveStart(const JoyData& data);
    /// Ignored unless walking. Turns to the sample's heading and sets the velocity from it.
    void AIMoving(const JoyData& data);
    /// Ignored unless walking. Back to "Idle", at rest.
    void AIMoveEnd(const JoyData& data);

    void MoveStart(const std::string& action);
    void Moving(const JoyData& data);
    /// Ends a walk without the event; the press, if any, stays held.
    void MoveEnd();
    /// Cuts a running walk, or resumes a held one with "Run".
    void SetMoving(bool moving);
    void SetMovingInternal(bool value) { bMoveing = value; }
    bool GetMoving() const { return bMoveing; }
    const JoyData& GetJoyData() const { return m_JoyData; }

    void ResetRigidBody() { MoveDirection = {}; }
    /// Recomputes the velocity, in world units a second.
    virtual void OnMoveSpeedUpdate();
    /// One physics step.
    void UpdateProgress();

    bool bMoveing = false;
    bool bTouchMove = false;  // a press or an AI move is held, even while an attack cuts it
    bool bRegister = false;
    bool PlayRunAnim = true;
    Vec3 MoveDirection;             // the velocity
    Event<> MoveStartOnceCb{this};  // once at the start of every press

protected:
    virtual void OnInit() {}
    virtual void MoveStartVirtual() {}
    virtual void MoveEndVirtual() {}
    virtual void MovingVirtual(const JoyData&) {}

    bool EntityDead() const;

    Ref<CEntityBase> m_Entity;
    JoyData m_JoyData;
    float Moving_angle = 0;
    Vec3 Moving_dir;
};

/// The player's hero: a marker at its feet, and its own move hooks.
class CWalkCtrlHero final : public CWalkCtrl {
protected:
    void OnInit() override;
    void MoveStartVirtual() override;
    void MoveEndVirtual() override;
    void MovingVirtual(const JoyData& data) override;

private:
    Ref<CEntityHero> Hero();

    Ref<SceneObject> footDirection;
    Ref<CEntityHero> _EntityHero;
};

/// Walks straight along its samples, whatever the entity's state.
class CWalkCtrlAIPlayer final : public CWalkCtrl {
public:
    void OnMoveSpeedUpdate() override;
};
