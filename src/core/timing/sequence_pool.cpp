/*
 * Prunes tweens that test false at each addition.
 */
#include "core/timing/sequence_pool.h"

namespace Ko::Util {

Tween SequencePool::Add(const Tween& sequence) {
    std::erase_if(list, [](const Tween& each) { return !each; });
    return list.emplace_back(sequence);
}

void SequencePool::Clear() {
    // The list is emptied before the first kill, so the loop walks its own copy.
    for (const Tween& sequence : std::exchange(list, {})) sequence.Kill();
}

}  // namespace Ko::Util
