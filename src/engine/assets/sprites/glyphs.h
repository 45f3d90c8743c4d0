#pragma once

#include <optional>
#include <string_view>

#include "engine/assets/sprites/picture.h"

/// Pictures taken from fonts, cropped to what they cover.
namespace glyphs {

/// Nothing unless `emoji` is one character that the colour font has.
std::optional<Picture> Emoji(std::string_view emoji);

/// A line of white letters in the interface's face; nothing if the face lacks one of them.
std::optional<Picture> Lettering(std::string_view letters, int pixelSize);

}  // namespace glyphs
