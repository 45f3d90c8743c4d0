#pragma once

#include <vector>

#include "battle/ai/nodes/behavior.h"

/// A node that runs an ordered list of others.
class AIBehavior_composite : public AIBehavior_base {
public:
    /// Empty once the children are used up.
    virtual AINode CurChild() const;
    virtual void AddChild(AINode child);
    virtual void RemoveChild(const AINode& child);
    virtual void ClearChild();

protected:
    void Initialize() override;
    void AbortChildren() override;

    std::vector<AINode> _listChild;
    size_t _curIndex = 0;
};

/// Runs the first child that does not fail, trying the next within the same tick.
class AIBehavior_selector : public AIBehavior_composite {
protected:
    EAIBehaviorState Update(float deltaTime) override;
};

/// A selector that tries its children from the first on every tick, so that an earlier child
/// pre-empts a running one.
class AIBehavior_activeSelector : public AIBehavior_selector {
protected:
    EAIBehaviorState Update(float deltaTime) override;
};

/// Runs its children in turn until one fails, moving on by at most one a tick. Empty, it fails.
class AIBehavior_sequence : public AIBehavior_composite {
protected:
    EAIBehaviorState Update(float deltaTime) override;
    virtual size_t StepCount() const { return _listChild.size(); }
};

/// A sequence whose conditions come before its children. They are tested once a pass, one a tick.
class AIBehavior_condiSequence : public AIBehavior_sequence {
public:
    AINode CurChild() const override;
    void AddCondi(AINode condition);

protected:
    size_t StepCount() const override { return _listCondi.size() + _listChild.size(); }

private:
    std::vector<AINode> _listCondi;
};

/// How many children of a parallel must end one way for it to end that way.
enum class EAIBehaviorParallelType { ALL = 0, ONE = -1 };

/// Ticks all its unfinished children until enough have failed or, failing that, succeeded. Then
/// it aborts them all.
class AIBehavior_parallel : public AIBehavior_composite {
public:
    AIBehavior_parallel(EAIBehaviorParallelType typeSuccess, EAIBehaviorParallelType typeFail)
        : _typeSuccess(typeSuccess), _typeFail(typeFail) {}

    EAIBehaviorParallelType TypeSuccess() const { return _typeSuccess; }
    EAIBehaviorParallelType TypeFail() const { return _typeFail; }

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override;

private:
    size_t Need(EAIBehaviorParallelType type) const;

    EAIBehaviorParallelType _typeSuccess;
    EAIBehaviorParallelType _typeFail;
    size_t _numSuccess = 0;
    size_t _curSuccess = 0;
    size_t _numFail = 0;
    size_t _curFail = 0;
};

/// Ticks its children, in parallel, only on the ticks on which its conditions hold. It does not
/// end because they fail: the children then stay where they are.
class AIBehavior_monitor : public AIBehavior_base {
public:
    AIBehavior_monitor(EAIBehaviorParallelType condiSuccess,
                       EAIBehaviorParallelType behaviorSuccess,
                       EAIBehaviorParallelType behaviorFail);

    void AddCondi(AINode condition);
    void AddChild(AINode child);

protected:
    EAIBehaviorState Update(float deltaTime) override;
    void AbortChildren() override;

private:
    Ptr<AIBehavior_parallel> _treeCondi;
    Ptr<AIBehavior_parallel> _treeChild;
};
