#pragma once

#include "battle/entity/entity_base.h"

class AIBehaviorTree_entity;
class CallManager;
class CAttackBase;
class DivideManager;

/// An entity that thinks through a behaviour tree, found by its row's script id or its own id.
class CEntityAIBase : public CEntityBase {
public:
    /// Replaces its attack script: the weapon's own when `isSpecial`, or else the plain one.
    void UpdateAttackManager(int idWeapon, bool needRotate, bool isSpecial);

    /// Who summoned or spawned it.
    const Ref<CEntityBase>& GetParent() const { return m_Parent; }
    void SetParent(const Ref<CEntityBase>& entity) { m_Parent = entity; }

    // All are empty once its logic is disposed of; the tree and the script may be before.
    Ptr<AIBehaviorTree_entity> BehaviorTree;
    Ptr<::CallManager> CallManager;
    Ptr<::DivideManager> DivideManager;
    Ptr<CAttackBase> AttackManager;

protected:
    void OnCreateModel() override;
    void UpdateProcess(float delta) override;
    void OnDeadBefore() override;
    void OnDisposeLogic() override;

private:
    Ref<CEntityBase> m_Parent;
};
