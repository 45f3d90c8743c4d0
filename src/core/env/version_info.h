#pragma once

#include <string>
#include <string_view>

/// The packaged file "version.ini". Until `Initialize` is called every key is empty or 0.
namespace VuzavErizevo::VersionInfo {

/// Reads the file, once. A missing one leaves the table empty.
void Initialize();

std::string GetString(std::string_view key);
int GetInt(std::string_view key);

inline int PackageVersion() {
    return GetInt("AndroidVersionCode");
}
inline int ResourceVersion() {
    return GetInt("ResourceVersion");
}
inline int BrixBuildNumber() {
    return GetInt("BrixBuildNumber");
}
inline std::string BundleVersion() {
    return GetString("BundleVersion");
}
inline std::string BuildMode() {
    return GetString("BuildMode");
}
inline bool IsPreview() {
    return GetString("IsPreview") == "true";
}

}  // namespace VuzavErizevo::VersionInfo
