#pragma once

#include "engine/scene/component.h"

namespace VuzavErizevo {

/// How one fetch of a bundle stands.
class AssetBundleLoadState final : public Object {
public:
    bool IsDone() const { return done; }
    /// Empty on success.
    const std::string& Error() const { return error; }
    /// The bundle as it was fetched; empty after a failure.
    const std::string& Bytes() const { return bytes; }

    void SetLoadResult(std::string bundle, std::string errorText);

    /// Called once, when the fetch ends.
    Delegate<void(const std::string& bytes, const std::string& error)> OnLoadedCB;

private:
    bool done = false;
    std::string error;
    std::string bytes;
};

/// Fetches single asset bundles from "file://" and HTTP addresses.
class AssetBundleLoader final : public Component {
public:
    /// Ends in a later frame at the earliest, so that the caller can set the callback first.
    Ptr<AssetBundleLoadState> LoadAssetBundleAsync(const std::string& url);
};

}  // namespace VuzavErizevo
