#pragma once

#include "engine/scene/component.h"

/// Scales the distance that turns a press into a drag to the screen, and can forbid drags.
class GameSystemEvent_Control final : public Component {
public:
    /// Empty until it has started.
    static Ref<GameSystemEvent_Control> Instance();

    void OnStarted() override;
    void SetDragEnable(bool value);

private:
    int defaultDragThreshold = 0;  // pixels, scaled to the screen
    bool bEnable = true;
};
