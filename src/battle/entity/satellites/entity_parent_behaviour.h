#pragma once

#include "engine/scene/component.h"

class CEntityBase;

/// Ties an object, such as a shield, back to the entity that owns it.
class EntityParentBehaviour final : public Component {
public:
    void SetEntityParent(const Ref<CEntityBase>& entity) { m_Entity = entity; }
    const Ref<CEntityBase>& GetEntityParent() const { return m_Entity; }
    bool IsSelf(const Ref<CEntityBase>& entity) const { return m_Entity && m_Entity == entity; }

private:
    Ref<CEntityBase> m_Entity;
};
