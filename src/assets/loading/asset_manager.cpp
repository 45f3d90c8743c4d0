/*
 * Shares loads by key: a request first looks for an operation already kept under its key and
 * starts one only if there is none. The state has two sets of operations, one for single keys and
 * one for several names joined into one key. A new operation is entered in `loading`, and its
 * completion handler moves it to `loaded`, where it stays until it is unloaded, forgotten or
 * cleared. Scenes live among the single keys and are also listed in `scenes`, which tells an
 * instance in the world from a plain asset.
 */
#include "assets/loading/asset_manager.h"

#include <fmt/format.h>

#include "base/format.h"
#include "base/text.h"
#include "core/util/singletons.h"
#include "engine/assets/asset_key.h"
#include "engine/assets/assets.h"

bool AssetReference::RuntimeKeyIsValid() const {
    // A key for which `Normalize` gives no value counts as empty, and so as invalid.
    return !asset_key::Normalize(RuntimeKey).value_or("").empty();
}

namespace Base {
namespace {

/// The operations of either the single keys or the joined ones. A key is in at most one map.
struct Operations {
    static constexpr int kStoreAndOperation = 2;
    using Map = OrderedMap<std::string, Ptr<LoadOperation>>;

    Ptr<LoadOperation> Find(const std::string& key) const {
        const Ptr<LoadOperation>* found = loaded.Find(key);
        if (!found) found = loading.Find(key);
        return found ? *found : nullptr;
    }

    /// Does nothing for a key that was unloaded meanwhile.
    void Complete(const std::string& key, LoadOperation& operation) {
        // Compares the operations, not just the keys: if the key was unloaded and asked for again
        // during the load, the map holds a newer operation that the old one must not replace.
        if (Find(key) != &operation) return;
        // Added here before it leaves `loading`, so that one of the maps owns the operation
        // throughout.
        loaded[key] = &operation;
        loading.Remove(key);
    }

    bool Release(const std::string& key) {
        // The local pointer keeps the operation alive after the maps drop it, until its result is
        // released.
        const Ptr<LoadOperation> operation = Find(key);
        if (!operation) return false;
        loading.Remove(key);
        loaded.Remove(key);
        operation->ReleaseResult();
        return true;
    }

    /// The finished loads whose asset only the operation and the content store still hold.
    int ForgetUnused(const std::vector<std::string>& scenes) {  // a scene is its own instance
        int count = 0;
        for (auto entry = loaded.begin(); entry != loaded.end();) {
            // Bound by reference: a copied `Ptr` would be one more owner, and the count below
            // would no longer match.
            const Ptr<Object>& asset = entry->second->Result();
            // A failed load has a null asset, so it is not taken for unused and stays.
            const bool unused = asset && asset->Owners() == kStoreAndOperation &&
                                std::ranges::count(scenes, entry->first) == 0;
            // Erasing yields the next entry, from which the walk goes on. Unlike `Release`, this
            // leaves the operation its result.
            entry = unused ? (++count, loaded.Erase(entry)) : std::next(entry);
        }
        return count;
    }

    void Clear() {
        for (Map* map : {&loading, &loaded}) {
            // The map is emptied before its operations are released, so the walk runs over a
            // detached map that no change to the original can disturb.
            for (const auto& [key, operation] : std::exchange(*map, {})) operation->ReleaseResult();
        }
    }

