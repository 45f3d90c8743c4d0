/*
 * Runs one buff on its holder, from the texts and numbers of its table row. Initialize starts the
 * clock, applies the first effects, then sets up the attributes and the repeating lines; OnTick
 * applies the lines that are due, and Dispose takes the attributes, stun and tint back. An effect
 * text is parsed into a line, the line is turned into an amount, and the amount is adjusted by the
 * source's element bonuses before it reaches the holder. In all of this `_EntSelf` is the holder
 * and `_EntTarg` the entity the buff came from. A change of level recalculates both the dynamic
 * attributes and the lines.
 */
#include "battle/entity/buffs/buff_effect.h"

#include <cmath>

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/ui/beams/lightning_line_panel.h"
#include "battle/weapon/weapon_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "config/facades/skill_tables.h"
#include "config/facades/stage_tables.h"
#include "config/game/game_state.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/game_mgr.h"
#include "core/math/math_util.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "core/util/common_function.h"

namespace {

using Ko::Util::CGameUpdater;
using Elem = GameBattleElementEnum;

constexpr int kIceDizzyBuff = 1008;  // stuns for a second, without counting a stun
constexpr int kThunderSound = 5000010;
constexpr const char* kThunderLine = "Assets/DynamicAssets/effect/attributes/ThunderLine.prefab";

bool HasData(const Ref<CEntityBase>& entity) {
    return entity && entity->DataEntity;
}

const CAttributeBase& AttributesOf(const Ref<CEntityBase>& entity) {
    return *entity->DataEntity->attribute;
}

// Any other sign gives 0, which turns the whole value of the line into 0.
int SignOf(std::string_view sign) {
    return sign == "+" ? 1 : sign == "-" ? -1 : 0;
}

// Text that is not a number counts as 0, so a bad table entry has no effect instead of stopping
// the battle.
float FloatOf(std::string_view text) {
    return parse::TryFloat(text).value_or(0);
}

/// The attack of its weapon's row, which `CEntityData::GetAttackBase` adds to its own.
int64_t WeaponAttack(const Ref<CEntityBase>& entity) {
    if (!entity->WeaponObj) return 0;
    const auto& row = entity->WeaponObj->DataMgr().WeapCfg;
    return row ? row->iAttack : 0;
}

}  // namespace

float CBuffEffect::Now() const {
    return CGameUpdater::TimeAlive();
}

std::vector<float> CBuffEffect::RowArgs() const {
    return CDTMgr::SpliteStrToFloat(_BuffCfg->sArgs, '|');
}

std::vector<std::string> CBuffEffect::RowArgTexts() const {
    return CDTMgr::SpliteStrToString(_BuffCfg->sArgsContent, '|');
}

// The row, the holder and the source are stored first, because the clock, the effects and the
// attributes below all read them.
void CBuffEffect::Initialize(const Ref<CEntityBase>& holder,
                             const GameBattleTransle::BuffStruct& data,
                             const Row<cfg::TBuff_alone>& row) {
    _BuffCfg = row;
    InitLevCfg();
    BuffID = row->iBuffID;
    _EntSelf = holder;
    _EntTarg = data.entity;
    _ArgCfgs = data.args;
    // A time of 0 in the row means without end, so such a buff never finishes by the clock.
    _isForever = row->iTime == 0;
    _TmCreate = Now();
    // Forced, since a stun of a stacking kind would otherwise refuse to have its time set at all.
    TimeReset(true);

    auto firstEffects = [this] {
        // Lightning reads the same column in its own way, with damage for the holder and for those
        // around it, so the common path must not run as well.
        if (_BuffCfg->sAttribute == "Att_Thunder") return BeginLightning();
        for (const std::string& text : EffectTexts(_BuffCfg->sFirstEffects, false)) {
            ApplyBuff(text::Contains(text, ":") ? GetGoodDataEveryFormu(text)
                                                : GetGoodDataFirst(text));
        }
    };
    auto visuals = [this] {
        for (int fx : CDTMgr::SpliteStrToInt(_BuffCfg->sFxId, '|')) CreateEffectByID(fx, 0);
    };

    bool started = true;
    if (row->iBuffType == 1) {
        // With a chance of 30, a roll of 29 stuns and a roll of 30 does not; a chance of 0 never
        // does.
        if (CGameMgr::Random(0, 100) >= row->iDizzyChance) {
            started = false;
        } else {
            visuals();
            _isRealDiz = true;
            if (BuffID == kIceDizzyBuff) {
                mNextIceRemoveTime = Now() + 1;
            } else if (HasData(_EntSelf)) {
                // Remembered for Dispose, which may only take back a stun that was really counted
                // here. A holder that cannot be stunned also gets no attributes, lines or tint
                // from this buff, though its visuals have already been shown.
                _isCanDiz = _EntSelf->DataEntity->GetCanDizzy(0);
                if (_isCanDiz)
                    _EntSelf->DataEntity->UpdateDizzy(1);
                else
                    started = false;
            }
        }
    } else {
        visuals();
    }
    // Runs even when the stun failed; `started` holds back only the attributes, the repeating
    // lines and the tint.
    firstEffects();
    if (started) {
        BeginAttrs();
        BeginEffs();
        const Elem shown = row->sAttribute == "Att_Fire"  ? Elem::eFire
                           : row->sAttribute == "Att_Ice" ? Elem::eIce
                                                          : Elem::eNone;
        if (shown != Elem::eNone && _EntSelf && _EntSelf->BodyObj) {
            // Kept so that Dispose removes exactly the tint added here; the body counts them, and
            // the two calls have to pair up.
            _ElemChange = shown;
            _EntSelf->BodyObj->AddElement(shown);
        }
    }
    OnBegin();
}

