#pragma once

#include <optional>

#include "engine/scene/scene_object.h"

class CEntityBase;
class ModelMask;

/// The little that the common helpers ask of the battle, so that only one of their files includes
/// it. The entities given exist.
namespace battle_facts {

struct Hero {
    int id = 0;
    /// The hero's own changes to the room event's chance, in hundredths.
    int64_t eventRatioDec = 0;
    int64_t eventRatioMin = 0;
};

struct Stance {
    Vec3 position;
    Vec3 bodyForward;
};

struct WeaponNodes {
    Ref<SceneObject> left, right, center;
};

std::optional<Hero> CurrentHero();

Stance StanceOf(const Ref<CEntityBase>& entity);
bool HasBuff(const Ref<CEntityBase>& entity, int buffId);
void GiveBuff(const Ref<CEntityBase>& entity, int buffId);

/// All empty without a mask.
WeaponNodes NodesOf(const Ref<ModelMask>& body);
Ref<ModelMask> MaskOf(const Ref<SceneObject>& body);

}  // namespace battle_facts
