#pragma once

#include <benchmark/benchmark.h>

/// The least that a drawn frame can cost on this device: four blended full-screen textured quads
/// into a picture of the window's size, each its own draw call, then a wait for the device, in the
/// game's own GL context. The frame benchmarks hold their mean against it, measured in the same
/// run, since the software renderer's speed swings with what else the machine does.
namespace draw_floor {

/// The mean of a floor frame in milliseconds, into a picture with 4 samples a pixel or with one.
/// It opens the game's device if none is open, and leaves the GL state as the device expects.
double MeanMs(int width, int height, bool multisampled, int frames);

/// Adds `floor_ms` and `to_floor` (the benchmark's own mean over the floor's) to `state`, from a
/// floor measured before the frames and one measured after them.
void Report(benchmark::State& state, double meanMs, double floorBeforeMs, double floorAfterMs);

}  // namespace draw_floor
