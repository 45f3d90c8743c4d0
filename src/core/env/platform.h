#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The kind of platform that the client runs on.
namespace PlatformChoose {

/// `Win32` stands for every desktop.
enum class Platform { Android, IOS, Win32, Editor };

constexpr Platform OnChooseWhichPlatfrom() {
#if defined(__ANDROID__)
    return Platform::Android;
#elif defined(__APPLE__)
    return Platform::IOS;
#else
    return Platform::Win32;
#endif
}

constexpr bool IsAndroidPlatform() {
    return OnChooseWhichPlatfrom() == Platform::Android;
}
constexpr bool IsIOSPlatform() {
    return OnChooseWhichPlatfrom() == Platform::IOS;
}
constexpr bool IsWinPlatform() {
    return OnChooseWhichPlatfrom() == Platform::Win32;
}
constexpr bool IsEditorPlatform() {
    return OnChooseWhichPlatfrom() == Platform::Editor;
}

std::string_view WhichPlatform();
/// The folder of this platform's asset bundles.
std::string_view BundleFolder();

}  // namespace PlatformChoose

/// Facts about the application and the device.
namespace PlatformInfo {

constexpr uint16_t GetAppVersionCode() {
    return 2;
}
std::string GetAppVersionName();

/// The layout allows for no notch, no home bar and no class of device.
constexpr bool IsFringe() {
    return false;
}
constexpr float GetFringeHeight() {
    return 0;
}
constexpr float GetBottomHeight() {
    return 0;
}
constexpr bool GetFlagShip() {
    return false;
}

std::string GetUUID();
inline std::string GetSystemId() {
    return GetUUID();
}
std::string GetDeviceName();

constexpr bool IsEditor() {
    return PlatformChoose::IsEditorPlatform();
}
constexpr bool IsAndroid() {
    return PlatformChoose::IsAndroidPlatform();
}
constexpr bool IsIOS() {
    return PlatformChoose::IsIOSPlatform();
}

}  // namespace PlatformInfo
