/*
 * Keeps use counts and release lists as two separate things. Adding to a list does not retain and
 * removing does not release, so a caller retains once for each entry it adds.
 */
#include "core/framework/release_list.h"

#include <algorithm>

namespace RoDurir {

void ExtendRefCounter::Retain(IRefCounter& counter) {
    ++counter.RefCount;
}

void ExtendRefCounter::Release(IRefCounter& counter) {
    // Only the step to exactly zero disposes.
    if (--counter.RefCount == 0) counter.Dispose();
}

void ExtendReleaseList::addToReleaseList(IReleaseList& holder, const Ptr<IRefCounter>& counter) {
    holder.AutoReleaseList.push_back(counter);
}

void ExtendReleaseList::removeFromReleaseList(IReleaseList& holder,
                                              const Ptr<IRefCounter>& counter) {
    const auto found = std::ranges::find(holder.AutoReleaseList, counter);
    if (found != holder.AutoReleaseList.end()) holder.AutoReleaseList.erase(found);
}

void ExtendReleaseList::DisposeReleaseList(IReleaseList& holder) {
    // The list is moved out first, so a Dispose that changes the holder's list cannot disturb this
    // loop.
    const std::vector<Ptr<IRefCounter>> held = std::exchange(holder.AutoReleaseList, {});
    for (auto entry = held.rbegin(); entry != held.rend(); ++entry) {
        if (*entry) ExtendRefCounter::Release(**entry);
    }
}

}  // namespace RoDurir
