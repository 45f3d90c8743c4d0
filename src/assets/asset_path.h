#pragma once

#include <string_view>

/// The common parts of asset keys.
namespace AssetPath {

constexpr std::string_view Root = "Assets/DynamicAssets/";
constexpr std::string_view PrefabUI = "Assets/DynamicAssets/uipanel/";
constexpr std::string_view PrefabEnd = ".prefab";
constexpr std::string_view ImgEnd = ".png";
constexpr std::string_view sfxEnd = ".wav";
constexpr std::string_view assetEnd = ".asset";

}  // namespace AssetPath
