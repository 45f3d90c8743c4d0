#pragma once

#include <memory>

#include "battle/ai_trees/table_tree.h"

class ParticleSystem;

/// Chapter 5's snow witch. She throws waves of snowballs, each announced by marks on the floor,
/// one of every wave at the hero; raises a ring of ice blocks as far off as the hero stands; and
/// casts a wind of frost. Her hands glow as she casts.
class AIBehaviorTree_105408 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

protected:
    void OnEntityEvent_WillDead(const EventArgs& args) override;

private:
    AINode SnowBall();
    AINode IceBlock();
    AINode IceWind();
    AINode Move(int waittime, int waitmaxtime);
    /// The skill's steps, then a move when a draw made as it is built says so.
    AINode EndsWithMove(Ptr<AIBehavior_sequence> skill);

    void Cast();
    void ScheduleWaves(const std::shared_ptr<bool>& tracingOnce);
    void IceBlocks();

    Ref<SceneObject> prepareEff;  // the casting effect
    Ref<ParticleSystem> effParticle;
    int numWaves = 4;
    int numBalls = 3;
    float warningDelay = 0.8f;
    float createOneDelay = 0;
    float waveDelay = 1;
    int numBlocks = 3;
};
