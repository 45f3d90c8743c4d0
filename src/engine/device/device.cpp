#include "engine/device/device.h"

#include <SDL.h>
#include <fmt/core.h>
#include <sys/utsname.h>

#include <fstream>
#include <random>

#include "engine/device/preferences.h"
#include "engine/loop/frame_system.h"

namespace {

constexpr char kIdKey[] = "device_id";

/// The value of a "name : value" line of the kernel's processor list.
std::string ProcessorFact(std::string_view name) {
    std::ifstream list("/proc/cpuinfo");
    for (std::string line; std::getline(list, line);) {
        const size_t colon = line.find(": ");
        if (line.starts_with(name) && colon != line.npos) return line.substr(colon + 2);
    }
    return {};
}

int UserLanguage() {
    const char* variable = std::getenv("LANG");
    const std::string_view locale = variable ? variable : "";
    if (locale.starts_with("zh_TW") || locale.starts_with("zh_HK"))
        return Device::kChineseTraditional;
    return locale.starts_with("zh") ? Device::kChineseSimplified : Device::kEnglish;
}

/// SDL starts the opener directly, with no shell.
bool OpenInBrowser(const std::string& address) {
    return SDL_OpenURL(address.c_str()) == 0;
}

/// A desktop's screen saver stands for a phone's sleep. Only a window makes it matter.
void ApplyScreenSleep() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const bool awake = Device::Instance().keepScreenAwake;
    if (awake == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
}

const FrameSystem screenSleep{FramePhase::Device, &ApplyScreenSleep};

}  // namespace

Device::Device()
    : processor(ProcessorFact("model name")),
      processorMegahertz(std::atoi(ProcessorFact("cpu MHz").c_str())),
      memoryMegabytes(SDL_GetSystemRAM()),
      language(UserLanguage()),
      browser(&OpenInBrowser) {
    if (utsname system; uname(&system) == 0) {
        name = system.nodename;
        systemFamily = system.sysname;
        systemVersion = fmt::format("{} {}", system.sysname, system.release);
    }
}

const std::string& Device::Id() {
    Preferences& preferences = Preferences::Instance();
    if (id.empty()) id = preferences.GetString(kIdKey);
    if (id.empty()) {
        std::random_device entropy;
        for (int word = 0; word < 4; ++word) id += fmt::format("{:08x}", entropy());
        preferences.SetString(kIdKey, id);
        preferences.Save();
    }
    return id;
}

bool Device::OpenAddress(const std::string& address) {
    return (address.starts_with("http://") || address.starts_with("https://")) && browser(address);
}
