#include <csignal>
#include <random>
#include <thread>

#include "app/client.h"
#include "app/frame_pacer.h"
#include "app/options.h"
#include "base/clock.h"
#include "core/env/settings.h"
#include "engine/audio/audio_output.h"
#include "engine/device/folders.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "login/sdk/desktop_store.h"
#include "server/features/store.h"
#include "server/local_server.h"
#include "update/package_authenticity.h"

namespace {

void RunFrames(Engine& engine, Window& window, std::optional<int> limit) {
    const auto over = [&] { return Engine::QuitRequested() || Time::FrameCount() == limit; };
    app::FramePacer pacer(*Time::RealClock());
    while (!over()) {
        const auto rest = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::duration<double>(pacer.SecondsToNextFrame()));
        const auto due = std::chrono::steady_clock::now() + rest;
        // The frame drawn last shows as soon as the device has filled it, within the rest.
        window.ShowDrawn(rest);
        std::this_thread::sleep_until(due);
        const Window::Reports reports = window.PollEvents();
        if (reports.quit) Engine::Quit();
        if (reports.focused) Engine::ReportFocus(*reports.focused);
        if (reports.minimized) Engine::ReportPause(*reports.minimized);
        for (int due = pacer.TakeDueFrames(); due > 0 && !over(); --due) engine.RunFrame();
        window.Draw();
    }
}

void Play(const app::Options& options) {
    // Both outlive the engine, whose quit hooks may still send and whose objects hold textures.
    Window window("Brightmoor", Window::Mode::Desktop, options.window);
    std::optional<server::LocalServer> localServer;

    Engine engine({.seed = options.seed.value_or(std::random_device()())});
    folders::Choose(options.dataDir);
    Settings& settings = Settings::Instance();
    settings.Load(folders::Persistent() + "/settings.ini");
    package_authenticity::RequireKeySetting();
    if (options.serverHost.empty()) {
        // The builds that open the GM console let their own server take its requests, and the
        // update server that the settings name is a folder that this server publishes.
        localServer.emplace(server::Options{.dataDir = folders::Persistent() + "/server",
                                            .updatesDir = settings.updateServer,
                                            .seed = options.seed,
                                            .gmCommands = settings.mode != BuildMode::Release});
    }
    settings.serverHost = localServer ? "127.0.0.1" : options.serverHost;
    settings.serverPort = localServer ? localServer->Port() : options.serverPort;

    AudioOutput::Install(AudioOutput::OpenDevice());
    app::StartClient();
    // The desktop's store tells the server beside the client that an order is paid; a server
    // elsewhere hears of no payment.
    if (localServer) {
        DesktopStore::SetSettle([&localServer](const std::string& order) {
            return server::CompleteStoreOrder(*localServer, order);
        });
    }
    RunFrames(engine, window, options.frames);
    if (!options.screenshot.empty()) graphics::SavePng(*graphics::Screenshot(), options.screenshot);
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    try {
        if (const auto options = app::ParseOptions(argc, argv)) Play(*options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brightmoor: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
