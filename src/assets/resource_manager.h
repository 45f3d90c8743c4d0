#pragma once

#include "assets/asset_path.h"
#include "assets/loading/asset_manager.h"
#include "engine/assets/assets.h"

class Sprite;

/// The game's loader. Every load waits, and gives nothing for a missing asset. A template is loaded
/// as a `SceneObject`, to be instantiated.
class ResourceManager {
public:
    /// Starts dropping the atlases that have long been unused.
    static void Init();

    /// By a path below the folder of dynamic assets.
    template <class T>
    static Ptr<T> Load(std::string_view path) {
        return LoadAsset<T>(std::string(AssetPath::Root).append(path));
    }
    /// By a full address.
    template <class T>
    static Ptr<T> LoadAsset(const std::string& path) {
        return Base::AssetManager::LoadAsset<T>(path).WaitForCompletion();
    }
    /// The handle is complete already.
    template <class T>
    static LoadHandle<T> LoadAssetAsync(const std::string& path) {
        return {LoadOperation::Completed(LoadAsset<T>(path))};
    }
    /// From the built-in resources.
    template <class T>
    static Ptr<T> LoadInternal(std::string_view assetPath) {
        return assets::LoadBuiltIn<T>(assetPath);
    }
    /// As `Load`, for an asset that may well be missing: its absence is not logged.
    template <class T>
    static Ptr<T> LoadIfAny(std::string_view path) {
        const Collector::MadeFor content(Origin::Content);
        return assets::Load<T>(std::string(AssetPath::Root).append(path));
    }
    template <class T>
    static bool TryLoad(std::string_view path, Ptr<T>& asset) {
        asset = Load<T>(path);
        return static_cast<bool>(asset);
    }
    /// Whether the built-in resources have it.
    static bool TryLoad(std::string_view path);

    /// A missing atlas is an error; a sprite that an atlas lacks is not.
    static Ptr<Sprite> GetSprite(std::string_view atlasName, std::string_view spriteName);
    static bool IsAtlasCached(std::string_view atlasName);

    /// Empties the single-object pools, unloads the unused assets, and frees the destroyed objects
    /// that are still observed. Between a battle's rooms (`isBattleIn`) the unused assets stay, so
    /// that a room does not make again what the room before let go.
    static void UnloadUnused(bool isBattleIn = false);
    /// The engine's unloading of the assets that nothing uses: of those that the keyed loader and
    /// the content store alone hold. It takes a frame or more, as what was freed lets go of what
    /// it was made of.
    static void UnloadUnusedAssets();
    static bool UnloadingUnusedAssets();
    static void ClearPool();

    static bool ShouldLoadByAb(std::string_view name);
    /// The name of the bundle that would hold `path`. Both are empty for a path without a folder.
    static std::string GetAbName(std::string_view path, std::string& assetName);
};
