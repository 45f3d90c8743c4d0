#pragma once

#include <string>

/// Where this build finds its files.
namespace build_paths {

std::string SourceDir();
std::string BinaryDir();
/// The content sources.
std::string ContentDir();
/// The content that the build generates.
std::string BuiltDir();

}  // namespace build_paths
