#include "core/math/weight_random.h"

#include <algorithm>

#include "base/format.h"

namespace Ko::Util {

std::string WeightRandom::ToString() const {
    std::string result;
    for (const auto& entry : table.Entries()) result += Format("{0}:{1} ", entry.id, entry.weight);
    return result;
}

WeightRandomCount::WeightRandomCount(int maxRun, int count)
    : maxcontinuecount(std::max(maxRun, 1)) {
    for (int id = 0; id < count; ++id) Add(id, 1);
}

int WeightRandomCount::GetRandom() {
    const auto& entries = table.Entries();
    if (entries.size() == 1) return entries.front().id;
    size_t index = table.DrawIndex();
    const bool othersCanComeUp = entries[index].weight < table.GetAllWeight();
    while (index == lastIndex && run >= maxcontinuecount && othersCanComeUp) {
        index = table.DrawIndex();
    }
    run = index == lastIndex ? run + 1 : 1;
    lastIndex = index;
    return entries[index].id;
}

}  // namespace Ko::Util
