#pragma once

/// What the skill scripts share: the effect a script shows on its owner, attribute texts read into
/// a list, the value of a recovery or damage rule on an entity, and a sum of independent chances.

#include <string>
#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "battle/entity/entity_types.h"
#include "config/facades/goods_tables.h"

class CEntityBase;
class SceneObject;

/// A rule of a recovery or a damage: "HPRecover% + 5" is 5 % of the maximum health.
struct LayerRecoverData {
    /// The check type, then the rule as key, sign and number.
    void Init(const std::vector<std::string>& args);

    LayerRecoverCheckType mCheckType = LayerRecoverCheckType::Invalid;
    std::string mAttrStr;
    int mSymbol = 0;   // +1, -1, or 0 for another sign
    float mValue = 0;  // a fraction for a key with "%"
};

class CSkillUtil {
public:
    /// The effect of a `Fx_fx` row from the pool, on the entity's node of that row; none without
    /// the row.
    static Ref<SceneObject> CreateEffect(int effID, const Ref<CEntityBase>& entity);
    /// Appends each '|' part of `sAttrs`, parsed.
    static void AddAttrsToList(std::string_view sAttrs, std::vector<GoodData>& list);
    /// The rule's amount on `entity`, without its sign; 0 for a key it does not know.
    static float GetAttrNumByFormuStr(const LayerRecoverData& data, const CEntityBase& entity);
};

/// Chances that hold independently, combined: 1 - (1 - p1)(1 - p2)...
class CAttrExternal {
public:
    CAttrExternal() = default;
    explicit CAttrExternal(float value) { RefreshAttr(value); }

    /// Adds a chance above 0; 0 or less takes back one equal to its negation.
    void RefreshAttr(float value);
    void RefreshAttr();
    float Value() const { return _Value; }

private:
    std::vector<float> _ParamList;
    float _Value = 0;
};
