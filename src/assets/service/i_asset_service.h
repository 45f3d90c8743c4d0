/*
 * Declares the contract through which callers load, look up and unload bundle assets by bundle
 * path and asset name, without depending on the service that does the work.
 */
#pragma once

#include <typeindex>

#include "assets/service/loaded_asset.h"
#include "base/delegate.h"

namespace RoDurir {

/// Loads single assets out of bundles.
class IAssetService {
public:
    using Callback = LoadedAsset::Callback;

    /// The record may still be waiting for its asset; the callback runs in a later frame.
    virtual Ptr<LoadedAsset> LoadAsset(std::type_index type, const std::string& bundlePath,
                                       const std::string& assetName, const Callback& callback,
                                       bool cacheable) = 0;
    // Takes no callback: the record comes back after the attempt to load, so test `IsLoaded`
    // before using its asset.
    virtual Ptr<LoadedAsset> LoadAssetSync(std::type_index type, const std::string& bundlePath,
                                           const std::string& assetName, bool cacheable) = 0;
    virtual bool Loading() const = 0;
    virtual void SetLoadConcurrency(bool value) = 0;
    virtual bool AssetUnloading() const = 0;
    virtual void UnloadUnusedLoadedAsset() = 0;
    virtual void RequestUnloadEngineUnusedAsset() = 0;
    // Unlike the load calls, this starts nothing.
    virtual Ptr<LoadedAsset> GetLoadedAsset(const std::string& bundlePath,
                                            const std::string& assetName) = 0;
    virtual void ClearCacheAssets() = 0;
    virtual void UnloadAssetBundle(const std::string& bundlePath) = 0;
    virtual Ptr<LoadedAsset> AddOtherLoadedAsset(const Ptr<Object>& asset,
                                                 const std::string& bundlePath,
                                                 const std::string& assetName) = 0;

protected:
    // Protected and not virtual, so nobody can delete a service through this interface; its
    // lifetime belongs to whoever holds the concrete object.
    ~IAssetService() = default;
};

}  // namespace RoDurir
