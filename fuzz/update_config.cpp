// "ResUpdate.cfg", which the resource update downloads: read as the step reads it, and asked for
// the packages of a version as the step asks.
#include <string>

#include "fuzz/boot.h"
#include "update/resource_update_config.h"

namespace {

constexpr int kGameVersion = 1000;
constexpr int kInstalledResources = 100001;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzBoot boot;
    boot.WriteData("ResUpdate.cfg", Text(data, size));
    GameUpdate::ResourceUpdateConfigNew config([] { return kInstalledResources; });
    config.Load(boot.DataFolder() + "/ResUpdate.cfg");
    config.GetConfigCrc();
    config.FindFullConfig(kGameVersion);
    config.FindIncConfig(kGameVersion);
    config.FindSubConfig(kGameVersion, 0);
    config.GetDownloadSize(kGameVersion);
    return 0;
}
