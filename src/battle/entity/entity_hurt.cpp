// The damage formula: what a hit asks for, and what it takes from the victim.

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/map_attr_add.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/skill_tables.h"
#include "config/facades/weapon_tables.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"

using Ko::Util::KoMath::CeilBig;

namespace {

// Damage is negative throughout these methods, so a kill is a huge negative amount. It still fits
// int64_t, whose minimum is about -9.22e18, but little room is left for adding more damage to it.
constexpr int64_t kHeadShotDamage = -8888888888888888888;

// An entity may be there without its data. Attacker attributes are read only after this test, and
// a source that fails it is treated as no attacker.
bool Exists(const Ref<CEntityBase>& entity) {
    return entity && entity->DataEntity;
}

float Draw() {
    return CGameMgr::Random(0.0f, 1.0f);
}

// Bullets and body contact. Of all sources, these two can miss, be blocked and collect the terms
// for the victim's class.
bool IsBodily(EAttackSource source) {
    return source == EAttackSource::eBullet || source == EAttackSource::eBody;
}

// Flat attributes join a float formula here, so whole numbers above 16,777,216 may lose their last
// units.
float Value(const attributes::ValueBase& value) {
    return static_cast<float>(value.Value());
}

// One row serves both sides of a hit: the add members are read from the attacker's attributes, the
// resist members from the victim's.
struct ElementKeys {
    std::string_view key;
    GameBattleElementEnum element;
    attributes::ValueBase AttributeValues::*add;
    attributes::ValueFloatBase AttributeValues::*addPercent;
    attributes::ValueBase AttributeValues::*resist;
    attributes::ValueFloatBase AttributeValues::*resistPercent;
};

constexpr ElementKeys kElementKeys[] = {
    {"Att_Fire", GameBattleElementEnum::eFire, &AttributeValues::Att_Fire_Add,
     &AttributeValues::Att_Fire_AddPercent, &AttributeValues::Att_Fire_Resist,
     &AttributeValues::Att_Fire_ResistPercent},
    {"Att_Poison", GameBattleElementEnum::ePoison, &AttributeValues::Att_Poison_Add,
     &AttributeValues::Att_Poison_AddPercent, &AttributeValues::Att_Poison_Resist,
     &AttributeValues::Att_Poison_ResistPercent},
    {"Att_Ice", GameBattleElementEnum::eIce, &AttributeValues::Att_Ice_Add,
     &AttributeValues::Att_Ice_AddPercent, &AttributeValues::Att_Ice_Resist,
     &AttributeValues::Att_Ice_ResistPercent},
    {"Att_Thunder", GameBattleElementEnum::eThunder, &AttributeValues::Att_Thunder_Add,
     &AttributeValues::Att_Thunder_AddPercent, &AttributeValues::Att_Thunder_Resist,
     &AttributeValues::Att_Thunder_ResistPercent},
};

// Returns a pointer into the constant table, which stays valid, or null for a name that is no
// element. Callers use the null to tell plain arguments from elements.
const ElementKeys* FindElement(std::string_view key) {
    for (const ElementKeys& keys : kElementKeys) {
        if (keys.key == key) return &keys;
    }
    return nullptr;
}

/// A flat term and its percent partner, chosen by a class of the victim.
struct Term {
    attributes::ValueBase AttributeValues::*flat;
    attributes::ValueFloatBase AttributeValues::*percent;
};

// Picks the attacker's bonus by the victim's quality. Values outside 1 to 4 share the last term,
// including the 0 that stands in for a victim without a table row.
Term QualityTermTo(int quality) {
    using A = AttributeValues;
    switch (quality) {
        case 1: return {&A::HitToQualitySmall, &A::HitToQualitySmallPercent};
        case 2: return {&A::HitToQualityNormal, &A::HitToQualityNormalPercent};
        case 3: return {&A::HitToQualityBig, &A::HitToQualityBigPercent};
        case 4: return {&A::HitToQualityHuge, &A::HitToQualityHugePercent};
        default: return {&A::HitToQualitySuperHuge, &A::HitToQualitySuperHugePercent};
    }
}

// Same scheme for the victim's iBoiType: 0 and unknown values fall to the element term.
Term BoiTermTo(int boi) {
    using A = AttributeValues;
    switch (boi) {
        case 3: return {&A::HitToBoiMachanical, &A::HitToBoiMachanicalPercent};
        case 2: return {&A::HitToBoiWild, &A::HitToBoiWildPercent};
        case 1: return {&A::HitToBoiHuman, &A::HitToBoiHumanPercent};
        default: return {&A::HitToBoiElement, &A::HitToBoiElementPercent};
    }
}

// The defending counterpart of QualityTermTo: these members are read from the victim's own
// attributes and lower the hit.
Term QualityTermFrom(int quality) {
    using A = AttributeValues;
    switch (quality) {
        case 1: return {&A::HitFromQualitySmall, &A::HitFromQualitySmallPercent};
        case 2: return {&A::HitFromQualityNormal, &A::HitFromQualityNormalPercent};
        case 3: return {&A::HitFromQualityBig, &A::HitFromQualityBigPercent};
        case 4: return {&A::HitFromQualityHuge, &A::HitFromQualityHugePercent};
        default: return {&A::HitFromQualitySuperHuge, &A::HitFromQualitySuperHugePercent};
    }
}

Term BoiTermFrom(int boi) {
    using A = AttributeValues;
    switch (boi) {
        case 3: return {&A::HitFromBoiMachanical, &A::HitFromBoiMachanicalPercent};
        case 2: return {&A::HitFromBoiWild, &A::HitFromBoiWildPercent};
        case 1: return {&A::HitFromBoiHuman, &A::HitFromBoiHumanPercent};
        default: return {&A::HitFromBoiElement, &A::HitFromBoiElementPercent};
    }
}

/// The bonus of a bullet that has bounced, rebounded or passed through n times.
float Coefficient(int n, float c) {
    // No event, no bonus. Otherwise 1 + c is compounded: c = 0.5 after two bounces gives 1.5 * 1.5
    // - 1 = 1.25. The absolute value leaves the sign to the first factor, so c = -1.5 with n = 2
    // gives -0.5 * 0.5 - 1 = -1.25.
    if (n < 1) return 0;
    return (1 + c) * std::pow(std::abs(1 + c), static_cast<float>(n - 1)) - 1;
}

}  // namespace

