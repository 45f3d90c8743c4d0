/*
 * Freezes a shooter's attack, attributes and crit rates into an object that the bullet carries,
 * and answers hits from it. The constructor makes either a full copy or, through Clear, a bare
 * one, and works out the attack last for both. Debuffs are the exception: a full copy reads and
 * extends the shooter's live list for as long as the shooter exists.
 */
#include "battle/weapon/bullet/bullet_atk_data.h"

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/session/battle_game.h"
#include "config/cdt_mgr.h"
#include "config/facades/weapon_tables.h"
#include "config/schema/character.h"
#include "config/schema/weapon.h"
#include "core/math/ko_math.h"

CBulletAtkData::CBulletAtkData(const Ref<CEntityBase>& entity, int bulletid, bool clear)
    : m_Entity(entity), _weaponCfg(CDTMgr::Instance().DT_Weapon_Weapon.GetItemByID(bulletid)) {
    // Only the weapon row is looked up in this case; the attack stays 0 and the rates keep their
    // defaults.
    if (!entity || !entity->DataEntity) {
        attribute = New<CAttributeBase>();
        return;
    }
    const int character = entity->Data_table ? entity->Data_table->iID : entity->IDEntity;
    if (clear) {
        Clear();
    } else {
        const CEntityData& data = *entity->DataEntity;
        attribute = New<CAttributeBase>(character, true);
        if (data.attribute) data.attribute->AttributeTo(*attribute);
        CritRate = attribute->CritRate.Value();
        CritSuperRate = attribute->CritSuperRate.Value();
        mThroughEnemy = data.mThroughEnemy;
        mHitCreate2 = data.mHitCreate2;
        mHitCreate2Percent = data.mHitCreate2Percent;
        mHitSputter = data.mBulletSputter;
        trailType = data.ArrowTrailType;
        headType = data.ArrowHeadType;
        // Shared on purpose: debuffs that the shooter gains later reach the bullet in flight.
        sharesDebuffs = true;
    }
    // A bullet without a weapon row passes 0 as its base, and the rest is up to the shooter's
    // GetAttack.
    const int64_t attack = _weaponCfg ? _weaponCfg->iAttack : 0;
    _attackValue =
        Ko::Util::KoMath::CeilBig(static_cast<float>(entity->DataEntity->GetAttack(attack)));
}

// Still works once the shooter is gone, with 0 as the character. The attack value is not touched.
void CBulletAtkData::Clear() {
    const int character = m_Entity && m_Entity->Data_table ? m_Entity->Data_table->iID
                          : m_Entity                       ? m_Entity->IDEntity
                                                           : 0;
    attribute = New<CAttributeBase>(character, true);
    mThroughEnemy = 0;
    mHitCreate2 = 0;
    ownDebuffs.clear();
    sharesDebuffs = false;
    trailType = GameBattleElementEnum::eNone;
    headType = GameBattleElementEnum::eNone;
}

CAttackData CBulletAtkData::GetAttackStruct() {
    // One record is refilled on each call and returned as a copy. The attack is stored negated:
    // 120 becomes -120.
    _AttackData.type = EAttackType::Normal;
    _AttackData.attackRatio = _attackPercent;
    _AttackData.attack_Before = -_attackValue;
    return _AttackData;
}

const std::vector<int>& CBulletAtkData::DebuffList() const {
    // A shooter that is freed takes its list along; what is left is the bullet's own, empty.
    const CEntityBase* shooter = m_Entity.Get();
    return sharesDebuffs && shooter ? shooter->GetDebuffList() : ownDebuffs;
}

void CBulletAtkData::AddDebuffs(const std::vector<int>& ids) {
    CEntityBase* shooter = m_Entity.Get();
    for (const int id : ids) {
        // On a shared list the id also reaches the shooter's other full copies, those already in
        // flight included.
        if (sharesDebuffs && shooter) {
            shooter->AddDebuff(id);
        } else {
            ownDebuffs.push_back(id);
        }
    }
}

void CBulletAtkData::AddDebuffsToTarget(const Ref<CEntityBase>& target) {
    const std::vector<int> ids = DebuffList();  // a buff may change the shooter's list
    for (const int id : ids) CBattleGame::SendBuff(target, m_Entity, id, {mThunderRatio});
}
