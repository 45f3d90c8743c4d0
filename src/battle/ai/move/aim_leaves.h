#pragma once

#include "battle/ai/move/move_base.h"

class CBulletWarningLineCtrl;

/// Keeps facing the target for a time.
class AIBehavior_aim : public AIBehavior_move {
public:
    AIBehavior_aim(const Ref<CEntityBase>& entity, float timeAim)
        : AIBehavior_move(entity), _aimSeconds(timeAim) {}

protected:
    void Initialize() override { _aimedAtSeconds = Now() + _aimSeconds; }
    EAIBehaviorState Update(float deltaTime) override;

private:
    float _aimSeconds;
    float _aimedAtSeconds = 0;
};

/// Grows a red warning line from the body to the next obstacle, and holds it a moment.
class AIBehavior_redline : public AIBehavior_move {
public:
    AIBehavior_redline(const Ref<CEntityBase>& entity, std::string nameBulletRedline, Vec3 offset,
                       float timeExtend, float timeDelay, float distMax, bool isThroughWall,
                       float degreeFromForward);

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override;
    virtual void OnExtended() {}

private:
    void Show(float length);

    std::string _nameBulletRedLine;
    Vec3 _offset;  // along the body's right, up and forward
    float _maxUnits;
    bool _isThroughWall;
    float _extendSeconds;
    float _delaySeconds;
    Ref<SceneObject> _redLine;
    Ref<CBulletWarningLineCtrl> _redLineCtrl;
    float _redLineUnits = 0;
    float _extendedAtSeconds = 0;
    float _delayEndSeconds = 0;
    bool _isExtended = false;
};

/// Fires the spinning laser and turns slowly until it is over.
class AIBehavior_RoundLaser : public AIBehavior_move {
public:
    static constexpr float durationSeconds = 7.5f;
    static constexpr float warningSeconds = 1.2f;
    static constexpr float degreesPerTick = 1.0f;  // degrees a tick

    using AIBehavior_move::AIBehavior_move;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override;

private:
    void Transmitting(bool on);

    float passedSeconds = 0;
    bool started = false;
};
