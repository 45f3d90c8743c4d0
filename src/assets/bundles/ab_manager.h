#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "assets/bundles/asset_bundle_info.h"
#include "base/delegate.h"
#include "base/ordered_map.h"
#include "core/framework/ko_behaviour.h"

namespace RoDurir {

class ABManager;
class AssetBundleLoader;

enum class LoadState { State_None = 0, State_Loading = 1, State_Error = 2, State_Complete = 3 };

/// How far a round of queued loads has come.
struct AssetBundleLoadProgress {
    int total = 0;
    int complete = 0;
    Ref<AssetBundleLoader> loader;  // the one that just finished
};

/// Opens one bundle once those it depends on are open. Loaders of higher priority go first, and
/// of equal priority the one started (or made) first.
class AssetBundleLoader : public Object {
public:
    using LoadAssetCompleteHandler = Delegate<void(const Ptr<AssetBundleInfo>&)>;

    AssetBundleLoader(const Ref<ABManager>& manager, std::string name, AssetBundleData data);

    /// True when this one goes before `other`.
    bool Precedes(const AssetBundleLoader& other) const;
    /// Takes a new place among loaders of its priority.
    virtual void Start() { id = NextId(); }
    virtual void LoadBundle() {}
    bool isComplete() const {
        return state == LoadState::State_Error || state == LoadState::State_Complete;
    }
    /// Tells each completion callback once, then the manager.
    virtual void Complete();
    virtual void Error();

    int prority() const { return _prority; }
    /// A new priority raises the dependency loaders below it to it, and theirs in turn.
    void SetPrority(int value);
    int Id() const { return id; }
    LoadState State() const { return state; }
    const Ptr<AssetBundleInfo>& BundleInfo() const { return bundleInfo; }
    const std::string& BundleName() const { return bundleName; }
    const AssetBundleData& BundleData() const { return bundleData; }

    Event<const Ptr<AssetBundleInfo>&> onComplete{this};

protected:
    static int NextId();
    void RefreshPriority();
    /// Calls the completion callbacks once, and forgets them.
    void TellDone();

    std::string bundleName;
    AssetBundleData bundleData;
    Ptr<AssetBundleInfo> bundleInfo;
    Ref<ABManager> bundleManager;
    LoadState state = LoadState::State_None;
    std::vector<Ref<AssetBundleLoader>> depLoaders;

private:
    int _prority = 0;
    int id = NextId();
};

/// Opens its bundle file in the frame after the queue takes it.
class MobileAssetBundleLoader final : public AssetBundleLoader {
public:
    using AssetBundleLoader::AssetBundleLoader;

    void Start() override;
    void LoadBundle() override;
    void Complete() override;
    void Error() override;

private:
    void LoadDependencies();
    void OnDependencyDone(const Ptr<AssetBundleInfo>& info);
    void OnUnloaded(const Ptr<AssetBundleInfo>& info);
    Routine Open();

    bool depLoadersMade = false;
    int _currentLoadingDepCount = 0;
    Ptr<AssetBundle> _bundle;
    bool _hasError = false;
};

/// Loads bundles by name through a queue of loaders, at most `MAX_REQUEST` opening at a time, and
/// keeps what they open until an unused sweep finds them unheld for their life time. A bundle can
/// also be opened at once with what it depends on.
class ABManager final : public KoBehaviour {
public:
    using LoadAssetCompleteHandler = AssetBundleLoader::LoadAssetCompleteHandler;
    using LoadProgressHandler = Delegate<void(const AssetBundleLoadProgress&)>;

    static constexpr int MAX_REQUEST = 100;

    /// The callback hears the bundle's record, or none when it could not be opened.
    Ptr<AssetBundleLoader> LoadAbAsync(const std::string& name, int priority,
                                       const LoadAssetCompleteHandler& callback);
    /// The loader of a name, made once.
    Ptr<AssetBundleLoader> CreateLoader(const std::string& name);
    void Enqueue(const Ptr<AssetBundleLoader>& loader);
    void LoadComplete(const Ptr<AssetBundleLoader>& loader);
    void LoadError(const Ptr<AssetBundleLoader>& loader);
    /// The loader's record, kept under its name in lower case. A record already there (a
    /// synchronous load's) stays, with its bundle and holders.
    Ptr<AssetBundleInfo> CreateBundleInfo(const AssetBundleLoader& loader, Ptr<AssetBundle> bundle);
    /// The record of a name in any letter case.
    Ptr<AssetBundleInfo> GetBundleInfo(const std::string& key) const;
    void RemoveBundle(const std::string& key);
    void RemoveBundleInfo(const Ptr<AssetBundleInfo>& info);
    /// Opens the bundle now, after what it depends on; none when its file cannot be opened.
    Ptr<AssetBundleInfo> LoadSync(const std::string& name);
    /// Stops the opens under way and lets go of every record and loader.
    void RemoveAll();
    void CheckUnusedBundle() { UnloadUnusedBundle(false); }
    /// Lets go of the unused records. In battle only in every fifth room, and never of those in
    /// `mBattleInMemBundles`.
    void UnloadUnusedBundle(bool inBattle);

    /// Dependencies from the manifest of the copy that is chosen for the bundle.
    static std::vector<std::string> GetAllDepPaths(const std::string& name);
    /// As the current manager's choice, but the updated file as a plain path, and a bundle that is
    /// missing is only logged.
    static std::string GetAssetBundleUrl(const std::string& name, bool& external);
    static std::string GetAbPath(const std::string& name, bool& external);
    static void InitAssetDatabase(const std::string& path);

    void OnFrame() override;

    int RequestRemain() const { return _requestRemain; }
    bool IsCurrentLoading() const { return _isCurrentLoading; }

    LoadProgressHandler onProgress;
    /// Bundles that a battle's sweep keeps.
    std::unordered_map<std::string, bool> mBattleInMemBundles;

private:
    friend class MobileAssetBundleLoader;

    static void Add(std::vector<Ptr<AssetBundleLoader>>& set, const Ptr<AssetBundleLoader>& loader);

    int _requestRemain = MAX_REQUEST;
    /// Loaders whose open took a place of `_requestRemain`, until they end.
    std::vector<Ptr<AssetBundleLoader>> _openingLoaders;
    std::vector<Ptr<AssetBundleLoader>> _requestQueue;
    std::vector<Ptr<AssetBundleLoader>> _currentLoadQueue;
    AssetBundleLoadProgress _progress;
    // Sets, in the order their loaders joined.
    std::vector<Ptr<AssetBundleLoader>> _thisTimeLoaderSet;
    std::vector<Ptr<AssetBundleLoader>> _nonCompleteLoaderSet;
    bool _isCurrentLoading = false;
    OrderedMap<std::string, Ptr<AssetBundleInfo>> _loadedAssetBundle;
    std::unordered_map<std::string, Ptr<AssetBundleLoader>> _loaderCache;
    /// Names whose synchronous load is under way, so that dependencies that loop end.
    std::vector<std::string> syncLoading;
};

}  // namespace RoDurir
