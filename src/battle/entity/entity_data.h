#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/entity/attack_data.h"
#include "battle/entity/buffs/buff_settings.h"
#include "battle/entity/entity_types.h"
#include "config/facades/goods_tables.h"
#include "core/events/event_mgr.h"
#include "engine/math/color.h"
#include "engine/scene/scene_object.h"

class CAttributeBase;
class CEntityBase;
class CBulletObjBase;
class NobodyPlaneData;
class ProgressAnimationControl;

/// The battle state of one entity: its HP, shields, stuns and counters, its attribute sets, and
/// the damage formula that it applies to the hits it takes. Damage is negative throughout.
class CEntityData : public Object {
public:
    /// The look of an element on the hero's bullets.
    struct CBattleObjElement {
        int TrailPriority = 0;
        std::string TrailPath;
        int HeadPriority = 0;
        std::string HeadPath;
        Color color;
    };
    /// Applies a share of goods to every hit after the first few on one target.
    struct TargetAttrData {
        int mTargetTimes = 0;
        std::vector<GoodData> mAttrData;
        bool mEnable = false;

        /// Needs a count and a ';'-separated goods list; fewer texts change nothing.
        void Init(const std::vector<std::string>& args);
        bool CheckApplyEff(int times) const { return mEnable && mTargetTimes < times; }
        void Reset() { *this = {}; }
    };
    /// What one kill may set off, by weight.
    struct DeadCall {
        int weight = 0;
        Delegate<void(const Ref<CEntityBase>&)> OnDead;
    };

    /// A bullet that may drop from above when it attacks, by weight.
    struct AttackCallData {
        int id = 0;  // the bullet
        float hitratio = 0;
        int weight = 0;
    };

    static const std::map<GameBattleElementEnum, CBattleObjElement>& ElementData();

    CEntityData();
    ~CEntityData() override;

    void Init(const Ref<CEntityBase>& entity, int CharID);
    void InitAfter();
    void Dispose();

    // HP.

    /// The only way HP changes. What it returns is what the stored value lost when it would
    /// have fallen below 0, else what was asked.
    int64_t ChangeHP(const Ref<CEntityBase>& source, int64_t HP);
    float GetHPPercent() const;
    int64_t GetCurHP() const { return CurrentHP; }
    int64_t GetHpMaxValue() const;
    // Heals, through a recover hit; a loss asked for never kills.
    void Attribute_HP(int64_t value);
    void Attribute_HPPercent(int64_t value);
    void Attribute_HPBasePercent(int64_t value);
    void ExcuteKillAdd();
    void ExcuteHitAdd();
    void UseRelifeCount();
    void SetRelifeCount(int cnt);
    void UseDeadRecover();

    // Attributes.

    void ExcuteAttributes(std::string_view name, int64_t value);
    void ExcuteAttributes(const GoodData& data) { ExcuteAttributes(data.goodType, data.value); }
    void ExcuteAttributes(std::string_view goods);
    /// The body follows `BodyScale`.
    void UpdateBodyScale();
    float GetSpeed() const;
    void Set_Speed(float value);
    void Modify_AllSpeed(int64_t value);
    /// The attack as if `attack` were added to its count.
    int64_t GetAttackBase(int64_t attack = 0) const;
    /// What a bullet carries: with the bonus for missing HP and the flat-damage scale.
    int64_t GetAttack(int64_t attack = 0) const;
    void SetAttrToAttrAttack();
    void SetAttrAttackToAttr();
    int GetBodyHit() const;

    // Counters: each adds its signed argument.

    void Modify_Invincible(bool on) { InvincibleCount += on ? 1 : -1; }
    bool GetInvincible() const { return InvincibleCount > 0; }
    void Modify_MissHP(bool on);
    void Modify_FlyStone(int count);
    bool IsFlyStone() const { return mFlyStoneCount > 0; }
    void Modify_FlyWater(int count);
    bool IsFlyWater() const { return mFlyWaterCount > 0; }
    void Modify_HitCreate2(int count, float percent);
    void Modify_ThroughEnemy(int count, float ratio);
    void Modify_BulletLineCount(int count) { mBulletLine += count; }
    bool GetBulletLine() const { return mBulletLine > 0; }
    void Modify_ButtetSputter(int count) { mBulletSputter += count; }
    void Modify_BulletSpeedHitted(int count, float ratio, float time);
    void Modify_BulletSpeedRatio(float value, float range);
    void Modify_BulletSpeed(float value) { BulletSpeed += value; }
    void Modify_TurnTableCount(int count) { TurnTableCount += count; }
    void Modify_BulletScale(int count) { mBulletScaleCount += count; }
    bool GetBulletScale() const { return mBulletScaleCount > 0; }
    void Modify_OnlyDemon(int count) { mOnlyDemonCount += count; }
    bool GetOnlyDemon() const { return mOnlyDemonCount > 0; }
    void Modify_FrontShield(int count) { mFrontShieldCount += count; }
    bool GetFrontShield() const { return mFrontShieldCount > 0; }
    void Modify_Light45(int count) { mLight45 += count; }
    bool GetLight45() const { return mLight45 > 0; }
    void Modify_HP2Attack(float value) { mHP2AttackRatio += value; }
    void AddSkillPoint(int cnt) { mSkillPoint += cnt; }

