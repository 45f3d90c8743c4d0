#include "support/content_test.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"

void ContentTest::Write(const std::string& path, std::string_view text) {
    const std::filesystem::path file = std::filesystem::path(content.Path()) / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    assets::AddRoot(content.Path());
}
