#pragma once

#include "engine/scene/component.h"

/// The facade of the channel's SDK.
class SDKManager final : public Component {
public:
    static SDKManager& Instance();

    void OnCreated() override;

    bool IsOppoA5() const { return false; }
    bool IsOfficial() const;
    /// True when the SDK takes the exit over.
    bool Exit();
    void KillProcess();
};
