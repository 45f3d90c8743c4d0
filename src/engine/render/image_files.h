#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

/// Pictures to and from the bytes of their files, such as those fetched by address. What they
/// make has linear filtering and clamped edges.
namespace image_files {

/// A PNG, JPEG, BMP or TGA, or the first frame of a GIF. Null for anything else, for a damaged
/// file, and for one larger than a texture may be.
Ptr<Texture> Decode(std::string_view bytes);

struct Frame {
    Ptr<Texture> picture;  // the whole picture as it shows, not only what the frame changed
    float seconds = 0;     // how long it shows
};

/// Every frame of a GIF, in order. Empty for anything else, and where `Decode` gives null.
std::vector<Frame> DecodeGif(std::string_view bytes);

/// Throws for a picture that cannot be written.
std::string EncodePng(const Texture& picture);

}  // namespace image_files
