/*
 * Loads what the catalogues list under one label and reports it by GUID key. `DoTask` starts a
 * load for each location through `AssetManager` and enters the matching keys in
 * `loadingDictionary`. Each finished load counts `waiting` down, and the last one calls
 * `Complete`, which moves the keys to `loadedDictionary` and runs the callback.
 */
#include "assets/loading/load_assets_by_label.h"

#include "base/log.h"

namespace Base {

LoadAssetsByLabelOperation::LoadAssetsByLabelOperation(Ptr<Handles> loadedDictionary,
                                                       Ptr<Handles> loadingDictionary,
                                                       LoadedCallback loadedCallback,
                                                       std::string label)
    : label(std::move(label)),
      loadedDictionary(loadedDictionary ? std::move(loadedDictionary) : New<Handles>()),
      loadingDictionary(loadingDictionary ? std::move(loadingDictionary) : New<Handles>()),
      loadedCallback(std::move(loadedCallback)) {}

std::optional<std::string> LoadAssetsByLabelOperation::TryGetKeyLocationID(
    const ResourceLocator& locator, const std::string& key) {
    return AssetManager::TryGetKeyLocationID(locator, key);
}

// Reads the catalogues anew on each call and depends on `byLocation`, which `DoTask` must have
// filled first.
std::vector<std::pair<std::string, Ptr<LoadOperation>>>
LoadAssetsByLabelOperation::KeysOfLocations() const {
    std::vector<std::pair<std::string, Ptr<LoadOperation>>> keys;
    for (const ResourceLocator& locator : AssetManager::ResourceLocators()) {
        for (const auto& [key, places] : locator) {
            if (!AssetManager::IsGuid(key)) continue;
            const std::optional<std::string> id = TryGetKeyLocationID(locator, key);
            if (const Ptr<LoadOperation>* load = id ? byLocation.Find(*id) : nullptr)
                keys.emplace_back(key, *load);
        }
    }
    return keys;
}

void LoadAssetsByLabelOperation::DoTask() {
    try {
        // The label's locations, as every catalogue lists them under the label.
        std::vector<std::string> locations;
        for (const ResourceLocator& locator : AssetManager::ResourceLocators()) {
            if (const auto* places = locator.Find(label))
                locations.insert(locations.end(), places->begin(), places->end());
        }
        for (const std::string& location : locations) {
            const Ptr<LoadOperation> load = AssetManager::LoadAsset<Object>(location).operation;
            // A location listed by two catalogues is entered twice with one shared load; `waiting`
            // counts both, as each entry gets its own handler.
            result.push_back(load);
            byLocation.TryAdd(location, load);
        }
        for (const auto& [key, load] : KeysOfLocations())
            loadingDictionary->entries.TryAdd(key, load);
        // Set in full before a handler is attached, so that none counts down from a partial
        // number.
        waiting = result.size();
        // Without loads no handler would ever call `Complete`.
        if (waiting == 0) return Complete();
        const Ref<LoadAssetsByLabelOperation> self(this);
        for (const Ptr<LoadOperation>& load : result) {
            load->WhenDone([self](LoadOperation&) {
                // A failed load counts down too, or the operation would never finish.
                if (self && --self->waiting == 0) self->Complete();
            });
        }
    } catch (const std::exception& failure) {
        error = failure.what();
        done = true;
    }
}

void LoadAssetsByLabelOperation::Complete() {
    try {
        for (const auto& [key, load] : KeysOfLocations()) {
            loadingDictionary->entries.Remove(key);
            // A key that `loadedDictionary` already holds is not announced again.
            if (loadedDictionary->entries.TryAdd(key, load) && loadedCallback)
                loadedCallback(key, load);
        }
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    // Set after a failure as well, so that whoever waits for the operation is released.
    done = true;
}

}  // namespace Base
