#pragma once

#include "battle/ai_trees/table_tree.h"

/// The glow that the forge-born carry on their backs before each blow, under the holder of their
/// model. It is made on the first show and only shown and hidden after that.
namespace ForgeGlow {

/// The holder of the glow, or none when the model has no such node.
Ref<SceneObject> Holder(const Ref<CEntityBase>& entity);
/// Shows the glow, making it under the holder the first time, at `scale` of its own size and
/// turned by `yaw` degrees. False when the model has no holder or no glow could be made.
bool Show(const Ref<CEntityBase>& entity, float scale, float yaw);
/// Hides the glow when there is one.
void Hide(const Ref<CEntityBase>& entity);

}  // namespace ForgeGlow

/// The forge brute: it wanders, lets its back glow, then hurls a blob of lava.
class AIBehaviorTree_108103 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

private:
    /// Alive, and with a target: what both glow callbacks need.
    bool Ready();
    AINode GetActionMoveOne();
    AINode HideAttackOneEffect();
    AINode GetActionAttackOne();
};

/// The cinder archer: it wanders, or marks its line and looses.
class AIBehaviorTree_108104 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

    /// Aims at the target on the ground, when it has one and lives.
    void RotateToHero();
};

/// The cinder matron: she calls fire sprites four at a time, fires a quick volley, or walks.
class AIBehaviorTree_108405 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

protected:
    void OnEntityEvent_BeDizzy(const EventArgs& args) override;

private:
    AINode GetSkill1();
    AINode GetSkill2();
    /// Adds the volley's haste to both attack states, or takes it back; only once either way.
    void Hurry(bool on);

    int callid = 108301;
    int MaxAliveCount = 4;
    int NumEachCall = 4;
    float FireInterval = 0;  // seconds between the volley's shots
    int NumFires = 5;
    bool hurried = false;
};
