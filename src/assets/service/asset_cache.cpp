/*
 * Tracks the loaded assets of each bundle and keeps the recently used ones alive through one
 * shared cache. A container makes or finds a record and passes it to `AddAssetToCache`, which may
 * restore its asset, stamps it and retains it. Going over a limit releases the records with the
 * oldest stamps, and those remain in `recyceList` for a later restore. `UnloadUnusedAsset` passes
 * over cached records, since the cache's reference keeps their count above zero.
 */
#include "assets/service/asset_cache.h"

#include "base/boot.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/loop/time.h"

namespace RoDurir {
namespace {

struct CacheState {
    bool cacheable = true;
    AssetCache assets;
};

CacheState& Shared() {
    return PerBoot<CacheState>();
}

}  // namespace

bool& ObjectCache::Cacheable() {
    return Shared().cacheable;
}

void ObjectCache::AddToCache(const Ptr<IRefCounter>& counter) {
    if (!Cacheable()) {
        // The pool is emptied before the first release, so the loop runs over a list that nothing
        // else can change.
        for (const Ptr<IRefCounter>& cached : std::exchange(cachePool, {}))
            ExtendRefCounter::Release(*cached);
        return;
    }
    // A counter already in the pool is not retained again, which keeps one `Retain` to one later
    // `Release`.
    if (std::ranges::count(cachePool, counter) > 0) return;
    ExtendRefCounter::Retain(*counter);
    cachePool.push_back(counter);
    CheckCapacity();
}

bool ObjectCache::isCacheFull() const {
    return static_cast<int>(cachePool.size()) > Capacity;
}

void ObjectCache::CheckCapacity() {
    while (isCacheFull()) {
        // This copy keeps the counter alive between leaving the pool and its `Release`.
        const Ptr<IRefCounter> oldest = cachePool[findOldestIndex()];
        cachePool.erase(cachePool.begin() + static_cast<std::ptrdiff_t>(findOldestIndex()));
        ExtendRefCounter::Release(*oldest);
    }
}

void AssetCache::AddAssetToCache(const Ptr<LoadedAsset>& record) {
    const auto recycled = std::ranges::find_if(recyceList, [&](const Ptr<LoadedAsset>& earlier) {
        return earlier->AssetName == record->AssetName && earlier->BundlePath == record->BundlePath;
    });
    if (recycled != recyceList.end()) {
        // The earlier record may be gone from its container while its asset still exists; the new
        // record then takes that asset over. The remembered entry is used up either way.
        if ((*recycled)->assetWeakRef) record->SetAsset((*recycled)->assetWeakRef.Lock());
        recyceList.erase(recycled);
    }
    AddToCache(record);
}

void AssetCache::AddToCache(const Ptr<IRefCounter>& counter) {
    const Ptr<LoadedAsset> record = counter.As<LoadedAsset>();
    if (!record) return;
    // Stamped before the base class sees it: a record already cached is turned away there, so the
    // stamp alone marks it as used again.
    record->visitTime = Time::RealNow();
    if (record->cacheable) ObjectCache::AddToCache(record);
}

bool AssetCache::isCacheFull() const {
    int64_t memory = 0;
    for (const Ptr<IRefCounter>& cached : cachePool)
        memory += cached.As<LoadedAsset>()->MemorySize();
    // Both limits may be reached but not passed: with a `Capacity` of 40, the forty-first record
    // makes the cache full.
    return memory > MemCapacity || ObjectCache::isCacheFull();
}

size_t AssetCache::findOldestIndex() const {
    size_t oldest = 0;
    float stamp = Time::RealNow();
    for (size_t index = 0; index < cachePool.size(); ++index) {
        const float visit = cachePool[index].As<LoadedAsset>()->visitTime;
        // Of equal stamps the first wins: visits at 5, 3 and 3 give index 1. When no stamp lies
        // before now, index 0 is the answer.
        if (visit < stamp) {
            stamp = visit;
            oldest = index;
        }
    }
    return oldest;
}

void AssetCache::CheckCapacity() {
    // A single record larger than `MemCapacity` pushes out the others and then itself, and the
    // test for an empty pool ends the loop.
    while (!cachePool.empty() && isCacheFull()) {
        const size_t index = findOldestIndex();
        const Ptr<LoadedAsset> oldest = cachePool[index].As<LoadedAsset>();
        recyceList.push_back(oldest);
        ExtendRefCounter::Release(*oldest);
        cachePool.erase(cachePool.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void AssetCache::ClearCache() {
    for (const Ptr<IRefCounter>& cached : std::exchange(cachePool, {}))
        ExtendRefCounter::Release(*cached);
}

AssetCache& LoadedAssetContainer::assetCache() {
    return Shared().assets;
}

void LoadedAssetContainer::ReduceAssetCache() {
    // Only the limits change here. Records over them are let go when the next record that is not
    // yet cached comes in.
    assetCache().Capacity = AssetCache::kReducedCapacity;
    assetCache().MemCapacity = AssetCache::kReducedMemCapacity;
}

Ptr<LoadedAsset> LoadedAssetContainer::NewLoaedAsset(const std::string& bundlePath,
                                                     const std::string& assetName, bool cacheable) {
    const Ptr<LoadedAsset> record = New<LoadedAsset>(bundlePath, assetName, cacheable);
    _loadedAssetList.push_back(record);
    assetCache().AddAssetToCache(record);
    return record;
}

Ptr<LoadedAsset> LoadedAssetContainer::GetLoaedAsset(const std::string& assetName) {
    Ptr<LoadedAsset> found;
    // The whole list is searched for the exact name first: with `Hero` before `hero`, asking for
    // `hero` gives the second and logs nothing.
    for (const Ptr<LoadedAsset>& record : _loadedAssetList) {
        if (record->AssetName == assetName) {
            found = record;
            break;
        }
    }
    if (!found) {
        for (const Ptr<LoadedAsset>& record : _loadedAssetList) {
            if (text::EqualsIgnoringCase(record->AssetName, assetName)) {
                logging::Error("[Not match case at GetLoaedAsset] assetName:{} --- {}", assetName,
                               record->AssetName);
                found = record;
                break;
            }
        }
    }
    if (found) assetCache().AddAssetToCache(found);
    return found;
}

void LoadedAssetContainer::RemoveLoadedAsset(const std::string& assetName) {
    const auto found = std::ranges::find_if(_loadedAssetList, [&](const Ptr<LoadedAsset>& record) {
        return record->AssetName == assetName;
    });
    // The record leaves the list without being disposed, and the cache keeps its own reference if
    // it has one.
    if (found != _loadedAssetList.end()) _loadedAssetList.erase(found);
}

void LoadedAssetContainer::UnloadUnusedAsset() {
    for (const Ptr<LoadedAsset>& record : _loadedAssetList) {
        if (record->isAlive && record->RefCount == 0) record->Dispose();
    }
}

void LoadedAssetContainer::Dispose() {
    // Unlike `UnloadUnusedAsset`, this disposes records that are still held. The list is emptied
    // first, so it holds none of them while they are disposed.
    for (const Ptr<LoadedAsset>& record : std::exchange(_loadedAssetList, {})) record->Dispose();
}

}  // namespace RoDurir
