/*
 * Loads asset bundles together with the bundles they depend on, and keeps a record of each loaded
 * one. LoadAbAsync only notes a request; OnFrame starts its loader, which first waits for its
 * dependencies and then queues itself, and OnFrame opens queued loaders in order of priority while
 * places are free. Each end, good or bad, comes back through LoadComplete, which frees the place
 * and closes the round. LoadSync goes past the queue and opens at once, but shares the same
 * records.
 */
#include "assets/bundles/ab_manager.h"

#include <algorithm>

#include "assets/bundles/asset_bundle_manager.h"
#include "base/boot.h"
#include "base/log.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "core/util/common_function.h"

namespace RoDurir {
namespace {

/// In battle the unused sweep runs only in rooms whose key is a multiple of this.
constexpr int kBattleSweepRooms = 5;

struct LoaderIds {
    int idCounter = 0;
};

}  // namespace

AssetBundleLoader::AssetBundleLoader(const Ref<ABManager>& manager, std::string name,
                                     AssetBundleData data)
    : bundleName(std::move(name)), bundleData(std::move(data)), bundleManager(manager) {}

int AssetBundleLoader::NextId() {
    return PerBoot<LoaderIds>().idCounter++;
}

// The higher priority goes first, and among equals the loader made earlier. Priority 5 with id 9
// precedes priority 0 with id 2. No loader precedes itself, as the sort in OnFrame requires.
bool AssetBundleLoader::Precedes(const AssetBundleLoader& other) const {
    if (_prority != other._prority) return _prority > other._prority;
    return id < other.id;
}

void AssetBundleLoader::SetPrority(int value) {
    if (value == _prority) return;
    _prority = value;
    RefreshPriority();
}

// Raises dependencies that are less urgent than this loader and never lowers one, since another
// loader may need it sooner. From 5, a dependency at 0 goes to 5 and hands that on, while one at 7
// stays. Equal priorities stop the walk, so it ends even in a circle.
void AssetBundleLoader::RefreshPriority() {
    for (const Ref<AssetBundleLoader>& dependency : depLoaders) {
        if (dependency && dependency->_prority < _prority) dependency->SetPrority(_prority);
    }
}

void AssetBundleLoader::TellDone() {
    // The callbacks are copied and cleared before they run, so each is told once, and one that is
    // added during the calls is kept for the next end. After a failure they get a null record.
    const Event<const Ptr<AssetBundleInfo>&> callbacks = onComplete;
    onComplete.Clear();
    callbacks(bundleInfo);
}

void AssetBundleLoader::Complete() {
    // The callbacks run before the manager hears of it. One that asks for another bundle has then
    // already put it in the waiting set, and LoadComplete does not close the round too early.
    TellDone();
    if (bundleManager) bundleManager->LoadComplete(this);
}

void AssetBundleLoader::Error() {
    TellDone();
    if (bundleManager) bundleManager->LoadError(this);
}

// May be called again at any stage. A loaded or failed loader answers its new callbacks at once,
// inside this call, and a failed one does not try again while its error flag is set. One that is
// still loading does nothing, as the end under way will tell them.
void MobileAssetBundleLoader::Start() {
    AssetBundleLoader::Start();
    if (_hasError) {
        state = LoadState::State_Error;
        Error();
        return;
    }
    switch (state) {
        case LoadState::State_Complete: Complete(); break;
        case LoadState::State_Error: Error(); break;
        case LoadState::State_None:
            state = LoadState::State_Loading;
            LoadDependencies();
            break;
        case LoadState::State_Loading: break;
    }
}

void MobileAssetBundleLoader::LoadDependencies() {
    // The loaders of the dependencies are made on the first pass only; a load after an unload uses
    // them again.
    if (!std::exchange(depLoadersMade, true)) {
        for (const std::string& name : bundleData.dependencies)
            depLoaders.emplace_back(bundleManager->CreateLoader(name));
        RefreshPriority();
    }
    std::vector<Ptr<AssetBundleLoader>> waiting;
    for (const Ref<AssetBundleLoader>& dependency : depLoaders) {
        if (dependency && !dependency->isComplete()) waiting.push_back(dependency.Lock());
    }
    _currentLoadingDepCount = static_cast<int>(waiting.size());
    if (waiting.empty()) {
        // Nothing to wait for, so the loader goes straight into the queue.
        bundleManager->Enqueue(this);
        return;
    }
    // The count is whole before any is started, since one may finish inside its start.
    const AssetBundleLoader::LoadAssetCompleteHandler done{
        this, &MobileAssetBundleLoader::OnDependencyDone};
    for (const Ptr<AssetBundleLoader>& dependency : waiting) {
        if (!dependency->onComplete.Contains(done)) dependency->onComplete += done;
        dependency->Start();
    }
}

// Runs for failed dependencies too, since Error tells the same callbacks, so a broken dependency
// does not hold this loader up for good. With three to wait for, the count goes 2, 1, 0, and the
// last one queues the loader.
void MobileAssetBundleLoader::OnDependencyDone(const Ptr<AssetBundleInfo>&) {
    if (--_currentLoadingDepCount == 0 && bundleManager) bundleManager->Enqueue(this);
}

void MobileAssetBundleLoader::LoadBundle() {
    // The routine belongs to the manager, so that RemoveAll can stop it.
    if (bundleManager) bundleManager->StartRoutine(Open());
}

Routine MobileAssetBundleLoader::Open() {
    // Puts the open, and the callbacks that follow it, outside OnFrame's walk over the queue.
    co_await NextFrame();
    bool external = false;
    const std::string path = ABManager::GetAbPath(bundleName, external);
    try {
        _bundle = AssetBundle::Open(bundleName, path, 0);
    } catch (const std::exception& error) {
        // A failed open must still end in Error, or the loaders that wait for this one would never
        // be queued and its place never given back.
        logging::Error("{}", error.what());
        Error();
        co_return;
    }
    Complete();
}

void MobileAssetBundleLoader::Complete() {
    // With a record already there, this is a repeated request, and only the telling below is left
    // to do. The state is set before the callbacks run, so they see a finished loader.
    if (!bundleInfo && bundleManager) {
        state = LoadState::State_Complete;
        bundleInfo = bundleManager->CreateBundleInfo(*this, std::exchange(_bundle, nullptr));
        bundleInfo->onUnloaded = {this, &MobileAssetBundleLoader::OnUnloaded};
        for (const Ref<AssetBundleLoader>& dependency : depLoaders) {
            if (dependency) bundleInfo->AddDependency(dependency->BundleInfo());
        }
    }
    AssetBundleLoader::Complete();
}

void MobileAssetBundleLoader::Error() {
    _hasError = true;
    state = LoadState::State_Error;
    bundleInfo = nullptr;
    AssetBundleLoader::Error();
}

// Back to the start, so that the next request opens the bundle anew. The priority is dropped as
// well, or an old urgent request would count for later ones; the dependencies keep theirs, as a
// refresh only raises.
void MobileAssetBundleLoader::OnUnloaded(const Ptr<AssetBundleInfo>&) {
    bundleInfo = nullptr;
    state = LoadState::State_None;
    SetPrority(0);
}

void ABManager::Add(std::vector<Ptr<AssetBundleLoader>>& set,
                    const Ptr<AssetBundleLoader>& loader) {
    if (std::ranges::find(set, loader) == set.end()) set.push_back(loader);
}

// Nothing starts inside this call, even for a loaded bundle, so the caller can still add callbacks
// to the returned loader before the next OnFrame. The priority replaces the earlier one, also when
// it is lower.
Ptr<AssetBundleLoader> ABManager::LoadAbAsync(const std::string& name, int priority,
                                              const LoadAssetCompleteHandler& callback) {
    const Ptr<AssetBundleLoader> loader = CreateLoader(name);
    loader->SetPrority(priority);
    if (callback) loader->onComplete += callback;
    _isCurrentLoading = true;
    Add(_nonCompleteLoaderSet, loader);
    Add(_thisTimeLoaderSet, loader);
    return loader;
}

// One loader for each name, so that requests for the same bundle share one open. The dependencies
// are read from the manifest here and stay with the loader until RemoveAll clears the cache.
Ptr<AssetBundleLoader> ABManager::CreateLoader(const std::string& name) {
    if (const auto found = _loaderCache.find(name); found != _loaderCache.end())
        return found->second;
    const Ptr<AssetBundleLoader> loader = New<MobileAssetBundleLoader>(
        Ref<ABManager>(this), name,
        AssetBundleData{.fullName = name, .dependencies = GetAllDepPaths(name)});
    _loaderCache.emplace(name, loader);
    return loader;
}

void ABManager::Enqueue(const Ptr<AssetBundleLoader>& loader) {
    _requestRemain = std::max(_requestRemain, 0);
    _requestQueue.push_back(loader);
}

void ABManager::OnFrame() {
    if (!_isCurrentLoading) return;
    if (!_nonCompleteLoaderSet.empty()) {
        // The set is emptied before any loader starts, because a callback may ask for more; those
        // wait for the next frame.
        const std::vector<Ptr<AssetBundleLoader>> starting = std::move(_nonCompleteLoaderSet);
        _nonCompleteLoaderSet.clear();
        // All join the queue before the first one starts, since a loaded one ends inside its
        // Start, and LoadComplete would take an empty queue for the end of the round. With 2 still
        // loading and 3 new ones the total is 5.
        for (const Ptr<AssetBundleLoader>& loader : starting) Add(_currentLoadQueue, loader);
        _progress = {.total = static_cast<int>(_currentLoadQueue.size())};
        for (const Ptr<AssetBundleLoader>& loader : starting) loader->Start();
    }
    if (_requestRemain < 1) return;
    // Sorted anew each frame, because a priority can rise while its loader waits.
    std::ranges::stable_sort(_requestQueue, [](const auto& first, const auto& second) {
        return first->Precedes(*second);
    });
    size_t taken = 0;
    while (_requestRemain > 0 && taken < _requestQueue.size()) {
        const Ptr<AssetBundleLoader> loader = _requestQueue[taken++];
        // Already loaded in the meantime, so it leaves the queue without taking a place.
        if (loader->isComplete()) continue;
        _openingLoaders.push_back(loader);
        --_requestRemain;
        loader->LoadBundle();
    }
    _requestQueue.erase(_requestQueue.begin(),
                        _requestQueue.begin() + static_cast<std::ptrdiff_t>(taken));
}

void ABManager::LoadComplete(const Ptr<AssetBundleLoader>& loader) {
    // Only an open that took a place gives one back: a loader asked for again once loaded or
    // failed ends here too, and counting it would raise the limit each time.
    if (std::erase(_openingLoaders, loader) > 0) ++_requestRemain;
    // Changes nothing for a loader that came in only as a dependency. With a total of 5 and 3 left
    // in the queue, the report says 2 complete.
    std::erase(_currentLoadQueue, loader);
    if (onProgress) {
        _progress.loader = loader;
        _progress.complete = _progress.total - static_cast<int>(_currentLoadQueue.size());
        onProgress(_progress);
    }
    if (_currentLoadQueue.empty() && _nonCompleteLoaderSet.empty()) {
        _isCurrentLoading = false;
        // The whole round starts its life time together, so a bundle that came early has not used
        // its time up waiting for the last one. Failed loaders have no record and are passed over.
        for (const Ptr<AssetBundleLoader>& done : _thisTimeLoaderSet) {
            if (done->BundleInfo()) done->BundleInfo()->ResetLifeTime();
        }
        _thisTimeLoaderSet.clear();
    }
}

void ABManager::LoadError(const Ptr<AssetBundleLoader>& loader) {
    logging::Warning("Cant load AB : {}", loader->BundleName());
    // A failure counts as an end, so the round can close and the progress can still reach its
    // total.
    LoadComplete(loader);
}

Ptr<AssetBundleInfo> ABManager::CreateBundleInfo(const AssetBundleLoader& loader,
                                                 Ptr<AssetBundle> bundle) {
    const std::string name = text::ToLower(loader.BundleName());
    // A synchronous load may have opened the bundle while this one was queued. Its record stays,
    // with its own open bundle and those that hold it, and the loader takes it; a new record in
    // its place would leave it undisposed, holding what it depends on for good.
    if (const Ptr<AssetBundleInfo> kept = _loadedAssetBundle.ValueOr(name)) {
        kept->data = loader.BundleData();
        return kept;
    }
    const Ptr<AssetBundleInfo> info =
        New<AssetBundleInfo>(std::move(bundle), name, loader.BundleData());
    _loadedAssetBundle[name] = info;
    return info;
}

Ptr<AssetBundleInfo> ABManager::GetBundleInfo(const std::string& key) const {
    return _loadedAssetBundle.ValueOr(text::ToLower(key));
}

void ABManager::RemoveBundle(const std::string& key) {
    if (const Ptr<AssetBundleInfo> info = GetBundleInfo(key)) RemoveBundleInfo(info);
}

void ABManager::RemoveBundleInfo(const Ptr<AssetBundleInfo>& info) {
    const Ptr<AssetBundleInfo> removed = info;  // the map's may be the only other hold
    removed->Dispose();
    // The name may by now stand for another record, which must stay.
    if (_loadedAssetBundle.ValueOr(removed->bundleName) == removed)
        _loadedAssetBundle.Remove(removed->bundleName);
}

Ptr<AssetBundleInfo> ABManager::LoadSync(const std::string& name) {
    if (const Ptr<AssetBundleInfo>* found = _loadedAssetBundle.Find(name)) return *found;
    // syncLoading holds the chain of names now being loaded. If A needs B and B needs A, the
    // second A finds itself in [A, B] and stops there instead of calling itself without end. A
    // bundle shared by two branches is no circle: it has left the chain and is found in the map.
    if (std::ranges::count(syncLoading, name) > 0) {
        logging::Error("The bundle {} depends on itself through its dependencies", name);
        return nullptr;
    }
    syncLoading.push_back(name);
    // Takes the name off on each way out, the failed open included. The inner calls have removed
    // theirs by then, so the last name is this one.
    const ScopeExit loaded([this] { syncLoading.pop_back(); });
    std::vector<Ptr<AssetBundleInfo>> dependencies;
    for (const std::string& dependency : GetAllDepPaths(name))
        dependencies.push_back(LoadSync(dependency));
    bool external = false;
    const std::string path = GetAbPath(name, external);
    logging::Info("ABManager LoadSync path:{},filePath:{},isOut:{}", name, path,
                  external ? "True" : "False");
    Ptr<AssetBundle> bundle;
    try {
        bundle = AssetBundle::Open(name, path, 0);
    } catch (const std::exception& error) {
        logging::Error("{}", error.what());
        return nullptr;
    }
    const Ptr<AssetBundleInfo> info =
        New<AssetBundleInfo>(std::move(bundle), name, AssetBundleData{.fullName = name});
    for (const Ptr<AssetBundleInfo>& dependency : dependencies) info->AddDependency(dependency);
    _loadedAssetBundle[name] = info;
    return info;
}

void ABManager::RemoveAll() {
    // First of all, so that no open under way ends later and adds a record to the emptied map.
    StopAllRoutines();
    _requestQueue.clear();
    _currentLoadQueue.clear();
    _openingLoaders.clear();
    for (const Ptr<AssetBundleInfo>& info : _loadedAssetBundle.Values()) info->Dispose();
    _loadedAssetBundle.Clear();
    _loaderCache.clear();
    // The opens just stopped never give their places back.
    _requestRemain = MAX_REQUEST;
}

void ABManager::UnloadUnusedBundle(bool inBattle) {
    if (inBattle && Utility::CommonFunction::GetCurRoomID() % kBattleSweepRooms != 0) return;
    // From the last loaded, so that what it held may go in the same sweep.
    const std::vector<std::string> names = _loadedAssetBundle.Keys();
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        const Ptr<AssetBundleInfo> info = _loadedAssetBundle.ValueOr(*name);
        if (!info || !info->isUnused()) continue;
        if (inBattle && mBattleInMemBundles.contains(*name)) continue;
        RemoveBundleInfo(info);
    }
}

