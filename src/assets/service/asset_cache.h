#pragma once

#include <vector>

#include "assets/service/loaded_asset.h"

namespace RoDurir {

/// Holds one reference to each entry it keeps, and lets go of the first added once it holds more
/// than `Capacity`.
class ObjectCache {
public:
    virtual ~ObjectCache() = default;

    virtual void AddToCache(const Ptr<IRefCounter>& counter);
    virtual void CheckCapacity();
    virtual bool isCacheFull() const;
    virtual size_t findOldestIndex() const { return 0; }

    /// Off, the next addition empties every cache.
    static bool& Cacheable();

    int Capacity = 50;
    std::vector<Ptr<IRefCounter>> cachePool;
};

/// Keeps the records used last, by count and by the manifest's memory sizes. A record let go is
/// remembered, so that its asset can be taken back while the library still has it.
class AssetCache final : public ObjectCache {
public:
    static constexpr int kCapacity = 40;
    static constexpr int kMemCapacity = 0x1400000;  // bytes
    static constexpr int kReducedCapacity = 20;
    static constexpr int kReducedMemCapacity = 0xA00000;

    AssetCache() { Capacity = kCapacity; }

    void AddAssetToCache(const Ptr<LoadedAsset>& record);
    void AddToCache(const Ptr<IRefCounter>& counter) override;
    void CheckCapacity() override;
    bool isCacheFull() const override;
    size_t findOldestIndex() const override;
    /// Lets go of every cached record once; the records let go earlier stay remembered.
    void ClearCache();

    int MemCapacity = kMemCapacity;
    std::vector<Ptr<LoadedAsset>> recyceList;
};

/// The records of one bundle, in the order they were made.
class LoadedAssetContainer final : public Object {
public:
    explicit LoadedAssetContainer(std::string path) : AssetBundlePath(std::move(path)) {}

    Ptr<LoadedAsset> NewLoaedAsset(const std::string& bundlePath, const std::string& assetName,
                                   bool cacheable);
    /// The exact name first, then one that differs in letter case only.
    Ptr<LoadedAsset> GetLoaedAsset(const std::string& assetName);
    void RemoveLoadedAsset(const std::string& assetName);
    /// Disposes the records that are alive and unheld.
    void UnloadUnusedAsset();
    void Dispose();

    static AssetCache& assetCache();
    static void ClearAssetCache() { assetCache().ClearCache(); }
    static void ReduceAssetCache();

    std::string AssetBundlePath;
    std::vector<Ptr<LoadedAsset>> _loadedAssetList;
};

}  // namespace RoDurir
