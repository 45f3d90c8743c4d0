#pragma once

#include "battle/ai_trees/table_tree.h"

/// Chapter 8's forge titan: between short strolls he throws his anchor ahead of him, leaps onto
/// his target, or lets his back glow and hurls a block of magma. Nothing takes him as a target
/// from his take-off until he has landed, and a stun in the leap gives that back at once.
class AIBehaviorTree_108403 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

    /// Whether the leap slot of this tree only walks: the target stood too far when it was built.
    bool JumpWalks() const { return jumpWalks; }

protected:
    void OnEntityEvent_BeDizzy(const EventArgs& args) override;

private:
    AINode HideAttackOneEffect();
    AINode GetActionAttackOne();
    AINode GetSkillAnchor();
    AINode Jump();
    AINode GetActionJump();
    /// Aims at the target on the ground and plays the clip, when it has one and lives.
    void RotateToHero(std::string animationName);
    void AnchorEffect();
    void AnchorBullet();
    void SetTargetable(bool on);
    /// Gives back what the leap holds: he stands on the floor where he is, and can be targeted.
    void ComeDown();

    float jumpCutDistance = 20;
    int hootWeight = 1;
    int magmaBlockWeight = 3;
    int jumpCutWeight = 2;
    int walkAIWeight = 1;
    float _distAnchor = 5;
    int _idBulletAnchor = 10840302;
    Ref<SceneObject> _VFXAnchor;
    int deltaTimeArr[2] = {800, 1000};
    bool jumpWalks = false;
    bool aloft = false;  // from the take-off until he may be targeted again
    float groundY = 0;
};
