/*
 * Holds the boot's bridge and channel plugin, beginning with the bases that do nothing, so
 * `Current` has an object before any `Install`.
 */
#include "base/boot.h"
#include "engine/device/android_bridge.h"
#include "engine/device/channel_plugin.h"

namespace {

struct Plugins {
    std::shared_ptr<AndroidBridge> bridge = std::make_shared<AndroidBridge>();
    std::shared_ptr<ChannelPlugin> channel = std::make_shared<ChannelPlugin>();
};

}  // namespace

AndroidBridge& AndroidBridge::Current() {
    return *PerBoot<Plugins>().bridge;
}

void AndroidBridge::Install(std::shared_ptr<AndroidBridge> bridge) {
    // Lets go of the old bridge, so ask `Current` again instead of keeping its reference.
    PerBoot<Plugins>().bridge = std::move(bridge);
}

ChannelPlugin& ChannelPlugin::Current() {
    return *PerBoot<Plugins>().channel;
}

void ChannelPlugin::Install(std::shared_ptr<ChannelPlugin> plugin) {
    PerBoot<Plugins>().channel = std::move(plugin);
}
