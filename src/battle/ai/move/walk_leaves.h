#pragma once

#include "battle/ai/move/move_base.h"

class CEntityMoveForward;
struct Collision;

/// Chases the target along grid paths, faster the longer it walks, and holds a while once the
/// target is near and in clear sight.
class AIBehavior_move1022 : public AIBehavior_move {
public:
    AIBehavior_move1022(const Ref<CEntityBase>& entity, float nearpos, float timeDelayAttack,
                        float speedRunIncrease, bool needRotate2Target = false);

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    /// A run cut off before it arrived ends its walk and takes back its "Run" speed.
    void EndRun() override;

private:
    void Find();
    bool IsNear();
    void UpdateMoveData();
    void UpdateMoveSpeed();
    void Steer(Vec3 point);

    std::vector<MapCell> findpath;
    Vec3 nextpos;
    float lastFindSeconds = 0;
    float findDelaySeconds = 0;
    float speedGainPerSecond = 0.3f;
    float maxspeed = 2;  // the most the speed-up reaches, times the monster's own speed
    float moveSeconds = 0;
    bool bNear = false;
    float nearDelaySeconds = 0;
    float _attackDelaySeconds;
    float NearUnits;
    Vec3 dir;
    float _speedRunIncrease;
    bool _needRotate2Target;
};

/// Walks the grid path to a random empty cell within a range.
class AIBehavior_move1023 : public AIBehavior_move {
public:
    AIBehavior_move1023(const Ref<CEntityBase>& entity, int range)
        : AIBehavior_move(entity), range(range) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override { EndWalk(); }

private:
    std::vector<MapCell> findpath;
    Vec3 nextpos;
    Vec3 endpos;
    int range;  // in cells round the monster
};

/// Steps one to three cells in a line, to a free neighbour or, one time in four, toward the
/// target.
class AIBehavior_move1034 : public AIBehavior_move {
public:
    using AIBehavior_move::AIBehavior_move;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override { EndWalk(); }

private:
    MapCell UpdateMove2Player(MapCell at) const;

    int move2player = 25;  // percent
    Vec3 endpos;
    float movedUnits = 0;
    float allUnits = 0;
};

/// Walks straight to a random cell that a flyer may take. A cell that its owner cannot enter, such
/// as a pool for one that does not fly over water, or one behind a stone, would keep it pressing
/// against the edge for good: the walk also ends once it has come no nearer for a while.
class AIBehavior_move1052 : public AIBehavior_move {
public:
    /// How long the walk may go on without coming nearer, and by how much it must come nearer.
    static constexpr float kStallSeconds = 0.5f;
    static constexpr float kHeadwayUnits = 0.05f;

    AIBehavior_move1052(const Ref<CEntityBase>& entity, int range)
        : AIBehavior_move(entity), range(range) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override { EndWalk(); }

    int range;  // in cells round the monster
    Vec3 endpos;

private:
    float closestUnits = 0;    // the least distance to `endpos` in this run
    float closestSeconds = 0;  // when it was reached
};

/// A random flight that stops at the first thing it bumps into.
class AIBehavior_randomMove : public AIBehavior_move1052 {
public:
    using AIBehavior_move1052::AIBehavior_move1052;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override;
    virtual void EventCollision(const Collision& collision);

private:
    bool isCollide = false;
};

/// Random steps of a drawn length, waiting out an attack.
class AIBehavior_move100102 : public AIBehavior_move {
public:
    AIBehavior_move100102(const Ref<CEntityBase>& entity, int min, int max)
        : AIBehavior_move(entity), minMs(min), maxMs(max == -1 ? min : max) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override { EndWalk(); }
    virtual void RandomNextMove();

private:
    float Move_NextStartSeconds = 0;
    float Move_NextDurationSeconds = 0;
    float Move_NextX = 0;
    float Move_NextY = 0;
    float Move_NextDurationMinSeconds = 0;
    float Move_NextDurationMaxSeconds = 0;
    int minMs;  // the bounds of a step's length
    int maxMs;
};

/// A straight run of 5 to 7 in a direction clear of obstacles, moving the monster itself.
class AIBehavior_move100104 : public AIBehavior_move {
public:
    AIBehavior_move100104(const Ref<CEntityBase>& entity, std::string animatName)
        : AIBehavior_move(entity), _animatName(std::move(animatName)) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override;

private:
    void RandomNextMoveLoop();

    float movedUnits = 0;
    float allUnits = 0;
    int randomcount = 0;
    std::string _animatName;
};

/// Walks straight at the target, re-aimed every tick.
class AIBehavior_move100106 : public AIBehavior_move {
public:
    using AIBehavior_move::AIBehavior_move;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override { EndWalk(); }
    virtual void SetHatred() {}

private:
    void Move2Player();

    float Move_NextX = 0;
    float Move_NextY = 0;
};

/// Glides toward the hero, slowing to a stop as its local x comes down to -1.
class AIBehavior_move101101 : public AIBehavior_move {
public:
    using AIBehavior_move::AIBehavior_move;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override { EndWalk(); }

private:
    float startx = 0;
    float endx = -1;
};

/// Walks where a forward walker heads; the walker turns itself.
class AIBehavior_forward : public AIBehavior_move {
public:
    using AIBehavior_move::AIBehavior_move;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override { EndWalk(); }

private:
    Ref<CEntityMoveForward> entityForward;
};
