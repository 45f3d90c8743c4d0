#pragma once

/// What a hero saves up for special shots. Skills fill in the numbers, and the weapon spends them.

#include <vector>

#include "base/delegate.h"

class CEntityBase;

enum class AttackStoreTrigTimeEvent { Invalid, Attack, BeAttack, Move };

/// A store of charges that, once full, makes the next attack a burst.
struct AttackStoreData {
    bool IsEnabled() const { return mEnable && mTrigEvent != AttackStoreTrigTimeEvent::Invalid; }
    bool IsFull() const { return IsEnabled() && mCurLev >= mMaxLev; }
    void Reset() { *this = {}; }
    void ResetCurLev() { mCurLev = 0; }
    void Log() const;

    AttackStoreTrigTimeEvent mTrigEvent = AttackStoreTrigTimeEvent::Invalid;
    int mCurLev = 0;
    int mMaxLev = 0;
    int mOffsetMin = 0;  // the spread of the burst, in degrees
    int mOffsetMax = 0;
    int mBulletNum = 0;
    float mFactor = 1;
    bool mContinus = true;  // one after another, rather than all at once
    float mAttackBackRatio = 0;
    bool mEnable = false;
};

/// The charges of the bullet that drags enemies together. They come back one at a time.
class DragBulletData : public Object {
public:
    explicit DragBulletData(Ref<CEntityBase> hero) : mHero(std::move(hero)) {}

    /// Recharges until it is full, telling the hero's energy bar.
    void StartCD();
    /// Of the charge under way, from 0 to 1.
    float GetProg() const;
    bool CheckCanEmit() const { return mEnable && mCurNum > 0; }
    void AddNum(int count) { mCurNum += count; }
    void Reset();

    int mMaxNum = 1;
    int mCurNum = 1;
    int mCD = 0;  // milliseconds for each charge
    int mDelay = 0;
    int mRange = 0;
    int mRatio = 0;
    float mDragFactor = 0;
    std::vector<int> mBuffList;
    bool mEnable = false;

private:
    void OnUpdate(float delta);
    void ReportProgress(float progress) const;

    Ref<CEntityBase> mHero;
    float mLastTime = 0;
};
