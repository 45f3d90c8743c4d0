#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "assets/bundles/asset_bundle.h"
#include "assets/service/loaded_asset.h"
#include "base/delegate.h"

namespace RoDurir {

/// What the queued bundle manager knows of a bundle before it is opened.
struct AssetBundleData {
    std::string fullName;
    std::vector<std::string> dependencies;
};

/// A bundle opened by the queued bundle manager, with those that hold it: other bundles that
/// depend on it, counted users, and owner objects, which hold it only while they exist. It is
/// unused once none holds it and it has stood unused for its life time.
class AssetBundleInfo final : public Object {
public:
    using OnUnloadedHandler = Delegate<void(const Ptr<AssetBundleInfo>&)>;

    /// Asset records kept at most; a new one pushes out the one looked at longest ago.
    static constexpr int MAX_ASSET_CACHE_CNT = 3;

    AssetBundleInfo(Ptr<AssetBundle> opened, std::string name, AssetBundleData data);

    void Retain() { ++refCount; }
    void Release() { --refCount; }
    /// Throws for no owner. An owner is kept once, however often it retains.
    void Retain(const Ref<Object>& owner);
    void Release(const Ref<Object>& owner);
    /// Forgets the owners that are gone, and counts the rest.
    int UpdateReference();
    bool isUnused();
    /// Its life time begins again.
    void ResetLifeTime() { MarkAbUsed(); }
    void MarkAbUsed();
    /// Holds the bundle for as long as `asset` exists, and counts as a use.
    template <class T>
    Ptr<T> InstantiateAsset(Ptr<T> asset) {
        if (asset) Retain(Ref<Object>(asset));
        MarkAbUsed();
        return asset;
    }

    Ptr<AssetLoaded> GetAssetLoaded(const std::string& name) const;
    void AddLoadedAsset(const std::string& name, const Ptr<AssetLoaded>& asset);
    /// Lets go of the asset record looked at longest ago, without disposing it.
    void PopOneAssetCache();
    /// Holds `target` until this one is disposed; once only.
    void AddDependency(const Ptr<AssetBundleInfo>& target);
    void UnloadBundle();
    /// Lets go of the bundle, its asset records and what it depends on, then tells `onUnloaded`.
    /// Twice is harmless.
    void Dispose();

    int RefCount() const { return refCount; }
    const std::vector<std::string>& DepChildren() const { return depChildren; }

    OnUnloadedHandler onUnloaded;
    Ptr<AssetBundle> bundle;
    std::string bundleName;
    AssetBundleData data;
    float minLifeTime = 5;  // seconds of game time

private:
    float _readyTime = 0;  // game time when it was opened, its load ended or it was last used
    bool disposed = false;
    int refCount = 0;
    std::vector<Ref<AssetBundleInfo>> deps;
    std::vector<std::string> depChildren;
    std::vector<Ref<Object>> references;
    std::unordered_map<std::string, Ptr<AssetLoaded>> loadedAssets;
};

}  // namespace RoDurir
