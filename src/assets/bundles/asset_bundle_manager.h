#pragma once

#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "assets/bundles/asset_bundle.h"
#include "assets/bundles/ko_asset_pool.h"
#include "assets/bundles/load_operations.h"
#include "base/delegate.h"
#include "core/framework/ko_behaviour.h"

namespace RoDurir {

/// One loaded bundle and how many hold it.
class LoadedAssetBundle final : public Object {
public:
    explicit LoadedAssetBundle(Ptr<AssetBundle> bundle) : m_AssetBundle(std::move(bundle)) {}

    Ptr<AssetBundle> m_AssetBundle;
    int m_ReferencedCount = 1;
};

/// A bundle's own release, some seconds on.
struct DelayUnloadAb {
    float mDelayTime = 0;
    float mPastTime = 0;
    std::string mAbPath;

    void ResetPastTime(float delay) {
        mDelayTime = delay;
        mPastTime = 0;
    }
    bool Tick(float delta) { return mDelayTime <= (mPastTime += delta); }
};

/// The folder of packaged bundles. Beside the game unless a test chooses another.
struct AssetBundleFileLoader {
    static std::string& AssetbundleFilesRootPath();
    /// Where this platform keeps the files packed with the application: the working folder in
    /// the editor, the package's assets on a phone.
    static std::string GetFilesRelativePath();
};

/// Loads bundles by name, counting who holds each, and the assets, scenes and all-asset loads
/// queued on them. A bundle's dependencies come from the manifest of the copy chosen for it. A
/// framework path such as "prefab/ui/tooltips" is held as the bundle it lies in ("prefab"). A
/// bundle's file is opened in the next per-frame step; one that is there but opens as no bundle
/// is opened again in the next steps, three times, before it counts as failed.
class AssetBundleManager final : public KoBehaviour {
public:
    /// Makes the manager's object, and gives the shipped manifest's bundle at once: the text
    /// manifests serve as the engine's manifest, so nothing is waited for.
    static Ptr<AssetBundleLoadManifestOperation> Initialize(const std::string& manifestBundle);
    /// Reads the updated manifest; nothing when the shipped manifest bundle stays chosen.
    static Ptr<AssetBundleLoadManifestOperation> LoadManifestExternal(
        const std::string& manifestBundle, bool bUnloadInternal);
    /// Reads the shipped manifest from a file.
    static void InitAssetDatabase(const std::string& path);
    /// Lays each chosen updated bundle, unpacked, over the content for this boot. A damaged one is
    /// deleted with an error that names it, so that the shipped copy serves.
    static void MountUpdatedBundles();
    /// Takes the updated bundles mounted before off the content, as when a package has deleted
    /// their folders: the shipped copies serve until the next `MountUpdatedBundles`.
    static void UnmountUpdatedBundles();
    /// The start-up sequence, before anything is loaded: the shipped manifest, the manager, the
    /// updated manifest by the version rule, and the updated bundles laid over the content.
    static void StartUp();

    static void LoadAssetBundle(const std::string& name, bool isLoadingAssetBundleManifest);
    static Ptr<AssetBundleLoadAssetOperationFull> LoadAssetAsync(const std::string& bundle,
                                                                 const std::string& assetName,
                                                                 std::type_index type);
    static Ptr<AssetBundleLoadAllAssetOperation> LoadAllAssetAsync(const std::string& bundle,
                                                                   const std::string& assetName,
                                                                   std::type_index type);
    static Ptr<AssetBundleLoadLevelOperation> LoadLevelAsync(const std::string& bundle,
                                                             const std::string& levelName,
                                                             bool isAdditive);
    /// Loads the bundle, then the scene once the bundle is there; ends a frame after either.
    static Routine LoadLevelSync(std::string bundle, std::string levelName, bool isAdditive);
    static Ptr<Object> LoadAssetSync(const std::string& bundle, const std::string& assetName,
                                     std::type_index type);
    static Ptr<LoadedAssetBundle> LoadAndGetAbSync(const std::string& bundle, std::string& error);
    static bool LoadAssetBundleSync(const std::string& bundle);
    static bool LoadAssetBundleInternalSync(const std::string& bundle);
    /// Records them for the bundle's releases, as its load does, but loads nothing. None before the
    /// shipped manifest is read.
    static std::optional<std::vector<std::string>> GetAssetBundleDependencies(
        const std::string& bundle);
    static Ptr<LoadedAssetBundle> GetLoadedAssetBundle(const std::string& bundle,
                                                       std::string& error);
    static Ptr<LoadedAssetBundle> GetLoadedAssetBundleInternal(const std::string& bundle,
                                                               std::string& error);

    static void UnloadAssetBundle(const std::string& bundle);
    static void UnloadAssetBundleSelfOnly(const std::string& bundle);
    /// One holder less of the bundle itself; it goes at the last.
    static void UnloadAssetBundleInternal(const std::string& bundle);
    static void UnloadAssetbundleDependencies(const std::string& bundle);
    static void UnloadAssetBundleInternalDelay(const std::string& bundle, float delay);
    static void UnloadAllAssetBundle();
    static void UnloadAssetBundleMananger();

    /// Where a bundle's file lies, and whether it is missing in both places.
    struct BundleLocation {
        std::string path;  // the shipped location, or the updated file when `external`
        bool external = false;
        bool missing = false;
    };
    /// The shipped file, unless the updated manifest lists the bundle with another CRC and its
    /// file is there, or the shipped file is gone. Reports nothing.
    static BundleLocation LocateBundle(const std::string& name);
    /// The file that `LocateBundle` chooses, the updated one as a "file://" location. One missing
    /// in both places is reported.
    static std::string GetAssetBundleUrl(const std::string& name, bool& external);
    static std::string GetAbPath(const std::string& name, bool& external);
    static std::string GetInPkgAssetBundlePath(const std::string& name);
    /// The bundles' folder below the packaged assets: "AssetBundles/Android/" on Android.
    static std::string GetAndroidAssetRelativePath();
    static void HandleBundleMissLogic(const std::string& name);
    static bool CheckAssetBundleExist(const std::string& name);
    static void RepairLostBundle();
    static std::string RemapVariantName(const std::string& name) { return name; }
    /// The bundle that a framework path lies in: its first folder, in lower case.
    static std::string BundleOf(const std::string& path);
    static void print();

    /// The manifests that give the bundles' dependencies: the shipped one once it is read, and the
    /// updated one once the version rule keeps it. Null before.
    static const KoAssetPool::Dict* AssetBundleManifestObject();
    static const KoAssetPool::Dict* AssetBundleManifestObjectExternal();
    /// Every bundle that a bundle needs, directly or through another, as `manifest` gives them:
    /// its own first, then theirs. Never the bundle itself, even where the references loop.
    static std::vector<std::string> ManifestDependencies(const KoAssetPool::Dict& manifest,
                                                         const std::string& name);

    static std::string EXTERNAL_FOLDER();
    static std::string& BaseDownloadingURL();
    static Event<const std::string&>& NotifyMissingBundle();
    static int BundleMissingTimes();
    static bool IsLoaded(const std::string& bundle);
    /// The holders of a loaded bundle, or of a download in flight.
    static int ReferencedCount(const std::string& bundle);

    /// Makes the component whose frames step the manager, once for the boot.
    static void EnsureInstance();
    /// The per-frame step; the manager's component runs it.
    static void Step();
    void OnFrame() override { Step(); }
};

}  // namespace RoDurir
