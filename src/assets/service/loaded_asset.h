#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "base/delegate.h"
#include "core/framework/release_list.h"

namespace RoDurir {

class AssetLoadRequest;
struct KoDescAsset;

/// The counted record of one asset of a bundle. Disposing it drops the asset but keeps the
/// record, which the next request for the asset fills again.
class LoadedAsset : public IRefCounter {
public:
    /// Gets the asset, or none when its load failed, and the bundle's path, or "path empty" for a
    /// request without a path or a name.
    using Callback = Delegate<void(const Ptr<Object>&, const std::string&)>;

    LoadedAsset() = default;
    LoadedAsset(std::string bundlePath, std::string name, bool cache)
        : cacheable(cache), AssetName(std::move(name)), BundlePath(std::move(bundlePath)) {}

    void Dispose() override;
    void Reset() { isAlive = true; }

    bool IsLoaded() const { return static_cast<bool>(asset); }
    /// Empty unless the asset is a `T`.
    template <class T>
    Ptr<T> GetAsset() const {
        return asset.As<T>();
    }
    const Ptr<Object>& Asset() const { return asset; }
    void SetAsset(Ptr<Object> value) { asset = std::move(value); }
    /// Takes a callback back from the request of the same type.
    void CancelCallback(std::type_index type, const Callback& callback);
    /// The manifest's entry, looked up once; none for an asset that the manifest lacks.
    const KoDescAsset* AssetDesc();
    /// Bytes, from the manifest.
    int MemorySize();

    bool isAlive = true;
    bool cacheable = false;
    float visitTime = 0;  // real seconds since start-up, at the last look-up
    std::string AssetName;
    std::string BundlePath;
    Ptr<AssetLoadRequest> LoadRequest;
    /// What `Dispose` let go of, while the library still has it.
    Ref<Object> assetWeakRef;

private:
    Ptr<Object> asset;
    const KoDescAsset* _assetDesc = nullptr;
    bool descLooked = false;
};

/// Every object of one bundle: the record of a load of all its assets.
class LoadedBundleAsset final : public Object {
public:
    bool IsLoaded() const { return AssetArr.has_value(); }
    /// The first object of that name inside the bundle whose type is exactly `T`.
    template <class T>
    Ptr<T> GetAsset(const std::string& assetName) const {
        return Find(assetName, typeid(T)).template As<T>();
    }
    Ptr<Object> Find(const std::string& assetName, std::type_index type) const;
    void Dispose();

    std::string AssetBundle;
    std::optional<std::vector<Ptr<Object>>> AssetArr;
    std::vector<std::string> AssetNames;  // of `AssetArr`'s objects, in its order
};

}  // namespace RoDurir

using AssetLoaded = RoDurir::LoadedAsset;
