#pragma once

#include <optional>

#include "base/seam.h"
#include "battle/entity/battle_command.h"
#include "battle/entity/entity_types.h"
#include "engine/scene/scene_object.h"

class CEntityBase;
class ModelMask;

/// The little that the game manager and the common helpers ask of the battle, which answers at
/// start-up (features/links/battle_facts_answers.cpp). The entities given exist.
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

inline constinit Seam<EEntityType(const Ref<CEntityBase>& entity)> TypeOf{"battle_facts::TypeOf"};
/// The maximum HP of a fresh monster of that character at level 1, with the room's "HPMax%".
inline constinit Seam<int64_t(int entityid)> FreshMaxHP{"battle_facts::FreshMaxHP"};
/// The registry's nearest target for `self`, a decoy first.
inline constinit Seam<Ref<CEntityBase>(const Ref<CEntityBase>& self)> NearTarget{
    "battle_facts::NearTarget"};
/// The entity that a part body belongs to.
inline constinit Seam<Ref<CEntityBase>(const Ref<CEntityBase>& entity)> ParentOf{
    "battle_facts::ParentOf"};
inline constinit Seam<bool(const Ref<CEntityBase>& entity)> IsSelf{"battle_facts::IsSelf"};
inline constinit Seam<bool(const Ref<CEntityBase>& entity)> IsFireRole{"battle_facts::IsFireRole"};
/// The effect of its character row on being hit; 0 without a row.
inline constinit Seam<int(const Ref<CEntityBase>& entity)> HitEffectOf{"battle_facts::HitEffectOf"};
inline constinit Seam<void(const Ref<CEntityBase>& entity, GameBattleActType action,
                           const CommandData& data)>
    Command{"battle_facts::Command"};

/// What a line of sight is drawn from and to.
struct Sight {
    Ref<SceneObject> model;      // the entity's turning model, empty without one
    Ref<SceneObject> firePoint;  // its body's left fire point
    bool meshShown = false;
};
inline constinit Seam<Sight(const Ref<CEntityBase>& entity)> SightOf{"battle_facts::SightOf"};
inline constinit Seam<void(const Ref<CEntityBase>& entity, bool value)> SetCanHit{
    "battle_facts::SetCanHit"};

/// Fills the floating number of an HP change.
inline constinit Seam<void(const Ref<SceneObject>& panel, const Ref<CEntityBase>& to,
                           const CAttackData& hs)>
    ShowHpChange{"battle_facts::ShowHpChange"};
/// A map effect by path, taken from the battle's cache.
inline constinit Seam<Ref<SceneObject>(const std::string& path)> MapEffect{
    "battle_facts::MapEffect"};

inline constinit Seam<Stance(const Ref<CEntityBase>& entity)> StanceOf{"battle_facts::StanceOf"};
inline constinit Seam<bool(const Ref<CEntityBase>& entity, int buffId)> HasBuff{
    "battle_facts::HasBuff"};
inline constinit Seam<void(const Ref<CEntityBase>& entity, int buffId)> GiveBuff{
    "battle_facts::GiveBuff"};

/// From and back to the shared bullet pool.
inline constinit Seam<Ref<SceneObject>(int bulletId)> FetchBullet{"battle_facts::FetchBullet"};
inline constinit Seam<void(int bulletId, const Ref<SceneObject>& bullet)> CacheBullet{
    "battle_facts::CacheBullet"};
/// Starts a placed bullet's life for its shooter, after the shooter's last bullet, with the
/// shooter's present bonuses and the target.
inline constinit Seam<void(const Ref<SceneObject>& bullet, const Ref<CEntityBase>& shooter,
                           const Ref<CEntityBase>& target, int bulletId, bool playSound)>
    ReadyBullet{"battle_facts::ReadyBullet"};

/// All empty without a mask.
inline constinit Seam<WeaponNodes(const Ref<ModelMask>& body)> NodesOf{"battle_facts::NodesOf"};
inline constinit Seam<Ref<ModelMask>(const Ref<SceneObject>& body)> MaskOf{"battle_facts::MaskOf"};

}  // namespace battle_facts
