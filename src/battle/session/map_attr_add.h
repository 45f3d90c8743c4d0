#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/object.h"
#include "battle/entity/attributes/value_kinds.h"

/// The room's bonuses to the battle: the monsters' health, which adds up room by room, the damage
/// of traps and the standard defence, which each room sets anew. Both start at nothing in each
/// battle.
class CMapAttrAdd final : public Object {
public:
    /// After each room but the first is built.
    void Init();
    /// At the start of a battle.
    void Reset();

    float GetHPAddPercent() const { return HPAddPercent.Value(); }
    int64_t GetTrapHit() const { return TrapHit.Value(); }
    int64_t GetStandardDefence() const { return StandardDefence; }

private:
    std::vector<std::string> attributes;
    attributes::ValueFloatBase HPAddPercent;
    attributes::ValueBase TrapHit;
    int64_t StandardDefence = 0;
};
