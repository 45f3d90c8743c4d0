#pragma once

#include "battle/ai/nodes/behavior.h"

/// A node that wraps one other.
class AIBehavior_decorator : public AIBehavior_base {
public:
    void AddChild(AINode child) { Child = std::move(child); }

protected:
    void AbortChildren() override;

    AINode Child;
};

/// Runs its child until it has succeeded `count` times, and at least once. A failure ends it.
class AIBehavior_repeat : public AIBehavior_decorator {
public:
    explicit AIBehavior_repeat(int count) : _count(count) {}

    int Count() const { return _count; }

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

private:
    int _count;
    int _curCount = 0;
};
