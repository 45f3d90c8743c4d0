#pragma once

#include <optional>
#include <string_view>

#include "engine/assets/sprites/raster.h"

/// Pictures taken from fonts, cropped to what they cover.
namespace glyphs {

/// Nothing unless the colour font has `character`.
std::optional<Raster> Emoji(char32_t character);

/// A line of bold white letters in the interface's typeface.
Raster Lettering(std::u32string_view letters, float pixelsPerEm);

}  // namespace glyphs
