/*
 * Answers folder questions by forwarding them to the engine's folders and to FrameConfig, and ends
 * the application on request. The quit handler is kept per boot.
 */
#include "core/framework/frame_application.h"

#include "base/boot.h"
#include "base/log.h"
#include "core/framework/frame_config.h"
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

// A handler replaces the engine's own quit entirely. Without one the code reaches only the log, as
// Engine::Quit takes no argument.
void Quit(int code) {
    logging::Info("FrameApplication.ForceExit:{}", code);
    if (QuitHandle()) {
        QuitHandle()(code);
    } else {
        Engine::Quit();
    }
}

}  // namespace RoDurir::FrameApplication
