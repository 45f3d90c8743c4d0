#include "engine/platform/window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "base/numbers.h"
#include "engine/input/input.h"
#include "engine/platform/edge_budget.h"
#include "engine/platform/letterbox.h"
#include "engine/render/gl/device.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"

namespace {

constexpr int kMouse = 0;
constexpr float kDesktopShare = 0.92f;  // leaves room for the title bar
constexpr int kSmallestShrink = 4;

constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_ESCAPE, Key::Back},    {SDLK_AC_BACK, Key::Back},        {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
    {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},         {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
};

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

bool IsSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value && *value;
}

/// The paths of the libraries loaded now, the program's own included.
std::vector<std::string> LoadedLibraries() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* found) {
            static_cast<std::vector<std::string>*>(found)->emplace_back(library->dlpi_name);
            return 0;
        },
        &paths);
    return paths;
}

/// Keeps every library loaded since `before` loaded until the process ends. The graphics driver
/// that a window brings in leaves behind, each time it is unloaded, what its own globals still
/// pointed at: lost to the process, and a leak that the sanitizer's check can name no owner for,
/// since the code that allocated it is gone.
void KeepLoadedSince(const std::vector<std::string>& before) {
    for (const std::string& path : LoadedLibraries()) {
        if (path.empty() || std::ranges::find(before, path) != before.end()) continue;
        // Opened again only to mark it; the mark outlives the handle.
        if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) {
            dlclose(library);
        }
    }
}

/// SDL's video subsystem, for as long as this exists.
class Video {
public:
    explicit Video(Window::Mode mode) {
        if (mode == Window::Mode::Offscreen) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        } else if (!IsSet("SDL_VIDEODRIVER")) {
            // Left to itself, SDL would fall back to drawing off screen and the game would run
            // unseen.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, IsSet("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
        }
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(
                "There is no display to open a window on (SDL_VIDEODRIVER=offscreen runs without "
                "one)");
        }
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

Vec2 OpeningSize() {
    SDL_Rect desktop;
    const bool offscreen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    if (offscreen || SDL_GetDisplayUsableBounds(0, &desktop) != 0) return Screen::Size();
    const Vec2 room(desktop.w, desktop.h);
    return Letterbox(room * kDesktopShare, Screen::Size()).Size();
}

/// The screen as wide as it is, and of the window's shape.
void FitScreenTo(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width < 1 || height < 1) return;
    Screen::SetSize(Screen::Width(),
                    static_cast<int>(static_cast<float>(Screen::Width()) * height / width));
}

SDL_Window* OpenWindow(const std::string& title, std::optional<Window::Size> asked) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene is drawn into a texture

    const Vec2 size = asked ? Vec2(asked->width, asked->height) : OpeningSize();
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(size.x), static_cast<int>(size.y),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) Fail("Cannot open a window");
    if (asked) FitScreenTo(window);
    SDL_SetWindowMinimumSize(window, Screen::Width() / kSmallestShrink,
                             Screen::Height() / kSmallestShrink);
    return window;
}

SDL_GLContext MakeContext(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) Fail("The game needs OpenGL ES 3.0");
    SDL_GL_SetSwapInterval(0);
    return context;
}

void FeedKey(const SDL_KeyboardEvent& event) {
    if (event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL)) {
        const std::unique_ptr<char, void (*)(void*)> pasted(SDL_GetClipboardText(), SDL_free);
        if (pasted && *pasted) Input::Instance().TypeText(pasted.get());
    }
    for (const auto& [code, key] : kKeys) {
        // Holding Escape must not count as the second press that quits.
        const bool held = event.repeat && key == Key::Back;
        if (code == event.keysym.sym && !held) Input::Instance().PressKey(key);
    }
}

void Note(const SDL_WindowEvent& event, Window::Reports& reports) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: reports.focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: reports.focused = false; break;
        default: break;
    }
}

}  // namespace

