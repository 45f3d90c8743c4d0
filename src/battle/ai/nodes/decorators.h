#pragma once

#include "base/delegate.h"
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

/// Runs its child and ends as it does. Cut off while it runs, it calls `undo`, which gives back
/// whatever the child's steps had taken and would have given back at their end.
class AIBehavior_undoOnAbort : public AIBehavior_decorator {
public:
    explicit AIBehavior_undoOnAbort(const Delegate<>& undo) : _undo(undo) {}

protected:
    void Initialize() override { _ended = false; }
    EAIBehaviorState Update(float deltaTime) override;
    void EndRun() override;

private:
    Delegate<> _undo;
    bool _ended = false;  // this run's child ended by itself
};
