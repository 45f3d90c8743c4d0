/*
 * Steps a particle system by real elapsed time while the time scale is zero, once SetCanPlay has
 * switched it on.
 */
#include "battle/ui/counters/real_time_particle.h"

#include <cmath>

#include "engine/loop/time.h"
#include "engine/render/effects/particle_system.h"

REGISTER_COMPONENT(RealTimeParticle);

void RealTimeParticle::OnCreated() {
    _particle = Node()->GetComponent<ParticleSystem>();
    _canPlay = false;
}

void RealTimeParticle::SetCanPlay(bool value) {
    _canPlay = value;
    if (!value || !_particle) return;
    _timeLastFrame = Time::RealNow();
    _particle->Restart();
}

void RealTimeParticle::OnFrame() {
    if (!_canPlay || !_particle) return;
    const float now = Time::RealNow();
    const float deltaTime = now - _timeLastFrame;
    // Updated at normal speed too, so the first step after a pause covers one frame, not all the
    // time since the start.
    _timeLastFrame = now;
    // At normal speed the particles keep their own clock.
    if (std::abs(Time::Scale()) < 0.000001f) {
        _particle->Simulate(deltaTime);
        _particle->Play();
    }
}
