#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/sprites/raster.h"

/// The game's icons. The icon table (content/icons.tsv) gives each sprite key that shows an icon
/// the name of its icon in the icon set, and the build rasterises each named icon into its folder
/// of the built content.
namespace icons {

/// The table's file.
std::string TablePath();
/// The icon name that the table gives `key`, if it has the key.
std::optional<std::string> NameOf(std::string_view key);
/// White on transparent, cropped to what it covers. Nothing when the build has not rasterised
/// the icon.
std::optional<Raster> Picture(std::string_view name);
/// Of the table's contents, so that a picture painted from another table is not taken for this.
std::string_view TableDigest();

}  // namespace icons
