#pragma once

#include "engine/scene/component.h"

class ParticleSystem;

/// Plays its particles on the real clock while the game is paused, as the HUD's firework does
/// over a window.
class RealTimeParticle final : public Component {
public:
    void OnCreated() override;
    void OnEnabled() override { _canPlay = false; }
    void OnFrame() override;

    /// Starts the particles over.
    void SetCanPlay(bool value);
    bool CanPlay() const { return _canPlay; }

private:
    Ref<ParticleSystem> _particle;
    float _timeLastFrame = 0;
    bool _canPlay = false;
};
