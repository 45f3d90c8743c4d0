// The common helpers that reach the tables, the assets and the battle.

#include "base/numbers.h"
#include "config/schema/skill.h"
#include "config/schema/weapon.h"
#include "core/game/game_links.h"
#include "core/game/game_mgr.h"
#include "core/game/helpers/battle_facts.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/mesh_renderer.h"

namespace RoDurir::Utility::CommonFunction {
namespace {

constexpr int kPermanentBuffType = 3;
constexpr int kRightHandNode = 1;
// Weapons that hang on the centre node whatever their iWeaponNode says, because GetWeaponNode
// tests the id first.
constexpr int kCentredWeapons[] = {1001100102, 1010101};

// Rounds up to the next whole percent, so a small share still counts: 201 gives 3, 200 gives 2 and
// -250 gives -2.
int WholePercent(int64_t hundredths) {
    return num::CeilToInt(static_cast<double>(hundredths) / 100);
}

}  // namespace

int GetCurHeroID() {
    const auto hero = battle_facts::CurrentHero();
    return hero ? hero->id : 0;
}

int GetCurRoomID() {
    return game_links::CurrentRoomId();
}

int GetCurDemonDecRatio() {
    const auto hero = battle_facts::CurrentHero();
    // Without a hero the base value is left out too and the result is 0. With one, a ratio of 250
    // and a base of 10 give 3 + 10 = 13.
    return hero ? WholePercent(hero->eventRatioDec) + game_links::DemonPerHit() : 0;
}

int GetCurDemonMinRatio() {
    const auto hero = battle_facts::CurrentHero();
    return hero ? WholePercent(hero->eventRatioMin) + game_links::DemonMin() : 0;
}

int GetPassBuffID() {
    return game_links::PassBuffId();
}

void TryPassBloodBuff(const Ref<CEntityBase>& src, const Ref<CEntityBase>& target) {
    // Both entities are tested first because the battle_facts calls expect entities that exist.
    if (src && target && battle_facts::HasBuff(src, GetPassBuffID())) {
        battle_facts::GiveBuff(target, GetPassBuffID());
    }
}

bool IsBuffCanRemove(const QELGameDataConfig::TBuff_alone& aloneCfg) {
    return aloneCfg.iBuffNewType != kPermanentBuffType;
}

bool IsFaceFront(const Ref<CEntityBase>& src, const Ref<CEntityBase>& target) {
    if (!src || !target) return false;
    const battle_facts::Stance stance = battle_facts::StanceOf(src);
    // The sign of the dot product tells the side: with a forward of (0, 0, 1), an offset of (3, 0,
    // 2) gives 2 and is in front. A target exactly sideways, or at the same position, gives 0 and
    // is not.
    return Dot(battle_facts::StanceOf(target).position - stance.position, stance.bodyForward) > 0;
}

Ref<SceneObject> GetWeaponNode(const Ref<ModelMask>& body,
                               const QELGameDataConfig::TWeapon_weapon& weapon) {
    // Without a mask the nodes are all empty, so the result is then empty as well.
    const battle_facts::WeaponNodes nodes = battle_facts::NodesOf(body);
    if (std::ranges::count(kCentredWeapons, weapon.iWeaponID) > 0) return nodes.center;
    return weapon.iWeaponNode == kRightHandNode ? nodes.right : nodes.left;
}

void SetEmissionEnable(const Ref<SceneObject>& parent, bool bEnable) {
    // The parent must exist; it is used without a test.
    for (const auto& system : parent->GetComponentsInChildren<ParticleSystem>()) {
        system->emission = bEnable;
    }
}

Ref<SceneObject> GetEff(int fxID) {
    return CGameMgr::EffectGet(game_links::FxPath(fxID));
}

}  // namespace RoDurir::Utility::CommonFunction

void GameCommonFuns::CacheChildren(const Ref<SceneObject>& parent) {
    // Walks a copy of the child list, so the loop stays valid even if caching an effect takes it
    // away from the parent.
    for (const Ptr<SceneObject>& child : std::vector(parent->Children())) {
        CGameMgr::EffectCache(child);
    }
}

Ref<SceneObject> Ko::Util::ModelUtils::GenerateModel(const std::string& bodyPath,
                                                     const std::string& weaponPath) {
    Ref<SceneObject> body = game_links::LoadObject(bodyPath)->Instantiate();
    // A body without a mask gives empty nodes, hence no hand, and is returned below without a
    // weapon.
    const Ref<SceneObject> hand = battle_facts::NodesOf(battle_facts::MaskOf(body)).left;
    if (weaponPath.empty() || !hand) return body;

    const Ref<SceneObject> weapon = game_links::LoadObject(weaponPath)->Instantiate();
    GameCommonFuns::SetParentNormal(weapon, hand);
    const Ref<MeshRenderer> renderer = weapon->GetComponentInChildren<MeshRenderer>();
    if (renderer && renderer->SharedMaterial()->HasProperty("_Factor")) {
        // The test reads the shared material, but the write goes to the renderer's own, so that
        // other users of the shared one keep their _Factor.
        renderer->OwnMaterial()->SetFloat("_Factor", 0);
    }
    return body;
}
