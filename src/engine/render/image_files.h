#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

/// Pictures to and from the bytes of their files, such as those fetched by address. What they
/// make has linear filtering and clamped edges.
namespace image_files {

/// A PNG, JPEG, BMP or TGA, or the first frame of a GIF. Null for anything else, for a damaged
/// file, and for one larger than a texture may be; a refusal is logged as a warning that names
/// `source`, as the file's address.
Ptr<Texture> Decode(std::string_view bytes, std::string_view source);

/// Throws for a picture that cannot be written.
std::string EncodePng(const Texture& picture);

}  // namespace image_files
