#pragma once

#include <vector>

#include "base/ptr.h"

namespace RoDurir {

/// An asset that counts its users, and is disposed of when the last one lets go.
class IRefCounter : public Object {
public:
    virtual void Dispose() = 0;

    int RefCount = 0;
};

/// An owner of counted assets. The list may hold one asset several times.
class IReleaseList {
public:
    std::vector<Ptr<IRefCounter>> AutoReleaseList;

protected:
    ~IReleaseList() = default;
};

namespace ExtendRefCounter {
void Retain(IRefCounter& counter);
void Release(IRefCounter& counter);
}  // namespace ExtendRefCounter

namespace ExtendReleaseList {
void addToReleaseList(IReleaseList& holder, const Ptr<IRefCounter>& counter);
/// The first entry of it only.
void removeFromReleaseList(IReleaseList& holder, const Ptr<IRefCounter>& counter);
/// Releases every entry, the last first, and empties the list.
void DisposeReleaseList(IReleaseList& holder);
}  // namespace ExtendReleaseList

}  // namespace RoDurir
