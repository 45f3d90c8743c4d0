#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "assets/bundles/load_operations.h"
#include "assets/service/loaded_asset.h"

namespace RoDurir {

class LoadedAssetBundle;

/// One load of the asset service on a bundle's load channel. The base asks for one asset and
/// takes no callbacks; its kinds say what they fill and whom they tell.
class AssetLoadRequest : public Object {
public:
    using Callback = LoadedAsset::Callback;

    void SetUp(std::string path, std::string name, std::type_index type);

    /// Throws: this kind of load calls no asset's callbacks.
    virtual void AddObjectCallback(const Callback& callback);
    virtual void RemoveObjectCallback(const Callback& callback);
    virtual void OnLoadSuccessful() {}
    virtual void OnLoadFailed() {}
    virtual void Dispose() {}
    virtual void DoDoneAction() {}
    /// The bundle manager's operation, or none when it cannot start.
    virtual Ptr<AssetBundleLoadAssetOperationFull> RequestLoad();
    virtual void RequestUnloadAssetbundle() {}

    bool Done() const { return _isDone; }

    std::string AssetBundlePath;
    std::string AssetName;
    std::type_index AssetType = typeid(Object);
    Ptr<AssetBundleLoadAssetOperationFull> mLoadOperation;
    Ptr<AssetBundleLoadAssetOperationFull> mLoadedOperation;

protected:
    bool _isDone = false;
};

/// The load of one asset of one type, shared by every caller of that asset. It fills its record
/// and then calls each waiting callback once.
class TSAssetLoadRequestTyped final : public AssetLoadRequest {
public:
    void SetUp(std::string path, std::string name, std::type_index type, const Callback& callback,
               const Ptr<LoadedAsset>& record);

    /// A callback of the request's own type.
    void AddObjectCallback(const Callback& callback) override;
    /// A callback that takes the asset as `type`: a template's component of that type, a
    /// component's sibling of it, or a component's object. Another asset, or none, is an error,
    /// which the delivery logs.
    void AddCallback(const Callback& callback, std::type_index type);
    void RemoveObjectCallback(const Callback& callback) override;
    void OnLoadSuccessful() override;
    void OnLoadFailed() override;
    /// Calls the waiting callbacks once, in the order they came, with the record's asset.
    void DoDoneAction() override;
    /// Drops the callbacks and the finished load, whose dependencies it lets go.
    void Dispose() override;

    Ref<LoadedAsset> Asset;

private:
    struct Waiting {
        Callback callback;
        std::type_index type;  // that it takes the asset as
    };

    std::vector<Waiting> m_cb;
};

/// A bundle loaded for itself, with no asset taken from it: the callback hears the bundle's path,
/// or "Error". Taken from a pool, to which `Dispose` returns it.
class AssetBundleLoadRequest final : public AssetLoadRequest {
public:
    using BundleCallback = Delegate<void(const std::string&)>;

    static Ptr<AssetBundleLoadRequest> Take();

    void SetUp(std::string path, std::string name, const BundleCallback& callback);
    void OnLoadSuccessful() override;
    void OnLoadFailed() override;
    void Dispose() override;

    Ptr<LoadedAssetBundle> AB;

private:
    BundleCallback _cb;
};

/// Every asset of a bundle, into a record of the bundle's objects: the callback hears the bundle's
/// path, or "Error". Taken from a pool, to which `Dispose` returns it.
class AssetBundleLoadAllRequest final : public AssetLoadRequest {
public:
    using BundleCallback = AssetBundleLoadRequest::BundleCallback;

    static Ptr<AssetBundleLoadAllRequest> Take();

    void SetUp(std::string path, std::string name, const Ptr<LoadedBundleAsset>& record,
               const BundleCallback& callback);
    Ptr<AssetBundleLoadAssetOperationFull> RequestLoad() override;
    void OnLoadSuccessful() override;
    void OnLoadFailed() override;
    void Dispose() override;

private:
    BundleCallback _cb;
    Ptr<LoadedBundleAsset> _assetBundleLoadedAsset;
};

}  // namespace RoDurir
