#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Keys are slash paths. These are the rules by which different spellings name one asset.
namespace asset_key {

std::string Lower(std::string_view key);

/// Lower case, without "Assets/DynamicAssets/" (however often it is there), empty steps, "." and
/// "..". Nothing for a key that is absolute or leaves the root.
std::optional<std::string> Normalize(std::string_view key);

/// All before the last slash; empty when there is none.
std::string_view Folder(std::string_view key);
/// All after the last slash.
std::string_view Name(std::string_view key);

}  // namespace asset_key
