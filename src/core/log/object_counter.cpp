/*
 * Tallies additions and removals per type while `Active` is set, and sums the tallies on request.
 */
#include "core/log/object_counter.h"

namespace RoDurir {

void ObjectCounter::AddInstance(std::type_index type) {
    if (Active) ++counters[type];
}

void ObjectCounter::RemoveInstance(std::type_index type) {
    const auto found = counters.find(type);
    // Looking the type up with `find` keeps a removal from creating an entry.
    if (Active && found != counters.end()) --found->second;
}

int ObjectCounter::GetObjectCount() const {
    int total = 0;
    for (const auto& [type, count] : counters) total += count;
    return total;
}

}  // namespace RoDurir
