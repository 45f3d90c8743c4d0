#pragma once

#include "battle/ai/move/move_base.h"

struct Collision;

/// Takes a heading at the target and walks along it slowly for a while, then sprints along it.
/// Times are seconds from the start.
class AIBehavior_dash : public AIBehavior_move {
protected:
    AIBehavior_dash(const Ref<CEntityBase>& entity, float facingTime, float endTime,
                    float sprintRatio)
        : AIBehavior_move(entity),
          Move_BackTime(facingTime),
          Move_NextDurationTime(endTime),
          sprintRatio(sprintRatio) {}

    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

    /// Before the heading is taken.
    virtual void Prepare() {}
    /// Sets the slow walk's direction and look; the leaf turns and walks once this returns.
    virtual void StartFacing() = 0;
    /// Each frame of the slow walk once it has begun.
    virtual void WhileFacing() = 0;
    /// The sprint's look, once its direction is set.
    virtual void StartSprint() = 0;
    /// Each frame of the sprint, after the walk is fed.
    virtual void WhileSprinting() {}

    float Move_NextX = 0;
    float Move_NextY = 0;

private:
    const float Move_BackTime;
    const float Move_NextDurationTime;
    const float sprintRatio;  // the sprint's speed over the entity's own
    float startSeconds = 0;
    bool bBack = false;  // whether the sprint has begun
};

/// A dash whose sprint plays a run clip with the "Run" state sped up. Its end ends the walk and
/// takes back whatever the run still holds on the "Run" speed: a run cut off before its sprint, or
/// begun while already walking, would otherwise leave half a step of speed on the state for good,
/// and a monster that is often interrupted would end up running its clip at a standstill or
/// backwards.
class AIBehavior_sprint : public AIBehavior_dash {
protected:
    AIBehavior_sprint(const Ref<CEntityBase>& entity, float facingTime, float endTime,
                      float sprintRatio, std::string runString = "Run", float runAniSpeed = 0.5f)
        : AIBehavior_dash(entity, facingTime, endTime, sprintRatio),
          runAniSpeed(runAniSpeed),
          runString(std::move(runString)) {}

    /// Once, as the sprint begins.
    virtual void OnBackEvent() {}
    void WhileFacing() override { FeedWalk(); }
    void StartSprint() override;
    void EndRun() override;

    void AddRunSpeed(float value);

    float runAniSpeed;  // added to the "Run" state's clip speed while it sprints

private:
    std::string runString;
    float heldRunSpeed = 0;  // what this run has added to the "Run" state and not taken back
};

/// Backs off facing the target, then sprints at it.
class AIBehavior_move1009 : public AIBehavior_sprint {
public:
    explicit AIBehavior_move1009(const Ref<CEntityBase>& entity)
        : AIBehavior_sprint(entity, 1.0f, 1.7f, 14) {}

protected:
    AIBehavior_move1009(const Ref<CEntityBase>& entity, float backTime, float endTime,
                        float moveRatio, std::string runString, float runAniSpeed,
                        bool isBackReallyMove)
        : AIBehavior_sprint(entity, backTime, endTime, moveRatio, std::move(runString),
                            runAniSpeed),
          isBackReallyMove(isBackReallyMove) {}

    void StartFacing() override;

private:
    bool isBackReallyMove = true;
};

/// Runs up behind a growing red warning line, then sprints along it.
class AIBehavior_move5049 : public AIBehavior_dash {
public:
    explicit AIBehavior_move5049(const Ref<CEntityBase>& entity)
        : AIBehavior_dash(entity, 1.5f, 2.0f, 5) {}

protected:
    AIBehavior_move5049(const Ref<CEntityBase>& entity, float moveRatio)
        : AIBehavior_dash(entity, 1.5f, 2.0f, moveRatio) {}

    void Prepare() override;
    void StartFacing() override;
    void WhileFacing() override;
    void StartSprint() override;
    void EndRun() override;

private:
    void DropLine();

    Ref<SceneObject> _redline;
    float _startSeconds = 0;
    float _lineUnits = 0;
};

/// A double-speed dash under super armour, with a trail, mostly at the target.
class AIBehavior_move100108 : public AIBehavior_move {
public:
    AIBehavior_move100108(const Ref<CEntityBase>& entity, float move2playertatio, int time)
        : AIBehavior_move(entity),
          dashSeconds(static_cast<float>(time) / 1000),
          move2playertatio(move2playertatio) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void EndRun() override;
    virtual int MoveEffectID() const { return 3100014; }

private:
    float Move_NextStartSeconds = 0;
    float Move_NextX = 0;
    float Move_NextY = 0;
    bool isStart = false;
    float dashSeconds;
    float move2playertatio;
    Ref<SceneObject> effect;
};

/// A double-speed run straight at the target for a time.
class AIBehavior_move101405 : public AIBehavior_move {
public:
    AIBehavior_move101405(const Ref<CEntityBase>& entity, float moveDuration)
        : AIBehavior_move(entity), mMoveSeconds(moveDuration) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override { EndWalk(); }

private:
    void Start();

    float mMoveStartSeconds = 0;
    float mMoveSeconds;
    float Move_NextX = 0;
    float Move_NextY = 0;
};

/// Rushes along its facing until it meets the room's outer wall.
class AIBehavior_impact : public AIBehavior_move {
public:
    using AIBehavior_move::AIBehavior_move;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void EndRun() override;
    virtual void SetHatred() {}

private:
    void OnCollision(const Collision& collision);

    float moveSpeed = 2.5f;  // times the monster's own speed
    Vec3 rushDir;
    bool rushStop = false;
};
