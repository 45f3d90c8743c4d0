#pragma once

#include <typeindex>

#include "assets/loading/load_operation.h"
#include "base/ordered_map.h"
#include "engine/scene/scene_object.h"

/// A field that names an asset without loading it.
struct AssetReference {
    void Read(const DataNode& node, FieldContext&) { RuntimeKey = node.AsText(); }
    bool RuntimeKeyIsValid() const;

    std::string RuntimeKey;
};

/// A catalogue: the ids of the places where each of its keys is found.
using ResourceLocator = OrderedMap<std::string, std::vector<std::string>>;

enum class LoadSceneMode { Single, Additive };

namespace Base {

/// Keeps one load operation for each key, so that all who ask share it. A failed load is kept too,
/// and never tried again. Nothing is counted: an asset stays until it is unloaded.
class AssetManager {
public:
    using Names = std::vector<std::string>;

    template <class T>
    static LoadHandle<T> LoadAsset(const std::string& key) {
        return {Load(key, typeid(T))};
    }
    template <class T>
    static LoadHandle<T> LoadAssetRef(const AssetReference& reference) {
        return LoadAsset<T>(reference.RuntimeKey);
    }
    template <class T>
    static void LoadAsset(const std::string& key, Delegate<void(Ptr<T>)> callback) {
        Load(key, typeid(T))->WhenDone([=](LoadOperation& load) {
            callback(load.Result().As<T>());
        });
    }
    /// After an `autoRelease` the next request loads the key anew.
    template <class T>
    static void LoadAsset(const std::string& key,
                          Delegate<void(const std::string&, Ptr<T>)> callback, bool autoRelease) {
        Load(key, typeid(T))->WhenDone([=](LoadOperation& load) {
            callback(key, load.Result().As<T>());
            if (autoRelease) Forget(key);
        });
    }
    /// The component `T` of a template. For a key that is loaded it throws when there is none.
    template <class T>
    static LoadHandle<T> LoadAssetComponent(const std::string& key) {
        return {LoadComponent(key, {typeid(T), &ComponentOf<T>})};
    }
    template <class T>
    static LoadHandle<T> LoadAssetComponent(const AssetReference& reference) {
        return LoadAssetComponent<T>(reference.RuntimeKey);
    }
    /// Fails as a whole when one of them is missing.
    static LoadHandle<AssetList> LoadAssets(const Names& names);

    static void Unload(const std::string& key);
    static void Unload(const Names& names);
    static void UnloadRef(const AssetReference& reference) { Unload(reference.RuntimeKey); }
    static Event<const std::string&>& OnAssetUnloaded();
    static void Clear();
    /// Forgets the loads whose asset nobody else holds, so that the content store can let go of
    /// it when the engine unloads what is unused; a later request loads the key anew. Whoever
    /// still holds such an operation keeps its asset. Says how many were forgotten.
    static int ForgetUnused();

    /// A scene is a template that is put into the world. A single one replaces those loaded before.
    static Ptr<LoadOperation> LoadScene(const std::string& key, LoadSceneMode mode);
    /// Empty unless the scene has finished loading.
    static Ptr<LoadOperation> UnLoadScene(const std::string& key);

    static LoadHandle<SceneObject> Instantiate(const std::string& key,
                                               const Ref<SceneObject>& parent, Vec3 position,
                                               const Quat& rotation);
    static void ReleaseInstaniate(const Ref<SceneObject>& instance);
    static void ReleaseInstaniate(const LoadHandle<SceneObject>& instantiation);
    /// All content is installed with the game, so this is done at once.
    static Ptr<LoadOperation> LoadDepandence(const std::string& key);

    /// Throws for a reference without a valid key.
    static void CheckRuntimeKey(const AssetReference& reference);
    static bool IsLoaded(const std::string& key);
    static bool IsLoading(const std::string& key);
    static int LoadedAssetsCount();
    static int LoadingAssetsCount();
    static std::vector<Ptr<Object>> LoadedAssets();
    static std::vector<std::vector<Ptr<Object>>> LoadedMultiAssets();
    /// Throws for no names, or a blank one.
    static std::string ConvertNamesToKey(const Names& names);

    static std::vector<ResourceLocator>& ResourceLocators();
    /// The keys in the form of a GUID that lead to any of `locations`.
    static Names GetKeysFromLocations(const Names& locations);
    /// Whether a key's text is a GUID: 32 hexadecimal digits, with or without dashes.
    static bool IsGuid(std::string key);
    /// Nothing unless the key has exactly one location.
    static std::optional<std::string> TryGetKeyLocationID(const ResourceLocator& locator,
                                                          const std::string& key);

private:
    struct ComponentType {
        const std::type_info& info;
        Ptr<Object> (*find)(const SceneObject&);
    };

    template <class T>
    static Ptr<Object> ComponentOf(const SceneObject& object) {
        return object.GetComponent<T>().Lock();
    }

    static Ptr<LoadOperation> Load(const std::string& key, std::type_index type);
    static Ptr<LoadOperation> LoadComponent(const std::string& key, ComponentType type);
    static Ptr<Object> ConvertHandleToComponent(const Ptr<Object>& result, ComponentType type);
    static bool Forget(const std::string& key);
};

}  // namespace Base
