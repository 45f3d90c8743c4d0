#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "assets/bundles/load_operations.h"
#include "assets/service/loaded_asset.h"

namespace RoDurir {

/// One typed load of an asset of a bundle, shared by every caller of that asset. It fills its
/// record and then calls each waiting callback once.
class AssetLoadRequest final : public Object {
public:
    using Callback = LoadedAsset::Callback;

    void SetUp(std::string path, std::string name, std::type_index type, const Callback& callback,
               const Ptr<LoadedAsset>& record);

    /// The bundle manager's operation, or none when it cannot start.
    Ptr<AssetBundleLoadAssetOperationFull> RequestLoad();
    void AddObjectCallback(const Callback& callback);
    void RemoveObjectCallback(const Callback& callback);
    void OnLoadSuccessful();
    void OnLoadFailed();
    /// Calls the waiting callbacks once, in the order they came, with the record's asset.
    void DoDoneAction();
    /// Drops the callbacks and the finished load, whose dependencies it lets go.
    void Dispose();

    bool Done() const { return _isDone; }

    std::string AssetBundlePath;
    std::string AssetName;
    std::type_index AssetType = typeid(Object);
    Ptr<AssetBundleLoadAssetOperationFull> mLoadOperation;
    Ptr<AssetBundleLoadAssetOperationFull> mLoadedOperation;
    Ref<LoadedAsset> Asset;

private:
    std::vector<Callback> m_cb;
    bool _isDone = false;
};

}  // namespace RoDurir
