/*
 * Reads a whole fixture into a string, in binary mode so that no line ending is changed, and
 * throws with the path when the file cannot be opened.
 */
#include "support/fixture_files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

std::string FixtureFile(std::string_view name) {
    const std::string path = std::string(FIXTURES_DIR) + "/" + std::string(name);
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("no fixture " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
