/*
 * Finds icons in two steps: a tab-separated table leads from a sprite key to an icon name, and the
 * name leads to a PNG file that is decoded into a white mask. The table is parsed once and shared
 * by the name lookup and the digest, while a picture is read from disk on every call.
 */
#include "engine/assets/sprites/icons.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_map>

#include <stb/stb_image.h>

#include "base/boot.h"
#include "base/build_paths.h"
#include "base/text.h"
#include "engine/assets/baked_file.h"

namespace icons {
namespace {

// The build draws them 256 pixels wide; more is not an icon of ours.
constexpr int kLongestSide = 1024;

// Gives an empty string for a file that can't be opened, so callers can't tell it from an empty
// one. Binary mode keeps the bytes exact for the digest and the decoder.
std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The table as the boot first read it: a header naming "sprite" and "icon", then a row a sprite.
struct Table {
    Table() {
        const std::string contents = ReadWhole(TablePath());
        // Covers the raw bytes, so even an edited comment in the table changes the digest.
        const BakedFile::Digest bytes = BakedFile::DigestOf(contents);
        digest.assign(bytes.begin(), bytes.end());
        std::vector<std::string> header;
        for (const std::string& line : text::Split(contents, '\n')) {
            if (text::IsBlank(line) || line.starts_with('#')) continue;
            std::vector<std::string> cells = text::Split(text::TrimEnd(line, "\r"), '\t');
            // The first line that is neither blank nor a comment is the header. Columns are found
            // by its names, so their order is free and others are ignored.
            if (header.empty()) {
                header = std::move(cells);
                continue;
            }
            if (cells.size() != header.size()) continue;  // the build's rasteriser refuses these
            std::string sprite;
            std::string icon;
            for (size_t i = 0; i < header.size(); ++i) {
                if (header[i] == "sprite") sprite = text::ToLower(cells[i]);
                if (header[i] == "icon") icon = cells[i];
            }
            // When a key appears twice, emplace keeps the first row.
            names.emplace(std::move(sprite), std::move(icon));
        }
    }

    std::string digest;
    std::unordered_map<std::string, std::string> names;  // by lower-case sprite key
};

}  // namespace

std::string TablePath() {
    return build_paths::ContentDir() + "/icons.tsv";
}

std::optional<std::string> NameOf(std::string_view key) {
    const auto& names = PerBoot<Table>().names;
    // Keys were stored in lower case, so the search must lower its key as well. A row with an
    // empty icon cell still counts as found and gives an empty name.
    const auto found = names.find(text::ToLower(key));
    if (found == names.end()) return std::nullopt;
    return found->second;
}

std::optional<Raster> Picture(std::string_view name) {
    const std::string bytes =
        ReadWhole(fmt::format("{}/icons/{}.png", build_paths::BuiltDir(), name));
    const auto* start = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Only the image's header is read here, which turns away an oversized picture before memory is
    // spent on decoding it.
    if (bytes.empty() || !stbi_info_from_memory(start, size, &width, &height, &channels) ||
        width > kLongestSide || height > kLongestSide) {
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(start, size, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) return std::nullopt;
    // Only the cover counts: a layer gives the icon its colours.
    std::vector<uint8_t> cover(static_cast<size_t>(width) * height);
    // Alpha is the fourth byte of each pixel: for i = 2 it is byte 11.
    for (size_t i = 0; i < cover.size(); ++i) cover[i] = pixels.get()[i * 4 + 3];
    return Raster::FromGray(cover.data(), width, height).Cropped();
}

// The view points into the shared table and must not outlive it.
std::string_view TableDigest() {
    return PerBoot<Table>().digest;
}

}  // namespace icons
