#pragma once

#include "battle/ai/move/move_base.h"

/// Closes in on the target by a fresh path every tick, faster the longer it walks, keeping its
/// waypoints off the room's edge. It arrives only when near and in clear sight.
class AIBehavior_approach : public AIBehavior_move {
public:
    AIBehavior_approach(const Ref<CEntityBase>& entity, float dist2Stop, int correctRatio,
                        float accelerationRatio, float speed, bool useSkill2Run);

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override;
    virtual EAIBehaviorState OnArrive() { return SUCCESS; }

private:
    bool IsNear(const Ref<CEntityBase>& target) const;
    void UpdateMovedata();
    Vec3 GetSpareTarget(const Ref<CEntityBase>& target) const;

    std::vector<MapCell> _path;
    Vec3 _posi2Move;
    float _stopUnits;
    float _speed;  // times the monster's own speed
    float _accelerationSeconds = 0;
    float _accelerationRatio;  // added to `_speed` for each second of the run
    int _correctRatio;
    bool _useSkill2Run;
};

/// Follows a path to the target, searching anew every 0.5 to 0.7 s, for a time drawn once or
/// until it is stopped.
class AIBehavior_move1011 : public AIBehavior_move {
public:
    AIBehavior_move1011(const Ref<CEntityBase>& entity, int min, int max);

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override { EndWalk(); }

    /// A new path; the first step becomes the waypoint.
    void Find();
    /// On to the next cell once the waypoint is reached.
    void UpdateMoveData();
    /// How much a steer lengthens the sample.
    virtual float Stride() const { return 1; }

    std::vector<MapCell> findpath;
    Vec3 nextpos;
    float lastFindSeconds = 0;
    float findDelaySeconds = 0;
    bool bUpdateTime = false;
    float runSeconds = 0;
    float startSeconds = 0;
};

/// Like `AIBehavior_move1011`, searching every 0.4 s and keeping the last search's heading in
/// between, for a time drawn at every start.
class AIBehavior_move1018 : public AIBehavior_move1011 {
public:
    AIBehavior_move1018(const Ref<CEntityBase>& entity, int min, int max)
        : AIBehavior_move1011(entity, 0, 0), nMinMs(min), nMaxMs(max) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

private:
    float fSecondsLeft = 0;
    int nMinMs;
    int nMaxMs;
};

/// Lunges one path step toward the target in a single tick, with a shout.
class AIBehavior_move1014 : public AIBehavior_move1011 {
public:
    AIBehavior_move1014(const Ref<CEntityBase>& entity, int /*time*/)
        : AIBehavior_move1011(entity, 0, 0) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    float Stride() const override { return 5; }
};

/// Runs to a random empty cell in the quarter of the room across from the target.
class AIBehavior_move1016 : public AIBehavior_move1011 {
public:
    explicit AIBehavior_move1016(const Ref<CEntityBase>& entity)
        : AIBehavior_move1011(entity, 0, 0) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

private:
    /// The goal, or none when that quarter has no empty cell.
    std::optional<Vec3> Opposite(const Ref<CEntityBase>& target) const;
};

/// Walks a fresh path to the target every tick until within a distance of it.
class AIBehavior_nearTarget : public AIBehavior_move {
public:
    AIBehavior_nearTarget(const Ref<CEntityBase>& entity, float nearUnits)
        : AIBehavior_move(entity), nearUnits(nearUnits) {}

protected:
    void Initialize() override { StartWalk(); }
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override { EndWalk(); }

private:
    Vec3 nextpos;
    float nearUnits;
};
