/*
 * Writes a file into the temporary folder, then adds that folder as an asset root, once the file
 * is closed.
 */
#include "support/content_test.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"

void ContentFolder::Write(const std::string& path, std::string_view text) const {
    const std::filesystem::path file = std::filesystem::path(folder.Path()) / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    assets::AddRoot(folder.Path());
}
