#include "engine/assets/sprites/baked_pictures.h"

#include <cstring>

#include "engine/assets/source/node_codec.h"
#include "engine/assets/sprites/icons.h"

namespace {

// A picture is its bytes, then its width and height, which leaves the bytes where they are read.
constexpr size_t kTail = 2 * sizeof(int32_t);
constexpr int kLongestSide = 4096;

}  // namespace

BakedFile::Digest BakedPictures::DigestOf(std::string_view kind, const DataNode& source) {
    // A sprite's icon is named by the icon table, so a picture depends on the table too.
    return BakedFile::DigestOf(
        fmt::format("{}:{}:{}", kind, icons::TableDigest(),
                    node_codec::Encode(source, {.lines = false, .rootKey = false})));
}

std::optional<PaintedPicture> BakedPictures::Find(const BakedFile::Digest& digest) {
    std::optional<std::vector<uint8_t>> piece = file.Find(digest);
    if (!piece || piece->size() < kTail) return std::nullopt;
    std::array<int32_t, 2> sides{};
    std::memcpy(sides.data(), piece->data() + piece->size() - kTail, kTail);
    const auto [width, height] = sides;
    const bool fits = width > 0 && height > 0 && width <= kLongestSide && height <= kLongestSide &&
                      piece->size() == kTail + size_t{4} * width * height;
    if (!fits) return std::nullopt;
    piece->resize(piece->size() - kTail);
    return PaintedPicture{width, height, std::move(*piece)};
}

void BakedPictures::Keep(const BakedFile::Digest& digest, const PaintedPicture& picture) {
    if (!file.Recording()) return;
    std::vector<uint8_t> piece = picture.bytes;
    const std::array<int32_t, 2> sides{picture.width, picture.height};
    piece.resize(piece.size() + kTail);
    std::memcpy(piece.data() + picture.bytes.size(), sides.data(), kTail);
    file.Keep(digest, std::move(piece));
}
