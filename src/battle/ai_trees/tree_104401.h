#pragma once

#include "battle/ai_trees/table_tree.h"
#include "engine/tween/tween.h"

/// Chapter 4's first boss. Besides its strikes and shots it leaps out of sight, marks where the
/// hero stood and slams down there a second later. While it is up it can be neither targeted nor
/// touched; a stun or an end up there brings it straight back down where it rose.
class AIBehaviorTree_104401 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

    static constexpr float JumpHeight = 100;

private:
    AINode QuickStrike();
    AINode SkillShot();
    AINode CallShot();
    AINode JumpSlam();

    /// Puts the quick strike's bonus on the wind-up, or takes it back off; once either way.
    void HurryWindUp(bool on);
    void TakeOff();
    void MarkLanding();
    void Slam();
    void Landed();
    /// Gives back what the leap holds: its height, its targeting and its collider.
    void ComeDown();
    void ReturnMarker();

    Ref<SceneObject> skill4Warning;  // the landing marker
    Tween _height;
    float _groundY = 0;
    bool _aloft = false;  // it is off the ground and holds its collider off
    bool _windUpHurried = false;
};
