/*
 * Keeps one description for each asset type and answers which paths or which kind a key can mean.
 */
#include "engine/assets/asset_kind.h"

namespace {

std::map<std::type_index, AssetKind>& Registered() {
    // Created at the first call, so kinds can register during static initialization in whatever
    // order their files run.
    static std::map<std::type_index, AssetKind> kinds;
    return kinds;
}

}  // namespace

std::vector<std::string> AssetKind::Paths(std::string_view path) const {
    for (const std::string& suffix : suffixes) {
        if (!suffix.empty() && path.ends_with(suffix)) path.remove_suffix(suffix.size());
    }
    std::vector<std::string> paths{std::string(path)};
    if (aliases) {
        // Aliases see the path without its first folder, which is put back afterwards:
        // "clips/ui/bob" asks for "ui/bob".
        const size_t key = path.find('/') + 1;
        for (const std::string& alias : aliases(std::string(path.substr(key)))) {
            paths.push_back(std::string(path.substr(0, key)) + alias);
        }
    }
    return paths;
}

namespace assets {

bool AddKind(std::type_index type, AssetKind kind) {
    return Registered().emplace(type, std::move(kind)).second;
}

const std::map<std::type_index, AssetKind>& Kinds() {
    return Registered();
}

const AssetKind* KindNamedBy(std::string_view key) {
    // Both sides lose their plural ending, so "clip", "clips" and "clip+" all match the collection
    // "clips".
    key = key.substr(0, key.find_last_not_of("s+!") + 1);
    for (const auto& [type, kind] : Kinds()) {
        const std::string_view plural = kind.collection;
        if (!plural.empty() && plural.substr(0, plural.size() - 1) == key) return &kind;
    }
    return nullptr;
}

}  // namespace assets
