/*
 * Answers questions about the platform from a table row chosen at compile time, and about the
 * application and the device from the build settings and the Device singleton.
 */
#include "core/env/platform.h"

#include "core/env/build.h"
#include "engine/device/device.h"

namespace {

struct PlatformNames {
    std::string_view name;
    std::string_view bundleFolder;
};

// In the order of the enumeration.
constexpr PlatformNames kPlatforms[] = {
    {"Android", "Android"}, {"IOS", "iOS"}, {"Win32", "Windows"}, {"Editor", "Windows"}};
// The enumerator's value is the index, so a new platform needs its row at the same place: Win32 is
// 2 and takes the third row.
constexpr PlatformNames kThisPlatform =
    kPlatforms[static_cast<int>(PlatformChoose::OnChooseWhichPlatfrom())];

}  // namespace

std::string_view PlatformChoose::WhichPlatform() {
    return kThisPlatform.name;
}

std::string_view PlatformChoose::BundleFolder() {
    return kThisPlatform.bundleFolder;
}

std::string PlatformInfo::GetAppVersionName() {
    return RoDurir::Build::versionName();
}

std::string PlatformInfo::GetUUID() {
    return Device::Instance().Id();
}

std::string PlatformInfo::GetDeviceName() {
    return Device::Instance().name;
}
