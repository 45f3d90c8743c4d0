#pragma once

/// What passive skills set on an entity's battle data to shape the buffs that it sends.

#include <string>
#include <vector>

#include "battle/entity/entity_types.h"
#include "engine/scene/scene_object.h"

class CEntityBase;

// Passive skills fill these from their arguments (maximum, steps, ids and texts as written); a
// list too short to fill one is logged and changes nothing.

/// The steps and cap of the levelled buffs of one element.
struct BuffLevelData {
    /// Maximum level, increase and decrease steps, element number.
    void Init(const std::vector<std::string>& args);
    void Reset() { *this = {}; }

    int mMaxLev = 1;
    int mIncLev = 1;
    int mDecLev = 1;
    GameBattleElementEnum mElemType = GameBattleElementEnum::eNone;
};

/// A formula text that replaces the effects of one buff, its lines joined by '#'.
struct BuffFormuModifier {
    /// Buff id, formula.
    void Init(const std::vector<std::string>& args);
    void Reset() { *this = {}; }

    int mBuffID = 0;
    std::string mFormuStr;
};

/// How often an ice buff may freeze its holder, for how long, and what the freeze does.
struct IceElemExtraData {
    /// Interval, stun time, formula, cool-down.
    void Init(const std::vector<std::string>& args);
    void Reset() { *this = {}; }
    void CopyTo(IceElemExtraData& other) const { other = *this; }

    int mInterval = 100000;  // milliseconds, counted in whole seconds
    int mDizzyTime = 0;
    std::string mFormuStr;
    int mCD = 0;
};

/// Attribute texts that a hit adds while its target carries one buff.
struct SkillExtraAttrModifier {
    /// Buff id, then texts split at ';', added to those already held.
    void Init(const std::vector<std::string>& args);
    void Reset() { *this = {}; }

    int mTargetBuffID = 0;
    std::vector<std::string> mAttrValueList;
};

enum class BuffTargetType { Invalid, Self, Target, Range };

/// Whom a skill's hit sends a buff to: the sender, the one hit, or the monsters around the sender.
struct BuffTargetData {
    /// From a rule split at ';': the type, then the buff id, or the range and the buff id.
    void Init(const std::vector<std::string>& texts);
    void Apply(const Ref<CEntityBase>& src, const Ref<CEntityBase>& dst) const;

    BuffTargetType mTargetType = BuffTargetType::Invalid;
    int mBuffID = 0;
    int mRange = 0;
};
