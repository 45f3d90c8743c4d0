#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/entity/battle_command.h"
#include "battle/entity/buffs/buff_settings.h"
#include "config/facades/goods_tables.h"
#include "config/row.h"

namespace QELGameDataConfig {
struct TBuff_alone;
}

/// One line of a buff's effects: an amount that hurts (negative) or heals, once or every period.
struct CBuffEffDat {
    int m_HitCnt = 0;         // times applied
    float m_RefreshTime = 0;  // seconds between applications
    int m_Symb = 0;           // the written sign
    float m_NowTime = 0;      // game time of the last application
    float m_Num = 0;          // a share for a "%" type, else an amount
    std::string m_HurtTp;     // what the amount is of; empty does nothing
};

/// One buff on one entity, its holder, made from a row of the buff table by the buff manager. It
/// can stun, add attributes while it lasts (some scaled by its level), hurt or heal at its start
/// and every period, show effects on the holder and colour its model, and chain thunder. Kinds
/// with a script name derive from it and change its hooks.
class CBuffEffect : public Object {
public:
    static constexpr std::string_view BuffExtraValue1 = "BuffExtraValue1";
    static constexpr float _defaultAttackBase = 200;  // when there is no source

    /// The start: it may stun, then runs its first effects, attributes and periodic effects.
    void Initialize(const Ref<CEntityBase>& holder, const GameBattleTransle::BuffStruct& data,
                    const Row<cfg::TBuff_alone>& row);
    /// A levelled or stacked stun keeps its first timer unless forced.
    void TimeReset(bool force);
    void IncreaseLevel();
    /// Removes the buff once a levelled one falls below level 1.
    void DecreaseLevel();
    void Renew(const GameBattleTransle::BuffStruct& data) { OnRenew(data); }
    void OnTick(float delta);
    bool IsEnd() const;
    /// Takes back what it added. Only its manager calls it, once.
    void Dispose();

    void RefreshDynamicAttrs();
    /// Rebuilds the periodic lines for the present level; `updateTime` keeps their rhythm.
    void RenewEffs(bool updateTime);
    void InitLevCfg();
    void ApplyLevelData(const BuffLevelData& data);
    void SetMaxLev(int cap) { _MaxLev = cap; }
    void SetFormuModifier(const BuffFormuModifier& modifier) { _FormuModifier = modifier; }
    void SetNextIceRemoveTime(float time) { mNextIceRemoveTime = time; }

    /// Index 0 adds to its effects, index 1 is its one extra effect.
    void CreateEffectByID(int fxID, int index);
    void CreateEffectExtra(int fxID);
    void DisposeEff(int index);

    int BuffID = 0;
    int Level() const { return _Level; }
    int IncDelta() const { return _IncDelta; }
    int DecDelta() const { return _DecDelta; }
    int MaxLev() const { return _MaxLev; }
    const std::optional<BuffFormuModifier>& FormuModifier() const { return _FormuModifier; }
    float StartTime() const { return _TmStart; }
    float CreateTime() const { return _TmCreate; }
    float EndTime() const { return _TmEnd; }
    void SetEndTime(float time) { _TmEnd = time; }
    const Row<cfg::TBuff_alone>& m_CfgBuff() const { return _BuffCfg; }
    bool IsForever() const { return _isForever; }
    bool IsFinish() const { return _isFinish; }
    bool IsRealDizzy() const { return _isRealDiz; }
    const Ref<CEntityBase>& Holder() const { return _EntSelf; }
    const Ref<CEntityBase>& Source() const { return _EntTarg; }
    const std::vector<CBuffEffDat>& Effects() const { return _Effs; }

    Event<> Action_Tick{this};  // after each active tick and level change

protected:
    virtual void OnIncreaseLevel();
    virtual void OnDecreaseLevel();
    virtual void OnBegin() {}
    virtual void OnRenew(const GameBattleTransle::BuffStruct& /*data*/) {}
    virtual void OnResetBuffTime() {}
    virtual void OnDispose() {}
    virtual void OnCheckDizzy() {}
    virtual float OnValue(float value) { return value; }
    virtual void ApplyBuff(const CBuffEffDat& line);

    /// The row's floats of `sArgs`, or its texts of `sArgsContent`.
    std::vector<float> RowArgs() const;
    std::vector<std::string> RowArgTexts() const;
    /// A line of a formula effect text, or of a plain periodic one.
    CBuffEffDat GetGoodDataEvery(std::string_view text) const;
    float GetBuffValueNum(const CBuffEffDat& line) const;
    float ApplyElem(float value) const;
    void HitHolder(float amount) const;
    float Now() const;

    Row<cfg::TBuff_alone> _BuffCfg;
    Ref<CEntityBase> _EntSelf;
    Ref<CEntityBase> _EntTarg;
    std::vector<float> _ArgCfgs;
    Ref<SceneObject> _ExtraEff;
    bool _isRealDiz = false;
    float mNextIceRemoveTime = -1;

private:
    void BeginEffs();
    void BeginLightning();
    bool CheckThunderRound() const;
    bool ContainsElemThunder() const;
    void BeginAttrs();
    void RefreshDynamicAttrs(std::string_view text);
    void DealBuffDizzy();
    void DealBuffHit();
    /// The row's first or periodic effects, or the modifier's formulas that replace them.
    std::vector<std::string> EffectTexts(const std::string& row, bool periodic) const;
    CBuffEffDat GetGoodDataFirst(std::string_view text) const;
    CBuffEffDat GetGoodDataEveryFormu(std::string_view text) const;
    float GetNumByEffTypeStr(std::string_view factor) const;
    float GetValueByDynamicStr(std::string_view factor) const {
        return factor == "BuffLv" ? _Level : 1;
    }
    void ApplyToHolder(const GoodData& data) const;

    int _Level = 1;
    int _IncDelta = 1;
    int _DecDelta = 0;
    int _MaxLev = 1;
    std::optional<BuffFormuModifier> _FormuModifier;
    std::vector<GoodData> _AttDatList;
    float _TmStart = 0;
    float _TmCreate = 0;
    float _TmEnd = 0;
    bool _isForever = false;
    bool _isFinish = false;
    bool _isCanDiz = false;
    GameBattleElementEnum _ElemChange = GameBattleElementEnum::eNone;
    std::vector<Ref<SceneObject>> _TmpEff;
    std::vector<CBuffEffDat> _Effs;
    float m_ThunRange = 0;
    float m_ThunHitSelf = 0;
    float m_ThunHitOther = 0;
    std::map<std::string, GoodData, std::less<>> mDynamicAttrDic;
};