void CBuffEffect::TimeReset(bool force) {
    // A renewed stun with a nonzero `iOverType` keeps its old end, so applying it over and over
    // does not prolong it.
    if (!force && _BuffCfg->iOverType != 0 && _BuffCfg->iBuffType == 1) return;
    OnResetBuffTime();
    // The delay is added in seconds, while `iTime` below is in milliseconds. With no delay, a time
    // of 3000 ends after 3 seconds, or after 1.5 for ice on a boss.
    _TmStart = Now() + static_cast<float>(_BuffCfg->iDelay_time);
    float duration = static_cast<float>(_BuffCfg->iTime) / 1000.0f;
    // Ice holds a boss for half as long.
    if (_BuffCfg->sAttribute == "Att_Ice" && _EntSelf && _EntSelf->Type() == EEntityType::Boss)
        duration *= 0.5f;
    _TmEnd = _TmStart + duration;
    // Only the hit counts start over. The time of each line's last application stays, so its
    // rhythm is not disturbed.
    for (CBuffEffDat& line : _Effs) line.m_HitCnt = 0;
}

// The values for a buff without level data: it stays at level 1, as the cap is 1 and a decrease
// takes off 0. ApplyLevelData replaces the steps and the cap, but not the level.
void CBuffEffect::InitLevCfg() {
    _Level = 1;
    _IncDelta = 1;
    _DecDelta = 0;
    _MaxLev = 1;
}

void CBuffEffect::ApplyLevelData(const BuffLevelData& data) {
    _IncDelta = data.mIncLev;
    _DecDelta = data.mDecLev;
    _MaxLev = data.mMaxLev;
}

bool CBuffEffect::IsEnd() const {
    return !_isForever && Now() >= _TmEnd;
}

void CBuffEffect::OnTick(float /*delta*/) {
    // Nothing happens during the delay, nor after the buff has finished.
    if (Now() < _TmStart || _isFinish) return;
    DealBuffDizzy();
    OnCheckDizzy();
    DealBuffHit();
    // Checked after the hits, so a line that falls due in the last frame is still applied.
    if (!_isForever && Now() >= _TmEnd) _isFinish = true;
    Action_Tick();
}

void CBuffEffect::DealBuffDizzy() {
    // Zero or less means that no timer is running; the -1 set below makes this happen only once.
    if (mNextIceRemoveTime <= 0 || Now() < mNextIceRemoveTime) return;
    if (HasData(_EntSelf)) _EntSelf->DataEntity->UpdateDizzy(-1);
    // Keeps Dispose from lowering the stun count as well.
    _isRealDiz = false;
    mNextIceRemoveTime = -1;
}

