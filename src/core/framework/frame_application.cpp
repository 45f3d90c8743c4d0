#include "core/framework/frame_application.h"

#include "base/boot.h"
#include "core/framework/frame_config.h"
#include "core/log/diagnostic.h"
#include "engine/device/folders.h"
#include "engine/loop/engine.h"

namespace RoDurir::FrameApplication {
namespace {

struct Quitting {
    Delegate<void(int)> handle;
};

}  // namespace

std::string AssetPath() {
    return folders::Packaged();
}

std::string DataPath() {
    return folders::Persistent();
}

std::string TemporaryCachePath() {
    return folders::Cache();
}

const std::string& StoragePath() {
    return FrameConfig::AppStoragePath();
}

Delegate<void(int)>& QuitHandle() {
    return PerBoot<Quitting>().handle;
}

void Quit(int code) {
    Diagnostic::Log("FrameApplication.ForceExit:{0}", code);
    if (QuitHandle()) {
        QuitHandle()(code);
    } else {
        Engine::Quit();
    }
}

}  // namespace RoDurir::FrameApplication
