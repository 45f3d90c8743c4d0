/*
 * Turns a hit command into lost or regained HP for the entity that this controller belongs to.
 * `ExeCmd` unpacks the sender's record and `OnEntityHittedOnce` takes it through the gates, the
 * victim's formula, knock-back, shield and thorns, then numbers, effects and sound, with the HP
 * change near the end. `attack_Real` carries the amount along, negative for damage, and later
 * steps read what earlier ones left, so their order matters.
 */
#include "battle/entity/attacked_control.h"

#include "base/numbers.h"
#include "base/parse.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/buffs/buff_effect.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/hero/entity_hero_fire.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/weapon_tables.h"
#include "config/schema/skill.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "core/util/common_function.h"

namespace {

constexpr int kFireRoleHitSound = 3100057;
constexpr int kDeadRecoverHP = 10;

/// A knock-back ratio that a row leaves empty or unreadable takes the knock-back away.
float BackRatio(const std::string& text) {
    return parse::TryFloat(text).value_or(0.0f);
}

/// The flame thrower takes less from an attacker that it faces, and gains oil from it.
void DefendFireFront(const Ref<CEntityBase>& victim, const Ref<CEntityBase>& attacker,
                     CAttackData& data) {
    const Ref<EntityHeroFire> fire = victim.As<EntityHeroFire>();
    if (!fire || !attacker) return;
    FrontSideData& front = fire->mFrontSideData;
    if (!front.mEnable || !RoDurir::Utility::CommonFunction::IsFaceFront(victim, attacker)) return;
    // The cut is a share of the damage: 0.25 turns -200 into -150. The overload state has a share
    // of its own.
    const float cut = fire->GetFsmState() == EntityFireState::Overload
                          ? front.mOverloadHurtDefencePer
                          : front.mNormalHurtDefencePer;
    // In single precision, as the damage formula reckons.
    data.attack_Real = num::Saturate<int64_t>((1 - cut) * static_cast<float>(data.attack_Real));
    fire->UpdateOil(front.mAddOil);
    front.PlayHittedEffect(*fire);
}

}  // namespace

// A missing, dead or `Baby` entity is passed over before the shield is asked, so no charge goes on
// it. Heals fail the sign test and never reach the shield.
bool CAttackedCalcBase::CheckPassHit(const CAttackData& data) const {
    const Ref<CEntityBase>& entity = _EntBelong;
    if (!entity || entity->GetIsDead() || entity->Type() == EEntityType::Baby) return true;
    return data.attack_Before < 0 && entity->DataEntity->GetCanShieldCount();
}

