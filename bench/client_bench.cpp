// The client's own waits: its start up to the login window, the first opening of its heaviest
// windows, and the memory that a chapter takes.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "app/client.h"
#include "assets/service/asset_service.h"
#include "bench/bench.h"
#include "core/env/settings.h"
#include "engine/device/folders.h"
#include "engine/loop/engine.h"
#include "engine/platform/window.h"
#include "server/local_server.h"
#include "support/client/client_test.h"
#include "support/temp_folder.h"
#include "ui/frame/windows/app_panel.h"

extern char** environ;

namespace {

/// A child's exit status, and the most memory that its process held, in bytes.
struct Finished {
    int status = 0;
    long peakBytes = 0;
};

pid_t Spawn(const std::vector<std::string>& arguments, posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (const int error = posix_spawn(&child, argv[0], actions, nullptr, argv.data(), environ))
        throw std::runtime_error(fmt::format("Cannot start {}: {}", argv[0], std::strerror(error)));
    return child;
}

/// The high-water mark of the child's resident set, read until it ends. The kernel's own count
/// for a waited child is no use here: it keeps this program's larger figure across the start of
/// the new program.
Finished Wait(pid_t child) {
    constexpr auto kPoll = std::chrono::milliseconds(10);
    const std::string status = fmt::format("/proc/{}/status", child);
    Finished finished;
    for (;;) {
        std::ifstream file(status);
        for (std::string line; std::getline(file, line);) {
            if (line.starts_with("VmHWM:"))
                finished.peakBytes = std::max(finished.peakBytes, std::stol(line.substr(6)) * 1024);
        }
        const pid_t ended = waitpid(child, &finished.status, WNOHANG);
        if (ended == child) return finished;
        if (ended != 0) throw std::runtime_error("Lost a child process");
        std::this_thread::sleep_for(kPoll);
    }
}

std::string Beside(const std::string& program) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / program).string();
}

/// From the start of a new process of this program to its login window, drawn off screen.
void StartToLogin(benchmark::State& state) {
    for (auto _ : state) {
        int pipe[2];
        if (::pipe(pipe) != 0) throw std::runtime_error("No pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        const TempFolder data;
        const auto start = std::chrono::steady_clock::now();
        const pid_t child =
            Spawn({Beside("brightmoor-bench"), bench::kBootToLogin, data.Path()}, &actions);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        char reached = 0;
        const bool read = ::read(pipe[0], &reached, 1) == 1;
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        ::close(pipe[0]);
        const Finished finished = Wait(child);
        if (!read || finished.status != 0)
            throw std::runtime_error("The login window never opened");
        state.SetIterationTime(taken.count());
    }
}
BENCHMARK(StartToLogin)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// The peak of a bot's process that plays the tutorial and a battle of chapter 1, with no drawing
/// or with a picture of every kind of room and window drawn by the device it finds.
void ChapterMemory(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    for (auto _ : state) {
        const TempFolder shots;
        std::vector<std::string> arguments{Beside("brightmoor-bot"), "--seed", "1", "--battles",
                                           "4"};
        if (drawn) arguments.insert(arguments.end(), {"--shots", shots.Path()});
        const auto start = std::chrono::steady_clock::now();
        const Finished finished = Wait(Spawn(arguments, nullptr));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (finished.status != 0) throw std::runtime_error("The bot failed");
        state.counters["peak_MB"] = static_cast<double>(finished.peakBytes) / (1024 * 1024);
    }
}
BENCHMARK(ChapterMemory)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// The client logged in, in its lobby or short of it, with windows to open for the first time.
class Lobby : public ClientTest {
public:
    void TestBody() override {}

    /// From asking for the window to the end of the frame that shows it: the frames between, and
    /// the time that they and the asking took.
    std::pair<int, double> Open(PanelType id) {
        int frames = 0;
        const auto start = std::chrono::steady_clock::now();
        App_Panel::ShowWindow(id);
        for (; !App_Panel::IsWindowOpened(id); ++frames) {
            if (frames == 600) throw std::runtime_error(fmt::format("Window {} never opened", +id));
            BeforeFrame();
            engine->RunFrame();
        }
        return {frames,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    }

    using ClientTest::EnterAccount;
    using ClientTest::EnterLobby;
    using ClientTest::RunFrames;
};

/// The lobby itself, and the hero window that opens from it, each for the first time in a boot.
void WindowOpen(benchmark::State& state) {
    const auto id = static_cast<PanelType>(state.range(0));
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Lobby lobby;
        if (id == WindowID_Main)
            lobby.EnterAccount();
        else
            lobby.EnterLobby();
        state.ResumeTiming();
        const auto [taken, seconds] = lobby.Open(id);
        frames = std::max(frames, taken);
        state.SetIterationTime(seconds);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(WindowOpen)
    ->ArgName("window")
    ->Arg(WindowID_Main)
    ->Arg(WindowID_RoleModule)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

/// A window's view asked of the asset service once its bundle is loaded: the frames until its
/// callback has put it up, and the time they took. The login window's view has loaded its bundle;
/// the view asked for is loaded already (0) or another of the same bundle (1).
void WindowFromLoadedBundle(benchmark::State& state) {
    const std::string bundle = "uipanel/role";
    const std::string asset = state.range(0) == 0 ? "RoleModuleUIPanel" : "RoleInfoUIPanel";
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Lobby lobby;
        lobby.EnterAccount();
        RoDurir::AssetService& service = RoDurir::AssetService::Instance();
        bool warm = false;
        service.LoadAsset(typeid(SceneObject), bundle, "RoleModuleUIPanel",
                          RoDurir::IAssetService::Callback::Unowned(
                              [&](const Ptr<Object>&, const std::string&) { warm = true; }),
                          true);
        while (!warm) lobby.RunFrames(1);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        Ref<SceneObject> shown;
        service.LoadAsset(typeid(SceneObject), bundle, asset,
                          RoDurir::IAssetService::Callback::Unowned(
                              [&](const Ptr<Object>& view, const std::string&) {
                                  shown = view.As<SceneObject>()->Instantiate();
                              }),
                          true);
        int taken = 0;
        for (; !shown; ++taken) lobby.RunFrames(1);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        frames = std::max(frames, taken);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(WindowFromLoadedBundle)
    ->ArgName("other")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace bench {

int BootToLogin(const std::string& dataDir) {
    Window window("Brightmoor", Window::Mode::Offscreen);
    std::optional<server::LocalServer> localServer;
    Engine engine({.seed = 1});
    folders::Choose(dataDir);
    Settings& settings = Settings::Instance();
    settings.Load(folders::Persistent() + "/settings.ini");
    localServer.emplace(server::Options{.dataDir = folders::Persistent() + "/server", .seed = 1});
    settings.serverHost = "127.0.0.1";
    settings.serverPort = localServer->Port();
    app::StartClient();
    while (!App_Panel::IsWindowOpened(WindowID_Login)) {
        engine.RunFrame();
        window.Draw();
    }
    if (::write(STDOUT_FILENO, "!", 1) != 1) return EXIT_FAILURE;
    // The parent has its figure: the shutdown is not part of it.
    std::_Exit(EXIT_SUCCESS);
}

}  // namespace bench
