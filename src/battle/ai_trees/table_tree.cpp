#include "battle/ai_trees/table_tree.h"

#include "battle/ai/nodes/call_manager.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/weapon/bullet/bullet_mgr.h"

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

void AIBehaviorTree_table::Ring(int bulletId, int count) {
    if (!Entity || count <= 0) return;
    const Vec3 at = BodyCentre();
    for (int i = 0; i < count; ++i) {
        CBulletCreater::GenerateBullet(Entity, bulletId, at,
                                       360.0f / static_cast<float>(count) * static_cast<float>(i));
    }
}

Vec3 AIBehaviorTree_table::BodyCentre() const {
    if (!Entity) return {};
    const Ref<ModelMask>& body = Entity->BodyObj;
    return body && body->BodyCenter ? body->BodyCenter->Position() : Entity->Position();
}
