/*
 * These wrappers hand the tick to their one child and judge its result; Child must be set before
 * the first tick or abort.
 */
#include "battle/ai/nodes/decorators.h"

void AIBehavior_decorator::AbortChildren() {
    Child->Abort();
}

void AIBehavior_repeat::Initialize() {
    _curCount = 0;
}

EAIBehaviorState AIBehavior_repeat::Update(float deltaTime) {
    const EAIBehaviorState result = Child->Tick(deltaTime);
    if (result != SUCCESS) return result;
    // A count of 3 gives RUNNING, RUNNING, SUCCESS; a count of 0 still runs the child once, as the
    // test follows the tick.
    return ++_curCount < _count ? RUNNING : SUCCESS;
}

EAIBehaviorState AIBehavior_undoOnAbort::Update(float deltaTime) {
    const EAIBehaviorState result = Child->Tick(deltaTime);
    _ended = result != RUNNING;
    return result;
}

void AIBehavior_undoOnAbort::EndRun() {
    // The flag keeps a run whose child ended by itself from being undone.
    if (!_ended && _undo) _undo();
}
