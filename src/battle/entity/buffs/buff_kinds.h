#pragma once

/// The buffs that a row's script name picks. Each changes a few hooks of the plain buff; its
/// arguments come from the row's `sArgs` (numbers) or `sArgsContent` (texts).

#include <vector>

#include "battle/entity/buffs/buff_effect.h"
#include "engine/math/vector.h"

class CPassiveSpell;

/// Sends a buff from the holder to every opponent in range, at each of its effect lines' moments
/// (their amounts are not applied).
class CBuffEffectRange : public CBuffEffect {
public:
    CBuffEffectRange() = default;

protected:
    explicit CBuffEffectRange(int sent) : sent(sent) {}
    void OnBegin() override;
    void ApplyBuff(const CBuffEffDat& line) override;

    float range = 0;

private:
    int sent = 1010;
};

class CBuffEffectRangeDecAttack final : public CBuffEffectRange {
public:
    CBuffEffectRangeDecAttack() : CBuffEffectRange(1012) {}
};

class CBuffEffectRangeDecDef final : public CBuffEffectRange {
public:
    CBuffEffectRangeDecDef() : CBuffEffectRange(1014) {}
};

class CBuffEffectRangePoison final : public CBuffEffectRange {
public:
    CBuffEffectRangePoison() : CBuffEffectRange(1040) {}
};

/// Shoots at the nearest opponent in range at each of its effect lines' moments.
class CBuffEffectRangeBullet final : public CBuffEffect {
    static constexpr int kBullet = 3002;

    void OnBegin() override;
    void ApplyBuff(const CBuffEffDat& line) override;

    float range = 0;
};

/// Drains the nearest opponent in range and heals the holder, drawing a line between them.
class CBuffEffectHpAbSorb final : public CBuffEffect {
public:
    int LastHit() const { return hit; }
    int LastRecover() const { return hprecover; }

private:
    void OnBegin() override;
    void ApplyBuff(const CBuffEffDat& line) override;
    void CreateLine(const Ref<CEntityBase>& target);
    void RemoveLine();

    float range = 0;
    float hprecoverratio = 0;  // of the holder's maximum HP
    float attackratio = 0;     // of the holder's attack count
    int hit = 0;
    int hprecover = 0;
    Ref<SceneObject> line;
};

/// Freezes the holder now and then, as the sender's ice skill says.
class CBuffEffectFreeze final : public CBuffEffect {
    static constexpr int kSound = 5000011;
    static constexpr int kFreezeBlock = 5000005;

    void OnBegin() override;
    void OnRenew(const GameBattleTransle::BuffStruct& data) override;
    void OnCheckDizzy() override;
    void OnDispose() override;
    /// A buff without a sender keeps the settings that it has.
    void CopySettings(const Ref<CEntityBase>& source);
    void TrigDizzyEff();

    IceElemExtraData mIceExtraData;
    float mLastTrigTime = 0;
};

/// Knocks a monster away from the player's hero.
class CBuffEffectHitBack final : public CBuffEffect {
    void OnBegin() override;

    float mBackRatio = 0;
};

/// Takes or gives a share of the holder's present HP, once.
class CBuffEffectBattleHpPer final : public CBuffEffect {
    void OnBegin() override;
    void OnDispose() override;

    float mPer = 0;  // percent
};

/// Plays its sound at the start and at every renewal.
class CBuffEffectFire final : public CBuffEffect {
    static constexpr int kSound = 5000012;

    void OnResetBuffTime() override;
};

/// Periodic thunder, scaled by the sender's first argument.
class CBuffEffectThunder final : public CBuffEffect {
    float OnValue(float value) override;
};

/// Removes the holder's removable buffs.
class CBuffEffectRemoveBuffType final : public CBuffEffect {
    void OnBegin() override;

    BuffNewType mRemoveType = BuffNewType::Positive;
};

/// Changes one argument of one of the player's skills, for good.
class CBuffEffectModifySkill final : public CBuffEffect {
    void OnBegin() override;

    int mSkillID = 0;
    int mAloneID = 0;
    int mAttrIdx = 0;
    std::string mAttrStr;
    Ref<CPassiveSpell> mTargetAlone;
};

/// Moves the holder's speed along a curve, from a start factor to an end factor of its speed.
class CBuffEffectSpeedUp final : public CBuffEffect {
    void OnBegin() override;
    void OnDispose() override;
    void OnUpdate();

    float mStartFac = 0;
    float mDestFac = 0;
    std::vector<Vec2> mBezierPointList;
    float mInitSpeed = 0;
    float mStartSpeed = 0;
    float mDestSpeed = 0;
    float mPastTime = 0;
    float mTotalTime = 0;
    bool started = false;
};