// Turns attack_Before into attack_Real and sets the hit's type, without touching health. The
// attacker's side comes first, then miss and block, then the victim's reductions. Both ways out
// must call restore, since the attacker's attributes may have been changed for this hit.
void CEntityData::GetHurt(CAttackData& otherhs) {
    const Ref<CEntityBase> attacker = Exists(otherhs.source) ? otherhs.source : nullptr;
    CAttributeBase* A = attacker ? attacker->DataEntity->attribute.Get() : nullptr;

    // Goods of this hit change the attacker only for it; the set is put back exactly, parts and
    // all, or percent life steal would grow with every such hit.
    std::optional<AttributeValues> saved;
    if (A && otherhs.bulletdata && !otherhs.bulletdata->goodCfg.empty()) {
        saved = A->Snapshot();
        for (const GoodData& goods : otherhs.bulletdata->goodCfg) {
            attacker->DataEntity->ExcuteAttributes(goods);
        }
    }
    if (A && otherhs.bulletdata && otherhs.sourcetype == EAttackSource::eBullet &&
        attacker->IsSelf() && attacker->DataEntity->mTargetAttrData.mEnable) {
        // The counter belongs to the victim, so each victim counts the player's bullets
        // separately. It rises before the check, so the first bullet is number 1, and a bullet
        // that misses further down has been counted too.
        mOnAttackCnt += 1;
        const TargetAttrData& target = attacker->DataEntity->mTargetAttrData;
        if (target.CheckApplyEff(mOnAttackCnt)) {
            // A snapshot taken above must be kept: a second one would already contain the bullet's
            // goods and make them permanent.
            if (!saved) saved = A->Snapshot();
            for (const GoodData& goods : target.mAttrData) {
                attacker->DataEntity->ExcuteAttributes(goods);
            }
        }
    }
    const auto restore = [&] {
        if (saved) A->Restore(*saved);
    };

    float v = static_cast<float>(otherhs.attack_Before);
    if (IsBodily(otherhs.sourcetype)) {
        // Runs before the miss roll and may mark the hit as a crit; a miss or a block below then
        // overwrites that type.
        v = GetAttackToAdjust(otherhs, v);
        if (GetMiss(attacker)) {
            // A miss is the one result of this method that is 0; the other path ends at -1 or
            // lower.
            otherhs.attack_Real = 0;
            otherhs.type = EAttackType::Miss;
            _EntityObj->DispatchEvent(EntityEvent::Miss);
            restore();
            return;
        }
        if (Draw() < attribute->BlockRate.Value()) {
            // Halves the amount after any crit, so a blocked crit keeps its multiplier and loses
            // only the Crit mark.
            v *= 0.5f;
            otherhs.type = EAttackType::Block;
        }
    }

    float m = 1;
    switch (otherhs.sourcetype) {
        case EAttackSource::eBuff:
        case EAttackSource::eSkill:
            // The flat resist is added because v is negative: -100 with a resist of 20 and 0.25
            // percent resist becomes -80 * 0.75 = -60. A resist larger than the hit makes v
            // positive, which the final limit turns into -1.
            v = (v + Value(attribute->Att_Element_Resist)) *
                (1 - attribute->Att_Element_ResistPercent.Value());
            break;
        case EAttackSource::eTrap:
            // The flat part is limited to -1 before the percentage is applied: -50 with a count of
            // 10 and TrapDef 0.25 becomes -40 * 0.75 = -30.
            v = std::min(v + Value(attribute->TrapDefCount), -1.0f) *
                (1 - attribute->TrapDef.Value());
            break;
        case EAttackSource::eBullet:
        // Also changes v through its reference, so it has to finish before m and v are multiplied
        // below.
        case EAttackSource::eBody: m = GetHurtFromAdjust(otherhs, v); break;
        default: break;
    }
    // Any hit that was not missed costs at least 1, even when resistances cancel it or turn the
    // product positive.
    otherhs.attack_Real = std::min<int64_t>(CeilBig(m * v), -1);
    restore();
}

