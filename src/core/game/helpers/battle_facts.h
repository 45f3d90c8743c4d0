#pragma once

#include <optional>

#include "battle/entity/battle_command.h"
#include "battle/entity/entity_types.h"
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
/// The battle's player hero, if there is one.
Ref<CEntityBase> PlayerHero();

EEntityType TypeOf(const Ref<CEntityBase>& entity);
/// The maximum HP of a fresh monster of that character at level 1, with the room's "HPMax%".
int64_t FreshMaxHP(int entityid);
/// The registry's nearest target for `self`, a decoy first.
Ref<CEntityBase> NearTarget(const Ref<CEntityBase>& self);
/// The entity that a part body belongs to.
Ref<CEntityBase> ParentOf(const Ref<CEntityBase>& entity);
bool IsSelf(const Ref<CEntityBase>& entity);
bool IsFireRole(const Ref<CEntityBase>& entity);
/// The effect of its character row on being hit; 0 without a row.
int HitEffectOf(const Ref<CEntityBase>& entity);
void Command(const Ref<CEntityBase>& entity, GameBattleActType action, const CommandData& data);

/// What a line of sight is drawn from and to.
struct Sight {
    Ref<SceneObject> model;      // the entity's turning model, empty without one
    Ref<SceneObject> firePoint;  // its body's left fire point
    bool meshShown = false;
};
Sight SightOf(const Ref<CEntityBase>& entity);
void SetCanHit(const Ref<CEntityBase>& entity, bool value);

/// Fills the floating number of an HP change.
void ShowHpChange(const Ref<SceneObject>& panel, const Ref<CEntityBase>& to, const CAttackData& hs);
/// A map effect by path, taken from the battle's cache.
Ref<SceneObject> MapEffect(const std::string& path);

Stance StanceOf(const Ref<CEntityBase>& entity);
bool HasBuff(const Ref<CEntityBase>& entity, int buffId);
void GiveBuff(const Ref<CEntityBase>& entity, int buffId);

/// From and back to the shared bullet pool.
Ref<SceneObject> FetchBullet(int bulletId);
void CacheBullet(int bulletId, const Ref<SceneObject>& bullet);
/// Starts a placed bullet's life for its shooter, after the shooter's last bullet, with the
/// shooter's present bonuses and the target.
void ReadyBullet(const Ref<SceneObject>& bullet, const Ref<CEntityBase>& shooter,
                 const Ref<CEntityBase>& target, int bulletId, bool playSound);

/// All empty without a mask.
WeaponNodes NodesOf(const Ref<ModelMask>& body);
Ref<ModelMask> MaskOf(const Ref<SceneObject>& body);

}  // namespace battle_facts
