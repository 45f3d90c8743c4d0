#pragma once

#include <memory>

#include "battle/ai/move/thunder_strikes.h"
#include "battle/ai_trees/table_tree.h"

/// Chapter 2's last boss. It picks evenly among lightning columns that sweep down the room, a
/// call for two burrowers with its mouth aglow, and a hand strike at the hero followed by a
/// thunder series. It keeps a warning marker under its hand and the mouth's glow.
class AIBehaviorTree_102401 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

    /// Lights the mouth after `delayTime` seconds.
    void ShowMouseEff(float delayTime);
    void HideMouseEff(float delayTime);

    const Ref<SceneObject>& Warning() const { return mWarning; }
    const Ref<SceneObject>& MouthEffect() const { return mMouseEff; }
    const std::shared_ptr<ActionThunder::ThunderPartDown>& Series() const { return receive3; }

private:
    AINode GetSkill1();
    AINode GetSkill2();
    AINode GetSkill3();
    /// One lightning column down the room, struck at a delay drawn at build.
    AINode get_thunder(int row);
    /// Where a summon comes up: a free cell round the middle of the far row.
    Vec2 CallPosition() const;
    void ShowWarning();
    void HandStrike();
    void Thunder();

    std::shared_ptr<ActionThunder::ThunderPartDown> receive3;  // skill 3's series
    Ref<SceneObject> mWarning;
    Ref<SceneObject> mMouseEff;
    int callid = 102301;
    int count = 8;
    float delay = 0.05f;
    int bulletid = 10210501;
    float prev_scale = 1;
    Vec3 forward;  // the boss's facing when it was built, taken as a point
};
