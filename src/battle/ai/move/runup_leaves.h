#pragma once

#include "battle/ai/move/dash_leaves.h"

/// Walks half a second toward the target with the run slowed, then sprints along that heading.
class AIBehavior_move10510501 : public AIBehavior_sprint {
public:
    explicit AIBehavior_move10510501(const Ref<CEntityBase>& entity)
        : AIBehavior_sprint(entity, 0.5f, 3, 2) {}

protected:
    void Prepare() override { SetHatred(); }
    void StartFacing() override;
    void WhileSprinting() override { OnSprintUpdate(); }

    virtual void SetHatred() {}
    virtual void OnSprintUpdate() {}
};

/// Stands behind a growing warning line, then sprints under super armour shedding a spiral of
/// bullets from its feet.
class AIBehavior_move103402 final : public AIBehavior_move1009 {
public:
    explicit AIBehavior_move103402(const Ref<CEntityBase>& entity)
        : AIBehavior_move1009(entity, 1, 2, 16, "Run", 0.55f, false) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void OnBackEvent() override;
    void EndRun() override;

private:
    void OnTime();
    void DropLine();

    int mTimeID = 0;
    float angle = 0;  // the next bullet's yaw, in degrees
    Ref<SceneObject> _redline;
    float _lineSeconds = 0;
    float _lineUnits = 0;
    float _startSeconds = 0;
    float _growSeconds = 0.5f;
};

/// Backs off, then sprints casting a fan of bullets.
class AIBehavior_move1057 final : public AIBehavior_move1009 {
public:
    explicit AIBehavior_move1057(const Ref<CEntityBase>& entity)
        : AIBehavior_move1009(entity, 0.8f, 1.6f, 24, "CastSpell", 0.55f, true) {}

protected:
    void OnBackEvent() override;
    void EndRun() override;

private:
    void OnTime();

    int mTimeID = 0;
    float angle = 0;  // the next bullet's yaw, in degrees
};

/// The warning-line sprint, faster.
class AIBehavior_move10640203 final : public AIBehavior_move5049 {
public:
    explicit AIBehavior_move10640203(const Ref<CEntityBase>& entity)
        : AIBehavior_move5049(entity, 6) {}
};

/// Only grows a warning line ahead, to the nearest obstacle or 6 at most, over 1.3 s.
class AIBehavior_move10440202 final : public AIBehavior_move {
public:
    using AIBehavior_move::AIBehavior_move;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void EndRun() override;

private:
    float _maxUnits = 6;
    Ref<SceneObject> _redline;
    float _startSeconds = 0;
    float _lineUnits = 0;
    float _growFinishSeconds = 1.3f;
};
