#pragma once

#include "base/ptr.h"

enum class EAIBehaviorState { INVALID, RUNNING, SUCCESS, FAIL, ABORT };

/// A node of a behaviour tree. Its parent calls only `Tick` and `Abort`, which run the three hooks.
class AIBehavior_base : public Object {
public:
    using enum EAIBehaviorState;

    /// A node that is not running starts afresh.
    EAIBehaviorState Tick(float deltaTime);
    /// Runs `Terminate` whether or not the node is running, and in a branch for every node below.
    void Abort();

    EAIBehaviorState State() const { return _state; }
    /// Whether it ended by itself; an aborted node did not.
    bool IsTerminate() const { return _state == SUCCESS || _state == FAIL; }

protected:
    virtual void Initialize() {}
    virtual EAIBehaviorState Update(float deltaTime) = 0;
    /// An abort also reaches nodes that never began or already ended. One that has something to
    /// undo or to finish does that in `EndRun`.
    virtual void Terminate() {}
    /// Follows `Terminate`, but only once for each run that `Initialize` began.
    virtual void EndRun() {}
    virtual void AbortChildren() {}

private:
    void End();

    EAIBehaviorState _state = INVALID;
    bool runOpen = false;
};

using AINode = Ptr<AIBehavior_base>;
