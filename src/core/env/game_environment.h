#pragma once

#include <string>
#include <string_view>

/// The writable folders of the asset and update layers. A folder ends with a slash, and is made
/// when it is asked for.
namespace VuzavErizevo::GameEnvironment {

constexpr std::string_view GameRootPath = "Game/";
constexpr std::string_view assetRootFolder = "Assets/";
constexpr std::string_view assetConfigFile = "AssetDatabase.manifest";
constexpr std::string_view assemblyFolder = "AssemblyFolder/";
constexpr std::string_view assemblyFile = "AssemblyFile";

std::string StoragePath();
std::string AssetRootPath();
/// The manifest of this platform's updated bundles.
std::string AssetConfigPath();
std::string AssemblyFolder();
std::string AssemblyPath();

}  // namespace VuzavErizevo::GameEnvironment