void CBuffEffect::DealBuffHit() {
    // An application may rebuild the lines (a hit can lower the level), so each is found again.
    for (size_t index = 0; index < _Effs.size(); ++index) {
        // A copy, because ApplyBuff may replace the whole list, and a reference into it would then
        // be left dangling.
        const CBuffEffDat line = _Effs[index];
        if (!CGameUpdater::IsDue(line.m_RefreshTime, Now() - line.m_NowTime)) continue;
        ApplyBuff(line);
        // The rebuilt list can be shorter than the one this loop started with.
        if (index >= _Effs.size()) break;
        // Moves on by one period instead of jumping to the present, so late frames do not add up:
        // with a period of 0.5 from 10.0, a frame at 10.53 stores 10.5, and the next application
        // is due at 11.0.
        _Effs[index].m_NowTime += line.m_RefreshTime;
        _Effs[index].m_HitCnt += 1;
    }
}

void CBuffEffect::ApplyBuff(const CBuffEffDat& line) {
    // The parsers return a line without a type for text they cannot read, and such a line is
    // skipped here.
    if (line.m_HurtTp.empty()) return;
    HitHolder(ApplyElem(OnValue(GetBuffValueNum(line))));
}

void CBuffEffect::HitHolder(float amount) const {
    // Amounts between -1 and 1 are dropped: -0.9 does nothing, -1 goes through.
    if (std::abs(amount) < 1 || !HasData(_EntSelf)) return;
    _EntSelf->DataEntity->ExcuteBuffs(_EntTarg, _BuffCfg->iBuffID, _BuffCfg->sAttribute, amount);
}

// Turns a parsed line into an amount. Its number already has its sign, and percentages are already
// divided by 100, so "Attack% - 50" with an attack of 200 gives -100. Types named "Source" read
// the entity the buff came from, and those named "Target" read the holder, which is not
// `_EntTarg`. An unknown type gives 0.
float CBuffEffect::GetBuffValueNum(const CBuffEffDat& line) const {
    const std::string_view type = line.m_HurtTp;
    const float n = line.m_Num;
    const bool source = HasData(_EntTarg);
    const CEntityData* from = source ? _EntTarg->DataEntity.Get() : nullptr;
    const CEntityData* holder = HasData(_EntSelf) ? _EntSelf->DataEntity.Get() : nullptr;
    if (type == "Attack%") {
        if (!from) return 0;
        const float value = n * static_cast<float>(from->GetAttackBase(WeaponAttack(_EntTarg)));
        // A source with no attack of its own, such as one that harms by touch, still gives an
        // amount through its body hit.
        return value != 0 ? value : n * static_cast<float>(from->GetBodyHit());
    }
    if (type == "AttackBase%")
        return n * (from ? static_cast<float>(from->GetAttackBase()) : _defaultAttackBase);
    if (type == "BodyHit%") return from ? n * static_cast<float>(from->GetBodyHit()) : 0;
    if (type == "SourceHPMax%") return from ? n * static_cast<float>(from->MaxHP) : 0;
    if (type == "SourceHP%") return from ? n * static_cast<float>(from->CurrentHP) : 0;
    // The types above need only the source; those from here on need the holder.
    if (!holder) return 0;
    if (type == "TargetHPMax%" || type == "HPRecover%")
        return n * static_cast<float>(holder->MaxHP);
    if (type == "TargetHP%") return n * static_cast<float>(holder->CurrentHP);
    if (type == "HPRecoverBase%") return n * static_cast<float>(holder->GetHpMaxValue());
    // Fixed numbers, and values a formula has already worked out, pass through unchanged.
    if (type == "HPRecover" || type == "FixedDamage" || type == BuffExtraValue1) return n;
    return 0;
}

float CBuffEffect::ApplyElem(float value) const {
    if (!HasData(_EntTarg)) return value;
    const CAttributeBase& A = AttributesOf(_EntTarg);
    auto adjust = [&value](const auto& add, const auto& percent) {
        // Harm is negative, so subtracting the flat bonus makes it greater: -100 with a bonus of
        // 10 and 0.2 gives -110 * 1.2 = -132.
        value = (value - static_cast<float>(add.Value())) * (1 + percent.Value());
    };
    const std::string& element = _BuffCfg->sAttribute;
    if (element == "Att_Poison") adjust(A.Att_Poison_Add, A.Att_Poison_AddPercent);
    if (element == "Att_Fire") adjust(A.Att_Fire_Add, A.Att_Fire_AddPercent);
    if (element == "Att_Thunder") adjust(A.Att_Thunder_Add, A.Att_Thunder_AddPercent);
    if (element == "Att_Ice") adjust(A.Att_Ice_Add, A.Att_Ice_AddPercent);
    // The bonus for elements in general comes on top of the result for the buff's own element, and
    // applies whatever the attribute of the row is.
    adjust(A.Att_Element_Add, A.Att_Element_AddPercent);
    return value;
}

