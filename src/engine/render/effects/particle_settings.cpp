/*
 * Binds the names a template may use to the members of ParticleSettings, group by group. The two
 * shorthands write into the same lists as `bursts` and `colors`, so the particle system has one
 * form to read.
 */
#include "engine/render/effects/particle_settings.h"

void ParticleSettings::Describe(Fields& fields) {
    fields("playOnEnable", playOnEnable)("loop", loop)("prewarm", prewarm)("unscaled", unscaled);
    fields("delay", delay)("duration", duration)("rate", rate)("ratePerUnit", ratePerUnit);
    fields("bursts", bursts)("maxParticles", maxParticles);
    // Replaces the whole list. The burst's time stays 0, the start of the cycle.
    fields.Shorthand("burst", [this](const DataNode& node, FieldContext&) {
        bursts = {{.count = node.AsInt()}};
    });

    fields("emitter", emitter)("radius", radius)("fill", fill)("angle", angle);
    fields("emitterScale", emitterScale)("evenly", evenly);
    fields("worldSpace", worldSpace)("parentScale", parentScale);

    fields("lifetime", lifetime)("speed", speed)("drift", drift)("gravity", gravity)("drag", drag);
    fields("pull", pull)("orbit", orbit)("wobble", wobble)("bounce", bounce);
    fields("rotation", rotation)("spin", spin);

    fields("shape", shape)("sprite", sprite)("facing", facing)("size", size)("aspect", aspect);
    fields("stretch", stretch)("tumble", tumble)("colors", colors);
    // Cuts or grows the list to one entry first, so that there is an element to read into.
    fields.Shorthand("color", [this](const DataNode& node, FieldContext& context) {
        colors.resize(1);
        ReadField(colors[0], node, context);
    });
    fields("sizeOverLife", sizeOverLife)("alphaOverLife", alphaOverLife);
    fields("colorOverLife", colorOverLife);
}