bool CEntityData::GetMiss(const Ref<CEntityBase>& source) const {
    if (!Exists(source)) return false;
    // The clamp leaves every attacker at least a 5 percent chance to hit, however high the
    // victim's MissRate. A HitRate of 1 against a MissRate of 0.25 hits when the draw is below
    // 0.75.
    const float chance = num::Clamp(
        source->DataEntity->attribute->HitRate.Value() - attribute->MissRate.Value(), 0.05f, 1.0f);
    return Draw() >= chance;
}

// Applies the attacker's side of the hit and returns the new amount. Besides the value it may set
// the type and element of the hit and send the weapon's debuff, so calling it twice for one hit
// would repeat those effects.
float CEntityData::GetAttackToAdjust(CAttackData& otherhs, float v) {
    const Ref<CEntityBase> attacker = Exists(otherhs.source) ? otherhs.source : nullptr;
    // Without an attacker there are no attributes to add, but the ratio of the attack still
    // counts.
    if (!attacker) return v * otherhs.attackRatio;
    const CAttributeBase& A = *attacker->DataEntity->attribute;
    const CAttributeBase& D = *attribute;
    const CAttackBulletData* bullet = otherhs.bulletdata.Get();
    const bool hasBullet = bullet && bullet->hasBullet;

    if (attacker->IsSelf()) {
        // Flat bonuses are subtracted because damage is negative. The order matters: the relique's
        // flat value is scaled by all three percentages, the equipment's flat value by none. With
        // v = -100, relique 20, Attack_Value 0.5, equipment 30 and the rest 0, the result is -120
        // * 1.5 - 30 = -210.
        v = (v - Value(A.ReliqueAttackValue)) * (1 + A.ReliqueAttackValuePercent.Value()) *
            (1 + A.EquipAttackValuePercent.Value());
    }
    v *= 1 + A.Attack_Value.Value();
    if (attacker->IsSelf()) v -= Value(A.EquipAttackValue);

    // Damage from a buff neither crits nor gains from the attacker's maximum health.
    if (otherhs.sourcetype != EAttackSource::eBuff) {
        const bool fromBullet = otherhs.sourcetype == EAttackSource::eBullet && bullet;
        // A bullet brings its own crit rates, while the multipliers below come from the attacker's
        // attributes in either case.
        const float superRate = fromBullet ? bullet->critSuperRate : A.CritSuperRate.Value();
        if (Draw() < superRate) {
            otherhs.type = EAttackType::Crit;
            v *= A.CritSuperValue.Value();
        } else {
            // Drawn only after the super crit failed, so the two never stack. The victim's
            // CritDefRate lowers this rate alone: 0.3 against 0.1 leaves 0.2.
            const float rate =
                (fromBullet ? bullet->critRate : A.CritRate.Value()) - D.CritDefRate.Value();
            if (Draw() < rate) {
                otherhs.type = EAttackType::Crit;
                v *= A.CritValue.Value();
            }
        }
        // Added after the crit, so a crit does not multiply it. At 0.02 and 1000 maximum health it
        // is 20 more damage.
        v -= A.HpMax_ToAttackAddPercent.Value() *
             static_cast<float>(attacker->DataEntity->GetHpMaxValue());
    }

    // Percent bonuses are summed in M and applied once at the end, so 0.2 and 0.1 make 1.3, not
    // 1.32.
    float M = 1;
    if (IsBodily(otherhs.sourcetype)) {
        // AttackModify counts in ten-thousandths: 5000 gives k = 0.5, and a flat term of 40 then
        // adds 20 damage. The percent partners in apply are not scaled by k.
        const float k = static_cast<float>(A.AttackModify.ValueLong()) * 0.0001f;
        const auto apply = [&](Term term) {
            v -= k * Value(A.*term.flat);
            M += (A.*term.percent).Value();
        };
        // Asks about the victim, whose data this is; the attacker's attributes supply the bonus.
        if (IsFlyStone()) {
            apply({&AttributeValues::HitToFly, &AttributeValues::HitToFlyPercent});
        } else {
            apply({&AttributeValues::HitToGround, &AttributeValues::HitToGroundPercent});
        }
        const Row<cfg::TCharacter_Char>& row = _EntityObj->Data_table;
        // A victim without a table row has range 0 and so gets neither the far nor the near term.
        const int range = row ? row->iAttackrangetype : 0;
        if (range == 2) apply({&AttributeValues::HitToFar, &AttributeValues::HitToFarPercent});
        if (range == 1) apply({&AttributeValues::HitToNear, &AttributeValues::HitToNearPercent});
        if (_EntityObj->Type() == EEntityType::Boss) {
            apply({&AttributeValues::HitToBoss, &AttributeValues::HitToBossPercent});
        }
        if (hasBullet && bullet->affectByHero) {
            // Each count that is still 0 adds nothing, so the three bonuses need no test of their
            // own.
            M += Coefficient(bullet->arrowEjectCnt, A.BulletEjectCeofPercent.Value());
            M += Coefficient(bullet->reboundWallCnt, A.BulletReboundCeofPercent.Value());
            M += Coefficient(bullet->entThroughCnt, A.BulletThroughCeofPercent.Value());
        }
        apply(QualityTermTo(row ? row->iQuality : 0));
        apply(BoiTermTo(row ? row->iBoiType : 0));
        if (otherhs.sourcetype == EAttackSource::eBody) {
            apply({&AttributeValues::BodyAttackAdjust, &AttributeValues::BodyAttackAdjustPercent});
        } else {
            apply({&AttributeValues::BulletAttackAdjust,
                   &AttributeValues::BulletAttackAdjustPercent});
        }
        v -= k * Value(A.Physic_Attack_Add);
        // Unlike the percentages added through apply, this one is scaled by k.
        M += k * A.Physic_Attack_AddPercent.Value();

        if (hasBullet) {
            // The element's bonuses and resistances go first; the resistance for the debuff's
            // attribute then works on that result and rounds it.
            v = ExcuteElement(attacker, v, otherhs);
            v = GetBuffBulletValue(otherhs, v);
        }
        // Before the miss roll, so that a bullet that misses still leaves its debuff.
        if (bullet && bullet->weaponCfg && bullet->weaponCfg->iDebuffID != 0) {
            CBattleGame::SendBuff(_EntityObj, attacker, bullet->weaponCfg->iDebuffID,
                                  bullet->buffArgs);
        }
    }
    return M * (v * otherhs.attackRatio);
}

