#pragma once

#include "base/delegate.h"
#include "battle/ai/nodes/behavior.h"

/// Succeeds after a time. A time between two bounds is drawn once, when the node is built; a
/// maximum of zero means exactly the minimum.
class AIBehavior_wait : public AIBehavior_base {
public:
    explicit AIBehavior_wait(float minSeconds, float maxSeconds = 0);
    explicit AIBehavior_wait(int minMilliseconds, int maxMilliseconds = 0);

    float TimeWait() const { return timeWait; }
    void SetTimeWait(float seconds) { timeWait = seconds; }

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

private:
    float timeWait;
    float _curTime = 0;
};

/// Succeeds when its test holds, or when it has none.
class AIBehavior_condi : public AIBehavior_base {
public:
    explicit AIBehavior_condi(const Delegate<bool()>& test) : _condi(test) {}

protected:
    EAIBehaviorState Update(float deltaTime) override;

private:
    Delegate<bool()> _condi;
};

/// Runs an action and succeeds. An action that throws is logged, and fails the leaf.
class AIBehavior_callback : public AIBehavior_base {
public:
    explicit AIBehavior_callback(const Delegate<>& action) : _callback(action) {}

protected:
    EAIBehaviorState Update(float deltaTime) override;

private:
    Delegate<> _callback;
};
