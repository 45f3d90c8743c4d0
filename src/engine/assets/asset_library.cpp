/*
 * Turns a kind and a path into a shared object, making it at the first request and answering from
 * a table per kind afterwards. Load tries the spellings of a path in turn through LoadOnce, which
 * records the outcome and leaves the work to Make. Resolve leads fields inside a source back into
 * the same table, so making one asset can load others. A change of roots rebuilds the sources and
 * empties the table.
 */
#include "engine/assets/asset_library.h"

#include "base/build_paths.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/source/expander.h"
#include "engine/scene/asset.h"

namespace {

Ptr<Object> Named(Ptr<Object> made, std::string name) {
    if (const Ptr<Asset> asset = made.As<Asset>()) asset->SetName(std::move(name));
    return made;
}

}  // namespace

AssetLibrary::AssetLibrary() {
    AddRoot(build_paths::BuiltDir());
    AddRoot(build_paths::ContentDir());
}

void AssetLibrary::AddRoot(const std::filesystem::path& root) {
    files.AddRoot(root);
    sources.emplace(files);
    // Remembered misses have to go as well, since the new root may hold what was missing. Objects
    // still held elsewhere live on, but the next load of their path makes another.
    loaded.clear();
}

void AssetLibrary::RemoveRoot(const std::filesystem::path& root) {
    files.RemoveRoot(root);
    sources.emplace(files);
    loaded.clear();
}

Ptr<Object> AssetLibrary::Load(const AssetKind& kind, const std::string& path) {
    for (const std::string& each : kind.Paths(path)) {
        if (Ptr<Object> asset = LoadOnce(kind, each)) return asset;
    }
    return nullptr;
}

Ptr<Object> AssetLibrary::Resolve(std::type_index type, const DataNode& node) {
    const auto registered = assets::Kinds().find(type);
    if (registered == assets::Kinds().end()) return nullptr;
    const AssetKind& kind = registered->second;
    if (!node.IsScalar() && kind.fromEntry) return kind.fromEntry(node);

    for (const std::string& path : sources->Candidates(node)) {
        if (Ptr<Object> asset = Load(kind, path)) return asset;
    }
    // The entry exists, yet loading gave nothing: its slot is empty because it failed before or is
    // being made further up the call stack.
    if (kind.fromEntry && sources->FindBase(kind, node)) {
        node.Fail(fmt::format("\"{}\" is faulty, or refers back to this", node.text));
    }
    return nullptr;
}

std::vector<std::string> AssetLibrary::PathsIn(const AssetKind& kind,
                                               const ContentFiles::File& file) {
    const bool isWholeFile =
        kind.fromFile && std::ranges::any_of(kind.suffixes, [&](const auto& suffix) {
            return file.path.ends_with(suffix);
        });
    return isWholeFile ? std::vector{kind.Paths(file.path).front()} : sources->PathsIn(kind, file);
}

int AssetLibrary::UnloadUnused() {
    int count = 0;
    for (auto& [kind, assets] : loaded) {
        // One owner means that only this table holds the asset. Empty slots are passed over, so
        // known misses stay.
        count += static_cast<int>(std::erase_if(
            assets, [](const auto& entry) { return entry.second && entry.second->Owners() == 1; }));
    }
    return count;
}

Ptr<Object> AssetLibrary::LoadOnce(const AssetKind& kind, const std::string& path) {
    // The empty slot goes in before Make runs. A source that refers back to itself then finds it
    // and gets null instead of recursing forever, and if Make throws, the slot stays empty, so
    // later calls don't try again.
    const auto [entry, isNew] = loaded[&kind].try_emplace(path);
    Ptr<Object>& asset = entry->second;  // stays valid while `Make` loads others
    if (isNew) {
        const Collector::MadeFor content(Origin::Content);
        asset = Make(kind, path);
    }
    return asset;
}

Ptr<Object> AssetLibrary::Make(const AssetKind& kind, const std::string& path) {
    if (const Definition* definition = kind.fromEntry ? sources->Find(kind, path) : nullptr) {
        return Named(kind.fromEntry(Expander(*sources, &kind).Expand(*definition)),
                     definition->name);
    }
    if (kind.fromFolder && !files.Under(path).empty())
        return kind.fromFolder(path.substr(path.find('/') + 1));
    if (!kind.fromFile) return nullptr;
    // Where files with several of the suffixes exist, the earliest in the kind's list wins.
    for (const std::string& suffix : kind.suffixes) {
        if (const ContentFiles::File* file = files.Find(path + suffix)) {
            return Named(kind.fromFile(file->onDisk), file->onDisk.stem().string());
        }
    }
    return nullptr;
}