std::vector<std::string> CBuffEffect::EffectTexts(const std::string& row, bool periodic) const {
    std::vector<std::string> texts = CDTMgr::SpliteStrToString(row, '|');
    // A modifier replaces the texts of the row but does not add any: an empty column stays empty.
    if (texts.empty() || !_FormuModifier || _FormuModifier->mFormuStr.empty()) return texts;
    if (periodic) {
        logging::Info(
            "[BuffAloneBase] ExcuteEffects modify formu str, buffID = {} / newFormuStr = {}",
            BuffID, _FormuModifier->mFormuStr);
    }
    // The modifier's texts are separated by '#', unlike the '|' of the table.
    return text::Split(_FormuModifier->mFormuStr, '#');
}

// Reads "type sign number": "Attack% - 50" becomes the type "Attack%" with -0.5. With fewer than
// three parts the type stays empty, and ApplyBuff ignores the line.
CBuffEffDat CBuffEffect::GetGoodDataFirst(std::string_view source) const {
    const std::vector<std::string> parts = text::Split(source, ' ');
    if (parts.size() < 3) return {};
    CBuffEffDat line{.m_Symb = SignOf(parts[1]), .m_HurtTp = parts[0]};
    line.m_Num = FloatOf(parts[2]) * static_cast<float>(line.m_Symb);
    if (text::Contains(line.m_HurtTp, "%")) line.m_Num /= 100;
    return line;
}

CBuffEffDat CBuffEffect::GetGoodDataEvery(std::string_view source) const {
    if (text::Contains(source, ":")) return GetGoodDataEveryFormu(source);
    std::vector<std::string> parts = text::Split(source, ' ');
    if (parts.size() < 3) return {};
    const std::vector<std::string> timed = text::Split(parts[2], '/');
    parts[2] = timed.size() > 1 ? timed[1] : timed[0];
    CBuffEffDat line = GetGoodDataFirst(text::Join(parts, " "));
    if (timed.size() > 1) line.m_RefreshTime = FloatOf(timed[0]) / 1000;
    return line;
}

// Reads "(a op b op factor)!(type sign number):period", where the second bracket and the period
// may be left out. For "(10 + 5 * Lv)!(Attack% - 20):1000" with a level value of 4 and an attack
// of 100, the first part gives 10 + 20 = 30, negated to -30; the second adds -20, so the line is
// -50 each second.
CBuffEffDat CBuffEffect::GetGoodDataEveryFormu(std::string_view source) const {
    const std::vector<std::string> parts = text::Split(source, ':');
    // This type marks the number as final. It is worked out while parsing, so a change of level
    // shows only after the lines have been rebuilt.
    CBuffEffDat line{.m_HurtTp = std::string(BuffExtraValue1)};
    if (parts.size() > 1 && !parts[1].empty()) line.m_RefreshTime = FloatOf(parts[1]) / 1000;
    const std::vector<std::string> formula = text::Split(parts[0], '!');
    std::vector<std::string> tokens =
        text::Split(text::Trim(formula[0], "()"), ' ', text::Empties::Drop);
    // Makes the five indices below valid. Missing numbers are then read as 0 and a missing factor
    // as 1.
    tokens.resize(std::max<size_t>(tokens.size(), 5));
    using RoDurir::MathUtil::CalcValueByStrOp;
    const float inner =
        CalcValueByStrOp(FloatOf(tokens[2]), GetNumByEffTypeStr(tokens[4]), tokens[3]);
    line.m_Num = -CalcValueByStrOp(FloatOf(tokens[0]), inner, tokens[1]);
    if (formula.size() > 1) {
        const CBuffEffDat extra = GetGoodDataFirst(text::Trim(formula[1], "()"));
        line.m_Num += extra.m_HurtTp.empty() ? 1 : GetBuffValueNum(extra);
    }
    return line;
}

