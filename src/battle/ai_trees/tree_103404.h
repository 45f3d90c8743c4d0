#pragma once

#include "battle/ai_trees/floor_trees.h"

/// The marsh's last boss: a volley, a spiral of 64 orbs that goes on where the last one ended, a
/// dive to another spot, and a tour of the room underground behind a whirl that hurts. It leaves
/// no cracked floor, and never picks one skill more than three times in a row.
class AIBehaviorTree_103404 final : public AIBehaviorTree_floor {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

    /// Spiral shots fired in the boss's life.
    int SpiralShots() const { return index; }

private:
    AINode GetSkill1();
    AINode GetSkillKateR();
    AINode GetSkillBurrow();
    AINode GetSkillUnderground();
    void SpiralShot();

    int _numKateRbullet = 64;
    float _intervalKateRbullet = 0.05f;
    int index = 0;  // spiral shots so far: every cast goes on where the last one stopped
    float startangle = 0;
    Ref<SceneObject> _vfxUnderground;  // its own release puts it back in its pool
    int _vfxBeforeUnder = 3100027;
};