// Takes the record by value, so the amounts worked out here stay out of the sender's copy; the
// bullet part is still shared through its pointer.
void CAttackedCalcBase::OnEntityHittedOnce(CAttackData data) {
    if (CheckPassHit(data)) return;
    const Ref<CEntityBase> E = _EntBelong;
    CEntityData& victim = *E->DataEntity;
    // A source without `DataEntity` counts as no attacker, so the code below need only test
    // `attacker` before using its data.
    const Ref<CEntityBase> attacker =
        data.source && data.source->DataEntity ? data.source : nullptr;
    CAttackBulletData* bullet = data.bulletdata.Get();
    const Row<cfg::TWeapon_weapon> weapon = bullet ? bullet->weaponCfg : nullptr;
    const bool through = weapon && CDT_Weapon_Weapon::bThroughEntity(weapon);
    const float angle = bullet && bullet->hasBullet ? bullet->yaw : 0;
    CAttackedData r = E->GetHittedData(through, angle);
    if (bullet && bullet->hasBullet) r.bullet = bullet->bulletObj;

    bool bulletHit = false;
    // Heals and reflected damage skip both invincibility and the formula: a rebound of -30 arrives
    // as -30.
    if (data.type == EAttackType::Rebound || data.attack_Before >= 0) {
        data.attack_Real = data.attack_Before;
    } else {
        if (!r.GetCanHitted()) return;
        switch (data.sourcetype) {
            case EAttackSource::eBullet:
                // A shot whose shooter is gone still lands, as a hit without an attacker.
                if (!E || !weapon) return;
                victim.ApplyBulletDistance(r.hitratio, data);
                victim.GetHurt(data);
                victim.ApplyHeadShot(data);
                if (attacker) attacker->DataEntity->ExcuteHitAdd();
                bulletHit = true;
                break;
            case EAttackSource::eTrap:
            case EAttackSource::eBody:
            case EAttackSource::eBuff:
            case EAttackSource::eSkill: victim.GetHurt(data); break;
            default: break;
        }
    }

    // A miss still goes to `CreateHPChanger`; other zero results end here with no event, sound or
    // HP change.
    if (data.attack_Real == 0) {
        if (data.type == EAttackType::Miss) CBattleGame::CreateHPChanger(attacker, E, data);
        return;
    }
    if (data.attack_Real < 0) {
        if (data.sourcetype == EAttackSource::eBullet && bullet && bullet->hasBullet && weapon) {
            // The push is a product, so one zero factor cancels it: 1 × 0.5 × 0.8 gives 0.4, and a
            // victim without a table row gives 0. It is settled before the shield, so an absorbed
            // hit still reaches `SetHitted`.
            r.backtatio *= BackRatio(weapon->sBackRatio);
            r.backtatio *= E->Data_table ? BackRatio(E->Data_table->sBackRatio) : 0.0f;
            r.hittype = data.type;
            // Replaces the product instead of scaling it, so this must follow both factors.
            if (r.IsBati) r.backtatio = -1;
            E->SetHitted(r);
        }
        // The shield's share comes back as a positive number: with 30 absorbed, -100 becomes -70.
        // The event below is raised even when nothing is left.
        data.attack_Real += victim.GetShieldHitValue(-data.attack_Real);
        E->DispatchEvent(EntityEvent::Hitted, {attacker, data.attack_Real});
        const bool affected = !bullet || !bullet->hasBullet || bullet->affectByHero;
        // Thorns answer bullets and contact that still hurt after the shield. Rebounds are
        // excluded, or two entities with thorns could keep reflecting one hit between them.
        if ((data.sourcetype == EAttackSource::eBullet ||
             data.sourcetype == EAttackSource::eBody) &&
            attacker && data.attack_Real < 0 && data.type != EAttackType::Rebound && affected) {
            const int64_t thorns = victim.ReboundOf(attacker);
            if (thorns >= 1) {
                CAttackData back = data;
                back.attack_Before = -thorns;
                CBattleGame::SendHit_Rebound(attacker, E, back);
            }
        }
    }
    if (data.attack_Real == 0) return;

    // Looks at the HP before this hit: at 10 the charge is spent and the damage dropped, while at
    // 11 the hit goes on. Knock-back and thorns have already been handled.
    if (E->IsSelf() && data.attack_Real < 0 && victim.mDeadRecover >= 1 &&
        victim.CurrentHP <= kDeadRecoverHP) {
        victim.UseDeadRecover();
        return;
    }
    if (data.attack_Real < 0 && E->IsFireRole()) DefendFireFront(E, attacker, data);
    // Tested again because the frontal defence may have cut the amount to zero.
    if (data.attack_Real != 0) CBattleGame::CreateHPChanger(attacker, E, data);
    if (data.type == EAttackType::Crit && attacker) {
        attacker->DispatchEvent(EntityEvent::Crit, {-data.attack_Real});
    }

    const EAttackSource source = data.sourcetype;
    if (source == EAttackSource::eBullet || source == EAttackSource::eTrap ||
        source == EAttackSource::eBody || source == EAttackSource::eSkill) {
        if (data.attack_Real < 0) {
            if (!bullet || bullet->bPlayHitEff) {
                const Quat turn = Quat::Euler({0, r.angle, 0});
                if (E->Data_table) E->PlayEffect(E->Data_table->iHittedEffectID, {}, turn);
            }
            if (bullet) {
                // The light event takes the place of the weapon's impact effect; a bullet that has
                // already made its bolt gets the effect instead.
                if (attacker && attacker->DataEntity->GetLight45() && bullet->hasBullet &&
                    !bullet->lightMade) {
                    attacker->DispatchEvent(EntityEvent::LightSpecial, {E});
                } else {
                    const Vec3 offset{CGameMgr::Random(-0.4f, 0.4f), CGameMgr::Random(-0.8f, 0.4f),
                                      CGameMgr::Random(-0.4f, 0.4f)};
                    if (bullet->bPlayHitEff && weapon && E->BodyObj && E->BodyObj->EffectMask) {
                        const Vec3 direction = E->GetHittedDirection();
                        // The height offset also turns the effect: -0.8 to 0.4 adds -8 to 4
                        // degrees of yaw.
                        const float yaw = 10 * offset.y + (90 - Ko::Util::Utils::getAngle(
                                                                    direction.x, direction.z));
                        E->PlayEffect(weapon->iHittedEffectID,
                                      E->BodyObj->EffectMask->Position() + offset,
                                      Quat::Euler({0, yaw, 0}), true);
                    }
                }
            }
        }
        const int sound = E->IsFireRole() ? kFireRoleHitSound : data.idSource;
        if (sound != 0) SoundManager::Instance().PlayHitted(sound);
    }
    // Buffs with `iOverType` 2 lose a level for each hit that gets this far, so one that the
    // shield absorbs whole costs none.
    if (source == EAttackSource::eBuff) {
        const Ref<CBuffEffect> buff = E->GetBuffByID(data.idBuff);
        if (buff && buff->m_CfgBuff()->iOverType == 2) buff->DecreaseLevel();
    }
    const int64_t h = data.attack_Real;
    GameBattleData& battle = CGameBattleMgr::Instance().BattleData();
    // `bulletHit` is set only in the formula's branch, so reflected damage is recorded as not from
    // a bullet, whatever its `sourcetype`.
    if (attacker && attacker->IsSelf() && h < 0) battle.RecordAttackValue(-h, !bulletHit);
    if (data.idBuff < 1) {
        E->ChangeHP(attacker, h);
    } else {
        E->ChangeHPMust(attacker, h);
    }
    if (E->IsSelf() && h < 0) battle.RecordBeAttackValue(-h);
}

void CAttackedControl::OnBegin(std::vector<GameBattleActType>& actIds) {
    actIds.push_back(GameBattleActType::EBattle_Action_Hitted_Once);
    actIds.push_back(GameBattleActType::EBattle_Action_Dead_Before);
    actIds.push_back(GameBattleActType::EBattle_Action_Dead);
}

void CAttackedControl::ExeCmd(GameBattleActType id, const CommandData& action) {
    switch (id) {
        case GameBattleActType::EBattle_Action_Hitted_Once:
            // A payload of another type or a null pointer is ignored.
            if (CAttackData* const* hit = std::get_if<CAttackData*>(&action); hit && *hit) {
                OnEntityHittedOnce(**hit);
            }
            break;
        case GameBattleActType::EBattle_Action_Dead_Before:
            if (_EntBelong) _EntBelong->DeadBefore();
            break;
        default: break;
    }
}
