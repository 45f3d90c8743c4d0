#pragma once

#include <string>

#include "core/framework/release_list.h"

namespace RoDurir {

/// The counted record of one asset of a bundle.
class LoadedAsset : public IRefCounter {
public:
    LoadedAsset() = default;
    LoadedAsset(std::string bundlePath, std::string name, bool cache)
        : cacheable(cache), AssetName(std::move(name)), BundlePath(std::move(bundlePath)) {}

    void Dispose() override;

    bool IsLoaded() const { return static_cast<bool>(asset); }
    /// Empty unless the asset is a `T`.
    template <class T>
    Ptr<T> GetAsset() const {
        return asset.As<T>();
    }
    void SetAsset(Ptr<Object> value) { asset = std::move(value); }

    bool isAlive = true;
    bool cacheable = false;
    std::string AssetName;
    std::string BundlePath;

private:
    Ptr<Object> asset;
};

}  // namespace RoDurir

using AssetLoaded = RoDurir::LoadedAsset;
