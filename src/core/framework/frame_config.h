#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"

/// The framework's fixed settings and folders. Folders end with a slash unless they say otherwise.
namespace RoDurir::FrameConfig {

constexpr int BaseVersionSpliter = 100000;
constexpr std::string_view AppName = "qel";
constexpr std::string_view BuildName;
constexpr std::string_view AssetBundlesFolder = "AssetBundles";
constexpr bool ForceLoadfromAssetBundlesInEditor = false;
constexpr bool EnableLogQueue = false;

/// The backdrop of pop-ups.
constexpr bool PopAlphaBgAct = false;
constexpr bool IsNewAlphaBGMethod = false;
constexpr Color AlphaBgColor{0, 0, 0, 1};

/// The application's folder in the temporary cache; the cache itself, without a slash, when that
/// cannot be made. Ask on the main thread first.
const std::string& AppStoragePath();
std::string LogFilePath();
/// The working folder, without a slash.
std::string EditorAssetBundleFileRelativePath();

/// A folder kept in the plain preferences. The first default given for a key is the one kept.
std::string GetPath(const std::string& defaut, const std::string& pathKey);

}  // namespace RoDurir::FrameConfig
