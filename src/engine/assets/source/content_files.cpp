/*
 * Keeps one map from lower-case path to file, filled root by root so that a later root overwrites
 * an earlier one. Overwritten entries are not kept, so taking a root out means reading the rest
 * again. Pointers from the lookups last only until that clears the map.
 */
#include "engine/assets/source/content_files.h"

#include "engine/assets/asset_key.h"

void ContentFiles::AddRoot(const std::filesystem::path& root) {
    const bool again = std::erase(roots, root) > 0;
    roots.push_back(root);
    if (!again) return Read(root);
    // Files that it no longer holds must go with the rest.
    files.clear();
    for (const std::filesystem::path& each : roots) Read(each);
}

void ContentFiles::RemoveRoot(const std::filesystem::path& root) {
    if (std::erase(roots, root) == 0) return;
    files.clear();
    for (const std::filesystem::path& each : roots) Read(each);
}

void ContentFiles::Read(const std::filesystem::path& root) {
    std::error_code missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, missing)) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path below = entry.path().lexically_relative(root);
        const std::string path = asset_key::Lower(below.generic_string());
        // For a root "content" holding "Models/A.yaml", the key is "models/a.yaml" and messages
        // show "content/Models/A.yaml".
        files[path] = {path, entry.path(), (root.filename() / below).generic_string()};
    }
}

const ContentFiles::File* ContentFiles::Find(std::string_view path) const {
    const auto found = files.find(path);
    return found == files.end() ? nullptr : &found->second;
}

bool ContentFiles::HasFolder(std::string_view folder) const {
    // The slash keeps "models" from matching "models2/a.yaml". The map is sorted, so a folder's
    // files follow one another from `lower_bound` on.
    const std::string start = std::string(folder) + '/';
    const auto at = files.lower_bound(start);
    return at != files.end() && at->first.starts_with(start);
}

std::vector<const ContentFiles::File*> ContentFiles::In(std::string_view folder) const {
    std::vector<const File*> found = Under(folder);
    std::erase_if(found, [&](const File* file) { return asset_key::Folder(file->path) != folder; });
    return found;
}

std::vector<const ContentFiles::File*> ContentFiles::Under(std::string_view folder) const {
    const std::string start = std::string(folder) + '/';
    std::vector<const File*> found;
    for (auto at = files.lower_bound(start); at != files.end() && at->first.starts_with(start);
         ++at) {
        found.push_back(&at->second);
    }
    return found;
}
