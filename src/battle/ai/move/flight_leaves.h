#pragma once

#include <vector>

#include "battle/ai/move/move_base.h"

class CBulletObjBase;

/// Moves or turns a boss along a timed course by placing it, without the walk.
class AIBehavior_course : public AIBehavior_move {
protected:
    using AIBehavior_move::AIBehavior_move;

    /// 1 − the share of `span` seconds left before `end`.
    static float Progress(float end, float span);
    /// Turned about the vertical, clockwise from above for a positive angle.
    static Vec3 Rotated(Vec3 v, float degrees);
    static float Yaw(Vec3 v);
    void SetRotate(float yaw);
    void TurnToward(Vec3 point);
    /// The yaw of the body's forward axis.
    float BodyYaw() const;
};

/// A bombing run: flies to a circle round the room's middle, rounds it once in 3 s dropping a
/// bomb every 0.25 s, gathers the bombs in the circle's centre and flies back to its start.
/// While out it cannot be touched or taken as a target.
class AIBehavior_move10340202 final : public AIBehavior_course {
public:
    using AIBehavior_course::AIBehavior_course;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override;
    /// Gives back the untouchable state when the run is cut short before it flies back, and
    /// brings the boss down on open floor when it was cut short beyond the walls or over a rock.
    void EndRun() override;

private:
    EAIBehaviorState Flyback();
    void Rounding();
    void RoundStart();
    void RoundEnd();
    void Bombing();
    /// Ends the run's hold on the collider and on being a target, once.
    void Reappear();

    Vec3 _posOrigin;
    bool _isFlyback = false;
    float _flybackSeconds = 1;
    float _flybackEndSeconds = 0;
    Vec3 _posStartRound;
    float _flySeconds = 1;
    float _flyEndSeconds = 0;
    float _roundStartSeconds = 0;
    float _radiusUnits = 8;
    float _roundSeconds = 3;
    float _roundEndSeconds = 0;
    bool _isRound = false;
    Vec3 _posRoundCenter;
    bool _isCCW = true;
    bool _isRoundEnd = false;
    int _bulletBombID = 10340202;
    int _numBomb = 12;
    float _bombIntervalSeconds = 0.25f;
    float _dropSeconds = 0.5f;
    float _droppedAtSeconds = 0;
    bool _isDroped = false;
    float _lastBombSeconds = -1e9f;
    std::vector<Ref<CBulletObjBase>> _bullets;
    int _vfxUndering = 3100035;
    bool hidden = false;  // holds a collider-off request and is no one's target
};

/// Loops once round the midpoint to the target, through the target's spot at ground level.
class AIBehavior_move10640302 final : public AIBehavior_course {
public:
    using AIBehavior_course::AIBehavior_course;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

private:
    float _speed = 2;  // units a second
    float _loopSeconds = 0;
    Vec3 _posiCenter;
    Vec3 _dir;
    float _endSeconds = 0;
    float _heightUnits = 0;
};

/// Glides straight to a point in a time.
class AIBehavior_move10640301 final : public AIBehavior_course {
public:
    AIBehavior_move10640301(const Ref<CEntityBase>& entity, float x, float y, float z, float time)
        : AIBehavior_course(entity), _posiEnd{x, y, z}, _durationSeconds(time) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

private:
    Vec3 _posiBegin;
    Vec3 _posiEnd;
    float _durationSeconds;
    float _endSeconds = 0;
};

/// Turns by an angle in a time; a negative one turns counter-clockwise.
class AIBehavior_move10640103 final : public AIBehavior_course {
public:
    AIBehavior_move10640103(const Ref<CEntityBase>& entity, float degree, float time)
        : AIBehavior_course(entity), _degree(degree), _durationSeconds(time) {}

    float Degree() const { return _degree; }
    void SetDegree(float degree) { _degree = degree; }

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

private:
    float _degreeBegin = 0;
    float _degreeEnd = 0;
    float _degree;
    float _durationSeconds;
    float _endSeconds = 0;
};

/// Stands and sprays bullets over a 90° fan ahead for 3 s.
class AIBehavior_move10740202 final : public AIBehavior_course {
public:
    using AIBehavior_course::AIBehavior_course;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

private:
    float _shootSeconds = 3;
    float _bulletIntervalSeconds = 0.03f;
    int _idBulletBullets = 10740202;
    float _degreeBullets = 90;
    float _offsetUnits = 3;
    bool _hasPlayedSound = false;
    float _shootEndSeconds = 0;
    float _nextShotSeconds = 0;
};
