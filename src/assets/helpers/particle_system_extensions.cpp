/*
 * Multiplies the size, speed, gravity and emitter scale of particle systems by a factor, walking
 * down from an object or from a system.
 */
#include "assets/helpers/particle_system_extensions.h"

#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"

namespace ParticleSystemExtensions {
namespace {

void Scale(ParticleSettings& settings, float factor) {
    settings.parentScale = true;
    settings.size *= factor;
    settings.speed *= factor;
    settings.gravity *= factor;
    settings.emitterScale *= factor;
}

}  // namespace

void ScaleParticleSystem(const Ref<SceneObject>& object, float factor) {
    // The object's scale is set, but the settings are multiplied: two calls with 2 leave the scale
    // at 2 and the sizes four times as large.
    object->SetLocalScale(Vec3::One() * factor);
    for (const auto& system : object->GetComponentsInChildren<ParticleSystem>())
        Scale(system->settings, factor);
}

void ScaleParticleSystem(const Ref<ParticleSystem>& system, float factor) {
    // Ends the recursion: a child without a system stops its branch, even where deeper descendants
    // have one.
    if (!system) return;
    Scale(system->settings, factor);
    for (const Ptr<SceneObject>& child : system->Node()->Children()) {
        ScaleParticleSystem(child->GetComponent<ParticleSystem>(), factor);
    }
}

}  // namespace ParticleSystemExtensions
