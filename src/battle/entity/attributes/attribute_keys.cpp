// The keys by which an attribute set is changed.

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/attributes/attribute_table.h"

namespace {

using Set = CAttributeBase;
using Rule = std::function<void(Set&, int64_t)>;
using Rules = std::unordered_map<std::string_view, Rule>;

// Refreshes both life steal results before raising the hook, so listeners already find them
// matching the new maximum. `before` must be read ahead of the change.
void AfterMaximumHPChange(Set& set, int64_t before) {
    set.UpdateHitVampireResult();
    set.UpdateKillVampireResult();
    set.OnHPUpdate(before);
}

// Something that has exactly one HP is meant to die of one hit, and no bonus changes that.
void AddMaximumHP(Set& set, int64_t amount) {
    // Tests the count without its percent; a refused change raises no hook.
    if (set.HPValue.Value() == 1) return;
    const int64_t before = set.GetHPBase();
    set.HPValue.AddValueCount(amount);
    AfterMaximumHPChange(set, before);
}

void AddMaximumHPPercent(Set& set, int64_t amount) {
    const int64_t before = set.GetHPBase();
    // Here the whole maximum is tested, percent included: a base of 1 at 0% reads 1, so its
    // percent bonuses are refused from the start.
    if (before == 1) return;
    set.HPValuePercent.AddValuePercent(amount);
    AfterMaximumHPChange(set, before);
}

void AddAttackPercent(Set& set, int64_t amount) {
    set.AttackValuePercent.AddValuePercent(amount);
    const auto attack = static_cast<float>(set.AttackValue.Value());
    // Reports the attack with its percent applied: 200 at 25% gives 250.
    set.OnAttackUpdate(attributes::Truncate(attack * (1 + set.AttackValuePercent.Value())));
}

void AddMoveSpeed(Set& set, int64_t amount) {
    set.MoveSpeed.AddValueCount(amount);
    set.OnMoveSpeedUpdate();
}

void AddMoveSpeedPercent(Set& set, int64_t amount) {
    set.MoveSpeedPercent.AddValuePercent(amount);
    set.OnMoveSpeedUpdate();
}

void AddShield(Set& set, int64_t amount) {
    set.Shield.AddValueCount(amount);
    // Passes on the amount, not the new total: adding 50 to 100 reports 50.
    set.Shield_ValueAction(amount);
}

/// Life steal's shares take their amounts as counts, like its flat part.
template <class Value>
Rule LifeSteal(Value AttributeValues::*member, void (Set::*updateResult)()) {
    // Captures pointers to members, not a set, so one rule serves any set. The stored result is
    // worked out anew after each change, or readers would get the old one.
    return [=](Set& set, int64_t amount) {
        (set.*member).AddValueCount(amount);
        (set.*updateResult)();
    };
}

// Keeps the highest amount instead of a sum: 3000 then 2000 stays 3000, and 5000 then replaces it.
// A negative amount therefore cannot take an earlier one back.
Rule KeepLargest(attributes::ValueFloatBase AttributeValues::*member) {
    return [=](Set& set, int64_t amount) {
        if ((set.*member).ValuePercent() < amount) (set.*member).ResetValuePercent(amount);
    };
}

// `Kind` is deduced apart from `Value`, so a method inherited from a base class fits too. Amounts
// must fit the method's own parameter type, to which the cast brings them.
template <class Value, class Kind, class Amount>
Rule Change(Value AttributeValues::*member, void (Kind::*change)(Amount)) {
    return [=](Set& set, int64_t amount) { (set.*member.*change)(static_cast<Amount>(amount)); };
}

// Holds the keys that need more than a plain add to a count or share, such as a hook, a refreshed
// result or another kind of value.
Rules RulesOfTheirOwn() {
    using namespace attributes;
    constexpr auto kOnHit = &Set::UpdateHitVampireResult;
    constexpr auto kOnKill = &Set::UpdateKillVampireResult;
    return {
        {"HPMax", AddMaximumHP},
        {"HPMax%", AddMaximumHPPercent},
        {"Attack%", AddAttackPercent},
        {"MoveSpeed", AddMoveSpeed},
        {"MoveSpeed%", AddMoveSpeedPercent},
        {"AddShieldValue", AddShield},
        {"MissRate%", Change(&Set::MissRate, &ValueReduce::UpdateValue)},
        {"AttackModify%", Change(&Set::AttackModify, &ValueMult::UpdateValue)},
        {"DizzyDelay", Change(&Set::Monster_DizzyDelay, &ValueTime::AddValueCount)},
        {"HitVampire", LifeSteal(&Set::HitVampire, kOnHit)},
        {"HitVampire%", LifeSteal(&Set::HitVampirePercent, kOnHit)},
        {"HitVampireAdd%", LifeSteal(&Set::HitVampireAddPercent, kOnHit)},
        {"KillVampire", LifeSteal(&Set::KillVampire, kOnKill)},
        {"KillVampire%", LifeSteal(&Set::KillVampirePercent, kOnKill)},
        {"KillVampireAdd%", LifeSteal(&Set::KillVampireAddPercent, kOnKill)},
        {"ArrowEjectCount", Change(&Set::ArrowEject, &ValueRange::UpdateCount)},
        {"ArrowEjectMin", Change(&Set::ArrowEject, &ValueRange::UpdateMin)},
        {"ArrowEjectMax", Change(&Set::ArrowEject, &ValueRange::UpdateMax)},
        {"ReboundWall", Change(&Set::ReboundWall, &ValueRange::UpdateCount)},
        {"ReboundWallMin", Change(&Set::ReboundWall, &ValueRange::UpdateMin)},
        {"ReboundWallMax", Change(&Set::ReboundWall, &ValueRange::UpdateMax)},
        {"KillMonsterLessHP%", KeepLargest(&Set::KillMonsterLessHP)},
        {"KillMonsterLessHPRatio%", KeepLargest(&Set::KillMonsterLessHPRatio)},
        {"TrapHit%", [](Set&, int64_t) {}},  // tables may hold it, but it has no effect
    };
}

Rules AllRules() {
    using namespace attributes;
    Rules rules = RulesOfTheirOwn();
    const auto add = [&](std::string_view key, Rule rule) {
        // An empty key marks a field without one. `emplace` keeps an entry that is already there,
        // so the rules of their own, put in first, win over a table row with the same key.
        if (!key.empty()) rules.emplace(key, std::move(rule));
    };
    for (const CountField& field : CountFields()) {
        add(field.countKey, Change(field.member, &ValueBase::AddValueCount));
        add(field.percentKey, Change(field.member, &ValueBase::AddValuePercent));
    }
    for (const ShareField& field : ShareFields()) {
        add(field.percentKey, Change(field.member, &ValueFloatBase::AddValuePercent));
    }
    return rules;
}

}  // namespace

bool CAttributeBase::Excute(std::string_view key, int64_t value) {
    // Built once, at the first call, and shared by all sets. The map holds views of the keys, so
    // their text must live as long as it does.
    static const Rules kRules = AllRules();
    const auto rule = kRules.find(key);
    if (rule == kRules.end()) return false;
    rule->second(*this, value);
    return true;
}