// The updated manifest counts only for a bundle that is itself found outside the package; the
// others keep to the shipped one. The lookup is made for its flag alone, and its path is not used.
// With no manifest the bundle is taken to have no dependencies.
std::vector<std::string> ABManager::GetAllDepPaths(const std::string& name) {
    const KoAssetPool::Dict* shipped = AssetBundleManager::AssetBundleManifestObject();
    const KoAssetPool::Dict* updated = AssetBundleManager::AssetBundleManifestObjectExternal();
    bool external = false;
    if (updated) GetAssetBundleUrl(name, external);
    const KoAssetPool::Dict* manifest = external ? updated : shipped;
    if (!manifest) return {};
    return AssetBundleManager::ManifestDependencies(*manifest, name);
}

std::string ABManager::GetAssetBundleUrl(const std::string& name, bool& external) {
    const AssetBundleManager::BundleLocation location = AssetBundleManager::LocateBundle(name);
    if (location.missing) logging::Error("AssetBundleManager: bundle {} is missing", name);
    external = location.external;
    return location.path;
}

// Sets external for the caller as well. A bundle outside the package is opened at the path that
// was found, and any other at its place in the package.
std::string ABManager::GetAbPath(const std::string& name, bool& external) {
    const std::string url = GetAssetBundleUrl(name, external);
    return external ? url : AssetBundleManager::GetInPkgAssetBundlePath(name);
}

void ABManager::InitAssetDatabase(const std::string& path) {
    logging::Info("ABManager.InitAssetDatabase :{}", path);
    AssetBundleManager::InitAssetDatabase(path);
}

}  // namespace RoDurir