// Passes the value through each part of the weapon's arguments in turn. For Att_Fire, -100 with
// add 10 and 0.5 percent becomes -165; the victim's resist of 15 and 0.5 percent then leaves -75.
float CEntityData::ExcuteElement(const Ref<CEntityBase>& source, float value,
                                 CAttackData& otherhs) const {
    if (!Exists(source) || !otherhs.bulletdata || !otherhs.bulletdata->weaponCfg) return value;
    const std::vector<std::string> parts =
        CDTMgr::SpliteStrToString(otherhs.bulletdata->weaponCfg->sArgs, '|');
    if (parts.empty()) return value;
    const CAttributeBase& A = *source->DataEntity->attribute;
    for (const std::string& part : parts) {
        if (const ElementKeys* keys = FindElement(part)) {
            // With several elements in the arguments, the last one names the hit, though all of
            // them change the value.
            otherhs.elementType = keys->element;
            value = (value - Value(A.*keys->add)) * (1 + (A.*keys->addPercent).Value());
        }
        value = GetBuffValueInternal(part, value);
    }
    // The bonus for all elements is applied once after the parts, even when none of them named an
    // element.
    return (value - Value(A.Att_Element_Add)) * (1 + A.Att_Element_AddPercent.Value());
}

// Applies the victim's resistance to one element. Nothing is clamped here: a resist of 30 turns
// -20 into +10, and for bodily hits GetHurtFromAdjust later brings the amount back to -1 or lower.
float CEntityData::GetBuffValueInternal(std::string_view name, float value) const {
    if (const ElementKeys* keys = FindElement(name)) {
        return (Value(attribute.Get()->*keys->resist) + value) *
               (1 - (attribute.Get()->*keys->resistPercent).Value());
    }
    // A name that is no element meets no resistance; the value is merely rounded.
    return static_cast<float>(CeilBig(value));
}

