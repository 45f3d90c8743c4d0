#pragma once

#include <string>
#include <string_view>

#include "core/env/settings.h"

/// The build's mode, edition and version. A version a.b.c is also the one number
/// a * SegGfx + b * SegMinor + c.
namespace RoDurir::Build {

using ::BuildMode;

constexpr int SegGfx = 100'000'000;
constexpr int SegMinor = 100'000;

inline BuildMode mode() {
    return Settings::Instance().mode;
}
inline bool IsDev() {
    return mode() == BuildMode::Dev;
}
inline bool IsPrevView() {
    return mode() == BuildMode::Preview;
}
inline bool IsRelease() {
    return mode() == BuildMode::Release;
}
inline bool IsChinaVer() {
    return Settings::Instance().chinaVersion;
}
inline bool govVersion() {
    return Settings::Instance().govVersion;
}
inline bool ActiveFirebase() {
    return Settings::Instance().analytics;
}
inline bool IsIOS() {
    return false;
}
inline bool IsEditor() {
    return false;
}

inline const std::string& versionName() {
    return Settings::Instance().versionName;
}
int versionNumber();

/// A part that is missing or is no number counts 0.
int ResloveVersionNumber(std::string_view versionName);
int SpellVersion(int mainVersion, int subVersion, int buildNo);
/// versionNumber % max / min, leaving out a step whose operand is 0.
int ParseVersionPart(int versionNumber, int max, int min);
/// From the number back to "a.b.c".
std::string ParseVersionName_IOS(int versionNumber);
std::string ParseVersionNameIOS(std::string_view versionNumber);

}  // namespace RoDurir::Build