/// "Lv" is the hero's level for a hero's buff, else the monsters' level in this room, times the
/// buff's own level.
float CBuffEffect::GetNumByEffTypeStr(std::string_view factor) const {
    // Any other factor counts as 1, which leaves a product as it is.
    if (factor != "Lv") return 1;
    int level = 0;
    if (_EntTarg && _EntTarg->Data_table && _EntTarg->Data_table->iTypeID == 1) {
        level = GameState::Current().PlayerLevel();
    } else {
        CGameBattleMgr& battle = CGameBattleMgr::Instance();
        level = CDTMgr::Instance().DT_Stage_Level_ChapterMgr.GetStageLevel_MonsLv(
            battle.BattleData().ChapterStage(), battle.GetCurrentRoomID());
    }
    // For a hero of level 30 and a buff at level 2 this is 60.
    return static_cast<float>(level * _Level);
}

void CBuffEffect::BeginAttrs() {
    for (const std::string& text : CDTMgr::SpliteStrToString(_BuffCfg->sAttributes, '|')) {
        if (text::Contains(text, ":")) {
            RefreshDynamicAttrs(text);
            continue;
        }
        const GoodData data = CDT_Goods_Goods::GetGoodData(text);
        // Fixed attributes are remembered one by one so that Dispose can take them back; those
        // with a colon depend on a value that can change, and are kept by type in
        // `mDynamicAttrDic`.
        _AttDatList.push_back(data);
        ApplyToHolder(data);
    }
}

void CBuffEffect::ApplyToHolder(const GoodData& data) const {
    if (HasData(_EntSelf)) _EntSelf->DataEntity->ExcuteAttributes(data);
}

void CBuffEffect::RefreshDynamicAttrs() {
    for (const std::string& text : CDTMgr::SpliteStrToString(_BuffCfg->sAttributes, '|')) {
        if (text::Contains(text, ":")) RefreshDynamicAttrs(text);
    }
}

// Brings one dynamic attribute to its present value. The text has the form
// "(goods):operator:value". The total already given is stored for its type, so the method serves
// both for the first call and for each later change of level.
void CBuffEffect::RefreshDynamicAttrs(std::string_view source) {
    const std::vector<std::string> parts = text::Split(source, ':');
    if (parts.size() < 3) {
        logging::Error("[BuffAloneBase] RefreshDynamicAttrs attrList.Length < 3");
        return;
    }
    const GoodData goods = CDT_Goods_Goods::GetGoodData(text::Trim(parts[0], "()"));
    // The fraction is cut off here, so the stored total is exactly the whole number that the
    // holder received.
    const int64_t v = static_cast<int64_t>(RoDurir::MathUtil::CalcValueByStrOp(
        static_cast<float>(goods.value), GetValueByDynamicStr(parts[2]), parts[1]));
    if (const auto found = mDynamicAttrDic.find(goods.goodType); found != mDynamicAttrDic.end()) {
        const int64_t old = found->second.value;
        found->second.value = v;
        // The holder already has the old total, so only the difference is added: from 20 to 30
        // adds 10.
        if (v != old) ApplyToHolder({goods.goodType, v - old, found->second.percent});
        return;
    }
    const GoodData scaled{goods.goodType, v, goods.percent};
    // Stored even when it is 0, so that a later refresh finds it and adds the difference.
    mDynamicAttrDic.emplace(goods.goodType, scaled);
    if (v != 0) {
        ApplyToHolder(scaled);
    }
}

void CBuffEffect::BeginEffs() {
    for (const std::string& text : EffectTexts(_BuffCfg->sEffects, true)) {
        CBuffEffDat line = GetGoodDataEvery(text);
        // The period counts from now, so a line does not apply at the moment it is set up.
        line.m_NowTime = Now();
        _Effs.push_back(std::move(line));
    }
}

// Parses the lines again because formulas contain the level. Old and new lines are matched by
// position, and hit counts are carried over. With `updateTime` the old timing is kept as well;
// without it each period starts again from now.
void CBuffEffect::RenewEffs(bool updateTime) {
    const std::vector<CBuffEffDat> before = std::move(_Effs);
    _Effs.clear();
    BeginEffs();
    for (size_t index = 0; index < std::min(before.size(), _Effs.size()); ++index) {
        _Effs[index].m_HitCnt = before[index].m_HitCnt;
        if (updateTime) _Effs[index].m_NowTime = before[index].m_NowTime;
    }
}

void CBuffEffect::IncreaseLevel() {
    // Only a buff of this kind of stacking gains levels; for others the call does nothing.
    if (_BuffCfg->iOverType == 2) OnIncreaseLevel();
}

