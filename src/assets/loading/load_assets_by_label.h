#pragma once

#include <string>
#include <vector>

#include "assets/loading/asset_manager.h"

namespace Base {

/// Loads every asset whose location a label lists in the keyed loader's catalogues, and hands
/// each GUID key that leads to exactly one of those locations its load: into the creator's
/// loading map while it runs, then into its loaded map with a call of `loadedCallback`.
class LoadAssetsByLabelOperation final : public Object {
public:
    /// A map from key to load that the creator shares with the operation.
    struct Handles final : Object {
        OrderedMap<std::string, Ptr<LoadOperation>> entries;
    };
    using LoadedCallback = Delegate<void(const std::string& key, const Ptr<LoadOperation>& load)>;

    /// An empty map stands for a new one of its own.
    LoadAssetsByLabelOperation(Ptr<Handles> loadedDictionary, Ptr<Handles> loadingDictionary,
                               LoadedCallback loadedCallback, std::string label);

    void Execute() { DoTask(); }

    /// The internal id of the key's one location in the catalogue; nothing for none or several.
    static std::optional<std::string> TryGetKeyLocationID(const ResourceLocator& locator,
                                                          const std::string& key);

    bool IsDone() const { return done; }
    /// The load of each location, in the catalogues' order.
    const std::vector<Ptr<LoadOperation>>& Result() const { return result; }
    /// Empty unless the task failed.
    const std::string& Error() const { return error; }

    const Ptr<Handles>& LoadedDictionary() const { return loadedDictionary; }
    const Ptr<Handles>& LoadingDictionary() const { return loadingDictionary; }

private:
    void DoTask();
    void Complete();
    /// Each GUID key whose one location is among the label's, with that location's load.
    std::vector<std::pair<std::string, Ptr<LoadOperation>>> KeysOfLocations() const;

    std::string label;
    Ptr<Handles> loadedDictionary;
    Ptr<Handles> loadingDictionary;
    LoadedCallback loadedCallback;
    OrderedMap<std::string, Ptr<LoadOperation>> byLocation;  // internal id → its load
    std::vector<Ptr<LoadOperation>> result;
    size_t waiting = 0;
    bool done = false;
    std::string error;
};

}  // namespace Base
