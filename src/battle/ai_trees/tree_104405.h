#pragma once

#include "battle/ai_trees/table_tree.h"

/// Chapter 4's last boss: two volleys, and a volley of three stunning shots that lets its target
/// be stunned again sooner while it lasts.
class AIBehaviorTree_104405 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

private:
    AINode StunVolley();
    void LoadShot(bool first);
    void Shoot();
    /// Gives the target back the stun gap that the volley took, once.
    void RestoreStunGap();

    const int NUM_SKILL2 = 3;
    const int skill2CreateDelay = 2500;  // ms between the shots
    Ref<CEntityBase> _shortened;         // whose stun gap the volley holds shortened
};