float CEntityData::GetBuffBulletValue(const CAttackData& otherhs, float value) const {
    const CAttackBulletData* bullet = otherhs.bulletdata.Get();
    // Without a debuff the value is returned as it came, not rounded.
    if (!bullet || !bullet->weaponCfg || bullet->weaponCfg->iDebuffID == 0) return value;
    const auto buff = CDTMgr::Instance().DT_Buff_Alone.GetItemByID(bullet->weaponCfg->iDebuffID);
    const std::string name = buff ? buff->sAttribute : std::string();
    return static_cast<float>(CeilBig(GetBuffValueInternal(name, value)));
}

// Splits the victim's defence in two: flat reductions go into v, percentages into the returned
// factor. Here the percentages multiply, unlike the sum in GetAttackToAdjust: two reductions of
// 0.5 leave 0.25 of the hit.
float CEntityData::GetHurtFromAdjust(const CAttackData& otherhs, float& v) {
    const Ref<CEntityBase> attacker = Exists(otherhs.source) ? otherhs.source : nullptr;
    const CAttributeBase& D = *attribute;
    float m = 1;
    if (attacker) {
        const Row<cfg::TCharacter_Char>& row = _EntityObj->Data_table;
        const Term quality = QualityTermFrom(row ? row->iQuality : 0);
        const Term boi = BoiTermFrom(row ? row->iBoiType : 0);
        v += Value(D.*quality.flat);
        v += Value(D.*boi.flat);
        m = (1 - (D.*quality.percent).Value()) * (1 - (D.*boi.percent).Value());
        if (attacker->Type() == EEntityType::Boss) m *= 1 - D.HitFromBoss.Value();
        if (attacker->DataEntity->IsFlyStone()) m *= 1 - D.HitFromFly.Value();
        // Defence counts for the player's hero alone; other victims skip this factor.
        if (_EntityObj->IsSelf()) m *= 1 - GetDefenceAddAttr(Value(D.DefenceValue));
        v += Value(D.Physic_Attack_Resist);
        m *= (1 - D.Physic_Attack_ResistPercent.Value()) * (1 - D.Damage_Resistance.Value());
    }
    // Applied even without an attacker. The limit of -1 keeps flat reductions from turning the hit
    // into healing before the factor is used.
    if (otherhs.sourcetype == EAttackSource::eBody) {
        v = std::min(v + Value(D.BodyHittedCount), -1.0f);
        m *= 1 - D.BodyHitted.Value();
    } else {
        v = std::min(v + Value(D.BulletReduce), -1.0f);
        m *= 1 - D.BulletReducePercent.Value();
    }
    return m;
}

