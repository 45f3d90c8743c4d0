/*
 * These makers build a fresh node on each call, so that trees can be written as nested
 * expressions; Fill hangs the child under its wrapper.
 */
#include "battle/ai/nodes/node_builders.h"

Ptr<AIBehavior_repeat> AINodeBuilders::Repeat(int count, const AINode& child) {
    return Fill(New<AIBehavior_repeat>(count), {child});
}

Ptr<AIBehavior_undoOnAbort> AINodeBuilders::UndoOnAbort(const AINode& child,
                                                        const Delegate<>& undo) {
    return Fill(New<AIBehavior_undoOnAbort>(undo), {child});
}

Ptr<AIBehavior_wait> AINodeBuilders::Wait(Milliseconds min, Milliseconds max) {
    // The int counts select the millisecond constructor: 500ms with no maximum passes 500 and 0,
    // and waits 0.5 s.
    return New<AIBehavior_wait>(min.count(), max.count());
}

Ptr<AIBehavior_wait> AINodeBuilders::WaitSeconds(float min, float max) {
    // Floats select the constructor that takes seconds.
    return New<AIBehavior_wait>(min, max);
}

AINode AINodeBuilders::If(const Delegate<bool()>& test) {
    return New<AIBehavior_condi>(test);
}

AINode AINodeBuilders::Do(const Delegate<>& action) {
    return New<AIBehavior_callback>(action);
}
