#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

/// The least that a drawn frame can cost on this device: four blended full-screen textured quads
/// into a picture of the window's size, each its own draw call, then a wait for the device, in the
/// game's own GL context. The frame benchmarks hold their mean against it, its frames drawn among
/// theirs, since the software renderer's speed swings with what else the machine does.
namespace draw_floor {

class Floor {
public:
    /// Opens the game's device if none is open. With `multisampled`, into a picture of 4 samples
    /// a pixel, as with smooth edges.
    Floor(int width, int height, bool multisampled);
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;
    /// Puts back the little shared GL state that it changes, as the device expects it.
    ~Floor();

    /// Draws a frame and waits for it. Gives its time in milliseconds.
    double Frame();

private:
    struct Scene;
    std::unique_ptr<Scene> scene;
};

/// Adds `floor_ms`, the floor frames' mean, and `to_floor`, `meanMs` over it, to `state`.
void Report(benchmark::State& state, double meanMs, const std::vector<double>& floorMs);

}  // namespace draw_floor