float CEntityData::GetDefenceAddAttr(float def) {
    const auto standard =
        static_cast<float>(CGameBattleMgr::Instance().MapAttrAdd().GetStandardDefence());
    // The share of damage that defence removes: 100 defence against a standard of 200 gives 100 /
    // 400 = 0.25. For defence of 0 or more it grows ever more slowly and stays below 1.
    return def / (def + standard + 100);
}

bool CEntityData::GetHeadShot() {
    if (_EntityObj->Type() != EEntityType::Soldier) return false;
    const Ref<CEntityBase> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero || !hero->DataEntity) return false;
    // Drawn once in a soldier's life and kept, so the hero's rate at the first question decides
    // and later changes have no effect on this soldier. The flag is set after the hero was found,
    // so an early question without a hero does not use up the draw.
    if (!bInitHeadShot) {
        bInitHeadShot = true;
        bHeadShot = Draw() < hero->DataEntity->attribute->HeadShot.Value();
    }
    return bHeadShot;
}

/// Stage 3 of a bullet hit: a headshot takes everything, a miss included.
void CEntityData::ApplyHeadShot(CAttackData& otherhs) {
    const Ref<CEntityBase>& attacker = otherhs.source;
    bool headshot = GetHeadShot();
    if (!headshot && Exists(attacker) && _EntityObj->Type() != EEntityType::Boss) {
        const CAttributeBase& A = *attacker->DataEntity->attribute;
        // Unlike the kept draw above, this one is repeated at each hit, but only while the
        // victim's health is under the attacker's threshold. Bosses are exempt.
        headshot = GetHPPercent() < A.KillMonsterLessHP.Value() &&
                   Draw() < A.KillMonsterLessHPRatio.Value();
    }
    if (!headshot) return;
    // Overwrites the amount and type that GetHurt wrote, so it has to run after it.
    otherhs.attack_Real = kHeadShotDamage;
    otherhs.type = EAttackType::HeadShot;
}

void CEntityData::ExcuteBuffs(const Ref<CEntityBase>& source, int buffid, std::string_view name,
                              float value) {
    // Rounds, then applies the resistance for the buff's attribute. The cast below drops the
    // fraction: -50 with 0.25 percent resist becomes -37.5 and is sent as -37.
    const float amount = GetBuffValueInternal(name, static_cast<float>(CeilBig(value)));
    CBattleGame::SendHit_Buff(_EntityObj, source, static_cast<int64_t>(amount),
                              CBattleGame::GetElement(name), buffid);
}

/// Stage 1 of a bullet hit: the victim's ratio, and the shooter's bonus at short range.
void CEntityData::ApplyBulletDistance(float hitratio, CAttackData& otherhs) const {
    float v = hitratio * static_cast<float>(otherhs.attack_Before);
    if (Exists(otherhs.source)) {
        const CAttributeBase& A = *otherhs.source->DataEntity->attribute;
        const float dis = Value(A.DistanceAttackValueDis);
        // A distance of 0 means no bonus and would otherwise be a divisor.
        if (dis != 0) {
            const float f = (_EntityObj->Position() - otherhs.source->Position()).Length() / dis;
            // The bonus fades linearly to nothing at the full distance. With a distance of 10 and
            // 0.5 percent, a victim 5 units away takes 0.5 * 0.5 + 1 = 1.25 times the damage.
            if (f < 1) v *= (1 - f) * A.DistanceAttackValuePercent.Value() + 1;
        }
    }
    // Written back to attack_Before because GetHurt starts from it, so this has to run earlier.
    otherhs.attack_Before = attributes::Truncate(v);
}

/// Thorns: what the victim sends back to a bodily attacker, 0 for none.
int64_t CEntityData::ReboundOf(const Ref<CEntityBase>& attacker) const {
    const CAttributeBase& D = *attribute;
    // The result is positive, unlike damage. A ReboundHit below 1 counts as 0. With 20 here and
    // 0.25 of an attacker's 1000 maximum health, the total is 270; a boss would get back just the
    // 20.
    int r = D.ReboundHit.Value() >= 1 ? num::ToInt(static_cast<double>(D.ReboundHit.Value())) : 0;
    if (D.ReboundTargetPercent.Value() > 0 && attacker->Type() != EEntityType::Boss) {
        r += num::ToInt(attributes::Truncate(D.ReboundTargetPercent.Value() *
                                             static_cast<float>(attacker->DataEntity->MaxHP)));
    }
    return r;
}
