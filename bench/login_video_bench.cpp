// The login's clip on the main thread.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <thread>

#include "bench/frame_timer.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/video/video_player.h"
#include "support/picture.h"
#include "support/ui_test.h"

namespace {

// Small, so that filling the screen costs next to nothing beside the picture's copy and upload.
constexpr int kScreenWidth = 90;
constexpr int kScreenHeight = 160;

/// The login's clip node over the game's clip, or over none.
class ClipScene : public UiTest {
public:
    explicit ClipScene(bool playing) {
        const Ref<SceneObject> view = AddView(fmt::format(R"(
rect: stretch
+Video:
  rect: stretch
  RawImage: {{enabled: false, hits: false}}
  VideoPlayer: {{clip: "{}"}}
  LoginVideo_Panel: {{image: ., mPlayer: .}}
)",
                                                          playing ? "video/login" : ""));
        player = view->GetComponentInChildren<VideoPlayer>();
        if (playing && !RunPacedUntil([&] { return player->CurrentTexture() != nullptr; }))
            throw std::runtime_error("The login's clip shows no picture");
    }

    void TestBody() override {}
    using UiTest::RunFrames;

    Ref<VideoPlayer> player;
};

/// A frame of that scene, drawn, at the game's own pace so that the decoding thread keeps up as it
/// does in the game: the clip's share is the picture that is due taken from the thread, copied
/// into the texture and sent to the device. Without the clip, the same frame without that share.
/// The medians of the frame's two halves tell the copy from the sending.
void LoginVideoFrame(benchmark::State& state) {
    const bool playing = state.range(0) != 0;
    Picture::OpenDevice();
    Screen::SetSize(kScreenWidth, kScreenHeight);
    ClipScene scene(playing);
    FrameTimer timer;
    std::vector<double> runs, draws;  // milliseconds
    constexpr std::chrono::microseconds kFrame{1'000'000 / 30};
    auto due = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::this_thread::sleep_until(due += kFrame);
        timer.Time(state, [&] {
            const auto start = std::chrono::steady_clock::now();
            scene.RunFrames(1);
            const auto run = std::chrono::steady_clock::now();
            graphics::DrawFrame(kScreenWidth, kScreenHeight, Edges::Hard);
            glFinish();
            runs.push_back(std::chrono::duration<double, std::milli>(run - start).count());
            draws.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - run)
                    .count());
        });
    }
    timer.Report(state);
    const auto median = [](std::vector<double>& values) {
        std::ranges::nth_element(values, values.begin() + values.size() / 2);
        return values[values.size() / 2];
    };
    state.counters["run_median_ms"] = median(runs);
    state.counters["draw_median_ms"] = median(draws);
    if (playing) {
        state.counters["width"] = scene.player->CurrentTexture()->Width();
        state.counters["height"] = scene.player->CurrentTexture()->Height();
    }
}
BENCHMARK(LoginVideoFrame)
    ->ArgName("clip")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

}  // namespace
