#include "battle/ai_trees/table_tree.h"

#include "battle/ai/nodes/call_manager.h"
#include "battle/entity/entity_ai_base.h"

AINode AIBehaviorTree_table::Random(std::initializer_list<Weighted> children, int maxContinue) {
    const auto random = New<AIBehavior_random>(maxContinue);
    for (const Weighted& child : children) random->AddChild(child.node, child.weight);
    return random;
}

bool AIBehaviorTree_table::TargetKnown() {
    return Entity && Entity->AttackTarget();
}

bool AIBehaviorTree_table::GetCanMoveToHatred() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    return target && Distance(Entity->Position(), target->Position()) > 0.5f;
}

void AIBehaviorTree_table::Split(int childId, int count) {
    if (const Ref<CEntityAIBase> ai = EntityAI(); ai && ai->DivideManager) {
        ai->DivideManager->Divide(childId, count, false);
    }
}
