#pragma once

/// The settings that passive skills give the flame-thrower hero. `Init` takes a skill's arguments
/// and switches the record on, unless there are too few; `InitArg` changes one by its index.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

class CEntityBase;
class EntityHeroFire;

/// Burning on when the tank is dry, from a second gauge and at a cost in health.
struct OverloadData {
    void Init(const std::vector<std::string>& args);
    void InitArg(int index, std::string_view arg);
    void Dispose() { *this = {}; }
    void TrigBuff(EntityHeroFire& hero) const;

    bool mEnable = false;
    float mMaxValue = 0;
    float mValueCostInterval = 0;
    float mValueCost = 0;
    float mHpCostInterval = 0;
    float mHpCost = 0;  // percent of the maximum
    std::string mAttrStr;
    float mNoAttackStateLastTime = 0;
    float mStateEnterHpLimitPer = 0;  // this and the next are shares of the maximum
    float mStateExitHpPer = 0;
    int mBuffID = 0;
};

/// Ground that goes on burning after a long attack.
struct FireFieldData {
    void Init(const std::vector<std::string>& args);
    void InitArg(int index, std::string_view arg);
    void Dispose() { *this = {}; }

    bool mEnable = false;
    float mNeedTime = 0;
    float mHurtFactor = 0;
    float mTrigInterval = 0;
    bool mTrigExtraEff = false;
};

/// Less damage, and some oil, from attackers in front.
struct FrontSideData {
    static constexpr int FXID_HITTED = 4000026;
    static constexpr Vec3 mEffPos{0, -2.2f, -0.77f};  // under the hero's effect node
    static constexpr float mEffRot = 180;             // yaw

    void Init(const std::vector<std::string>& args);
    void InitArg(int index, std::string_view arg);
    void Dispose();
    void PlayHittedEffect(const CEntityBase& entity);

    bool mEnable = false;
    float mNormalHurtDefencePer = 0;  // this and the next are shares of the damage
    float mOverloadHurtDefencePer = 0;
    float mAddOil = 0;
    Ref<SceneObject> mEffGo;
};

/// What the hero gains with a new shield.
struct ShieldData {
    void Init(const std::vector<std::string>& args);
    void InitArg(int index, std::string_view arg);
    void Dispose() { *this = {.mValue = mValue}; }
    void Apply(EntityHeroFire& hero) const;

    bool mEnable = false;
    float mValue = 0;
    int mBuffID = 0;
    int mOilAdd = 0;
};
