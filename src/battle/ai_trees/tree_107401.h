#pragma once

#include <memory>

#include "battle/ai_trees/chapter7_trees.h"

/// The keep's storm mage. She marks where the hero stands, launches a bolt that bursts there
/// with four lanes of slowing ground, casts a fan of orbs, sets a storm over the room's quarters,
/// and throws a long barrage; each of the last three has a cooldown of its own.
class AIBehaviorTree_107401 final : public AIBehaviorTree_keep {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Update(float delta) override;
    void Terminate() override;

    const std::shared_ptr<ActionThunder::ThunderPartDown>& Series() const { return receive3; }
    const Ref<SceneObject>& Warning() const { return mWarningObj1; }

private:
    AINode GetActionSeq1();
    AINode GetActionSeq2();
    AINode GetActionSeq3();
    AINode GetActionSeq4();

    void MarkHero();
    void Launch();
    void Warn();
    void Blast();
    void SlowdownRing();
    /// Gives back what the bolt holds when a stun cuts it off.
    void BoltCutOff();

    float CDSkill2 = 20;
    float mCDSkill2 = 0;
    float CDSkill3 = 15;
    float mCDSkill3 = 0;
    float CDSkill4 = 10;
    float mCDSkill4 = 0;
    Ref<SceneObject> mWarningObj1;                             // where the bolt will burst
    float delay = 1;                                           // between the storm's strikes
    std::shared_ptr<ActionThunder::ThunderPartDown> receive3;  // the last storm started
    int _timeBeforeYuJing = 2000;
    int _timeBeforeAttack = 1600;
    int _timeBeforeSlowDown = 400;
    Ref<SceneObject> _skill1FasheEffect;  // the bolt in her hand
    Vec3 currentSelfPos;                  // where the hero stood
    int _timeSkille2Continue = 6000;
    bool _blastDue = false;  // the marker is up and its blast not yet placed
};
