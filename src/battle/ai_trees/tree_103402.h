#pragma once

#include "battle/ai_trees/table_tree.h"

/// The marsh's storm boss: it sprints in spirals at the hero, swoops round the room dropping
/// bombs, or winds up and throws a fan of four or five pausing runners over 60 degrees before it.
/// It never picks one skill more than three times in a row.
class AIBehaviorTree_103402 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

private:
    AINode GetSkillStorm();
    AINode GetSkillGuillotine();
    AINode GetSkillDegree60();
    void Fan();

    int _numBullet60 = 0;  // bullets of the last fan
    float _degreeBullet60 = 60;
    int _idBullet60 = 10340203;
};