void CBuffEffect::OnIncreaseLevel() {
    _Level += _IncDelta;
    const int64_t extra = HasData(_EntTarg) ? AttributesOf(_EntTarg).BuffLevExtraLimit.Value() : 0;
    // The source can raise the cap: with a limit of 5 and 2 extra levels the buff stops at 7. The
    // level has to be final before the two refreshes below, as both calculate with it.
    _Level = static_cast<int>(std::min<int64_t>(_Level, _MaxLev + extra));
    RefreshDynamicAttrs();
    RenewEffs(true);
    Action_Tick();
}

// Lowers the level first, then decides whether the buff is over. If it is, the holder is told to
// remove it by id, and the lines are not rebuilt.
void CBuffEffect::DecreaseLevel() {
    OnDecreaseLevel();
    if (_BuffCfg->iOverType == 2 && _Level < 1 &&
        RoDurir::Utility::CommonFunction::IsBuffCanRemove(*_BuffCfg)) {
        if (_EntSelf) {
            _EntSelf->ExeCmd(
                GameBattleActType::EBattle_Action_Remove_Buff,
                GameBattleTransle::BuffStruct{.entity = _EntSelf, .buffId = _BuffCfg->iBuffID});
        }
        return;
    }
    RenewEffs(false);
}

// Sets no lower limit itself; DecreaseLevel checks for a level below 1 afterwards.
void CBuffEffect::OnDecreaseLevel() {
    _Level -= _DecDelta;
    RefreshDynamicAttrs();
    Action_Tick();
}

// Damages the holder, then perhaps everyone near it. The texts of the row set the two amounts and
// the range; a repeated range adds up, while a repeated amount replaces the one before.
void CBuffEffect::BeginLightning() {
    m_ThunHitOther = m_ThunRange = m_ThunHitSelf = 0;
    const float attack =
        HasData(_EntTarg) ? static_cast<float>(_EntTarg->DataEntity->GetAttackBase()) : 0.0f;
    for (const std::string& text : EffectTexts(_BuffCfg->sFirstEffects, false)) {
        if (text::Contains(text, ":")) {
            m_ThunHitOther = GetGoodDataEveryFormu(text).m_Num;
            continue;
        }
        const GoodData goods = CDT_Goods_Goods::GetGoodData(text);
        const float value = static_cast<float>(goods.value);
        const std::string& key = goods.goodType;
        if (key == "SelfFixedDamage") m_ThunHitSelf = value;
        // Percentages come in ten-thousandths: 5000 with an attack of 300 gives 150.
        if (key == "SelfAttack%" && HasData(_EntTarg)) m_ThunHitSelf = value / 10000 * attack;
        if (key == "OtherAttack%" && HasData(_EntTarg)) m_ThunHitOther = value / 10000 * attack;
        if (key == "Range") m_ThunRange += value;
        if (key == "OtherFixedDamage") m_ThunHitOther = value;
    }
    // The first argument passed with the buff scales both amounts, except when the source has this
    // buff in its list of element triggers; then they stay whole.
    const float factor = _ArgCfgs.empty() || ContainsElemThunder() ? 1 : _ArgCfgs[0];
    m_ThunHitSelf = ApplyElem(m_ThunHitSelf * factor);
    m_ThunHitOther = ApplyElem(m_ThunHitOther * factor);
    // The holder is hit whatever the roll below says; the chance decides only about the others.
    if (m_ThunHitSelf != 0 && HasData(_EntSelf)) {
        _EntSelf->DataEntity->ExcuteBuffs(_EntTarg, BuffID, _BuffCfg->sAttribute, m_ThunHitSelf);
    }
    if (!_EntSelf || !CheckThunderRound()) return;
    bool hit = false;
    for (const Ref<CEntityBase>& other :
         CEntityManager::Current().GetRoundEntities(_EntSelf, m_ThunRange, true)) {
        if (!HasData(other)) continue;
        other->DataEntity->ExcuteBuffs(_EntTarg, BuffID, _BuffCfg->sAttribute, m_ThunHitOther);
        // The bolt is only for show: the damage has been dealt by then, even if no effect can be
        // had.
        if (const Ref<SceneObject> line = CGameMgr::EffectGet(kThunderLine))
            if (const Ref<LightningLine_Panel> bolt = line->GetComponent<LightningLine_Panel>())
                bolt->UpdateEntity(_EntSelf, other);
        hit = true;
    }
    // Played once however many were hit, and not at all when nobody was in range.
    if (hit) SoundManager::Instance().PlayBattleSpecial(kThunderSound);
}

