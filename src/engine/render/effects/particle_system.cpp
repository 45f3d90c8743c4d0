/*
 * Runs a particle system from its settings: Begin resets the clock, and OnFrameEnd passes the
 * frame's time to Advance, which cuts it into short steps. A step first ages and moves the living
 * particles, then lets EmitDue add new ones through Spawn. The clock, the fraction owed and the
 * last position carry over from step to step. Particles live in the object's space, or in world
 * space when `worldSpace` is set, and Draw, Move and Spawn must agree on which. Draw changes no
 * particle.
 */
#include "engine/render/effects/particle_system.h"

#include "engine/loop/time.h"
#include "engine/render/draw_queue.h"
#include "engine/render/quads.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(ParticleSystem);

namespace {

// Longer times are split into steps no longer than this, which keeps curved paths and bounces
// close to the same at any frame rate.
constexpr float kLongestStep = 0.05f;
// Bounds the work of one call: 60 seconds come to about 1200 steps.
constexpr float kLongestAdvance = 60;
/// An emitter that moves further in one step was put there, and leaves nothing on the way.
constexpr float kJumpDistance = 8;

// Begin takes the next number as its seed, so systems begun in the same order get the same chances
// again.
struct Seeds {
    uint32_t next = 0;
};

struct Launch {
    Vec3 position;
    Vec3 direction;
};

// Gives a start and a unit direction in the object's units, before `emitterScale`. `turn` runs
// from 0 to 1 and is the heading for the circle, disc and cone; the other emitters pick their own
// directions.
Launch PickLaunch(const ParticleSettings& settings, EffectRandom& random, float turn) {
    const Vec3 outward = Vec3::FromHeading(turn * 360);
    // The root spreads points evenly over a disc instead of crowding its middle. With a radius of
    // 2, a fill of 0.75 gives 1 to 2, and a fill of 0 gives 2. Capping the fill at 1 keeps the
    // root real.
    const float reach =
        settings.radius * std::sqrt(1 - std::min(settings.fill, 1.0f) * random.Next());
    Vec3 direction = outward;
    switch (settings.emitter) {
        case Emitter::Sphere: direction = random.Direction(); break;
        case Emitter::Hemisphere:
            direction = random.Direction();
            direction.y = std::abs(direction.y);
            break;
        case Emitter::Circle: break;
        case Emitter::Disc: direction = {outward.x, outward.z, 0}; break;
        case Emitter::Cone: {
            // An even burst leans by the full angle, so it opens as a clean ring. Otherwise the
            // root keeps the directions from crowding round the axis.
            const float tilt =
                settings.angle * kDegToRad * (settings.evenly ? 1 : std::sqrt(random.Next()));
            return {outward * reach, (outward * std::sin(tilt)).WithY(std::cos(tilt))};
        }
        case Emitter::Box:
            // From -0.5 to 0.5 on each axis, so `emitterScale` becomes the box's full size. Radius
            // and fill have no part in it.
            return {Vec3{random.Next(), random.Next(), random.Next()} - Vec3::One() / 2,
                    Vec3::Up()};
    }
    return {direction * reach, direction};
}

}  // namespace

void ParticleSystem::Describe(Fields& fields) {
    Renderer::Describe(fields);
    settings.Describe(fields);
    fields("emission", emission)("tint", tint);
}

void ParticleSystem::OnEnabled() {
    Renderer::OnEnabled();
    if (settings.playOnEnable) Begin();
}

void ParticleSystem::OnDisabled() {
    Renderer::OnDisabled();
    emitting = paused = false;
    particles.clear();
}

void ParticleSystem::OnFrameEnd() {
    if (IsPlaying()) Advance(settings.unscaled ? Time::UnscaledDelta() : Time::Delta());
}

template <class Call>
void ParticleSystem::ForEach(Reach reach, Call call) {
    if (reach == Reach::Self) return call(*this);
    for (const auto& system : Node()->GetComponentsInChildren<ParticleSystem>()) call(*system);
}

// A paused system with something left goes on where it was. One that has stopped emitting begins
// again, while its older particles live on.
void ParticleSystem::Play(Reach reach) {
    ForEach(reach, [](ParticleSystem& system) {
        // The pause must be lifted before IsPlaying is asked, as that is false for a paused
        // system.
        const bool resumed = std::exchange(system.paused, false) && system.IsPlaying();
        if (!resumed && !system.emitting) system.Begin();
    });
}

