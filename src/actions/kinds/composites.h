#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "actions/action.h"

/// Actions that combine or re-time others, which they own, start and stop.
namespace ZiDadiva {

/// Waits.
class CCDelayTime final : public Copyable<CCDelayTime, CCActionInterval> {
public:
    explicit CCDelayTime(float seconds) : Copyable(seconds) {}

    FiniteAction Reverse() const override { return New<CCDelayTime>(Duration); }
};

/// Does nothing, at once. It makes a pair of a list of one.
class CCExtraAction final : public Copyable<CCExtraAction, CCFiniteTimeAction> {
public:
    FiniteAction Reverse() const override { return New<CCExtraAction>(); }
};

/// Runs actions one after another. A part that a long frame passes over still gets its end.
class CCSequence final : public Copyable<CCSequence, CCActionInterval> {
public:
    /// Both parts are needed.
    CCSequence(const FiniteAction& one, const FiniteAction& two) { InitOneTwo(one, two); }
    CCSequence(const FiniteAction& one, const FiniteAction& two, const FiniteAction& three);
    /// Throws for an empty list.
    explicit CCSequence(const std::vector<FiniteAction>& actions);

    bool InitOneTwo(const FiniteAction& one, const FiniteAction& two);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Step(float dt) override;
    void Update(float time) override;
    bool IsDone() const override;
    void Stop() override;
    FiniteAction Reverse() const override;

private:
    static constexpr int kNone = -1;

    void Rewind() override;
    /// In an endless part, which has the frame's time to itself.
    bool IsStuck() const;

    std::array<Inner<CCFiniteTimeAction>, 2> m_pActions;
    float m_split = 0;   // the first part's share of the time, as it was at the start
    int m_last = kNone;  // the part that ran last
};

/// Runs any number of actions together, for as long as the longest takes.
class CCParallel : public Copyable<CCParallel, CCActionInterval> {
public:
    explicit CCParallel(const std::vector<FiniteAction>& actions = {}) { SetParts(actions); }

    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;
    void Stop() override;
    FiniteAction Reverse() const override { return New<CCParallel>(ReversedParts()); }

protected:
    bool SetParts(const std::vector<FiniteAction>& actions);
    std::vector<FiniteAction> ReversedParts() const;

private:
    std::vector<Inner<CCFiniteTimeAction>> m_pActions;  // each padded to the whole duration
};

/// The same for two actions, or a list that must not be empty, taken in pairs from the left.
class CCSpawn final : public Copyable<CCSpawn, CCParallel> {
public:
    CCSpawn(const FiniteAction& one, const FiniteAction& two) : CCSpawn(std::vector{one, two}) {}
    explicit CCSpawn(const std::vector<FiniteAction>& actions);

    bool InitOneTwo(const FiniteAction& one, const FiniteAction& two) {
        return SetParts({one, two});
    }
    FiniteAction Reverse() const override { return New<CCSpawn>(ReversedParts()); }
};

/// Runs an action `times` times, starting it again for each repetition. An instant acts `times`
/// times too, whether it acts as it starts or in its update; zero repetitions do nothing at all.
class CCRepeat final : public Copyable<CCRepeat, CCActionInterval> {
public:
    CCRepeat(const FiniteAction& action, uint32_t times) { InitWithAction(action, times); }

    bool InitWithAction(const FiniteAction& action, uint32_t times);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override;
    bool IsDone() const override { return m_uTotal == m_uTimes; }
    void Stop() override;
    FiniteAction Reverse() const override {
        return New<CCRepeat>(InnerAction->Reverse(), m_uTimes);
    }

    Inner<CCFiniteTimeAction> InnerAction;

private:
    void Rewind() override;

    uint32_t m_uTimes = 0;
    uint32_t m_uTotal = 0;  // repetitions done
};

/// Ends only when it is removed. Inside another action it counts as having no duration.
class CCRepeatForever final : public Copyable<CCRepeatForever, CCActionInterval> {
public:
    explicit CCRepeatForever(const IntervalAction& action) { InitWithAction(action); }

    bool InitWithAction(const IntervalAction& action);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Step(float dt) override;
    bool IsDone() const override { return false; }
    FiniteAction Reverse() const override { return New<CCRepeatForever>(ReverseOf(InnerAction)); }

    Inner<CCActionInterval> InnerAction;
};

/// Plays an action from its end to its start.
class CCReverseTime final : public Copyable<CCReverseTime, CCActionInterval> {
public:
    explicit CCReverseTime(const FiniteAction& action)
        : Copyable(action->Duration), m_pOther(action) {}

    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override { m_pOther->Update(1 - time); }
    void Stop() override;
    FiniteAction Reverse() const override { return m_pOther->Copy().As<CCFiniteTimeAction>(); }

private:
    Inner<CCFiniteTimeAction> m_pOther;
};

/// Applies an action to another node than the one that runs it.
class CCTargetedAction final : public Copyable<CCTargetedAction, CCActionInterval> {
public:
    CCTargetedAction(const Ref<CCNode>& forcedTarget, const FiniteAction& action) {
        InitWithTarget(forcedTarget, action);
    }

    bool InitWithTarget(const Ref<CCNode>& target, const FiniteAction& action);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Update(float time) override { m_pAction->Update(time); }
    void Stop() override { m_pAction->Stop(); }
    FiniteAction Reverse() const override;

    const Ref<CCNode>& ForcedTarget() const { return m_pForcedTarget; }

private:
    Inner<CCFiniteTimeAction> m_pAction;
    Ref<CCNode> m_pForcedTarget;
};

/// Scales an action's time. It has no duration, so it cannot be part of another action.
class CCSpeed final : public Copyable<CCSpeed, CCAction> {
public:
    CCSpeed(const IntervalAction& action, float speed) { InitWithAction(action, speed); }

    bool InitWithAction(const IntervalAction& action, float speed);
    void StartWithTarget(const Ref<CCNode>& node) override;
    void Step(float dt) override { m_pInnerAction->Step(dt * Speed); }
    bool IsDone() const override { return m_pInnerAction->IsDone(); }
    void Stop() override;
    Ptr<CCSpeed> Reverse() const { return New<CCSpeed>(ReverseOf(m_pInnerAction), Speed); }

    float Speed = 1;

private:
    Inner<CCActionInterval> m_pInnerAction;
};

}  // namespace ZiDadiva