bool CBuffEffect::ContainsElemThunder() const {
    if (!HasData(_EntTarg)) return false;
    const CEntityData& data = *_EntTarg->DataEntity;
    return data.mElemSkillCnt > 0 &&
           std::find(data.mElemTrigBuffs.begin(), data.mElemTrigBuffs.end(), BuffID) !=
               data.mElemTrigBuffs.end();
}

// A buff from the source's trigger list always spreads. Otherwise the source's attribute gives the
// chance: 2500 becomes 25, and rolls below 25 succeed.
bool CBuffEffect::CheckThunderRound() const {
    if (!HasData(_EntTarg)) return false;
    if (ContainsElemThunder()) return true;
    const float chance =
        static_cast<float>(AttributesOf(_EntTarg).ThunderEffectPercent.ValuePercent()) / 100;
    return static_cast<float>(CGameMgr::Random(0, 100)) < chance;
}

// Index 0 adds the effect to the buff's list, and index 1 puts it in the single extra place; any
// other index creates nothing.
void CBuffEffect::CreateEffectByID(int fxID, int index) {
    if (_BuffCfg->iOverType == 1 && _EntSelf) {
        // Only the newest of a stack shows its effects.
        for (const Ptr<CBuffEffect>& other : _EntSelf->GetBuffListByID(BuffID)) {
            if (other.Get() != this) other->DisposeEff(0);
        }
    }
    const Row<cfg::TFx_fx> row = CDTMgr::Instance().DT_Fx_Fx.GetItemByID(fxID);
    if (!row || (index != 0 && index != 1) || !_EntSelf) return;
    const Ref<SceneObject> effect = CGameMgr::EffectGet(CDT_Fx_Fx::GetFxPath(row));
    if (!effect) return;
    if (index == 1)
        _ExtraEff = effect;
    else
        _TmpEff.push_back(effect);
    if (const Ref<SceneObject> node = _EntSelf->GetKetNode(row->iNode)) {
        effect->SetParent(node, Keep::LocalPose);
    }
    // An effect taken from the pool may still have the pose of its last use. The pose is relative
    // to the parent, so it is reset after attaching.
    effect->SetLocalPosition({});
    effect->SetLocalRotation({});
    effect->SetLocalScale(Vec3::One());
}

void CBuffEffect::CreateEffectExtra(int fxID) {
    // At most one extra effect exists at a time; further calls do nothing until DisposeEff(1) has
    // freed the place.
    if (!_ExtraEff) CreateEffectByID(fxID, 1);
}

void CBuffEffect::DisposeEff(int index) {
    if (index == 0) {
        for (auto effect = _TmpEff.rbegin(); effect != _TmpEff.rend(); ++effect) {
            if (*effect) CGameMgr::EffectCache(*effect);
        }
        // Emptied so that a second call, for instance from a newer buff of the stack and then from
        // Dispose, does not hand the same effects back twice.
        _TmpEff.clear();
    } else if (index == 1) {
        if (_ExtraEff) CGameMgr::EffectCache(_ExtraEff);
        _ExtraEff = nullptr;
    }
}

// Takes back what the buff gave by applying each attribute again with its sign turned. Call it
// once for a buff, since the fixed attributes are negated in place and stay in their list.
void CBuffEffect::Dispose() {
    for (GoodData& data : _AttDatList) {
        data.value = -data.value;
        ApplyToHolder(data);
    }
    // Each entry holds the total given over all level changes, so one negated application is
    // enough.
    for (auto& [key, data] : mDynamicAttrDic) {
        data.value = -data.value;
        ApplyToHolder(data);
    }
    mDynamicAttrDic.clear();
    // Both flags are needed: the stun must have been rolled and also counted on the holder, or the
    // count would drop below what other stuns have added.
    if (_isRealDiz && _isCanDiz && HasData(_EntSelf)) _EntSelf->DataEntity->UpdateDizzy(-1);
    DisposeEff(0);
    if (_ElemChange != Elem::eNone && _EntSelf && _EntSelf->BodyObj)
        _EntSelf->BodyObj->RemoveElement(_ElemChange);
    OnDispose();
}
