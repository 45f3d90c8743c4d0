#pragma once

#include "engine/scene/component.h"

class CEntityBase;

/// The thunder that jumps from one entity to another: a bright mesh stretched from the one's body
/// centre to the other's, following both while they move.
class LightningLine_Panel final : public Component {
public:
    void OnCreated() override;
    void OnFrame() override { UpdateEntity(); }

    void UpdateEntity(const Ref<CEntityBase>& source, const Ref<CEntityBase>& target);
    /// Draws from where they are now.
    void UpdateEntity();

private:
    Ref<SceneObject> child;
    Ref<CEntityBase> from;
    Ref<CEntityBase> to;
};
