#pragma once

#include <memory>

#include "battle/ai/move/thunder_strikes.h"
#include "battle/ai_trees/floor_trees.h"
#include "battle/ai_trees/table_tree.h"

/// Calls a series of lightning strikes down on the room's quarters, one series a pass of about
/// 4.2 s, at a lead drawn once for each monster so that two of them strike out of step.
class AIBehaviorTree_102105 : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

    const std::shared_ptr<ActionThunder::ThunderPartDown>& Series() const { return receive; }

protected:
    /// What each strike fires.
    virtual int SeriesBullet() const;

    float prev_scale = 1;
    int count = 8;
    float delay = 0.15f;  // seconds between strikes

private:
    void StartSeries();

    std::shared_ptr<ActionThunder::ThunderPartDown> receive;  // the last series started
};

/// The elite's lightning: quicker strikes, of a bullet of its own.
class AIBehaviorTree_102205 final : public AIBehaviorTree_102105 {
public:
    AIBehaviorTree_102205() { delay = 0.05f; }

protected:
    int SeriesBullet() const override;

private:
    int bulletid = 10210501;
};

/// Breaks out of the ground and fires now and then; the last boss's summons are of its kind.
class AIBehaviorTree_102110 final : public AIBehaviorTree_floor {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
};

/// A minor boss with four skills, two of which play its attack faster.
class AIBehaviorTree_102405 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

private:
    AINode Build();
    AINode GetSkill2();

    float attackadd = 0.3f;  // added to both attack states' speed during skills 1 and 2
    int randomNumSkill2Attacks = 1;
};
