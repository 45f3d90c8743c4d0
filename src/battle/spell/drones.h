#pragma once

/// A hero's drone as a skill describes it, and the component that flies it after the hero. The
/// hero keeps one drone of each element, makes it and fires it.

#include <string>

#include "battle/entity/entity_types.h"
#include "engine/scene/component.h"

class CEntityBase;

class NobodyPlaneData : public Object {
public:
    /// Argument `idx` of the skill's row, by the order of the fields below; others are ignored.
    void InitArg(int idx, const std::string& argStr);
    void CopyFrom(const NobodyPlaneData& rhs);
    void Reset();

    float mRadius = 0;          // of the slots round the hero
    float mInterval = 0;        // seconds between volleys of all drones
    int mNum = 0;               // bullets of one drone in a volley
    float mBulletInterval = 0;  // seconds between them
    float mElemInterval = 0;    // extra seconds before the next drone's turn
    GameBattleElementEnum mElemType = GameBattleElementEnum::eNone;
    float mAttackRatio = 0;  // added to each bullet's attack
    int mInnerRadius = 0;    // grid cells from the hero to where it flies
    int mOuterRadius = 0;
    Ref<CEntityBase> mSrc;  // the hero
};

/// Flies the drone to a random point round the hero once the hero moves away.
class NobodyPlaneAI final : public Component {
public:
    static constexpr float kFarDistance = 5;
    static constexpr float kHeight = 1;
    static constexpr float kArrived = 0.2f;
    static constexpr float kCrowded = 0.3f;  // from another drone's point
    static constexpr int kRedraws = 60;

    void SetData(const Ptr<NobodyPlaneData>& data);
    void StartAI();
    void ResetPos() { mStart = false; }
    Vec3 GetTargetPos() const { return mTargetPos; }
    /// A free flying cell on a ring round `ent`, at height 1.
    Vec3 GetTargetRoundPos(const Ref<CEntityBase>& ent) const;
    /// The hero moves and the drone is left behind.
    bool GetFar() const;

    void OnDisabled() override { ResetPos(); }
    void OnFrame() override;

private:
    void TickChasing();

    Ref<CEntityBase> mParent;
    Ptr<NobodyPlaneData> mData;
    bool mStart = false;
    Vec3 mTargetPos;
    float mSpeed = 0;  // the last step
    bool mChaseEnd = true;
};
