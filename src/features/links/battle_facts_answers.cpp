// The battle's answers to what the game manager and the common helpers ask of it
// (core/game/helpers/battle_facts.h).

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_cfg.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/ui/hp/change_hp_panel.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/facades/character_tables.h"
#include "core/game/game_mgr.h"
#include "core/game/helpers/battle_facts.h"

namespace {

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

int64_t FreshMaxHP(int entityid) {
    CAttributeBase set(entityid, true);
    for (const std::string& goods :
         CGameBattleMgr::Instance().BattleData().ModeData().GetMapAttributesMonster()) {
        const GoodData data = CDT_Goods_Goods::GetGoodData(goods);
        if (data.goodType == "HPMax%") set.Excute(data);
    }
    return static_cast<int64_t>(static_cast<float>(set.GetHPBase()));
}

Ref<CEntityBase> NearTarget(const Ref<CEntityBase>& self) {
    return CEntityManager::Current().GetNearTarget(self);
}

EEntityType TypeOf(const Ref<CEntityBase>& entity) {
    return entity->Type();
}

Ref<CEntityBase> ParentOf(const Ref<CEntityBase>& entity) {
    const Ref<CEntityAIBase> ai = entity.As<CEntityAIBase>();
    return ai ? ai->GetParent() : nullptr;
}

bool IsSelf(const Ref<CEntityBase>& entity) {
    return entity->IsSelf();
}

bool IsFireRole(const Ref<CEntityBase>& entity) {
    return entity->IsFireRole();
}

int HitEffectOf(const Ref<CEntityBase>& entity) {
    return entity->Data_table ? entity->Data_table->iHittedEffectID : 0;
}

void Command(const Ref<CEntityBase>& entity, GameBattleActType action, const CommandData& data) {
    entity->ExeCmd(action, data);
}

battle_facts::Sight SightOf(const Ref<CEntityBase>& entity) {
    const Ref<ModelMask>& body = entity->BodyObj;
    return {.model = entity->Child(),
            .firePoint = body ? body->LeftBullet : nullptr,
            .meshShown = entity->IsMeshShow()};
}

void SetCanHit(const Ref<CEntityBase>& entity, bool value) {
    entity->SetCanHit(value);
}

void ShowHpChange(const Ref<SceneObject>& panel, const Ref<CEntityBase>& to,
                  const CAttackData& hs) {
    if (const Ref<ChangeHp_Panel> number = panel->GetComponent<ChangeHp_Panel>())
        number->Init(to, hs);
}

Ref<SceneObject> MapEffect(const std::string& path) {
    return CGameBattleMgr::Instance().MapEffect().Get(path, false);
}

battle_facts::Stance StanceOf(const Ref<CEntityBase>& entity) {
    const Ref<ModelMask>& body = entity->BodyObj;
    return {.position = entity->Position(),
            .bodyForward = body ? body->Node()->Forward() : Vec3{0, 0, 1}};
}

bool HasBuff(const Ref<CEntityBase>& entity, int buffId) {
    return static_cast<bool>(entity->GetBuffByID(buffId));
}

void GiveBuff(const Ref<CEntityBase>& entity, int buffId) {
    CGameMgr::SendBuff(entity, buffId, {});
}

battle_facts::WeaponNodes NodesOf(const Ref<ModelMask>& body) {
    if (!body) return {};
    return {.left = body->LeftWeapon, .right = body->RightWeapon, .center = body->CenterWeapon};
}

Ref<ModelMask> MaskOf(const Ref<SceneObject>& body) {
    return body ? body->GetComponent<ModelMask>() : nullptr;
}

Ref<SceneObject> FetchBullet(int bulletId) {
    return CGameBattleMgr::Instance().Bullet().Creater().Fetch(bulletId);
}

void CacheBullet(int bulletId, const Ref<SceneObject>& bullet) {
    CGameBattleMgr::Instance().Bullet().Creater().CacheOneByID(bulletId, bullet);
}

void ReadyBullet(const Ref<SceneObject>& object, const Ref<CEntityBase>& shooter,
                 const Ref<CEntityBase>& target, int bulletId, bool playSound) {
    const Ref<CBulletObjBase> bullet = object->GetComponent<CBulletObjBase>();
    if (!bullet) return;
    bullet->Initialize(shooter, bulletId, playSound);
    // It follows the shooter's last bullet, which it does not replace.
    if (shooter && shooter->DataEntity) bullet->SetLastBullet(shooter->DataEntity->mLastBullet);
    bullet->AttrSet(New<CBulletAtkData>(shooter, bulletId, false));
    bullet->SetEntTarg(target, 1);
}

const bool answered =
    battle_facts::CurrentHero.Answer(&CurrentHero) &&
    battle_facts::PlayerHero.Answer(&PlayerHero) && battle_facts::FreshMaxHP.Answer(&FreshMaxHP) &&
    battle_facts::NearTarget.Answer(&NearTarget) && battle_facts::TypeOf.Answer(&TypeOf) &&
    battle_facts::ParentOf.Answer(&ParentOf) && battle_facts::IsSelf.Answer(&IsSelf) &&
    battle_facts::IsFireRole.Answer(&IsFireRole) &&
    battle_facts::HitEffectOf.Answer(&HitEffectOf) && battle_facts::Command.Answer(&Command) &&
    battle_facts::SightOf.Answer(&SightOf) && battle_facts::SetCanHit.Answer(&SetCanHit) &&
    battle_facts::ShowHpChange.Answer(&ShowHpChange) &&
    battle_facts::MapEffect.Answer(&MapEffect) && battle_facts::StanceOf.Answer(&StanceOf) &&
    battle_facts::HasBuff.Answer(&HasBuff) && battle_facts::GiveBuff.Answer(&GiveBuff) &&
    battle_facts::NodesOf.Answer(&NodesOf) && battle_facts::MaskOf.Answer(&MaskOf) &&
    battle_facts::FetchBullet.Answer(&FetchBullet) &&
    battle_facts::CacheBullet.Answer(&CacheBullet) &&
    battle_facts::ReadyBullet.Answer(&ReadyBullet);

}  // namespace
