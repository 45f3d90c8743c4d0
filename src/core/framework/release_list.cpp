#include "core/framework/release_list.h"

namespace RoDurir {

void ExtendRefCounter::Retain(IRefCounter& counter) {
    ++counter.RefCount;
}

void ExtendRefCounter::Release(IRefCounter& counter) {
    if (--counter.RefCount == 0) counter.Dispose();
}

void ExtendReleaseList::DisposeReleaseList(IReleaseList& holder) {
    const std::vector<Ptr<IRefCounter>> held = std::exchange(holder.AutoReleaseList, {});
    for (auto entry = held.rbegin(); entry != held.rend(); ++entry) {
        if (*entry) ExtendRefCounter::Release(**entry);
    }
}

}  // namespace RoDurir
