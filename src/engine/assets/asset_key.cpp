/*
 * Reduces the spellings of a key to one form by walking its steps from left to right and building
 * a lower-case path.
 */
#include "engine/assets/asset_key.h"

#include <algorithm>

namespace asset_key {

std::string Lower(std::string_view key) {
    std::string lower(key);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return lower;
}

// "Assets/DynamicAssets/UI/../Clips//Bob" becomes "clips/bob": the prefix is dropped once
// complete, ".." takes "ui" away, and the empty step is skipped.
std::optional<std::string> Normalize(std::string_view key) {
    constexpr std::string_view kPrefix = "assets/dynamicassets";
    if (key.starts_with('/')) return std::nullopt;

    std::string path;
    while (!key.empty()) {
        const std::string_view step = key.substr(0, key.find('/'));
        key.remove_prefix(std::min(step.size() + 1, key.size()));
        if (step == "..") {
            if (path.empty()) return std::nullopt;
            path.resize(Folder(path).size());
        } else if (!step.empty() && step != ".") {
            path += path.empty() ? Lower(step) : "/" + Lower(step);
            if (path == kPrefix) path.clear();
        }
    }
    return path;
}

std::string_view Folder(std::string_view key) {
    const size_t slash = key.rfind('/');
    return key.substr(0, slash == std::string_view::npos ? 0 : slash);
}

std::string_view Name(std::string_view key) {
    // Without a slash, npos + 1 wraps to 0 and the whole key is the name.
    return key.substr(key.rfind('/') + 1);
}

}  // namespace asset_key
