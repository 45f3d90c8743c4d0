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
    return ++_curCount < _count ? RUNNING : SUCCESS;
}
