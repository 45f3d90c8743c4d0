#pragma once

#include <array>
#include <vector>

#include "engine/render/effects/effect_values.h"
#include "engine/render/shapes.h"

/// Where particles appear, and which way they set off.
enum class Emitter {
    Sphere,      // outward
    Hemisphere,  // outward, above the ground plane
    Cone,        // up, within `angle`, from a disc on the ground plane
    Circle,      // outward along the ground plane, xz
    Disc,        // outward in xy, for the interface
    Box,         // up, from a box whose size is `emitterScale`
};

constexpr auto EnumNames(Emitter) {
    return std::array{"sphere", "hemisphere", "cone", "circle", "disc", "box"};
}

enum class ParticleFacing {
    Camera,
    Motion,  // to the camera, top first along its way
    Ground,  // in the object's xz plane
};

constexpr auto EnumNames(ParticleFacing) {
    return std::array{"camera", "motion", "ground"};
}

/// All that a template can say about a particle system; each member is a field of that name.
/// Times are seconds, angles degrees, and lengths the object's units.
struct ParticleSettings {
    struct Burst {
        void Describe(Fields& fields) { fields("time", time)("count", count); }

        float time = 0;
        int count = 0;
    };

    /// Also `burst: N`, for one burst at the start, and `color`, for one colour.
    void Describe(Fields& fields);

    // When they appear.
    bool playOnEnable = true;
    bool loop = false;
    bool prewarm = false;  // a loop begins as if it had been running
    bool unscaled = false;
    float delay = 0;
    float duration = 1;
    float rate = 0;         // each second
    float ratePerUnit = 0;  // for each world unit that the object moves
    std::vector<Burst> bursts;
    int maxParticles = 300;

    // Where.
    Emitter emitter = Emitter::Sphere;
    float radius = 0;
    float fill = 1;  // 0: only on the rim
    float angle = 20;
    Vec3 emitterScale = Vec3::One();
    bool evenly = false;      // a burst is spaced evenly round a circle, disc or cone
    bool worldSpace = false;  // they stay behind when the object moves
    bool parentScale = true;  // false: only the object's own scale counts

    // How they move.
    Spread lifetime{1};
    Spread speed;
    Vec3 drift;         // added to every velocity
    float gravity = 0;  // downward acceleration
    float drag = 0;     // the rate at which speed dies away
    float pull = 0;     // acceleration toward the emitter
    float orbit = 0;    // round the emitter's axis, each second
    float wobble = 0;   // speed of a wandering of their own
    /// With one, they rebound from the ground, keeping this share of their speed. The ground is
    /// y = 0 in the space they move in.
    std::optional<float> bounce;
    Spread rotation;
    Spread spin;

    // How they look.
    Shape shape = Shape::Glow;
    Ptr<Sprite> sprite;  // in place of the shape
    ParticleFacing facing = ParticleFacing::Camera;
    Spread size{1};
    float aspect = 1;   // height over width
    float stretch = 0;  // when facing their motion: seconds of it that are added to the height
    float tumble = 0;   // turns about their own upright each second, like confetti
    std::vector<Color> colors;  // each picks one
    Ramp<float> sizeOverLife;
    Ramp<float> alphaOverLife;
    Ramp<Color> colorOverLife;
};