    // Shields: charges each stop a whole hit, the value absorbs damage points.

    void AddShieldCount(int64_t count);
    void ResetShieldCount();
    /// Spends a charge, if one is left.
    bool GetCanShieldCount();
    /// How much of `value` (a positive amount) the shield takes.
    int64_t GetShieldHitValue(int64_t value);
    void ResetShieldHitValue();
    void UpdateShieldValueChange(int64_t change);
    /// The shield value left, after each change.
    void AddShieldUpdateAction(const Delegate<void(int64_t)>& action);
    void RemoveShieldValueAction(const Delegate<void(int64_t)>& action);
    void AddShieldCountAction(const EventHandle& handle);
    void RemoveShieldCountAction(const EventHandle& handle);

    /// At most one trap hit each half second.
    bool GetCanTrapHit();

    /// A negative delay means the attribute's own.
    bool GetCanDizzy(float dizDelay);
    void SetDizzyTime(float tm) { mDizzyTime = tm; }
    void UpdateDizzy(int count);
    bool IsDizzy() const { return DizzyCount > 0; }

    float GetBulletSpeedRatio(Vec3 bulletPosition);

    void AddElement(GameBattleElementEnum type);
    void RemoveElement(GameBattleElementEnum type);

    // Level and experience; the bar shows them.

    void InitExp();
    void SetCurrentExpLevel(float exp, int level);
    void AddExp(float exp);
    void AddExpUpdate(float exp);
    void UpdateExp();
    float GetCurrentExp() const { return Exp * 0.01f; }
    int GetLevel() const { return Level; }
    bool IsMaxLevel() const { return Level >= MaxLevel; }
    /// The bar's model of the experience, which the HUD hears of by "BATTLE_EXP_UP".
    const Ptr<ProgressAnimationControl>& ExpData() const { return exp_data; }

    void AddDeadCall(DeadCall data) { mCallWeight.push_back(std::move(data)); }
    void AddAttackMeteorite(const AttackCallData& data) { mAttackMeteorite.push_back(data); }
    /// Lists a drone's settings, and makes or updates the drone of its element.
    void AddPlane(const Ptr<NobodyPlaneData>& data);
    void RemovePlane(const Ptr<NobodyPlaneData>& data);
    const std::vector<Ptr<NobodyPlaneData>>& Planes() const { return mNobodyDataList; }
    void DoDeadCommand(const Ref<CEntityBase>& killer);

    // The damage formula, run on the victim's data.

    /// Fills `attack_Real`, and perhaps `type` and `elementType`. The attacker's set is as it was
    /// afterwards.
    void GetHurt(CAttackData& otherhs);
    float GetAttackToAdjust(CAttackData& otherhs, float num);
    float GetHurtFromAdjust(const CAttackData& otherhs, float& num);
    bool GetMiss(const Ref<CEntityBase>& source) const;
    float ExcuteElement(const Ref<CEntityBase>& source, float value, CAttackData& otherhs) const;
    float GetBuffBulletValue(const CAttackData& otherhs, float value) const;
    float GetBuffValueInternal(std::string_view name, float value) const;
    static float GetDefenceAddAttr(float def);
    /// Before the formula, for bullets: the victim's ratio and the shooter's short-range bonus.
    void ApplyBulletDistance(float hitratio, CAttackData& otherhs) const;
    /// After it, for bullets: a headshot takes everything, and replaces a miss.
    void ApplyHeadShot(CAttackData& otherhs);
    /// The thorns that this victim sends back to a bodily attacker; 0 for none.
    int64_t ReboundOf(const Ref<CEntityBase>& attacker) const;
    /// Decided at the first bullet hit, for good.
    bool GetHeadShot();
    /// Damage over time of a buff, by the element's key.
    void ExcuteBuffs(const Ref<CEntityBase>& source, int buffid, std::string_view name,
                     float value);

