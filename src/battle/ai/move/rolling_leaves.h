#pragma once

#include "battle/ai/move/move_base.h"
#include "engine/tween/tween.h"

struct Collision;

/// A rolling boulder: a warning line grows along its heading for 1.2 s, then it rolls for 10 s,
/// speeding up over the first 2 s and slowing over the last, and bounces off the outer wall and
/// stones. It counts as rolling meanwhile.
class AIBehavior_move105407 : public AIBehavior_move {
public:
    using AIBehavior_move::AIBehavior_move;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    /// Also cancels a warning still growing, and gives back the colliders' size and the turning.
    void EndRun() override;

    virtual float RollingTime() const { return 10; }
    virtual float UpdateSpeedDuration() const { return RollingTime() / 5; }

private:
    void Prepare();
    void UpdateLine(float dt);
    void StopLine();
    void ReboundRollingDir(const Collision& collision);
    void ScaleWallColliders(float factor);

    // Times the monster's own speed; it climbs to the most and falls back by a step a frame.
    float RollingSpeed = 0;
    float MaxSpeed = 5;
    float passedSeconds = 0;
    Vec3 rollingDir;
    Ref<SceneObject> lastCollision;
    float speedStepPerTick = 0;
    bool startRolling = false;
    float MaxPrepareSeconds = 1.2f;
    Ref<SceneObject> line;
    float lineUnits = 0;
    float lineSeconds = 0;
    bool lineGrowing = false;
    float heldRunSpeed = 0;      // added to the "Run" state's clip speed, and taken back at the end
    bool rotatedDirect = false;  // what the turning was before the run
};

/// A spinning rush at the target that re-aims off the outer wall up to a number of times.
class AIBehavior_move10710201 : public AIBehavior_move {
public:
    AIBehavior_move10710201(const Ref<CEntityBase>& entity, int numRebound, float speedRatio,
                            float timeRoundMax);

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    /// Also stops the rush and stops hearing the walls: a rush cut off by its tree would
    /// otherwise slide on at its last velocity, and later wall hits would start new rushes.
    void EndRun() override;

private:
    void UpdateDataRush();
    void OnColliderEnter(const Collision& collision);
    void Listen(bool on);

    float _deltaDegree = 30;  // the spin of each step, in degrees
    int _numRebound;
    float _roundMaxSeconds;
    Vec3 _dir;
    float _speed;  // the move sample's length: the monster's speed times the ratio given
    JoyData _joyData;
    // In degrees: the spin so far, and the heading that the rush began on.
    float _curDegree = 0;
    float _curAngle = 0;
    int _curRebound = 0;
    // The deaf time after a rebound is this leaf's own: ending one spinning monster's rush must
    // not cut short the deaf time of another, which would then never hear the walls again.
    Tween _tweenerOnCollider;
    float _roundEndSeconds = 0;
    bool _needStopNode = false;
    bool listening = false;
};
