/*
 * Serves requests by key: it normalises the key, puts the folder of its space in front and hands
 * the path to this boot's AssetLibrary. Loads and listings pass through wrappers that log an
 * exception and return an empty result, so one bad source doesn't stop a sweep over many. Keys and
 * LoadEverything work from the files, asking the kinds which paths each file holds.
 */
#include "engine/assets/assets.h"

#include "engine/assets/asset_key.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/asset_library.h"

namespace assets {
namespace {

AssetLibrary& Library() {
    return PerBoot<AssetLibrary>();
}

std::string FolderOf(Space space) {
    return space == Space::Dynamic ? "assets" : "builtin";
}

// The empty key gives the bare folder, "assets" with no slash after it, which lets Keys start from
// a whole space. A key that can't be normalised gives no path, and callers answer it with an empty
// result.
std::optional<std::string> PathOf(std::string_view key, Space space) {
    const std::optional<std::string> normal = asset_key::Normalize(key);
    if (!normal) return std::nullopt;
    return normal->empty() ? FolderOf(space) : FolderOf(space) + "/" + *normal;
}

Ptr<Object> LoadLogged(const AssetKind& kind, const std::string& path) {
    try {
        return Library().Load(kind, path);
    } catch (const std::exception& error) {
        // The library keeps an empty slot for a path whose making threw, so a repeated load
        // returns empty without logging the fault again.
        logging::Error("{} (loading {})", error.what(), path);
        return nullptr;
    }
}

std::vector<std::string> PathsLogged(const AssetKind& kind, const ContentFiles::File& file) {
    try {
        return Library().PathsIn(kind, file);
    } catch (const std::exception& error) {
        logging::Error("{}", error.what());
        return {};
    }
}

}  // namespace

Ptr<Object> Load(std::type_index type, std::string_view key, Space space) {
    const auto kind = Kinds().find(type);
    // A type that is no kind, such as a base class, can be met by an asset of any kind.
    if (kind == Kinds().end()) return LoadAny(key, space);
    const std::optional<std::string> path = PathOf(key, space);
    return path ? LoadLogged(kind->second, *path) : nullptr;
}

Ptr<Object> LoadAny(std::string_view key, Space space) {
    const std::optional<std::string> path = PathOf(key, space);
    if (!path) return nullptr;

    std::vector<const AssetKind*> likeliest;
    for (const auto& [type, kind] : Kinds()) likeliest.push_back(&kind);
    // Templates claim the empty suffix, and so come first for a key with none.
    std::ranges::stable_partition(likeliest, [&](const AssetKind* kind) {
        return std::ranges::any_of(kind->suffixes,
                                   [&](const auto& suffix) { return path->ends_with(suffix); });
    });
    for (const AssetKind* kind : likeliest) {
        if (Ptr<Object> asset = LoadLogged(*kind, *path)) return asset;
    }
    return nullptr;
}

std::vector<std::string> Keys(std::type_index type, std::string_view folder, Space space) {
    const std::optional<std::string> start = PathOf(folder, space);
    if (!start) return {};
    std::vector<const AssetKind*> kinds;
    if (const auto kind = Kinds().find(type); kind != Kinds().end()) {
        kinds.push_back(&kind->second);
    } else {
        for (const auto& [each, kind] : Kinds()) kinds.push_back(&kind);
    }

    // A file above the folder may define keys in it too.
    std::vector<const ContentFiles::File*> files = Library().Files().Under(*start);
    // From "assets/a/b" this climbs through "assets/a" to "assets", and ends when no folder is
    // left.
    for (auto above = asset_key::Folder(*start); !above.empty(); above = asset_key::Folder(above)) {
        std::ranges::copy(Library().Files().In(above), std::back_inserter(files));
    }
    // The set sorts the keys and drops those that several files or kinds yield.
    std::set<std::string> keys;
    for (const AssetKind* kind : kinds) {
        for (const ContentFiles::File* file : files) {
            for (const std::string& path : PathsLogged(*kind, *file)) {
                // The added slash keeps "assets/ab/c" out of the folder "assets/a". The cut then
                // removes the space, so "assets/a/b" is listed as "a/b".
                if (path.starts_with(*start + "/")) keys.insert(path.substr(path.find('/') + 1));
            }
        }
    }
    return {keys.begin(), keys.end()};
}

int UnloadUnused() {
    return Library().UnloadUnused();
}

int LoadEverything() {
    int count = 0;
    for (const Space space : {Space::Dynamic, Space::BuiltIn}) {
        for (const ContentFiles::File* file : Library().Files().Under(FolderOf(space))) {
            // Files other than YAML count as claimed from the start, so they are never reported
            // below.
            bool claimed = !file->path.ends_with(".yaml");
            for (const auto& [type, kind] : Kinds()) {
                claimed = claimed || Sources::IsOfKind(kind, *file);
                for (const std::string& path : PathsLogged(kind, *file)) {
                    // This counts successful loads, so a path that two files yield counts twice.
                    count += LoadLogged(kind, path) ? 1 : 0;
                }
            }
            if (!claimed) logging::Error("{}: no kind of asset has such files", file->shownAs);
        }
    }
    return count;
}

void AddRoot(const std::string& folder) {
    Library().AddRoot(folder);
}

void RemoveRoot(const std::string& folder) {
    Library().RemoveRoot(folder);
}

}  // namespace assets
