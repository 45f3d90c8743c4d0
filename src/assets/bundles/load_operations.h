#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "base/ptr.h"

namespace RoDurir {

/// A load that the bundle manager advances once a frame until `Update` answers false.
class AssetBundleLoadOperation : public Object {
public:
    /// True while it must stay queued.
    virtual bool Update() = 0;
    virtual bool IsDone() = 0;
};

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    /// Empty until done, and when the asset is not a `T`.
    template <class T>
    Ptr<T> GetAsset() {
        return GetAssetObject().As<T>();
    }
    virtual Ptr<Object> GetAssetObject() = 0;
    virtual const std::vector<Ptr<Object>>* GetAllAsset() { return nullptr; }
};

/// One asset of a bundle, loaded once the bundle and its dependencies are. An empty asset name
/// loads the bundle alone.
class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
public:
    AssetBundleLoadAssetOperationFull(std::string bundle, std::string asset, std::type_index type)
        : m_AssetBundleName(std::move(bundle)), m_AssetName(std::move(asset)), m_Type(type) {}

    bool Update() override;
    bool IsDone() override;
    Ptr<Object> GetAssetObject() override { return m_Request ? *m_Request : nullptr; }

    const std::string& Error() const { return m_DownloadingError; }

protected:
    std::string m_AssetBundleName;
    std::string m_AssetName;
    std::string m_DownloadingError;
    std::type_index m_Type;
    /// Set once the asset was asked of the bundle; the engine gives it at once.
    std::optional<Ptr<Object>> m_Request;
    bool m_AssetBundleLoaded = false;
};

/// The manifest's own bundle. The text manifests serve as its content, so its first advance
/// gives the bundle manager the shipped manifest, or the updated one when `external`.
class AssetBundleLoadManifestOperation final : public AssetBundleLoadAssetOperationFull {
public:
    AssetBundleLoadManifestOperation(std::string bundle, std::string asset, std::type_index type,
                                     bool external)
        : AssetBundleLoadAssetOperationFull(std::move(bundle), std::move(asset), type),
          _external(external) {}

    bool Update() override;
    bool IsDone() override { return true; }

private:
    bool _external;
};

/// Every asset of a bundle of one kind.
class AssetBundleLoadAllAssetOperation final : public AssetBundleLoadAssetOperationFull {
public:
    using AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull;

    bool Update() override;
    bool IsDone() override;
    Ptr<Object> GetAssetObject() override { return all && !all->empty() ? all->front() : nullptr; }
    const std::vector<Ptr<Object>>* GetAllAsset() override { return all ? &*all : nullptr; }
    /// The name of each of them inside the bundle, in their order.
    const std::vector<std::string>& AssetNames() const { return names; }

private:
    std::optional<std::vector<Ptr<Object>>> all;
    std::vector<std::string> names;
};

/// A scene of a bundle, put into the world once the bundle and its dependencies are loaded.
class AssetBundleLoadLevelOperation final : public AssetBundleLoadOperation {
public:
    AssetBundleLoadLevelOperation(std::string bundle, std::string level, bool additive)
        : m_AssetBundleName(std::move(bundle)),
          m_LevelName(std::move(level)),
          m_IsAdditive(additive) {}

    bool Update() override;
    bool IsDone() override;

private:
    std::string m_AssetBundleName;
    std::string m_LevelName;
    bool m_IsAdditive;
    std::string m_DownloadingError;
    Ptr<Object> m_Request;  // the scene's load
};

class AssetBundleLoadLevelSimulationOperation final : public AssetBundleLoadOperation {
public:
    bool Update() override { return false; }
    bool IsDone() override { return true; }
};

/// Answers at once with what it was given.
class AssetBundleLoadAssetOperationSimulation final : public AssetBundleLoadAssetOperation {
public:
    explicit AssetBundleLoadAssetOperationSimulation(Ptr<Object> simulated)
        : m_SimulatedObject(std::move(simulated)) {}

    bool Update() override { return false; }
    bool IsDone() override { return true; }
    Ptr<Object> GetAssetObject() override { return m_SimulatedObject; }

private:
    Ptr<Object> m_SimulatedObject;
};

class AssetBundleLoadAllAssetSimulation final : public AssetBundleLoadAssetOperation {
public:
    explicit AssetBundleLoadAllAssetSimulation(std::vector<Ptr<Object>> objects)
        : OjbArray(std::move(objects)) {}

    bool Update() override { return false; }
    bool IsDone() override { return true; }
    Ptr<Object> GetAssetObject() override { return OjbArray.empty() ? nullptr : OjbArray.front(); }
    const std::vector<Ptr<Object>>* GetAllAsset() override { return &OjbArray; }

private:
    std::vector<Ptr<Object>> OjbArray;
};

}  // namespace RoDurir
