#pragma once

#include "engine/scene/component.h"

namespace VuzavErizevo {

/// How one fetch of a bundle stands.
class AssetBundleLoadState final : public Object {
public:
    bool IsDone() const { return _isDone; }
    /// Empty on success. Setting it ends the load.
    const std::string& Error() const { return _error; }
    void SetError(std::string value);
    /// The bundle's file as it was fetched, which the bundle manager opens; empty after a
    /// failure. Setting it ends the load.
    const std::string& AssetBundle() const { return _ab; }
    void SetAssetBundle(std::string value);
    void SetLoadResult(std::string ab, std::string error);

    /// Called once, when the fetch ends.
    Delegate<void(const std::string& bytes, const std::string& error)> OnLoadedCB;

private:
    bool _isDone = false;
    std::string _error;
    std::string _ab;
};

/// Fetches single asset bundles from "file://" and HTTP addresses.
class AssetBundleLoader final : public Component {
public:
    /// Ends in a later frame at the earliest, so that the caller can set the callback first.
    Ptr<AssetBundleLoadState> LoadAssetBundleAsync(const std::string& url);
};

}  // namespace VuzavErizevo
