/*
 * Turns configuration text into typed skill records and supplies the sums that skill scripts run
 * on them. Each record's Init receives an argument list that is already split and reads its fields
 * by position, and a list that is too short leaves the record as it was. A LayerRecoverData filled
 * this way goes on to GetAttrNumByFormuStr, which scales its value by an entity's health.
 * CAttrExternal stands apart and keeps its own list of chances, from which it recomputes the
 * combined value after every change.
 */
#include "battle/spell/skill_util.h"

#include <algorithm>

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/buffs/buff_settings.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "config/schema/media.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"

namespace {

/// Whether a settings record has what it needs; logs the shortfall otherwise.
bool Enough(const std::vector<std::string>& args, size_t least, std::string_view record) {
    // Only a minimum is checked: surplus arguments pass and are ignored. After false the caller
    // must return before it indexes args.
    if (args.size() >= least) return true;
    logging::Error("[{}] Init argArr.Length < {}", record, least);
    return false;
}

}  // namespace

// ---- The settings records ------------------------------------------------------------------

void BuffLevelData::Init(const std::vector<std::string>& args) {
    if (!Enough(args, 4, "BuffLevelData")) return;
    mMaxLev = parse::Int(args[0]);
    mIncLev = parse::Int(args[1]);
    mDecLev = parse::Int(args[2]);
    mElemType = static_cast<GameBattleElementEnum>(parse::Int(args[3]));
}

void BuffFormuModifier::Init(const std::vector<std::string>& args) {
    if (!Enough(args, 2, "BuffFormuModifier")) return;
    mBuffID = parse::Int(args[0]);
    mFormuStr = args[1];
}

void IceElemExtraData::Init(const std::vector<std::string>& args) {
    if (!Enough(args, 4, "IceElemExtraData")) return;
    mInterval = parse::Int(args[0]);
    mDizzyTime = parse::Int(args[1]);
    mFormuStr = args[2];
    mCD = parse::Int(args[3]);
}

void SkillExtraAttrModifier::Init(const std::vector<std::string>& args) {
    if (!Enough(args, 2, "SkillExtraAttrModifier")) return;
    mTargetBuffID = parse::Int(args[0]);
    // The buff id is already stored here, so an empty second argument still gives a usable record
    // without attribute texts.
    if (args[1].empty()) return;
    for (std::string& text : text::Split(args[1], ';')) mAttrValueList.push_back(std::move(text));
}

void LayerRecoverData::Init(const std::vector<std::string>& args) {
    // Unlike the other records, this one returns without logging when arguments are missing.
    if (args.size() < 2) return;
    mCheckType = static_cast<LayerRecoverCheckType>(parse::Int(args[0]));
    const std::vector<std::string> rule = text::Split(args[1], ' ');
    // The rule needs its spaces: "HPRecover%+5" splits into one word, so only the check type is
    // set and key, sign and value keep what they had.
    if (rule.size() < 3) return;
    mAttrStr = rule[0];
    mSymbol = CDT_Goods_Goods::GetSymbol(rule[1]);
    mValue = static_cast<float>(parse::Int(rule[2]));
    // Percent keys are stored as a fraction, so "HPRecover% + 5" gives 0.05, while "FixedDamage +
    // 5" keeps 5.
    if (text::Contains(mAttrStr, "%")) mValue /= 100;
}

// ---- The utilities -------------------------------------------------------------------------

Ref<SceneObject> CSkillUtil::CreateEffect(int effID, const Ref<CEntityBase>& entity) {
    const Row<cfg::TFx_fx> row = CDTMgr::Instance().DT_Fx_Fx.GetItemByID(effID);
    if (!row || !entity) return nullptr;
    const Ref<SceneObject> effect = CGameMgr::EffectGet(CDT_Fx_Fx::GetFxPath(row));
    if (!effect) return nullptr;
    // Without that node the effect keeps the parent it has, and the pose set below is then
    // relative to that parent.
    if (const Ref<SceneObject> node = entity->GetKetNode(row->iNode))
        effect->SetParent(node, Keep::LocalPose);
    effect->SetLocalPosition({});
    effect->SetLocalRotation({});
    effect->SetLocalScale(Vec3::One());
    return effect;
}

void CSkillUtil::AddAttrsToList(std::string_view sAttrs, std::vector<GoodData>& list) {
    for (const std::string& text : CDTMgr::SpliteStrToString(sAttrs, '|'))
        list.push_back(CDT_Goods_Goods::GetGoodData(text));
}

// The key picks what the stored value multiplies: nothing, the maximum, the current health or
// GetHpMaxValue(). With mValue 0.05 and a MaxHP of 2000, "HPRecover%" gives 100. mSymbol is not
// read, so a caller that needs the direction applies it.
float CSkillUtil::GetAttrNumByFormuStr(const LayerRecoverData& data, const CEntityBase& entity) {
    if (!entity.DataEntity) return 0;
    const CEntityData& battle = *entity.DataEntity;
    const std::string& key = data.mAttrStr;
    if (key == "FixedDamage" || key == "HPRecover") return data.mValue;
    if (key == "TargetHPMax%" || key == "HPRecover%")
        return data.mValue * static_cast<float>(battle.MaxHP);
    if (key == "TargetHP%") return data.mValue * static_cast<float>(battle.CurrentHP);
    if (key == "HPRecoverBase%") return data.mValue * static_cast<float>(battle.GetHpMaxValue());
    return 0;
}

void CAttrExternal::RefreshAttr(float value) {
    if (value > 0) {
        // The comparison below is exact, so a chance must be taken back with the very float that
        // was added. A value without a match changes nothing.
        _ParamList.push_back(value);
    } else if (const auto found = std::find(_ParamList.begin(), _ParamList.end(), -value);
               found != _ParamList.end()) {
        _ParamList.erase(found);
    }
    RefreshAttr();
}

void CAttrExternal::RefreshAttr() {
    if (_ParamList.empty()) {
        _Value = 0;
        return;
    }
    // Chances of 0.2 and 0.5 leave 0.8 * 0.5 = 0.4 missed, so the value is 0.6. Recomputing from
    // the list also lets a chance of 1 be taken back, which could not be divided out of a product
    // of 0.
    float missed = 1;
    for (const float p : _ParamList) missed *= 1 - p;
    _Value = 1 - missed;
}
