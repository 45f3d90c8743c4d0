// The battle's answers to what the game manager's sounds and sprites and the common helpers ask of
// it (core/game/helpers/battle_facts.h).

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "config/facades/character_tables.h"
#include "core/game/helpers/battle_facts.h"

namespace {

// Supplies battle_facts with facts from the running battle: the player's hero comes from
// CGameBattleMgr, while stance, buffs and weapon nodes are read from an entity or body that the
// caller passes in. Absence shows in the result: CurrentHero gives nullopt unless the hero, its
// table row and its data entity are all present, and PlayerHero hands on an empty reference. The
// constant at the end registers the functions during static initialisation.
std::optional<battle_facts::Hero> CurrentHero() {
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero || !hero->Data_table || !hero->DataEntity) return std::nullopt;
    const CAttributeBase& set = *hero->DataEntity->attribute;
    return battle_facts::Hero{.id = hero->Data_table->iID,
                              .eventRatioDec = set.NpcEventRatioDec_AddPercent.ValuePercent(),
                              .eventRatioMin = set.NpcEventRatioMin_AddPercent.ValuePercent()};
}

Ref<CEntityBase> PlayerHero() {
    return CGameBattleMgr::Instance().EntSelf();
}

// Callers must pass a non-empty entity here, as in StanceOf and HasBuff.
bool IsFireRole(const Ref<CEntityBase>& entity) {
    return entity->IsFireRole();
}

battle_facts::Stance StanceOf(const Ref<CEntityBase>& entity) {
    const Ref<ModelMask>& body = entity->BodyObj;
    // The position comes from the entity itself, so it is known even without a body; the direction
    // then falls back to the unit vector along z.
    return {.position = entity->Position(),
            .bodyForward = body ? body->Node()->Forward() : Vec3{0, 0, 1}};
}

bool HasBuff(const Ref<CEntityBase>& entity, int buffId) {
    return static_cast<bool>(entity->GetBuffByID(buffId));
}

void GiveBuff(const Ref<CEntityBase>& entity, int buffId) {
    CBattleGame::SendBuff(entity, buffId, {});
}

battle_facts::WeaponNodes NodesOf(const Ref<ModelMask>& body) {
    if (!body) return {};
    return {.left = body->LeftWeapon, .right = body->RightWeapon, .center = body->CenterWeapon};
}

Ref<ModelMask> MaskOf(const Ref<SceneObject>& body) {
    return body ? body->GetComponent<ModelMask>() : nullptr;
}

// The && chain stops at the first Answer that yields false, which would leave the links after it
// unregistered.
const bool answered =
    battle_facts::CurrentHero.Answer(&CurrentHero) &&
    battle_facts::PlayerHero.Answer(&PlayerHero) && battle_facts::IsFireRole.Answer(&IsFireRole) &&
    battle_facts::StanceOf.Answer(&StanceOf) && battle_facts::HasBuff.Answer(&HasBuff) &&
    battle_facts::GiveBuff.Answer(&GiveBuff) && battle_facts::NodesOf.Answer(&NodesOf) &&
    battle_facts::MaskOf.Answer(&MaskOf);

}  // namespace
