#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

/// The game's window and its graphics device. It opens upright, as large as fits the desktop, or at
/// the size asked for, and shows the `Screen` scaled between black bars. There is at most one.
class Window {
public:
    enum class Mode {
        Desktop,   // or whatever SDL_VIDEODRIVER names
        Offscreen  // needs no display
    };

    /// What the desktop said since the last poll.
    struct Reports {
        bool quit = false;
        std::optional<bool> focused;
        std::optional<bool> minimized;
    };

    /// In the desktop's units.
    struct Size {
        int width = 0;
        int height = 0;
    };

    /// Throws `std::runtime_error` with one line for the player when it cannot open. A window
    /// opened at a size of its own is the device's screen: the `Screen` keeps its width and takes
    /// the shape that the window opened in, once; a window resized later shows that screen between
    /// bars.
    explicit Window(const std::string& title, Mode mode = Mode::Desktop,
                    std::optional<Size> size = std::nullopt);
    ~Window();

    /// Hands the mouse and the keys to `Input`.
    Reports PollEvents();
    /// Draws the scene and sends it to the device, which fills it while the loop goes on with the
    /// next frame's logic; first it shows the frame sent before, waiting for the device as long
    /// as that takes. It does not wait for the display: the loop keeps the pace.
    void Draw();
    /// Shows the frame that `Draw` sent, once the device has filled it, waiting at most
    /// `patience` for that. Gives whether no frame is left to show. The loop waits here for the
    /// next frame's time, so that a frame filled meanwhile shows at once and the logic does not
    /// run beside it.
    bool ShowDrawn(std::chrono::nanoseconds patience);

private:
    struct State;
    std::unique_ptr<State> state;
};
