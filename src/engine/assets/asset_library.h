#pragma once

#include <typeindex>

#include "base/ptr.h"
#include "engine/assets/source/sources.h"

/// Makes and keeps this boot's assets; the game goes through assets.h. A path is "assets/" or
/// "builtin/" followed by a normalised key. A bad source throws `ContentError`.
class AssetLibrary {
public:
    AssetLibrary();

    void AddRoot(const std::filesystem::path& root);
    void RemoveRoot(const std::filesystem::path& root);
    const ContentFiles& Files() const { return files; }

    /// Empty when there is none, while it is being made, and after the first failure.
    Ptr<Object> Load(const AssetKind& kind, const std::string& path);
    /// What a field of a source names or defines.
    Ptr<Object> Resolve(std::type_index type, const DataNode& node);
    /// The paths of the assets of a kind that `file` holds.
    std::vector<std::string> PathsIn(const AssetKind& kind, const ContentFiles::File& file);
    /// Lets go of the assets that nothing else holds, and says how many. An asset holds those it
    /// is made of, so these go at a later call, once the freed ones have let go of them. What was
    /// missing stays known as missing.
    int UnloadUnused();

private:
    Ptr<Object> LoadOnce(const AssetKind& kind, const std::string& path);
    Ptr<Object> Make(const AssetKind& kind, const std::string& path);

    ContentFiles files;
    std::optional<Sources> sources;
    std::map<const AssetKind*, std::unordered_map<std::string, Ptr<Object>>> loaded;
};