    int EntityID = 0;
    int mDeadRecover = 0;
    int RelifeNum = 0;
    int DizzyCount = 0;
    int InvincibleCount = 0;
    int MissHP_Count = 0;
    int64_t CurrentHP = 0;
    int64_t MaxHP = 0;
    float BulletSpeed = 1;
    float HittedInterval = 0;  // the shortest gap between damaging hits
    int mHitCreate2 = 0;
    float mHitCreate2Percent = 0;
    int mThroughEnemy = 0;
    int mBulletSputter = 0;
    int TurnTableCount = 0;
    int mSkillPoint = 0;
    int mElemSkillCnt = 0;
    int mOnAttackCnt = 0;  // hits taken from the hero's bullets, while its target goods count
    float mHP2AttackRatio = 0;
    Ref<CBulletObjBase> mLastBullet;
    Ref<SceneObject> mShieldObj;
    TargetAttrData mTargetAttrData;
    // What passive skills set to shape the buffs that this entity sends.
    BuffLevelData mBuffLevData;
    BuffFormuModifier mBuffFormuModifier;
    SkillExtraAttrModifier mExtraAttrModifier;  // goods of its bullets against carriers of a buff
    IceElemExtraData mIceExtraData;
    std::vector<int> mElemTrigBuffs;
    GameBattleElementEnum ArrowTrailType = GameBattleElementEnum::eNone;
    GameBattleElementEnum ArrowHeadType = GameBattleElementEnum::eNone;
    int MaxLevel = 11;
    int Level = 1;
    float Exp = 0;
    int64_t Shield_Count = 0;
    int64_t Shield_CurrentCount = 0;
    int64_t Shield_CurrentHitValue = 0;

    Ptr<CAttributeBase> attribute;
    Ptr<CAttributeBase> attribute_Attack;  // a copy, for `SetAttrAttackToAttr`
    Ptr<CAttributeBase> attribute_BattleStart;

private:
    struct StaticAddData {
        int64_t AddValue = 0;
        bool IsAdded = false;
    };

    void InitAttribute();
    void OnHPUpdate(int64_t beforemaxhp);
    void OnMonsterDead(const EventArgs& args);
    void OnCritEvent(const EventArgs& args);
    void OnMoveEvent(const EventArgs& args);
    void OnAttackCreate();
    void RebornUpdate();
    void UpdateShieldValue();
    void UpdateArrowElements();
    void ReadExpTable();
    /// The keys that the attribute set does not know.
    void ModifyAttrByStr(std::string_view name, int64_t value);
    void Recover(int64_t amount) const;
    /// Keeps a loss from killing.
    int64_t SpareLife(int64_t amount) const;
    float GetHP2HPAddPercent() const;
    /// The share of missing HP that an attribute turns into the key's amount, kept in `applied`.
    void ApplyHpShare(int64_t& applied, float share, std::string_view key);

    Ref<CEntityBase> _EntityObj;
    std::map<GameBattleElementEnum, int> mBuffAttrList;
    std::vector<DeadCall> mCallWeight;
    std::vector<AttackCallData> mAttackMeteorite;
    std::vector<Ptr<NobodyPlaneData>> mNobodyDataList;
    std::map<int, float> explist;
    Ptr<ProgressAnimationControl> exp_data;
    StaticAddData mStaticReduce;
    bool hasStaticReduce = false;
    int64_t mHP2AttackSpeed = 0;
    int64_t mHP2Miss = 0;
    int mFlyStoneCount = 0;
    int mFlyWaterCount = 0;
    int mBulletLine = 0;
    int mBulletSpeedHittedCount = 0;
    float mBulletSpeedHitted = 1;
    float mBulletSpeedHittedTime = 0;
    float mBulletSpeed1Ratio = 1;
    float mBulletSpeed1Range = 0;
    float mBulletSpeed = 1;
    int mBulletScaleCount = 0;
    int mOnlyDemonCount = 0;
    int mFrontShieldCount = 0;
    int mLight45 = 0;
    float mDizzyTime = 0;
    float mTrapHitTime = -1;
    bool bInitHeadShot = false;
    bool bHeadShot = false;
    float lastBodyScale = 1;  // what the body was last scaled to
};
