// The settings file, "name = value" lines, as main() reads it before the boot.
#include <stdexcept>

#include "core/env/settings.h"
#include "fuzz/boot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzBoot boot;
    boot.WriteData("settings.ini", Text(data, size));
    Settings& settings = Settings::Instance();
    settings = Settings();
    try {
        settings.Load(boot.DataFolder() + "/settings.ini");
    } catch (const std::invalid_argument&) {
        // the start stops with that line
    }
    return 0;
}
