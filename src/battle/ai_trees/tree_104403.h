#pragma once

#include "battle/ai_trees/table_tree.h"

/// Chapter 4's third boss: it runs, shoots with a buff on itself, spins out rings of shots, calls
/// up swordsmen and sweeps a fan of beams round itself.
class AIBehaviorTree_104403 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

private:
    AINode Run();
    AINode BuffedShot();
    AINode SpinningRings();
    AINode Summon();
    AINode Fan();

    void Ring();
    void FanBullet(int m);

    const int red_count = 14;
    const int callid = 104105;
    const int NUM_10440303 = 6;
};
