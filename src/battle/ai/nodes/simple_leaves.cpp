/*
 * These leaves need no entity: a timer, a test and an action, the last two ending within the tick.
 */
#include "battle/ai/nodes/simple_leaves.h"

#include "base/log.h"
#include "engine/loop/random.h"

namespace {

// A maximum smaller than this in size counts as not given, and the minimum is used as it is.
constexpr float kLeastMaximum = 0.001f;

float ToSeconds(int milliseconds) {
    return static_cast<float>(milliseconds) / 1000;
}

}  // namespace

AIBehavior_wait::AIBehavior_wait(float minSeconds, float maxSeconds)
    : timeWait(std::abs(maxSeconds) < kLeastMaximum ? minSeconds
                                                    : Random::Float(minSeconds, maxSeconds)) {}

AIBehavior_wait::AIBehavior_wait(int minMilliseconds, int maxMilliseconds)
    : AIBehavior_wait(ToSeconds(minMilliseconds), ToSeconds(maxMilliseconds)) {}

void AIBehavior_wait::Initialize() {
    _curTime = 0;
}

EAIBehaviorState AIBehavior_wait::Update(float deltaTime) {
    _curTime += deltaTime;
    // The tick's time is added first, so a wait of 0 ends on its first tick, and 0.5 s at 0.2 s a
    // tick ends on the third.
    return timeWait <= _curTime ? SUCCESS : RUNNING;
}

EAIBehaviorState AIBehavior_condi::Update(float) {
    // An empty test counts as held.
    return !_condi || _condi() ? SUCCESS : FAIL;
}

EAIBehaviorState AIBehavior_callback::Update(float) {
    // A standard exception becomes a FAIL of this leaf, so it does not unwind through the nodes
    // above.
    try {
        _callback();
        return SUCCESS;
    } catch (const std::exception& error) {
        logging::Error("{}", error.what());
        return FAIL;
    }
}