void ParticleSystem::Restart(Reach reach) {
    Clear(reach);
    ForEach(reach, [](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::Stop(Reach reach) {
    // Lifts a pause too, or the particles left would hang still and not live out their lives.
    ForEach(reach, [](ParticleSystem& system) { system.emitting = system.paused = false; });
}

void ParticleSystem::Clear(Reach reach) {
    ForEach(reach, [](ParticleSystem& system) {
        system.particles.clear();
        // Forgets the place, so that the next step does not spread particles along the way from
        // it.
        system.lastPosition.reset();
    });
}

void ParticleSystem::Simulate(float seconds, Reach reach) {
    ForEach(reach, [=](ParticleSystem& system) {
        // Calls Advance directly and so works on a paused system: repeated calls move it on bit by
        // bit.
        system.Advance(seconds);
        system.paused = true;
    });
}

// Needs neither `emitting` nor `emission`. The new particles alone make the system count as
// playing, unless it is paused.
void ParticleSystem::Emit(int count) {
    if (IsRunning()) EmitBurst(count, CurrentPose());
}

// Leaves living particles alone; Restart clears them first. The clock starts below zero by the
// delay, and emission waits until it has passed zero.
void ParticleSystem::Begin() {
    if (!IsRunning()) return;
    random = EffectRandom(PerBoot<Seeds>().next++);
    emitting = true;
    paused = false;
    clock = -settings.delay;
    owed = 0;
    cold = settings.loop && settings.prewarm;
    lastPosition.reset();
}

// One number stands for the scale in sizes and lengths, taken from x without its sign, so a
// mirrored object does not give negative sizes.
ParticleSystem::Pose ParticleSystem::CurrentPose() const {
    const SceneObject& node = *Node();
    const Vec3 scale = settings.parentScale ? node.WorldScale() : node.LocalScale();
    return {settings.parentScale ? node.WorldMatrix()
                                 : PoseMatrix(node.Position(), node.Rotation(), scale),
            std::abs(scale.x), node.Rotation()};
}

void ParticleSystem::Advance(float seconds) {
    // Written this way round so that a NaN is turned away as well.
    if (!(seconds > 0)) return;
    // The warm-up waits for the first step, since a pooled effect is enabled before it is placed.
    if (std::exchange(cold, false) && emitting) seconds += settings.delay + settings.lifetime.most;
    seconds = std::min(seconds, kLongestAdvance);

    const Pose pose = CurrentPose();
    // A time of 0.12 s makes 3 steps of 0.04 s. They share one pose, so a warm-up happens wholly
    // where the object is now.
    const int steps = static_cast<int>(std::ceil(seconds / kLongestStep));
    for (int i = 0; i < steps; ++i) Step(seconds / static_cast<float>(steps), pose);
}

void ParticleSystem::Step(float seconds, const Pose& pose) {
    if (!particles.empty()) {
        // Most systems neither orbit nor fall, and most steps of a bullet's have nothing to move.
        Motion motion{.seconds = seconds, .down = -Vec3::Up()};
        if (settings.orbit != 0) {
            const Vec3 axis = settings.emitter == Emitter::Disc ? Vec3::Forward() : Vec3::Up();
            motion.orbit = Quat::AngleAxis(settings.orbit * seconds,
                                           settings.worldSpace ? pose.rotation * axis : axis);
        }
        // Local particles are turned with the object when drawn, so down is turned back here and
        // they still fall toward the world's ground.
        if (settings.gravity != 0 && !settings.worldSpace)
            motion.down = pose.rotation.Inverse() * motion.down;
        // An exponential gives the same loss however the time is cut: a drag of 2 over 0.05 s
        // keeps about 0.905 of the speed.
        if (settings.drag != 0) motion.damping = std::exp(-settings.drag * seconds);
        // One walk ages them, lets the spent ones go and moves the rest, in their order.
        auto kept = particles.begin();
        // `kept` is never ahead of the particle being read, so the survivors can be copied down in
        // place.
        for (Particle& particle : particles) {
            particle.age += seconds;
            if (particle.age >= particle.lifetime) continue;
            Move(particle, motion);
            if (&*kept != &particle) *kept = particle;
            ++kept;
        }
        particles.erase(kept, particles.end());
    }

    // After the moves, so that a new particle is first seen at its starting place.
    if (emitting) EmitDue(seconds, pose);
}

void ParticleSystem::Move(Particle& particle, const Motion& motion) const {
    const float seconds = motion.seconds;
    // `unit` turns lengths of the object into those of the particle's space, so gravity, pull and
    // wobble grow with the scale of a world-space system.
    const float scaled = seconds * particle.unit;
    const Vec3 fromOrigin = particle.position - particle.origin;
    if (settings.gravity != 0) particle.velocity += motion.down * (settings.gravity * scaled);
    if (settings.pull != 0) particle.velocity -= fromOrigin.Normalized() * (settings.pull * scaled);
    if (settings.drag != 0) particle.velocity *= motion.damping;
    if (settings.orbit != 0) {
        // The velocity is turned as well, so a particle flying outward still flies outward from
        // its new place.
        particle.position = particle.origin + motion.orbit * fromOrigin;
        particle.velocity = motion.orbit * particle.velocity;
    }
    particle.position += particle.velocity * seconds;
    if (settings.wobble != 0) {
        const auto wave = [&](float pace, float shift) {
            return std::sin(particle.age * pace + particle.phase * shift);
        };
        // Shifts the position and not the velocity, so drag and bounce do not act on the wobble.
        particle.position +=
            Vec3(wave(5, 1), wave(3, 3) / 2, wave(4, 2)) * (settings.wobble * scaled);
    }
    // Only a falling particle rebounds, so one already on its way up is not turned down again.
    // With a bounce of 0.5, a velocity of (2, -4, 0) becomes (1, 2, 0).
    if (settings.bounce && particle.position.y < 0 && particle.velocity.y < 0) {
        particle.position.y = 0;
        particle.velocity = particle.velocity.WithY(-particle.velocity.y) * *settings.bounce;
    }
    particle.rotation += particle.spin * seconds;
}

void ParticleSystem::EmitDue(float seconds, const Pose& pose) {
    const Vec3 position = ToVec3(pose.matrix[3]);
    // Points from here to the last place, and is zero on the first step after a start or a clear.
    // It is kept up even while `emission` is off.
    Vec3 back = std::exchange(lastPosition, position).value_or(position) - position;
    if (back.Length() > kJumpDistance * std::max(pose.scale, 1.0f)) back = {};

    // At least one frame, which also keeps the fmod below from dividing by zero.
    const float duration = std::max(settings.duration, Time::kFrameSeconds);
    const float from = std::exchange(clock, clock + seconds);
    const float until = settings.loop ? clock : std::min(clock, duration);
    if (emission && clock > 0) {
        for (const auto& [time, count] : settings.bursts) {
            // With a duration of 1, a step from 0.98 to 1.03 also fires the burst at 0. The clock
            // then wraps to 0.03, and the next step would be too late for it.
            const bool inNextCycle = settings.loop && time + duration < clock;
            if ((from <= time && time < clock) || inNextCycle) EmitBurst(count, pose);
        }
        // Time within the delay does not count, nor does time past the end of a single run. At a
        // rate of 30, a step of 0.05 s owes 1.5: one appears and the half is carried on.
        owed +=
            settings.rate * (until - std::max(from, 0.0f)) + settings.ratePerUnit * back.Length();
        const float due = std::floor(owed);
        owed -= due;
        // Spread along the way just come, so that a fast emitter leaves no gaps.
        for (float i = std::min<float>(due, settings.maxParticles); i > 0; --i) {
            // Four due appear at 3/4, 1/2, 1/4 and 0 of the way back, the last at the present
            // place.
            Spawn(pose, back * ((i - 1) / due), random.Next());
        }
    }
    if (clock < duration) return;
    // Keeps what ran over, so a loop does not drift. Without a loop, emission ends here.
    clock = std::fmod(clock, duration);
    emitting = settings.loop;
}

void ParticleSystem::EmitBurst(int count, const Pose& pose) {
    for (int i = 0; i < count; ++i) {
        // An even burst of 4 gets the turns 0, 0.25, 0.5 and 0.75.
        Spawn(pose, {},
              settings.evenly ? static_cast<float>(i) / static_cast<float>(count) : random.Next());
    }
}

void ParticleSystem::Spawn(const Pose& pose, Vec3 offset, float turn) {
    // When full, the new particle is dropped and the older ones stay.
    if (ParticleCount() >= settings.maxParticles) return;
    const Launch launch = PickLaunch(settings, random, turn);
    // The picks draw from one random sequence in the order written, so reordering them changes how
    // a given seed looks.
    Particle particle{
        .position = launch.position * settings.emitterScale,
        .velocity = launch.direction * settings.speed.Pick(random) + settings.drift,
        .lifetime = std::max(settings.lifetime.Pick(random), Time::kFrameSeconds),
        .size = settings.size.Pick(random),
        .rotation = settings.rotation.Pick(random),
        .spin = settings.spin.Pick(random),
        .phase = random.Between(0, 2 * kPi),
    };
    if (const auto& colors = settings.colors; !colors.empty()) {
        // The factor keeps the index below the size even after rounding: with 3 colours the
        // product stays under 2.997.
        particle.color =
            colors[static_cast<size_t>(random.Next() * 0.999f * static_cast<float>(colors.size()))];
    }
    // Position and velocity are worked out in the object's space and moved to the world once,
    // here. For local particles the offset is not used.
    if (settings.worldSpace) {
        particle.origin = ToVec3(pose.matrix[3]) + offset;
        particle.position = MultiplyPoint(pose.matrix, particle.position) + offset;
        particle.velocity = MultiplyVector(pose.matrix, particle.velocity);
        particle.unit = pose.scale;
    }
    particles.push_back(particle);
}

void ParticleSystem::Draw(DrawQueue& queue) {
    if (particles.empty()) return;
    const Pose pose = CurrentPose();
    const bool local = !settings.worldSpace;
    const bool onGround = settings.facing == ParticleFacing::Ground;
    const Vec3 planeRight = onGround ? pose.rotation * Vec3::Right() : queue.ViewRight();
    const Vec3 planeUp = onGround ? pose.rotation * Vec3::Forward() : queue.ViewUp();
    const Sprite& picture = settings.sprite ? *settings.sprite : shapes::Get(settings.shape);
    const Rect uv = picture.Uv();

    // Drawn at once, so one set of pieces serves every system and sprite.
    Quads& quads = PerBoot<Quads>();
    quads.Clear();
    quads.Reserve(particles.size());
    for (const Particle& particle : particles) {
        // Below 1, since Step removes a particle that reaches its lifetime, and Spawn gives it at
        // least one frame.
        const float life = particle.age / particle.lifetime;
        // Local particles follow the object's present scale, while world-space ones keep the scale
        // they were born with.
        const float size = particle.size * settings.sizeOverLife.At(life, 1) *
                           (local ? pose.scale : particle.unit);
        Vec2 half = Vec2(size, size * settings.aspect) / 2;
        // The width swings through zero like a card turning on its upright: with a tumble of 1 and
        // no phase, it is edge-on after 0.25 s.
        if (settings.tumble != 0)
            half.x *= std::cos(particle.age * settings.tumble * 2 * kPi + particle.phase);

        // Where the top points in the plane, as right and up: a rotation of 0 gives (0, 1), and 90
        // gives (1, 0).
        Vec2 top(std::sin(particle.rotation * kDegToRad), std::cos(particle.rotation * kDegToRad));
        if (settings.facing == ParticleFacing::Motion) {
            const Vec3 velocity =
                local ? MultiplyVector(pose.matrix, particle.velocity) : particle.velocity;
            const Vec2 seen(Dot(velocity, planeRight), Dot(velocity, planeUp));
            // With no motion to be seen there is no direction to take, so the particle's own
            // rotation stands.
            if (seen != Vec2()) top = seen.Normalized();
            half.y += seen.Length() * settings.stretch / 2;
        }

        Color color = particle.color * settings.colorOverLife.At(life, Color::White()) * tint;
        color.a *= settings.alphaOverLife.At(life, 1);
        // The two half axes are built from `top` and its perpendicular, so the piece stays a
        // rectangle however it is turned.
        quads.Add(local ? MultiplyPoint(pose.matrix, particle.position) : particle.position,
                  (planeRight * top.y - planeUp * top.x) * half.x,
                  (planeRight * top.x + planeUp * top.y) * half.y, uv, color);
    }
    Submit(queue, quads.ToGeometry(picture.texture.Get()));
}
