#pragma once

#include <vector>

#include "engine/render/effects/particle_settings.h"
#include "engine/render/renderer.h"

/// Emits, moves and draws particles. It runs with no display, and is emptied when it is disabled.
/// Its template fields are those of `ParticleSettings`; `shader: Additive` makes it glow.
class ParticleSystem final : public Renderer {
public:
    /// Whether a call also goes to the systems on the objects below.
    enum class Reach { Self, WithChildren };

    void Describe(Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrameEnd() override;
    void Draw(DrawQueue& queue) override;

    /// Goes on after a pause, and starts over once emission has ended. Otherwise it does nothing.
    void Play(Reach reach = Reach::WithChildren);
    /// Clears it and plays from the beginning.
    void Restart(Reach reach = Reach::WithChildren);
    /// Ends emission; the particles live out their lives.
    void Stop(Reach reach = Reach::WithChildren);
    void Clear(Reach reach = Reach::WithChildren);
    /// Moves on by `seconds` at once, and stays paused there until `Play`.
    void Simulate(float seconds, Reach reach = Reach::WithChildren);
    void Emit(int count);

    /// Emitting or with particles left, and not paused.
    bool IsPlaying() const { return !paused && (emitting || !particles.empty()); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    ParticleSettings settings;
    /// While false its clock runs on, but nothing appears.
    bool emission = true;
    Color tint;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Vec3 origin;  // the emitter, when it appeared
        Color color;
        float age = 0;
        float lifetime = 0;
        float size = 0;
        float rotation = 0;
        float spin = 0;
        float phase = 0;  // radians, to set its wobble and tumble apart
        float unit = 1;   // its space's units to one of the object's
    };

    /// The object's pose, with the scale that counts.
    struct Pose {
        Mat4 matrix;
        float scale;
        Quat rotation;
    };

    template <class Call>
    void ForEach(Reach reach, Call call);
    Pose CurrentPose() const;
    void Begin();
    void Advance(float seconds);
    void Step(float seconds, const Pose& pose);
    void EmitDue(float seconds, const Pose& pose);
    void EmitBurst(int count, const Pose& pose);
    /// `turn` is the share of the way round a round emitter.
    void Spawn(const Pose& pose, Vec3 offset, float turn);
    /// What a step does alike to every particle of the system.
    struct Motion {
        float seconds = 0;
        Vec3 down;
        Quat orbit;
        float damping = 1;  // of the speed, by the drag
    };
    void Move(Particle& particle, const Motion& motion) const;

    std::vector<Particle> particles;
    EffectRandom random;
    bool emitting = false;
    bool paused = false;
    bool cold = false;  // still to be prewarmed
    float clock = 0;    // within the cycle; negative during the delay
    float owed = 0;     // the fraction of a particle that is due
    std::optional<Vec3> lastPosition;
};
