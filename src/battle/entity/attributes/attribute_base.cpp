/*
 * Fills an attribute set from a character's row, derives the values that depend on others, and
 * copies or looks up the results. Row values are added through `Excute`, so initialising a set
 * twice would count them on top of each other. Life steal is kept as a stored result that depends
 * on the maximum HP, so it has to be refreshed when its parts or that maximum change.
 */
#include "battle/entity/attributes/attribute_base.h"

#include "base/numbers.h"
#include "battle/entity/attributes/attribute_table.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/skill_tables.h"

using attributes::Copy;

namespace {

/// What a bullet loses of its damage at each bounce, piercing and rebound.
constexpr int64_t kBulletFalloff = -3000;

/// Takes back the defaults that would be counted twice in a sum.
void ZeroRateDefaults(CAttributeBase& set) {
    // Summing two sets with their defaults would give a critical factor of 15000 + 15000; taking
    // the default away leaves 0 to add to.
    set.Excute("HitRate%", -attributes::kWhole);
    set.Excute("CritValue%", -AttributeValues::kCritPercent);
    set.Excute("DizzyDelay", -AttributeValues::kStunGapMilliseconds);
}

// An unknown skill id is skipped, and a text whose key is no attribute's changes nothing, as the
// result of `Excute` is dropped.
void AddInnateSkills(CAttributeBase& set, std::string_view skills) {
    for (int id : CDTMgr::SpliteStrToInt(skills, '|')) {
        const Row<cfg::TSkill_skill> skill = CDTMgr::Instance().DT_Skill_Skill.GetItemByID(id);
        if (!skill) continue;
        for (const std::string& goods : CDTMgr::SpliteStrToString(skill->sAttributes, '|')) {
            set.Excute(goods);
        }
    }
}

int64_t LifeSteal(int64_t maximumHP, const AttributeValues::Count& flat,
                  const AttributeValues::Share& share, const AttributeValues::Share& bonus) {
    // With 1000 maximum HP, a 2% share, 5 flat and a 50% bonus: (20 + 5) × 1.5 = 37.5, floored to
    // 37.
    const float gain =
        share.Value() * static_cast<float>(maximumHP) + static_cast<float>(flat.Value());
    return num::FloorToInt(gain * (bonus.Value() + 1));
}

}  // namespace

CAttributeBase::CAttributeBase() {
    ZeroRateDefaults(*this);
}

CAttributeBase::CAttributeBase(int charId, bool calcSkill) {
    InitAttributeData(charId, calcSkill);
}

void CAttributeBase::InitAttributeData(int charId, bool calcSkill) {
    const Row<cfg::TCharacter_Char> row = CDTMgr::Instance().DT_Character_Char.GetItemByID(charId);
    // For a fresh set, an unknown character gives the same result as the default constructor.
    if (!row) return ZeroRateDefaults(*this);

    Excute("Attack", row->iAttack);
    Excute("MoveSpeed", row->iSpeed);
    Excute("HPMax", row->iHP);
    Excute("RotateSpeed", row->iRotateSpeed);
    Excute("BodyHit", row->iBodyAttack);
    for (const char* key : {"BulletEjectCeof%", "BulletThroughCeof%", "BulletReboundCeof%"}) {
        Excute(key, kBulletFalloff);
    }
    // Skills come after the row, so in a fresh set an `iHP` of 1 is already in place and the
    // one-HP rule refuses their bonuses.
    if (calcSkill) AddInnateSkills(*this, row->sSkills);
}

bool CAttributeBase::Excute(std::string_view goods) {
    return Excute(CDT_Goods_Goods::GetGoodData(goods));
}

bool CAttributeBase::Excute(const GoodData& data) {
    return Excute(data.goodType, data.value);
}

int64_t CAttributeBase::GetHPBase() const {
    // A base of 1001 with 25% gives 1251.25, cut to 1251. Single precision holds whole numbers
    // exactly only up to 16,777,216.
    return attributes::Truncate((HPValuePercent.Value() + 1) * static_cast<float>(HPValue.Value()));
}

void CAttributeBase::UpdateHitVampireResult() {
    HitVampireResult = LifeSteal(GetHPBase(), HitVampire, HitVampirePercent, HitVampireAddPercent);
}

void CAttributeBase::UpdateKillVampireResult() {
    KillVampireResult =
        LifeSteal(GetHPBase(), KillVampire, KillVampirePercent, KillVampireAddPercent);
}

void CAttributeBase::UpdateValueAll() {
    for (const auto& field : attributes::CountFields()) (this->*field.member).UpdateValue();
    for (const auto& field : attributes::ShareFields()) (this->*field.member).UpdateValue();
    Monster_DizzyDelay.UpdateValue();
    // Life steal comes last because it reads the HP values that the loops refresh.
    UpdateHitVampireResult();
    UpdateKillVampireResult();
}

bool CAttributeBase::GetCanReborn() {
    if (!RebornCount.Enable()) return false;
    RebornCount.AddValueCount(-1);
    return true;
}

void CAttributeBase::Reborn_Refresh_Count(int usecount) {
    // Widened before the sign is turned, so the lowest `int` cannot overflow.
    RebornCount.AddValueCount(-int64_t{usecount});
}

void CAttributeBase::AttributeTo(CAttributeBase& target) const {
    for (const auto& field : attributes::CountFields()) {
        if (field.copy == Copy::No) continue;
        (target.*field.member).ResetValueCount((this->*field.member).Value());
    }
    for (const auto& field : attributes::ShareFields()) {
        if (field.copy == Copy::No) continue;
        (target.*field.member).ResetValuePercent((this->*field.member).ValueLong());
    }
    target.MissRate = MissRate;
    target.AttackModify = AttackModify;
    target.ArrowEject = ArrowEject;
    target.ReboundWall = ReboundWall;
    // Placed after the loops so that no row overwrites the flat amount. The target's result is
    // then worked out from it with the target's HP and shares as they now stand.
    target.HitVampire.ResetValueCount(HitVampireResult);
    target.UpdateHitVampireResult();
    target.KillVampire.ResetValueCount(KillVampireResult);
    target.UpdateKillVampireResult();
}

std::optional<float> CAttributeBase::FindValue(std::string_view name) const {
    for (const auto& field : attributes::CountFields()) {
        if (field.name == name) return static_cast<float>((this->*field.member).Value());
    }
    for (const auto& field : attributes::ShareFields()) {
        if (field.name == name) return (this->*field.member).Value();
    }
    if (name == "MissRate") return MissRate.Value();
    if (name == "AttackModify") return AttackModify.Value();
    if (name == "Monster_DizzyDelay") return Monster_DizzyDelay.Value();
    if (name == "HitVampireResult") return static_cast<float>(HitVampireResult);
    if (name == "KillVampireResult") return static_cast<float>(KillVampireResult);
    // Answering 0 keeps these known names apart from unknown ones, which give no value.
    if (name == "ArrowEject" || name == "ReboundWall") return 0;
    return std::nullopt;
}