struct Window::State {
    State(const std::string& title, Mode mode, std::optional<Size> size)
        : video(mode),
          window(OpenWindow(title, size), SDL_DestroyWindow),
          context(MakeContext(window.get()), SDL_GL_DeleteContext) {}

    Vec2 ToScreen(int x, int y) const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window.get(), &width, &height);
        const Vec2 size(width, height);
        return Letterbox(size, Screen::Size()).ToScreen({x, y});
    }

    void FeedButton(const SDL_MouseButtonEvent& event) const {
        if (event.button != SDL_BUTTON_LEFT) return;
        if (event.state == SDL_PRESSED) {
            Input::Instance().PressPointer(kMouse, ToScreen(event.x, event.y));
        } else {
            Input::Instance().ReleasePointer(kMouse, ToScreen(event.x, event.y));
        }
    }

    bool ShowDrawn(std::optional<std::chrono::nanoseconds> patience) {
        if (!inFlight) return true;
        if (!device.AwaitSent(patience)) return false;
        inFlight = false;
        SDL_GL_SwapWindow(window.get());
        // From the start of its drawing until it is shown, with the next frame's logic and
        // gathering that ran meanwhile: the device's own time while it is still filling when
        // they end, and otherwise theirs, which then hold the frame up as much.
        if (device.IsSoftware()) budget.Record(std::chrono::steady_clock::now() - drawingStarted);
        return true;
    }

    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(SDL_GLContext)> context;
    gl::Device device;
    // Smooth edges are taken up once the device is seen to have room for them.
    EdgeBudget budget{device.FirstEdges()};
    bool minimized = false;
    bool inFlight = false;  // a frame sent to the device and not yet shown
    std::chrono::steady_clock::time_point drawingStarted;  // of that frame
};

Window::Window(const std::string& title, Mode mode, std::optional<Size> size) {
    const std::vector<std::string> before = LoadedLibraries();
    state = std::make_unique<State>(title, mode, size);
    KeepLoadedSince(before);
}

Window::~Window() = default;

Window::Reports Window::PollEvents() {
    Reports reports;
    Input& input = Input::Instance();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT: reports.quit = true; break;
            case SDL_WINDOWEVENT: Note(event.window, reports); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: state->FeedButton(event.button); break;
            case SDL_MOUSEMOTION:
                input.MovePointer(kMouse, state->ToScreen(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEWHEEL: input.TurnWheel(event.wheel.preciseY); break;
            case SDL_KEYDOWN: FeedKey(event.key); break;
            case SDL_TEXTINPUT: input.TypeText(event.text.text); break;
            default: break;
        }
    }
    const bool minimized = SDL_GetWindowFlags(state->window.get()) & SDL_WINDOW_MINIMIZED;
    if (std::exchange(state->minimized, minimized) != minimized) reports.minimized = minimized;
    return reports;
}

bool Window::ShowDrawn(std::chrono::nanoseconds patience) {
    return state->ShowDrawn(patience);
}

void Window::Draw() {
    if (state->minimized) {
        state->ShowDrawn(std::nullopt);
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(state->window.get(), &width, &height);
    const Vec2 size = Letterbox({width, height}, Screen::Size()).Size();
    const int frameWidth = num::RoundToInt(size.x);
    const int frameHeight = num::RoundToInt(size.y);
    // Gathered while the device may still be filling the frame before, since it asks nothing of
    // the device.
    const auto gathering = std::chrono::steady_clock::now();
    graphics::GatherFrame(frameWidth, frameHeight, state->budget.Choice());
    const auto gathered = std::chrono::steady_clock::now();
    state->ShowDrawn(std::nullopt);
    state->drawingStarted = std::chrono::steady_clock::now() - (gathered - gathering);
    // The edges may have changed with the frame shown, and the frame is then gathered again.
    RenderTexture& frame = graphics::DrawFrame(frameWidth, frameHeight, state->budget.Choice());
    // Shown from here, so that whatever the next logic draws cannot change what the player sees.
    state->device.Present(frame, width, height);
    state->device.Send();
    state->inFlight = true;
}
