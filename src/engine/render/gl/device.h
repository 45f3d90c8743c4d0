#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"

namespace gl {

/// Draws with OpenGL ES 3.0 in the context that is current when it is made. There is at most one,
/// and it lasts as long as that context, across boots.
class Device {
public:
    /// How many of each kind of object it has made so far, at first use.
    struct Made {
        int images = 0;  // textures' copies, and what is drawn into
        int meshes = 0;
        int programs = 0;

        bool operator==(const Made&) const = default;
    };

    Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    /// Null with no display.
    static Device* Current();

    /// Clears depth and stencil inside `viewport`, and the colour too when one is given.
    void Clear(RenderTexture& target, const Rect& viewport, std::optional<Color> color);
    /// `viewport` is a share of the target, from 0 to 1.
    void Draw(RenderTexture& target, const Rect& viewport, const DrawList& list);
    /// Premultiplied, top row first.
    std::vector<uint8_t> ReadPixels(RenderTexture& target);
    /// Shows `frame` in the middle of the window, on black.
    void Present(RenderTexture& frame, int windowWidth, int windowHeight);

    /// Waits until everything asked of it is done.
    void Finish();
    /// Hands everything asked of it so far on to the device, which carries it out while the
    /// caller goes on; a software renderer starts filling pixels on its own threads only then.
    void Send();
    /// Waits until what was asked before the latest `Send` is done, for at most `patience` when
    /// one is given, and gives whether it is: at once when nothing was sent since. What was asked
    /// after that send may still be under way.
    bool AwaitSent(std::optional<std::chrono::nanoseconds> patience = std::nullopt);

    bool IsSoftware() const;
    /// The edges that a window begins with. A software renderer compiles a shader of its own for
    /// the first frame with smooth edges and may not keep up with them, so it begins with hard
    /// ones.
    Edges FirstEdges() const;
    Made Count() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace gl
