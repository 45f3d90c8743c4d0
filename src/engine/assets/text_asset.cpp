/*
 * Loads a text asset by copying the whole file into a string, and throws if the file cannot be
 * opened.
 */
#include "engine/assets/text_asset.h"

#include <fstream>
#include <sstream>

#include "engine/assets/asset_kind.h"

namespace {

Ptr<Object> ReadText(const std::filesystem::path& path) {
    // Binary mode keeps line endings as they are.
    const std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream content;
    content << file.rdbuf();
    return New<TextAsset>(std::move(content).str());
}

const bool registered = assets::AddKind<TextAsset>(
    {.suffixes = {".bytes", ".txt", ".xml", ".json"}, .fromFile = ReadText});

}  // namespace
