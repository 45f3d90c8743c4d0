#pragma once

/// What passive skills set on an entity's battle data to shape the buffs that it sends.

#include <string>
#include <vector>

#include "battle/entity/entity_types.h"
#include "engine/scene/scene_object.h"

class CEntityBase;

/// The steps and cap of the levelled buffs of one element.
struct BuffLevelData {
    int mMaxLev = 0;
    int mIncLev = 0;
    int mDecLev = 0;
    GameBattleElementEnum mElemType = GameBattleElementEnum::eNone;
};

/// A formula text that replaces the effects of one buff, its lines joined by '#'.
struct BuffFormuModifier {
    int mBuffID = 0;
    std::string mFormuStr;
};

/// How often an ice buff may freeze its holder, for how long, and what the freeze does.
struct IceElemExtraData {
    int mInterval = 0;  // milliseconds, counted in whole seconds
    int mDizzyTime = 0;
    std::string mFormuStr;
    int mCD = 0;

    void CopyTo(IceElemExtraData& other) const { other = *this; }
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
