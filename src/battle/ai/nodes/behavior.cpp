/*
 * Drives a node from Initialize through Update to End, which Abort also uses, after the children;
 * runOpen keeps EndRun to runs that began.
 */
#include "battle/ai/nodes/behavior.h"

EAIBehaviorState AIBehavior_base::Tick(float deltaTime) {
    if (_state != RUNNING) {
        runOpen = true;
        Initialize();
    }
    _state = Update(deltaTime);
    if (_state != RUNNING) End();
    return _state;
}

void AIBehavior_base::Abort() {
    AbortChildren();
    End();
    _state = ABORT;
}

void AIBehavior_base::End() {
    Terminate();
    if (std::exchange(runOpen, false)) EndRun();
}
