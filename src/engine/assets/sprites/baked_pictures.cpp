#include "engine/assets/sprites/baked_pictures.h"

#include <cstring>

#include "engine/assets/source/node_codec.h"

namespace {

// A picture is its width and height, then its bytes.
constexpr size_t kHead = 2 * sizeof(int32_t);
constexpr int kLongestSide = 4096;

}  // namespace

BakedFile::Digest BakedPictures::DigestOf(std::string_view kind, const DataNode& source) {
    return BakedFile::DigestOf(
        fmt::format("{}:{}", kind, node_codec::Encode(source, {.lines = false, .rootKey = false})));
}

std::optional<Picture> BakedPictures::Find(const BakedFile::Digest& digest) {
    const std::optional<std::string> piece = file.Find(digest);
    if (!piece || piece->size() < kHead) return std::nullopt;
    std::array<int32_t, 2> sides{};
    std::memcpy(sides.data(), piece->data(), kHead);
    const auto [width, height] = sides;
    const bool fits = width > 0 && height > 0 && width <= kLongestSide && height <= kLongestSide &&
                      piece->size() == kHead + size_t{4} * width * height;
    if (!fits) return std::nullopt;
    return Picture{width, height, std::vector<uint8_t>(piece->begin() + kHead, piece->end())};
}

void BakedPictures::Keep(const BakedFile::Digest& digest, const Picture& picture) {
    if (!file.Recording()) return;
    std::string piece(kHead, '\0');
    const std::array<int32_t, 2> sides{picture.width, picture.height};
    std::memcpy(piece.data(), sides.data(), kHead);
    piece.append(picture.bytes.begin(), picture.bytes.end());
    file.Keep(digest, std::move(piece));
}
