/*
 * Loads bundles by name and counts their holders, in a shared State that the static functions, the
 * per-frame step and the load operations all use. A queued load waits in m_DownloadingWWWs with a
 * request count; Step opens it, turns the count into the record's holders or notes an error, then
 * advances the operations that wait for bundles. The synchronous calls open files at once and
 * write to the same records. Where bundles are packed, StartUp has to come before the loads, since
 * it reads the manifests that give each bundle its copy, CRC and dependencies.
 */
#include "assets/bundles/asset_bundle_manager.h"

#include <filesystem>
#include <unordered_set>

#include "assets/bundles/ko_asset_pool.h"
#include "assets/loading/asset_manager.h"
#include "base/boot.h"
#include "base/build_paths.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "core/env/game_environment.h"
#include "core/env/platform.h"
#include "core/framework/frame_application.h"
#include "core/framework/frame_config.h"
#include "core/framework/native.h"
#include "core/storage/file_utils.h"
#include "engine/assets/assets.h"
#include "engine/loop/time.h"
#include "engine/scene/scene_object.h"

namespace RoDurir {
namespace {

constexpr int kUnloadScanFrames = 10;
/// How often a bundle file that opens as no bundle is opened again before it counts as failed.
constexpr int kBundleRetries = 3;

/// A bundle being opened: it is opened in the next per-frame step.
struct Download {
    std::string url;
    uint32_t crc = 0;
    bool external = false;
    int retries = 0;
};

// The maps follow a queued bundle: it waits in m_DownloadingWWWs, then ends in
// m_LoadedAssetBundles or m_DownloadingErrors, while m_Dependencies lists what it needs.
struct State {
    std::string m_BaseDownloadingURL;
    std::string filesRoot;
    /// Until a shipped manifest is read, as in a build that packed none, a bundle is the content
    /// as it stands, with no file to check.
    bool servesContent = true;
    // Both manifests point into KoAssetPool and own nothing. Each is null until its manifest
    // operation has run, and the shipped one also when the pool had no entries then.
    const KoAssetPool::Dict* m_AssetBundleManifest = nullptr;
    const KoAssetPool::Dict* m_AssetBundleManifestExternal = nullptr;
    Event<const std::string&> NotifyMissingBundle;
    int _bundleMissingTimes = 0;
    std::unordered_map<std::string, Ptr<LoadedAssetBundle>> m_LoadedAssetBundles;
    std::map<std::string, Download> m_DownloadingWWWs;
    // Requests gathered while a bundle waits; they become the record's m_ReferencedCount when it
    // opens. Two loads before the next step give a record with 2.
    std::unordered_map<std::string, int> m_DownloadingWWWsReqCount;
    // The first reason why a bundle failed. While it stands, GetLoadedAssetBundleInternal gives no
    // record for that name.
    std::unordered_map<std::string, std::string> m_DownloadingErrors;
    std::vector<Ptr<AssetBundleLoadOperation>> m_InProgressOperations;
    // For each bundle the whole flat list of those it needs, direct or not, as the last lookup
    // gave it. Releases walk this list. A bundle that needs none has no entry.
    std::unordered_map<std::string, std::vector<std::string>> m_Dependencies;
    std::map<std::string, DelayUnloadAb> mDelayUnloadDic;
    Ref<AssetBundleManager> Instance;
    /// The folders of the updated bundles that serve their assets.
    std::vector<std::string> mountedBundles;
};

State& Shared() {
    return PerBoot<State>();
}

std::string PlatformBundle() {
    return std::string(PlatformChoose::BundleFolder());
}

std::string ShippedFolder() {
    return build_paths::BinaryDir() + "/" + std::string(FrameConfig::AssetBundlesFolder) + "/" +
           PlatformBundle() + "/";
}

std::string FilePath(std::string url) {
    constexpr std::string_view kScheme = "file://";
    if (url.starts_with(kScheme)) url.erase(0, kScheme.size());
    return url;
}

/// Opens the file, or records why not; false when it is to be opened again.
bool Open(const std::string& name, Download& download) {
    State& state = Shared();
    try {
        const std::string bundle = AssetBundleManager::BundleOf(name);
        // Without packed bundles there is no file, so neither the path nor the CRC is looked at.
        Ptr<AssetBundle> opened =
            state.servesContent ? AssetBundle::OfContent(bundle)
                                : AssetBundle::Open(bundle, FilePath(download.url), download.crc);
        const Ptr<LoadedAssetBundle> record = New<LoadedAssetBundle>(std::move(opened));
        // Each request made while the bundle waited becomes one holder, to be given back by one
        // release.
        record->m_ReferencedCount = state.m_DownloadingWWWsReqCount[name];
        state.m_LoadedAssetBundles[name] = record;
    } catch (const AssetBundle::NotABundle& error) {
        // The file came but gave no bundle, as a download that ends without one.
        logging::Warning(" load assetbundle {} is null ... ; err:{}; progress :{}", name,
                         error.what(), 1.0f);
        // False leaves the entry in the queue for the next step. The first three failures bring
        // the counter to 1, 2 and 3 and are tried again; the fourth makes it 4 and is recorded, so
        // the file is opened four times at most.
        if (++download.retries <= kBundleRetries) return false;
        logging::Error("{}", error.what());
        state.m_DownloadingErrors.try_emplace(name, error.what());
    } catch (const std::exception& error) {
        // Other failures, such as a missing file or a wrong CRC, are recorded at the first
        // attempt.
        logging::Error("{}", error.what());
        state.m_DownloadingErrors.try_emplace(name, error.what());
    }
    return true;
}

/// One holder less; the bundle goes at the last.
void ReleaseHolder(const std::string& name) {
    std::string error;
    const Ptr<LoadedAssetBundle> record =
        AssetBundleManager::GetLoadedAssetBundleInternal(name, error);
    // A name that is not loaded, or that has a recorded error, is passed over.
    if (!record) return;
    if (--record->m_ReferencedCount == 0) Shared().m_LoadedAssetBundles.erase(name);
}

void UnloadDependencies(const std::string& name) {
    const auto found = Shared().m_Dependencies.find(name);
    if (found == Shared().m_Dependencies.end()) return;
    for (const std::string& dependency : std::vector(found->second)) ReleaseHolder(dependency);
}

/// Loads one, with no dependencies; true when it was loaded already.
bool LoadAssetBundleInternal(const std::string& name, bool isManifest) {
    State& state = Shared();
    if (const auto found = state.m_LoadedAssetBundles.find(name);
        found != state.m_LoadedAssetBundles.end()) {
        ++found->second->m_ReferencedCount;
        // The listed dependencies gain a holder too, whether loaded or still waiting, because
        // UnloadAssetBundle later takes one from each. True then tells LoadAssetBundle to skip
        // LoadDependencies, which would count them a second time.
        if (const auto deps = state.m_Dependencies.find(name); deps != state.m_Dependencies.end()) {
            for (const std::string& dependency : deps->second) {
                if (const auto dep = state.m_LoadedAssetBundles.find(dependency);
                    dep != state.m_LoadedAssetBundles.end()) {
                    ++dep->second->m_ReferencedCount;
                } else if (state.m_DownloadingWWWs.contains(dependency)) {
                    ++state.m_DownloadingWWWsReqCount[dependency];
                }
            }
        }
        return true;
    }
    // Already waiting, so one more request and no second entry. False sends LoadAssetBundle on to
    // LoadDependencies, which adds the matching requests for the dependencies.
    if (state.m_DownloadingWWWs.contains(name)) {
        ++state.m_DownloadingWWWsReqCount[name];
        return false;
    }
    bool external = false;
    const std::string url = AssetBundleManager::GetAssetBundleUrl(name, external);
    // The CRC is that of the chosen copy, since the shipped and the updated file can differ. The
    // manifest bundle gets 0, which is not checked.
    const uint32_t crc = isManifest ? 0 : KoAssetPool::Instance().GetAssetBundleCRC(name, external);
    state.m_DownloadingWWWs[name] = {.url = url, .crc = crc, .external = external};
    state.m_DownloadingWWWsReqCount[name] = 1;
    return false;
}

void LoadDependencies(const std::string& name) {
    if (Shared().servesContent) return;
    const std::optional<std::vector<std::string>> dependencies =
        AssetBundleManager::GetAssetBundleDependencies(name);
    // No value means that no manifest is set, which was logged; an empty list means that the
    // bundle needs no others.
    if (!dependencies) return;
    // The list already holds the indirect ones, so each is loaded by itself; going through
    // LoadAssetBundle would hold the deeper ones again.
    for (const std::string& dependency : *dependencies) LoadAssetBundleInternal(dependency, false);
}

template <class Operation>
Ptr<Operation> Queue(Ptr<Operation> operation) {
    AssetBundleManager::EnsureInstance();
    Shared().m_InProgressOperations.push_back(operation);
    return operation;
}

}  // namespace

void AssetBundleManager::EnsureInstance() {
    State& state = Shared();
    // The reference does not keep the component alive, so it is tested at each call and a new
    // component is made once the old one is gone.
    if (!state.Instance) {
        state.Instance =
            SceneObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
    }
}

std::string& AssetBundleFileLoader::AssetbundleFilesRootPath() {
    State& state = Shared();
    // Filled in only while empty and handed out by reference, so a root that a caller has set
    // stays.
    if (state.filesRoot.empty()) state.filesRoot = ShippedFolder();
    return state.filesRoot;
}

std::string AssetBundleFileLoader::GetFilesRelativePath() {
    using PlatformChoose::Platform;
    switch (PlatformChoose::OnChooseWhichPlatfrom()) {
        case Platform::Editor: return FrameConfig::EditorAssetBundleFileRelativePath();
        case Platform::Android:
        case Platform::IOS: return FrameApplication::AssetPath() + "!assets";
        case Platform::Win32: break;
    }
    return FrameApplication::AssetPath();
}

std::string AssetBundleManager::EXTERNAL_FOLDER() {
    return VuzavErizevo::GameEnvironment::AssetRootPath() +
           std::string(FrameConfig::AssetBundlesFolder) + "/" + PlatformBundle() + "/";
}

std::string& AssetBundleManager::BaseDownloadingURL() {
    State& state = Shared();
    // A second root with the same default as AssetbundleFilesRootPath. LocateBundle looks for
    // shipped files under this one, while GetAbPath gives shipped paths under the other, so the
    // two have to name the same folder.
    if (state.m_BaseDownloadingURL.empty()) state.m_BaseDownloadingURL = ShippedFolder();
    return state.m_BaseDownloadingURL;
}

Event<const std::string&>& AssetBundleManager::NotifyMissingBundle() {
    return Shared().NotifyMissingBundle;
}

int AssetBundleManager::BundleMissingTimes() {
    return Shared()._bundleMissingTimes;
}

std::string AssetBundleManager::BundleOf(const std::string& path) {
    // "UIPanel/Login/Icon" gives "uipanel". Without a slash, find returns npos and the whole text
    // is kept, so "Shared" gives "shared".
    return text::ToLower(path.substr(0, path.find('/')));
}

const KoAssetPool::Dict* AssetBundleManager::AssetBundleManifestObject() {
    return Shared().m_AssetBundleManifest;
}

const KoAssetPool::Dict* AssetBundleManager::AssetBundleManifestObjectExternal() {
    return Shared().m_AssetBundleManifestExternal;
}

std::vector<std::string> AssetBundleManager::ManifestDependencies(const KoAssetPool::Dict& manifest,
                                                                  const std::string& name) {
    // The manifest names the bundles that each bundle's sources point into; a bundle needs
    // those, and what they need in turn, since a load holds every one of them itself.
    std::vector<std::string> dependencies;
    // The bundle itself counts as seen, so a loop back to it does not make it its own dependency.
    // If a needs b and c, and b needs c and a, the result is b, c.
    std::unordered_set<std::string> seen{name};
    const auto addThoseOf = [&](const std::string& bundle) {
        const auto entry = manifest.find(bundle);
        if (entry == manifest.end()) return;
        for (const std::string& dependency : entry->second.Dependencies) {
            std::string remapped = RemapVariantName(dependency);
            if (seen.insert(remapped).second) dependencies.push_back(std::move(remapped));
        }
    };
    addThoseOf(name);
    // The list grows while it is walked, which is how the indirect ones are reached, so the loop
    // goes by index. Each name is copied because push_back can move the strings that a reference
    // would point at.
    for (size_t next = 0; next < dependencies.size(); ++next)
        addThoseOf(std::string(dependencies[next]));
    return dependencies;
}

Ptr<AssetBundleLoadManifestOperation> AssetBundleManager::Initialize(
    const std::string& manifestBundle) {
    AssetBundleManager::EnsureInstance();
    LoadAssetBundle(manifestBundle, true);
    // The text manifest is read already, so the operation is done at its first advance; it takes
    // it now, for the loads that come before the next frame.
    const auto operation = New<AssetBundleLoadManifestOperation>(
        manifestBundle, "AssetBundleManifest", typeid(Object), false);
    operation->Update();
    return operation;
}

Ptr<AssetBundleLoadManifestOperation> AssetBundleManager::LoadManifestExternal(
    const std::string& manifestBundle, bool bUnloadInternal) {
    // Read before the lookup below, which searches the pool's updated entries to choose a copy.
    KoAssetPool::Instance().LoadExternal();
    bool external = false;
    GetAssetBundleUrl(manifestBundle, external);
    // When the platform bundle is not served from its updated copy, no updated manifest is set
    // here, and the result is null.
    if (!external) return nullptr;
    if (bUnloadInternal) {
        UnloadAssetBundle(manifestBundle);
        LoadAssetBundle(manifestBundle, true);
    }
    const auto operation = New<AssetBundleLoadManifestOperation>(
        manifestBundle, "AssetBundleManifest", typeid(Object), true);
    operation->Update();
    return operation;
}

void AssetBundleManager::InitAssetDatabase(const std::string& path) {
    const std::optional<std::string> text = FileUtils::getDataFromFile(path);
    if (!text) {
        logging::Error("No shipped AssetDatabase.manifest at {}", path);
        return;
    }
    // Set only once the text is there, so a missing manifest leaves the content serving as it
    // stands.
    Shared().servesContent = false;
    KoAssetPool::Instance().Load(*text);
}

void AssetBundleManager::UnmountUpdatedBundles() {
    // The list is emptied before the roots are removed, so a second call finds none to remove
    // twice.
    for (const std::string& folder : std::exchange(Shared().mountedBundles, {}))
        assets::RemoveRoot(folder);
}

void AssetBundleManager::MountUpdatedBundles() {
    // A full package replaces every updated bundle, and one of the set before may be gone with its
    // folder: its assets would be read from files that are no more.
    UnmountUpdatedBundles();
    const KoAssetPool& pool = KoAssetPool::Instance();
    std::vector<std::string> names;
    for (const auto& [name, entry] : pool.External()) {
        if (name != PlatformBundle()) names.push_back(name);
    }
    // Sorted so that the roots are added in name order, whatever order the pool keeps.
    std::ranges::sort(names);
    for (const std::string& name : names) {
        bool external = false;
        const std::string url = GetAssetBundleUrl(name, external);
        // Where the shipped copy is chosen, as when both manifests give the same CRC and the
        // shipped file is there, no root is needed.
        if (!external) continue;
        const std::string file = FilePath(url);
        const uint32_t crc = pool.GetAssetBundleCRC(name, true);
        const std::string folder = EXTERNAL_FOLDER() + "unpacked/" + name;
        const std::string stamp = folder + "/.crc";
        try {
            // The file is summed at every mount, even when its unpacked folder is up to date.
            const uint32_t actual = FileUtils::getCRC(file);
            if (actual != crc) {
                throw std::runtime_error(
                    fmt::format("The updated bundle {} is damaged: its CRC is {:08X} where the "
                                "manifest says {:08X}; the shipped one serves",
                                file, actual, crc));
            }
            // The stamp holds the CRC of the unpacked content as decimal text. It is written only
            // after Unpack has replaced the folder, so after an interrupted run the stamp is
            // missing or differs, and the bundle is unpacked again.
            if (FileUtils::getDataFromFile(stamp) != std::to_string(crc)) {
                AssetBundle::Unpack(name, file, folder);
                FileUtils::WriteAll(stamp, std::to_string(crc));
            }
            assets::AddRoot(folder);
            Shared().mountedBundles.push_back(folder);
            logging::Info("The updated bundle {} serves its assets", name);
        } catch (const std::exception& error) {
            logging::Error("{}", error.what());
            // With the file gone, LocateBundle falls back to the shipped copy at the next lookup,
            // if there is one. The loop goes on, so one bad bundle does not stop the others.
            FileUtils::Delete(file);
            FileUtils::DeletedDirectory(folder);
        }
    }
}

void AssetBundleManager::StartUp() {
    const std::string platform = PlatformBundle();
    const std::string manifest = AssetBundleFileLoader::AssetbundleFilesRootPath() +
                                 std::string(VuzavErizevo::GameEnvironment::assetConfigFile);
    if (!FileUtils::Exists(manifest)) {
        // A build that packed no bundles, as the tests' is, serves the content as it stands.
        logging::Info("No shipped bundles at {}", manifest);
        return;
    }
    // The order matters. Initialize takes the shipped manifest from the pool and would leave it
    // null if the pool were still empty, and MountUpdatedBundles walks the entries that
    // LoadManifestExternal reads.
    InitAssetDatabase(manifest);
    Initialize(platform);
    LoadManifestExternal(platform, true);
    MountUpdatedBundles();
}

void AssetBundleManager::LoadAssetBundle(const std::string& name,
                                         bool isLoadingAssetBundleManifest) {
    const std::string remapped = isLoadingAssetBundleManifest ? name : RemapVariantName(name);
    const bool loaded = LoadAssetBundleInternal(remapped, isLoadingAssetBundleManifest);
    // A first load of a, which needs b, leaves one request for each. A second load before the step
    // makes both 2, and once they are open, two calls of UnloadAssetBundle bring both to 0.
    if (!loaded && !isLoadingAssetBundleManifest) LoadDependencies(remapped);
}

Ptr<AssetBundleLoadAssetOperationFull> AssetBundleManager::LoadAssetAsync(
    const std::string& bundle, const std::string& assetName, std::type_index type) {
    // The load goes by the first part of the path, but the operation gets the whole path, since
    // the asset's key is built from it.
    LoadAssetBundle(BundleOf(bundle), false);
    return Queue(New<AssetBundleLoadAssetOperationFull>(bundle, assetName, type));
}

Ptr<AssetBundleLoadAllAssetOperation> AssetBundleManager::LoadAllAssetAsync(
    const std::string& bundle, const std::string& assetName, std::type_index type) {
    LoadAssetBundle(BundleOf(bundle), false);
    return Queue(New<AssetBundleLoadAllAssetOperation>(bundle, assetName, type));
}

Ptr<AssetBundleLoadLevelOperation> AssetBundleManager::LoadLevelAsync(const std::string& bundle,
                                                                      const std::string& levelName,
                                                                      bool isAdditive) {
    LoadAssetBundle(BundleOf(bundle), false);
    return Queue(New<AssetBundleLoadLevelOperation>(bundle, levelName, isAdditive));
}

// Takes its strings by value, since the coroutine can run on after the caller's own are gone. It
// asks for the bundle once per frame, and when the bundle and its dependencies are there it loads
// the scene and waits for it.
Routine AssetBundleManager::LoadLevelSync(std::string bundle, std::string levelName,
                                          bool isAdditive) {
    bundle = text::ToLower(bundle);
    levelName = text::ToLower(levelName);
    LoadAssetBundle(BundleOf(bundle), false);
    while (true) {
        std::string error;
        if (GetLoadedAssetBundle(bundle, error)) {
            Base::AssetManager::LoadScene(bundle + "/" + levelName, isAdditive
                                                                        ? LoadSceneMode::Additive
                                                                        : LoadSceneMode::Single)
                ->Wait();
            break;
        }
        // An error ends the wait without a scene; no record and no error means that the load is
        // still under way.
        if (!error.empty()) break;
        co_await NextFrame();
    }
    co_await NextFrame();
}

std::optional<std::vector<std::string>> AssetBundleManager::GetAssetBundleDependencies(
    const std::string& name) {
    State& state = Shared();
    if (state.servesContent) return std::vector<std::string>{};
    if (!state.m_AssetBundleManifest) {
        logging::Error(
            "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
        return std::nullopt;
    }
    bool external = false;
    // The updated manifest is used only for a bundle that is served from its updated copy. Without
    // that manifest external stays false, so its null pointer is never followed.
    if (state.m_AssetBundleManifestExternal) GetAssetBundleUrl(name, external);
    std::vector<std::string> dependencies = ManifestDependencies(
        external ? *state.m_AssetBundleManifestExternal : *state.m_AssetBundleManifest, name);
    // An empty result removes an older entry, or releases would still walk dependencies from a
    // former lookup.
    if (dependencies.empty()) {
        state.m_Dependencies.erase(name);
    } else {
        state.m_Dependencies[name] = dependencies;
    }
    return dependencies;
}

Ptr<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundleInternal(const std::string& name,
                                                                        std::string& error) {
    State& state = Shared();
    // Errors are looked up first, so a name with a recorded failure gives no record even if a
    // synchronous load has opened it since.
    if (const auto failed = state.m_DownloadingErrors.find(name);
        failed != state.m_DownloadingErrors.end()) {
        error = failed->second;
        return nullptr;
    }
    const auto found = state.m_LoadedAssetBundles.find(name);
    return found == state.m_LoadedAssetBundles.end() ? nullptr : found->second;
}

// Gives the record only when the bundle and everything it needs are there. Null with a filled
// error means that one of them failed; null with the error untouched means that one is not loaded
// yet, so callers pass in an empty string to tell the two apart.
Ptr<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundle(const std::string& path,
                                                                std::string& error) {
    const std::string name = BundleOf(path);
    const Ptr<LoadedAssetBundle> record = GetLoadedAssetBundleInternal(name, error);
    if (!record) return nullptr;
    if (const auto deps = Shared().m_Dependencies.find(name);
        deps != Shared().m_Dependencies.end()) {
        for (const std::string& dependency : deps->second) {
            if (!GetLoadedAssetBundleInternal(dependency, error)) return nullptr;
        }
    }
    return record;
}

bool AssetBundleManager::LoadAssetBundleInternalSync(const std::string& name) {
    State& state = Shared();
    if (const auto found = state.m_LoadedAssetBundles.find(name);
        found != state.m_LoadedAssetBundles.end()) {
        ++found->second->m_ReferencedCount;
        return true;
    }
    bool external = false;
    const std::string path = GetAbPath(name, external);
    try {
        // The right side of an assignment is evaluated first, so an open that throws leaves no
        // empty record under the name.
        state.m_LoadedAssetBundles[name] = New<LoadedAssetBundle>(
            state.servesContent ? AssetBundle::OfContent(name) : AssetBundle::Open(name, path, 0));
    } catch (const std::exception& error) {
        // C++ keeps no stack trace with an exception; its reason stands in.
        logging::Error("[AssetBundleManager] android editor 非模拟加密模式, error => {}",
                       error.what());
    }
    return false;
}

// Opens the dependencies one by one from the complete list, then the bundle. The result is true
// whatever the opens gave; LoadAndGetAbSync asks for the record afterwards to learn the outcome.
bool AssetBundleManager::LoadAssetBundleSync(const std::string& bundle) {
    const std::string name = BundleOf(bundle);
    if (const auto dependencies = GetAssetBundleDependencies(name)) {
        for (const std::string& dependency : *dependencies) LoadAssetBundleInternalSync(dependency);
    }
    LoadAssetBundleInternalSync(name);
    return true;
}

Ptr<LoadedAssetBundle> AssetBundleManager::LoadAndGetAbSync(const std::string& bundle,
                                                            std::string& error) {
    LoadAssetBundleSync(bundle);
    return GetLoadedAssetBundle(bundle, error);
}

Ptr<Object> AssetBundleManager::LoadAssetSync(const std::string& bundle,
                                              const std::string& assetName, std::type_index type) {
    std::string error;
    // Null can also mean that only a dependency is absent, so the load below goes through the
    // whole set, and those already loaded gain a holder.
    Ptr<LoadedAssetBundle> record = GetLoadedAssetBundle(bundle, error);
    if (!record) {
        logging::Warning("asset bundle path {}  not existed in  AssetBundleManager", bundle);
        std::string again;
        record = LoadAndGetAbSync(bundle, again);
        if (!record) {
            logging::Warning(
                "[AssetBundleManager] LoadAssetSync loadedAssetBundle == null, error: {}", error);
            return nullptr;
        }
    }
    // The key is the whole path with the name: "uipanel/login" and "Login_Control" give
    // "uipanel/login/Login_Control", although the record is that of "uipanel".
    return record->m_AssetBundle ? record->m_AssetBundle->LoadAsset(bundle + "/" + assetName, type)
                                 : nullptr;
}

void AssetBundleManager::UnloadAssetBundle(const std::string& bundle) {
    UnloadAssetBundleInternal(bundle);
    UnloadDependencies(BundleOf(bundle));
}

// Leaves the holders of the dependencies in place; UnloadAssetbundleDependencies gives those back
// separately.
void AssetBundleManager::UnloadAssetBundleSelfOnly(const std::string& bundle) {
    UnloadAssetBundleInternal(bundle);
}

void AssetBundleManager::UnloadAssetBundleInternal(const std::string& bundle) {
    ReleaseHolder(BundleOf(bundle));
}

void AssetBundleManager::UnloadAssetbundleDependencies(const std::string& bundle) {
    UnloadDependencies(BundleOf(bundle));
}

void AssetBundleManager::UnloadAssetBundleInternalDelay(const std::string& bundle, float delay) {
    const std::string name = BundleOf(bundle);
    // A name has one entry. Further calls before it is due only pass a new delay to that entry, so
    // together they release one holder, not one each.
    auto [entry, isNew] = Shared().mDelayUnloadDic.try_emplace(name);
    if (isNew) entry->second.mAbPath = name;
    entry->second.ResetPastTime(delay);
}

// Drops the records whatever their holder counts. Waiting loads and recorded errors stay.
void AssetBundleManager::UnloadAllAssetBundle() {
    Shared().m_LoadedAssetBundles.clear();
    Shared().m_Dependencies.clear();
}

// Until this is called, a bundle with a recorded error is not found by the lookups, even after
// another load. The loaded records stay.
void AssetBundleManager::UnloadAssetBundleMananger() {
    Shared().m_DownloadingErrors.clear();
}

std::string AssetBundleManager::GetInPkgAssetBundlePath(const std::string& name) {
    return AssetBundleFileLoader::AssetbundleFilesRootPath() + name;
}

std::string AssetBundleManager::GetAndroidAssetRelativePath() {
    return Format("{0}/{1}/", FrameConfig::AssetBundlesFolder, PlatformBundle());
}

std::string AssetBundleManager::GetAbPath(const std::string& name, bool& external) {
    const std::string url = GetAssetBundleUrl(name, external);
    return external ? FilePath(url) : GetInPkgAssetBundlePath(name);
}

AssetBundleManager::BundleLocation AssetBundleManager::LocateBundle(const std::string& name) {
    const KoAssetPool& pool = KoAssetPool::Instance();
    const BundleLocation shipped{.path = BaseDownloadingURL() + name};
    const KoDescAssetbundle* updated = pool.GetAssetbundleDesc(name, true);
    // A bundle that the updated manifest does not list is taken as shipped without a look at the
    // disk; if its file is absent, the open reports it.
    if (!updated) return shipped;
    const BundleLocation file{.path = EXTERNAL_FOLDER() + name, .external = true};
    const BundleLocation missing{.path = shipped.path, .missing = true};
    const KoDescAssetbundle* own = pool.GetAssetbundleDesc(name, false);
    // Both manifests describe the same content, so the shipped file goes first and the updated one
    // stands in for it. With only the updated file on disk, that one is chosen.
    if (own && own->CRC == updated->CRC) {
        if (FileUtils::Exists(shipped.path)) return shipped;
        return FileUtils::Exists(file.path) ? file : missing;
    }
    // The contents differ, so the updated file goes first, and the shipped one serves when it is
    // gone.
    if (FileUtils::Exists(file.path)) return file;
    return FileUtils::Exists(shipped.path) ? shipped : missing;
}

std::string AssetBundleManager::GetAssetBundleUrl(const std::string& name, bool& external) {
    const BundleLocation location = LocateBundle(name);
    // Reported at each lookup, so one bundle can raise the missing count several times. The
    // shipped path is still returned, with external false.
    if (location.missing) HandleBundleMissLogic(name);
    external = location.external;
    return external ? "file://" + location.path : location.path;
}

void AssetBundleManager::HandleBundleMissLogic(const std::string& name) {
    logging::Error("AssetBundleManager: bundle {} is missing", name);
    ++Shared()._bundleMissingTimes;
    Shared().NotifyMissingBundle(name);
}

// Asks the manifests and not the disk, so a listed bundle counts even when its file is gone.
bool AssetBundleManager::CheckAssetBundleExist(const std::string& name) {
    const KoAssetPool& pool = KoAssetPool::Instance();
    return pool.GetAssetbundleDesc(name, false) || pool.GetAssetbundleDesc(name, true);
}

void AssetBundleManager::RepairLostBundle() {
    const std::string manifest = VuzavErizevo::GameEnvironment::AssetConfigPath();
    if (FileUtils::Exists(manifest)) FileUtils::Delete(manifest);
    Native::RestartApplication();
}

void AssetBundleManager::print() {
    logging::Info("------------m_LoadedAssetBundles-------------");
    for (const auto& [name, record] : Shared().m_LoadedAssetBundles) logging::Info("{}", name);
    logging::Info("---------------------------------------------");
}

bool AssetBundleManager::IsLoaded(const std::string& bundle) {
    return Shared().m_LoadedAssetBundles.contains(BundleOf(bundle));
}

int AssetBundleManager::ReferencedCount(const std::string& bundle) {
    const std::string name = BundleOf(bundle);
    if (const auto found = Shared().m_LoadedAssetBundles.find(name);
        found != Shared().m_LoadedAssetBundles.end())
        return found->second->m_ReferencedCount;
    // While a bundle waits, its requests stand for its holders; a name that is neither loaded nor
    // waiting gives 0.
    const auto pending = Shared().m_DownloadingWWWsReqCount.find(name);
    return pending == Shared().m_DownloadingWWWsReqCount.end() ? 0 : pending->second;
}

// Works in three parts: delayed unloads, opens, operations. The opens come before the operations
// so that an operation can use a bundle opened in the same step.
void AssetBundleManager::Step() {
    State& state = Shared();
    if (Time::FrameCount() % kUnloadScanFrames == 0) {
        // The names are gathered first, because erasing an entry during the walk would invalidate
        // the loop's iterator.
        std::vector<std::string> due;
        for (auto& [name, entry] : state.mDelayUnloadDic) {
            // One scan stands for ten frames, taken at the present frame's length: with a delta of
            // 0.02 s, each entry is ticked by 0.2 s.
            if (entry.Tick(Time::UnscaledDelta() * kUnloadScanFrames)) due.push_back(name);
        }
        for (auto at = due.rbegin(); at != due.rend(); ++at) {
            UnloadAssetBundleSelfOnly(state.mDelayUnloadDic[*at].mAbPath);
            state.mDelayUnloadDic.erase(*at);
        }
    }
    for (auto download = state.m_DownloadingWWWs.begin();
         download != state.m_DownloadingWWWs.end();) {
        if (!Open(download->first, download->second)) {
            ++download;
            continue;
        }
        // The requests go only after Open has read them, and before the queue entry whose key
        // names them is erased.
        state.m_DownloadingWWWsReqCount.erase(download->first);
        download = state.m_DownloadingWWWs.erase(download);
    }
    // The list is taken out first, because an Update that queued another operation would otherwise
    // grow the vector being walked. New operations land in the emptied member and are put back
    // behind the older ones.
    std::vector<Ptr<AssetBundleLoadOperation>> operations = std::move(state.m_InProgressOperations);
    state.m_InProgressOperations.clear();
    // An Update that returns false needs no further step, and its operation leaves the list.
    std::erase_if(operations, [](const Ptr<AssetBundleLoadOperation>& operation) {
        return !operation->Update();
    });
    operations.insert(operations.end(), state.m_InProgressOperations.begin(),
                      state.m_InProgressOperations.end());
    state.m_InProgressOperations = std::move(operations);
}

// The operations ask the manager for their bundle, so they live beside it.

bool AssetBundleLoadManifestOperation::Update() {
    const KoAssetPool& pool = KoAssetPool::Instance();
    State& state = Shared();
    if (_external) {
        state.m_AssetBundleManifestExternal = &pool.External();
    } else {
        // An empty dictionary counts as no manifest, so GetAssetBundleDependencies logs that
        // instead of finding no dependencies for every bundle.
        state.m_AssetBundleManifest = pool.Internal().empty() ? nullptr : &pool.Internal();
    }
    return false;
}

bool AssetBundleLoadAssetOperationFull::Update() {
    if (m_Request) return false;
    const Ptr<LoadedAssetBundle> bundle =
        AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    if (!bundle) return true;
    m_AssetBundleLoaded = true;
    // An empty name asks for the bundle alone; IsDone then goes by m_AssetBundleLoaded, as no
    // request is made.
    if (m_AssetName.empty()) return false;
    if (!bundle->m_AssetBundle) {
        logging::Warning(" load bundle is null ...{} :{};loaderr:{}", m_AssetBundleName,
                         m_AssetName, m_DownloadingError);
        return false;
    }
    m_Request = bundle->m_AssetBundle->LoadAsset(m_AssetBundleName + "/" + m_AssetName, m_Type);
    return false;
}

bool AssetBundleLoadAssetOperationFull::IsDone() {
    if (!m_Request) {
        if (!m_DownloadingError.empty()) {
            logging::Warning("{}", m_DownloadingError);
            return true;
        }
        return m_AssetName.empty() && m_AssetBundleLoaded;
    }
    return m_AssetName.empty() ? m_AssetBundleLoaded : true;
}

bool AssetBundleLoadLevelOperation::Update() {
    if (m_Request) return false;
    if (!AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError))
        return true;
    // Keeping the request stops a further Update from loading the scene twice, and lets IsDone
    // follow the scene's own progress.
    m_Request = Base::AssetManager::LoadScene(
        m_AssetBundleName + "/" + m_LevelName,
        m_IsAdditive ? LoadSceneMode::Additive : LoadSceneMode::Single);
    return false;
}

bool AssetBundleLoadLevelOperation::IsDone() {
    if (m_Request) return m_Request.As<LoadOperation>()->IsDone();
    // Before there is a request, only a recorded error ends the operation, so a waiter does not
    // hang on a bundle that failed.
    if (!m_DownloadingError.empty()) {
        logging::Warning("{}", m_DownloadingError);
        return true;
    }
    return false;
}

bool AssetBundleLoadAllAssetOperation::Update() {
    if (all) return false;
    const Ptr<LoadedAssetBundle> bundle =
        AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError);
    if (!bundle) return true;
    // Set before the search, so an operation that finds no matching asset still ends as done, with
    // an empty list.
    all.emplace();
    for (const std::string& key : assets::Keys(m_Type, m_AssetBundleName, assets::Space::Dynamic)) {
        if (Ptr<Object> asset = bundle->m_AssetBundle->LoadAsset(key, m_Type)) {
            all->push_back(std::move(asset));
            // Added together with the asset, so both lists share their indexes. For the bundle
            // "atlas" and the key "atlas/icon" the cut is at 6 and gives "icon"; the min keeps the
            // cut within a key as short as "atlas", where substr would otherwise throw.
            names.push_back(key.substr(std::min(key.size(), m_AssetBundleName.size() + 1)));
        }
    }
    return false;
}

bool AssetBundleLoadAllAssetOperation::IsDone() {
    if (all) return true;
    if (!m_DownloadingError.empty()) {
        logging::Error("{}", m_DownloadingError);
        return true;
    }
    return false;
}

}  // namespace RoDurir
