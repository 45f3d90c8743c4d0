#include "engine/device/device.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/core.h>
#include <sys/utsname.h>

#include <fstream>
#include <random>

#include "engine/device/preferences.h"
#include "engine/loop/frame_system.h"
#include "engine/render/gl/device.h"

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

/// The first line of a small kernel file, or nothing.
std::string FileLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

/// Machines that list no clock speed with their processors keep it with the frequency governor.
int ProcessorMegahertz() {
    if (const std::string listed = ProcessorFact("cpu MHz"); !listed.empty()) {
        return std::atoi(listed.c_str());
    }
    constexpr int kKilohertzPerMegahertz = 1000;
    return std::atoi(FileLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq").c_str()) /
           kKilohertzPerMegahertz;
}

bool HasExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (extension && name == extension) return true;
    }
    return false;
}

/// The adapter behind the window's context. Without a window nothing is known of it.
void ReadGraphics(Device& device) {
    const gl::Device* drawing = gl::Device::Current();
    if (!drawing) return;
    if (const GLubyte* renderer = glGetString(GL_RENDERER)) {
        device.graphicsName = reinterpret_cast<const char*>(renderer);
    }
    if (HasExtension("GL_NVX_gpu_memory_info")) {
        constexpr GLenum kDedicatedKilobytes = 0x9047;  // GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX
        GLint kilobytes = 0;
        glGetIntegerv(kDedicatedKilobytes, &kilobytes);
        device.graphicsMegabytes = kilobytes / 1024;
    } else if (drawing->IsSoftware()) {
        device.graphicsMegabytes = device.memoryMegabytes;  // it draws in the machine's memory
    }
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
      processorMegahertz(ProcessorMegahertz()),
      memoryMegabytes(SDL_GetSystemRAM()),
      language(UserLanguage()),
      browser(&OpenInBrowser) {
    if (utsname system; uname(&system) == 0) {
        name = system.nodename;
        systemFamily = system.sysname;
        systemVersion = fmt::format("{} {}", system.sysname, system.release);
        // Some processors give no model name; their architecture is the best description left.
        if (processor.empty()) processor = system.machine;
    }
    ReadGraphics(*this);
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
