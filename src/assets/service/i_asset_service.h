#pragma once

#include <typeindex>

#include "assets/service/loaded_asset.h"
#include "base/delegate.h"

namespace RoDurir {

/// Loads single assets out of bundles.
class IAssetService {
public:
    /// Gets the asset, which is of the type asked for.
    using Callback = Delegate<void(const Ptr<Object>&)>;

    /// The record may still be waiting for its asset.
    virtual Ptr<LoadedAsset> LoadAsset(std::type_index type, const std::string& bundlePath,
                                       const std::string& assetName, const Callback& callback,
                                       bool cacheable) = 0;

protected:
    ~IAssetService() = default;
};

}  // namespace RoDurir
