#pragma once

#include <memory>
#include <string>

#include "battle/ai/move/thunder_strikes.h"
#include "battle/ai_trees/chapter6_trees.h"

/// Chapter 6's storm bell. It walks, shoots from afar or rings down thunder near, leaps at the
/// target with a cut, and calls a rain of thunder round it.
class AIBehaviorTree_106403 final : public AIBehaviorTree_frost {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

    const std::shared_ptr<ActionThunder::ThunderPartDown>& Series() const { return receive; }

private:
    AINode GetRandomAction0();
    AINode GetRandomAction1();
    AINode GetRandomAction2();
    AINode GetRandomAction3();
    AINode GetSkillAnchor();
    void Thunder();

    const int bulletid = 10640502;
    const int count = 20;
    const float prev_scale = 1;
    const float delay = 0.3f;  // seconds between strikes
    const int radius = 1;      // cells round the target
    const std::string prev_effect =
        "Assets/DynamicAssets/Resource/preveffect/BulletPrev_10640502.tpl";
    std::shared_ptr<ActionThunder::ThunderPartDown> receive;  // the last rain called
    const float jumpCutDistance = 8;
    const int shootWeight = 5;
    const int jumpCutWeight = 5;
    const int bulletRainWeight = 5;
    const int walkAIWeight = 1;
    const int deltaTimeArr[2] = {3000, 3100};  // ms
};
