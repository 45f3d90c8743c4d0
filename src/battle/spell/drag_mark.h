#pragma once

#include <vector>

#include "base/delegate.h"
#include "base/ptr.h"
#include "config/row.h"
#include "engine/scene/component.h"

class CEntityBase;
class SceneObject;
namespace QELGameDataConfig {
struct TFx_fx;
}

/// The mark that a drag bullet leaves on a monster or on the floor. Once its delay has run out it
/// calls back and goes back to the pool; the caller then pulls the monsters round it together.
class DragMarkComp final : public Component {
public:
    static constexpr int kDragEffect = 5000002;  // the pull, spread over the mark's range
    static constexpr float kDragEffectLife = 5;  // seconds from the pull to its return

    void OnCreated() override;
    void OnDisabled() override;
    void OnFrame() override;

    /// Starts the countdown.
    void SetDelayTrigTime(float seconds);
    void SetDragFactor(float value) { mDragFactor = value; }
    void SetTrigCb(const Delegate<void(const Ref<DragMarkComp>&)>& callback) { mTrigCb = callback; }
    void SetEntity(const Ref<CEntityBase>& entity) { mEnt = entity; }
    const Ref<CEntityBase>& GetEntity() const { return mEnt; }
    void SetRange(int range) { mRange = range; }
    /// The marked entity goes: the mark stays where it was, on the map.
    void LeaveEntity(const Ref<CEntityBase>& ent);
    /// Toward the marked entity while it lives, else toward the mark.
    void DragEntities(const std::vector<Ref<CEntityBase>>& entities);
    /// Shows the pull, and calls `hurtCb` after `hurtDelay` seconds.
    void PlayDragEff(float hurtDelay, const Delegate<>& hurtCb);

private:
    float mDelayTrigTime = 0;
    Delegate<void(const Ref<DragMarkComp>&)> mTrigCb;
    bool mStart = false;
    Ref<CEntityBase> mEnt;
    Ref<SceneObject> mDragEff;
    Row<QELGameDataConfig::TFx_fx> mDragFxBean;
    float mDragFactor = 1;
    int mRange = 0;
};
