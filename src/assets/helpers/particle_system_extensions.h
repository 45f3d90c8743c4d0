#pragma once

#include "base/ptr.h"

class ParticleSystem;
class SceneObject;

/// Scales effects. A scaled system follows its parents' scale too, and the factors add up over
/// calls.
namespace ParticleSystemExtensions {

/// Sets the object's scale, and scales each system on it and on its active descendants.
void ScaleParticleSystem(const Ref<SceneObject>& object, float factor);
/// Goes on down through the children that have a system.
void ScaleParticleSystem(const Ref<ParticleSystem>& system, float factor);

}  // namespace ParticleSystemExtensions
