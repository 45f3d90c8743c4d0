/*
 * Makes a folder whose unique name `mkdtemp` writes into the path, and ignores errors when
 * removing it.
 */
#include "support/temp_folder.h"

#include <filesystem>

TempFolder::TempFolder() : path(std::filesystem::temp_directory_path() / "brightmoor-XXXXXX") {
    if (!mkdtemp(path.data())) throw std::system_error(errno, std::generic_category(), path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
