#pragma once

#include <optional>

#include "base/seam.h"
#include "engine/scene/scene_object.h"

class CEntityBase;
class ModelMask;

/// The little that the game manager's sounds and sprites and the common helpers ask of the battle,
/// which answers at start-up (features/links/battle_facts_answers.cpp). The entities given exist.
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

inline constinit Seam<std::optional<Hero>()> CurrentHero{"battle_facts::CurrentHero"};
/// The battle's player hero, if there is one.
inline constinit Seam<Ref<CEntityBase>()> PlayerHero{"battle_facts::PlayerHero"};
inline constinit Seam<bool(const Ref<CEntityBase>& entity)> IsFireRole{"battle_facts::IsFireRole"};

inline constinit Seam<Stance(const Ref<CEntityBase>& entity)> StanceOf{"battle_facts::StanceOf"};
inline constinit Seam<bool(const Ref<CEntityBase>& entity, int buffId)> HasBuff{
    "battle_facts::HasBuff"};
inline constinit Seam<void(const Ref<CEntityBase>& entity, int buffId)> GiveBuff{
    "battle_facts::GiveBuff"};

/// All empty without a mask.
inline constinit Seam<WeaponNodes(const Ref<ModelMask>& body)> NodesOf{"battle_facts::NodesOf"};
inline constinit Seam<Ref<ModelMask>(const Ref<SceneObject>& body)> MaskOf{"battle_facts::MaskOf"};

}  // namespace battle_facts