    Map loading;
    Map loaded;
};

struct State {
    Operations single;
    Operations multi;
    std::vector<std::string> scenes;
    std::vector<ResourceLocator> locators;
    Event<const std::string&> onAssetUnloaded;
};

State& Shared() {
    return PerBoot<State>();
}

Ptr<Object> Fetch(const std::string& key, std::type_index type) {
    Ptr<Object> asset = assets::Load(type, key, assets::Space::Dynamic);
    if (!asset) logging::Warning("No asset has the key \"{}\"", key);
    return asset;
}

/// The loader keeps what it starts for the run, as it keeps what it loads.
Ptr<LoadOperation> StartKept(LoadOperation::Work work) {
    const Collector::MadeFor content(Origin::Content);
    return LoadOperation::Start(std::move(work));
}

Ptr<LoadOperation> StartSingle(const std::string& key, LoadOperation::Work work) {
    // Entered in `loading` before the handler is attached, because `Complete` does nothing for an
    // operation that it cannot find under its key.
    const Ptr<LoadOperation> operation = Shared().single.loading[key] = StartKept(std::move(work));
    operation->WhenDone([key](LoadOperation& done) { Shared().single.Complete(key, done); });
    return operation;
}

Ptr<Object> FetchAll(const AssetManager::Names& names) {
    // The scope of `MadeFor` ends with this lambda, so it covers the making of the list but not
    // the fetches below.
    const Ptr<AssetList> list = [] {
        const Collector::MadeFor content(Origin::Content);
        return New<AssetList>();
    }();
    for (const std::string& name : names) {
        const Ptr<Object> asset = Fetch(name, typeid(Object));
        if (!asset) return nullptr;
        // An asset is listed once: the names a, b, a give two entries, so positions need not match
        // those of the names.
        if (std::ranges::count(list->assets, asset) == 0) list->assets.push_back(asset);
    }
    return list;
}

}  // namespace

bool AssetManager::IsGuid(std::string key) {
    constexpr size_t kDigits = 32;
    // `key` is a copy, so its dashes can be dropped before counting: the usual form of 36
    // characters leaves 32 digits. Where the dashes stand is not checked.
    std::erase(key, '-');
    return key.size() == kDigits && key.find_first_not_of("0123456789abcdefABCDEF") == key.npos;
}

// `type` matters only to the request that starts the load; a later one shares that operation
// whatever type it names.
Ptr<LoadOperation> AssetManager::Load(const std::string& key, std::type_index type) {
    if (Ptr<LoadOperation> shared = Shared().single.Find(key)) return shared;
    return StartSingle(key, [=] { return Fetch(key, type); });
}

Ptr<LoadOperation> AssetManager::LoadComponent(const std::string& key, ComponentType type) {
    // Asked before `Load`, which enters the key and would make it look known.
    const bool isNew = !Shared().single.Find(key);
    const Ptr<LoadOperation> load = Load(key, typeid(SceneObject));
    if (load->IsDone())
        return LoadOperation::Completed(ConvertHandleToComponent(load->Result(), type));
    // The load is still running. The request that started it gets null for a missing template or
    // component, while for one that joined it `ConvertHandleToComponent` throws.
    return load->Then([=](const Ptr<Object>& result) {
        if (!isNew) return ConvertHandleToComponent(result, type);
        return result ? type.find(*result.As<SceneObject>()) : nullptr;
    });
}

Ptr<Object> AssetManager::ConvertHandleToComponent(const Ptr<Object>& result, ComponentType type) {
    const Ptr<SceneObject> object = result.As<SceneObject>();
    if (!object) throw std::runtime_error("The result cannot be converted to a scene object.");
    if (Ptr<Object> component = type.find(*object)) return component;
    throw std::runtime_error(
        Format("Cannot {0} of Type {1}.", "GetComponent", singletons::FullName(type.info)));
}

LoadHandle<AssetList> AssetManager::LoadAssets(const Names& names) {
    // Has to agree with `ConvertNamesToKey`, by which `Unload` finds this entry: a and b give
    // "a_b". The order of the names counts, so b and a are another load.
    const std::string key = fmt::to_string(fmt::join(names, "_"));
    if (Ptr<LoadOperation> shared = Shared().multi.Find(key)) return {shared};

    const Ptr<LoadOperation> operation = Shared().multi.loading[key] =
        StartKept([=] { return FetchAll(names); });
    operation->WhenDone([key](LoadOperation& done) {
        // Only a success moves on, since `LoadedMultiAssets` reads the list of each entry in
        // `loaded` and a failed load has none. A failure stays in `loading`, where `Find` still
        // returns it.
        if (done.Succeeded()) Shared().multi.Complete(key, done);
    });
    return {operation};
}

bool AssetManager::Forget(const std::string& key) {
    return Shared().single.Release(key);
}

int AssetManager::ForgetUnused() {
    // Joined loads are not looked at, but an asset in one of their lists has that list as a
    // further owner and so stays.
    return Shared().single.ForgetUnused(Shared().scenes);
}

void AssetManager::Unload(const std::string& key) {
    // The key has left the maps before the event runs, so a listener that asks for it again starts
    // a new load.
    if (Forget(key)) return OnAssetUnloaded()(key);
    logging::Write(
        logging::Level::Error,
        Format("Cannot {0} RuntimeKey '{1}': It is not loading or loaded.", "Unload", key));
}

void AssetManager::Unload(const Names& names) {
    const std::string key = ConvertNamesToKey(names);
    if (Shared().multi.Release(key)) OnAssetUnloaded()(key);
}

Event<const std::string&>& AssetManager::OnAssetUnloaded() {
    return Shared().onAssetUnloaded;
}

void AssetManager::Clear() {
    Shared().single.Clear();
    Shared().multi.Clear();
    Shared().locators.clear();
}

Ptr<LoadOperation> AssetManager::LoadScene(const std::string& key, LoadSceneMode mode) {
    if (Ptr<LoadOperation> shared = Shared().single.Find(key)) return shared;
    return StartSingle(key, [=]() -> Ptr<Object> {
        const Ptr<SceneObject> scene = Fetch(key, typeid(SceneObject)).As<SceneObject>();
        if (!scene) return nullptr;
        // Comes after the fetch, so a missing scene leaves the earlier ones in place. The list is
        // copied because `UnLoadScene` erases from it.
        if (mode == LoadSceneMode::Single) {
            for (const std::string& earlier : std::vector(Shared().scenes)) UnLoadScene(earlier);
        }
        Shared().scenes.push_back(key);
        // The operation's result is the instance, not the template, which is what lets
        // `UnLoadScene` destroy it.
        return scene->Instantiate().Lock();
    });
}

Ptr<LoadOperation> AssetManager::UnLoadScene(const std::string& key) {
    // Also guards the `Find` below, which gives null for an unknown key.
    if (!IsLoaded(key)) return nullptr;
    const Ptr<SceneObject> scene = Shared().single.Find(key)->Result().As<SceneObject>();
    // Destroys only what `LoadScene` put into the world: the result of a key loaded as a plain
    // asset is the template itself, which is just forgotten. `scene` is taken before `Forget`,
    // which releases the result.
    if (std::erase(Shared().scenes, key) > 0) ReleaseInstaniate(scene);
    Forget(key);
    return LoadOperation::Completed(nullptr);
}

LoadHandle<SceneObject> AssetManager::Instantiate(const std::string& key,
                                                  const Ref<SceneObject>& parent, Vec3 position,
                                                  const Quat& rotation) {
    // Entered in neither map: each call makes its own instance, and `Unload` cannot reach it by
    // key.
    return {LoadOperation::Start([=]() -> Ptr<Object> {
        const Ptr<SceneObject> source = Fetch(key, typeid(SceneObject)).As<SceneObject>();
        return source ? source->Instantiate(position, rotation, parent).Lock() : nullptr;
    })};
}

void AssetManager::ReleaseInstaniate(const Ref<SceneObject>& instance) {
    if (instance) instance->Destroy();
}

void AssetManager::ReleaseInstaniate(const LoadHandle<SceneObject>& instantiation) {
    // Waits for an unfinished instantiation, so that its instance is destroyed too. The other
    // overload skips a null result.
    ReleaseInstaniate(instantiation.WaitForCompletion());
    instantiation.operation->ReleaseResult();
}

Ptr<LoadOperation> AssetManager::LoadDepandence(const std::string&) {
    return LoadOperation::Completed(New<AssetList>());
}

void AssetManager::CheckRuntimeKey(const AssetReference& reference) {
    if (reference.RuntimeKeyIsValid()) return;
    throw std::invalid_argument(
        Format("{0} is not valid for '{1}'.", "RuntimeKey", reference.RuntimeKey));
}

bool AssetManager::IsLoaded(const std::string& key) {
    // Means finished, not successful: a single load that failed is in `loaded` too.
    return Shared().single.loaded.Contains(key);
}

bool AssetManager::IsLoading(const std::string& key) {
    return Shared().single.loading.Contains(key);
}

int AssetManager::LoadedAssetsCount() {
    return static_cast<int>(Shared().single.loaded.size() + Shared().multi.loaded.size());
}

int AssetManager::LoadingAssetsCount() {
    return static_cast<int>(Shared().single.loading.size() + Shared().multi.loading.size());
}

std::vector<Ptr<Object>> AssetManager::LoadedAssets() {
    std::vector<Ptr<Object>> results;
    // A failed load adds a null entry, so callers have to expect one.
    for (const auto& [key, operation] : Shared().single.loaded)
        results.push_back(operation->Result());
    return results;
}

std::vector<std::vector<Ptr<Object>>> AssetManager::LoadedMultiAssets() {
    std::vector<std::vector<Ptr<Object>>> results;
    for (const auto& [key, operation] : Shared().multi.loaded) {
        results.push_back(operation->Result().As<AssetList>()->assets);
    }
    return results;
}

std::string AssetManager::ConvertNamesToKey(const Names& names) {
    if (names.empty()) throw std::invalid_argument("AssetManager ConvertNamesToKey error names");
    std::string key;
    for (const std::string& name : names) {
        // Only the test trims; the name enters the key as it was given.
        if (text::Trim(name).empty())
            throw std::invalid_argument("AssetManager ConvertNamesToKey:" + key);
        key += name + "_";
    }
    // At least one name was added, so there is a last "_" to drop: "a_b_" becomes "a_b".
    key.pop_back();
    return key;
}

std::vector<ResourceLocator>& AssetManager::ResourceLocators() {
    return Shared().locators;
}

AssetManager::Names AssetManager::GetKeysFromLocations(const Names& locations) {
    Names keys;
    for (const ResourceLocator& locator : ResourceLocators()) {
        for (const auto& [key, places] : locator) {
            // The key must have a single place in this catalogue. One that several catalogues list
            // can come back once for each.
            const auto id = IsGuid(key) ? TryGetKeyLocationID(locator, key) : std::nullopt;
            if (id && std::ranges::count(locations, *id) > 0) keys.push_back(key);
        }
    }
    return keys;
}

std::optional<std::string> AssetManager::TryGetKeyLocationID(const ResourceLocator& locator,
                                                             const std::string& key) {
    const Names* places = locator.Find(key);
    // With two or more places the key does not lead to one id, so it is treated like an unknown
    // key.
    if (!places || places->size() != 1) return std::nullopt;
    return places->front();
}

}  // namespace Base
