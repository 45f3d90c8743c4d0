/*
 * Draws ids by weight from a shared table template; the counted variant redraws when one entry has
 * come up too often in a row. That variant keeps its last entry and run length between calls, so
 * drawing changes it.
 */
#include "core/math/weight_random.h"

#include <algorithm>
#include <stdexcept>

#include "base/format.h"
#include "core/util/singletons.h"

namespace Ko::Util {

void ThrowNoWeight(const std::type_info* entryType) {
    throw std::runtime_error(entryType
                                 ? Format("WeightRandom<{0}>.GetRandom Weight Random Error!!!",
                                          singletons::FullName(*entryType))
                                 : std::string("WeightRandom.GetRandom Weight Random Error!!!"));
}

int WeightRandom::GetRandom() const {
    const std::optional<size_t> index = table.TryDrawIndex();
    if (!index) ThrowNoWeight(nullptr);
    return table.Entries()[*index].id;
}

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
    // A lone entry comes back without a draw, whatever its weight.
    if (entries.size() == 1) return entries.front().id;
    const auto draw = [&] {
        const std::optional<size_t> drawn = table.TryDrawIndex();
        if (!drawn) ThrowNoWeight(nullptr);
        return *drawn;
    };
    size_t index = draw();
    // When this entry holds the whole weight, redrawing would yield it for ever, so the limit is
    // waived.
    const bool othersCanComeUp = entries[index].weight < table.GetAllWeight();
    while (index == lastIndex && run >= maxcontinuecount && othersCanComeUp) index = draw();
    // With a limit of 2, a third A after A, A is redrawn until something else comes up, and the
    // run restarts at 1.
    run = index == lastIndex ? run + 1 : 1;
    lastIndex = index;
    return entries[index].id;
}

}  // namespace Ko::Util
