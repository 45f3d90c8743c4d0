#pragma once

#include <string_view>

#include "battle/ai/nodes/behavior_tree.h"
#include "battle/ai_trees/table_tree.h"

class ClipPlayer;

/// The tree of a monster that sinks into the ground and breaks out elsewhere. It may own the
/// cracked-ground decal under the monster, which the burrowing moves show and hide.
class AIBehaviorTree_floor : public AIBehaviorTree_table {
public:
    /// Puts the decal of its tree's id under the monster; a tree builds its nodes after this,
    /// and none when the decal would not load, so that the monster stands idle.
    void Initialize(const Ref<CEntityBase>& entity) override;
    /// Plays the decal's breaking open, or its fading; nothing without a decal.
    void GroundShow(bool show);

protected:
    bool MayBuild() const override { return !groundMissing; }
    /// Puts the decal of this model under the monster, once.
    void LoadGround(std::string_view path);

    Ref<ClipPlayer> mAni_Ground;

private:
    bool groundMissing = false;  // its model was asked for and did not come
};

/// The model of the ground-break decal of a burrower's tree; empty for those that have none.
std::string_view GroundBreakModel(int treeId);

/// The tree of a forward walker: one leaf that keeps it walking where it heads.
class AIBehaviorTree_MoveForward : public AIBehaviorTree_entity {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
};
