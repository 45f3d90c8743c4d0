#pragma once

#include <optional>
#include <string_view>

#include "base/delegate.h"
#include "battle/entity/attributes/attribute_values.h"
#include "config/facades/goods_tables.h"

/// The attribute set of an entity, a bullet or a sum of equipment. Its values are read directly,
/// and changed through keys such as "Attack%" with a signed amount.
class CAttributeBase : public Object, public AttributeValues {
public:
    /// The empty set, for sums and copies: it has no hit rate, critical factor or stun gap.
    CAttributeBase();
    /// A character's set, with or without what its innate skills add.
    CAttributeBase(int charId, bool calcSkill);

    void InitAttributeData(int charId, bool calcSkill);

    /// False, with nothing changed, for a key that is not an attribute's. A percent key takes its
    /// amount in 1/10000.
    bool Excute(std::string_view key, int64_t value);
    /// Takes a goods text, such as "Attack% + 12.5".
    bool Excute(std::string_view goods);
    bool Excute(const GoodData& data);

    /// The maximum HP.
    int64_t GetHPBase() const;
    void UpdateHitVampireResult();
    void UpdateKillVampireResult();
    void UpdateValueAll();

    /// Spends a revive if one is left.
    bool GetCanReborn();
    void Reborn_Refresh_Count(int usecount);

    /// Hands on what the values come to, not their parts: life steal arrives as a flat amount, and
    /// the target keeps its own volleys, revive HP and a few more.
    void AttributeTo(CAttributeBase& target) const;

    /// To undo a passing change exactly. Restoring raises no hook.
    AttributeValues Snapshot() const { return *this; }
    void Restore(const AttributeValues& snapshot) { AttributeValues::operator=(snapshot); }

    /// The current value of the member called `name`. A time reads in seconds; a range, which has
    /// no one value, reads 0.
    std::optional<float> FindValue(std::string_view name) const;

    Event<> OnMoveSpeedUpdate;
    Event<int64_t> OnHPUpdate;           // with the maximum HP before the change
    Event<int64_t> Shield_ValueAction;   // with the amount just added
    Event<int64_t> Shield_UpdateAction;  // raised by the set's owner
    Event<int64_t> OnAttackUpdate;       // with the attack after the change
};
