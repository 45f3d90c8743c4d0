#pragma once

#include "battle/ai_trees/chapter6_trees.h"

/// Chapter 6's missile sentry. It walks and fires a charged triple shot, sprints at the target
/// behind a warning line, and marks a square round the hero on which two crossed volleys of
/// missiles come down.
class AIBehaviorTree_106402 final : public AIBehaviorTree_frost {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

private:
    /// Hangs the barrage's marker under the boss, hidden; false when it cannot be loaded.
    bool LoadWarning();
    AINode AttackRun();
    AINode MissileBarrage();
    AINode Advance();
    void ShowLaunch(bool show);
    void Mark();
    void Missiles();

    Ref<SceneObject> mWarning;  // the square where the missiles fall
    Ref<SceneObject> _launch;   // the flash at the launcher
    Vec3 _markAt;               // where the barrage was marked
    float _markYaw = 0;
};
