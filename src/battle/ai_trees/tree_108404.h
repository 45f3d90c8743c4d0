#pragma once

#include <memory>

#include "battle/ai_trees/table_tree.h"

/// Chapter 8's fire wyrm: it breathes a long marked line of fire, drops fireballs over the room
/// with one of each wave on its target, or spins out a spiral of flame from its maw.
class AIBehaviorTree_108404 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

private:
    AINode GetSkill2();
    AINode GetSkill3();
    void Fireballs();
    void Spiral();

    int numWaves = 1;
    int numBalls = 6;
    float warningDelay = 1;  // seconds that a ball's mark shows before it falls
    float createOneDelay = 0;
    float waveDelay = 1.5f;
    int numSkill3Waves = 18;
    int numSkill3Bullets = 9;
    float waveInterval = 0.25f;  // seconds between the spiral's rings
    float AngleOffset = 6.5f;    // degrees that each ring turns from the one before
    /// The next ball falls on the target; the waves' balls hold it too, and may outlive the tree.
    std::shared_ptr<bool> tracingOnce = std::make_shared<bool>(false);
};
