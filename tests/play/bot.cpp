/*
 * Plays the game by running client, server and network in step on one simulated clock. The
 * constructor starts the server, `Boot` then starts the client, and only after that may frames
 * run. The waiting methods and the finger's taps all go through `Frame`, which settles the
 * network, runs the engine once and then checks for errors and for lack of progress, so any of
 * them can throw. `Progress` is what keeps a run alive: it marks the time from which the patience
 * is measured.
 */
#include "play/bot.h"

#include <algorithm>
#include <deque>

#include "app/client.h"
#include "core/env/settings.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "play/proxy.h"
#include "play/shots.h"
#include "support/client/network_sync.h"
#include "support/logged_errors.h"
#include "support/test_language.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"

Bot::Bot(BotOptions options)
    : options(std::move(options)),
      temporary(this->options.dataDir.empty() ? std::make_optional<TempFolder>() : std::nullopt),
      data(temporary ? temporary->Path() : this->options.dataDir) {
    // Made before the server starts, because the server advertises the proxy's port to the client.
    if (!this->options.fault.empty()) proxy = std::make_unique<Proxy>(clock, 0);
    StartServer();
    if (!this->options.shotsDir.empty()) shots = std::make_unique<Shots>(this->options.shotsDir);
    if (!this->options.language.empty()) {
        texts.emplace();
        // What the text check logs is collected without ending the run; `CheckErrors` would
        // otherwise throw at the first finding.
        Tolerate(TextCheck::kPrefix);
    }
}

Bot::~Bot() {
    // The client quits while its server still runs, and both end while the proxy and the listener
    // for refused kills still exist.
    engine.reset();
    server.reset();
}

void Bot::StartServer() {
    server.emplace(server::Options{.advertisedPort = proxy ? proxy->Port() : uint16_t{0},
                                   .dataDir = data + "/server",
                                   .clock = clock,
                                   .seed = options.seed,
                                   .passwordRounds = 1});
    // The server's port is known only once it has started, and may differ after a restart; the
    // client keeps the proxy's port throughout.
    if (proxy) proxy->SetServerPort(server->Port());
}

void Bot::StopServer() {
    server.reset();
    if (proxy) proxy->SetServerPort(0);
}

void Bot::Boot() {
    engine.emplace(EngineOptions{.clock = clock, .seed = options.seed});
    Screen::SetSize(options.width, options.height);
    folders::Choose(data + "/client");
    Settings& settings = Settings::Instance();
    settings.serverHost = "127.0.0.1";
    settings.serverPort = proxy ? proxy->Port() : server->Port();
    // A player on a phone in that language, who has not chosen another.
    if (const int number = DeviceLanguageNumber(options.language))
        Device::Instance().language = number;
    app::StartClient();
    // The clock may have moved far while no client ran. After an hour away, the first frame would
    // otherwise exceed a patience of 90 seconds and count as stuck.
    Progress();
}

void Bot::Restart(double awaySeconds, const std::function<void()>& meanwhile) {
    engine.reset();
    clock->Advance(awaySeconds);
    if (meanwhile) meanwhile();
    Boot();
}

float Bot::Now() const {
    return static_cast<float>(clock->Monotonic());
}

void Bot::Frame() {
    if (proxy) {
        // Only a run with a proxy allows for a stopped server; the other branch needs one.
        proxy->Settle(server ? &*server : nullptr);
    } else {
        SettleNetwork(&*server);
    }
    engine->RunFrame();
    ++frames;
    constexpr int kFramesBetweenReadings = 10;
    if (texts && frames % kFramesBetweenReadings == 0) texts->Look();
    // Comes before the patience, so that a run which logged an error is reported with it and not
    // as stuck.
    CheckErrors();
    if (Now() - lastProgress > options.patienceSeconds) {
        if (shots) shots->Take("stuck");
        throw BotStuck(fmt::format("stuck for {:.0f} s waiting for {} (open windows: {}{})",
                                   options.patienceSeconds, waitingFor, OpenWindows(),
                                   describe ? "; " + describe() : ""));
    }
}

void Bot::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) Frame();
}

void Bot::Seconds(float seconds) {
    const float end = Now() + seconds;
    while (Now() < end) Frame();
}

void Bot::Await(const std::string& what, const std::function<bool()>& done) {
    WaitFor(what);
    while (!done()) Frame();
    Progress();
}

void Bot::LeaveOn(const std::string& what, double most, const std::function<bool()>& done) {
    // Well inside the heartbeat's interval, and the silence after which the client gives up on
    // the connection.
    constexpr double kFrameSeconds = 5;
    WaitFor(what);
    const double since = clock->Monotonic();
    const double until = since + most;
    while (!done()) {
        // Checked between steps, so the wait may overrun by up to about one step: with `most` at
        // 12, a step begun at 10 still runs to 15, and `done` is asked once more before this
        // throws.
        if (clock->Monotonic() > until) {
            if (shots) shots->Take("stuck");
            throw BotStuck(fmt::format("left on for {:.0f} s waiting for {} (open windows: {}{})",
                                       most, what, OpenWindows(),
                                       describe ? "; " + describe() : ""));
        }
        clock->Advance(kFrameSeconds);
        // The jump of the clock is intended, so it must not use up the patience; `most` is the
        // limit here.
        Progress();
        Frame();
    }
    fmt::print("left on for {:.0f} s waiting for {}\n", clock->Monotonic() - since, what);
    std::fflush(stdout);
    Progress();
}

void Bot::WaitFor(std::string what) {
    // Naming the same thing again does not restart the patience, so a caller may repeat this in a
    // loop and still be found stuck.
    if (what != waitingFor) Progress();
    waitingFor = std::move(what);
}

void Bot::CheckErrors() {
    {
        const std::lock_guard lock(refusedMutex);
        if (!refusedKills.empty())
            throw BotFailure("the server refused a kill of a fair run\n  " + refusedKills.front());
    }
    std::vector<std::string> errors = TakeLoggedErrors();
    // An error is dropped if it contains any one of the tolerated fragments; those left are
    // reported together.
    std::erase_if(errors, [&](const std::string& error) {
        return std::ranges::any_of(tolerated, [&](const std::string& fragment) {
            return error.find(fragment) != std::string::npos;
        });
    });
    if (errors.empty()) return;
    std::string report = "the game logged an error";
    for (const std::string& error : errors) report += "\n  " + error;
    throw BotFailure(report);
}

bool Bot::IsOpen(PanelType id) {
    return App_Panel::IsWindowOpened(id);
}

std::string Bot::OpenWindows() {
    constexpr int kLastId = 120;
    std::string open;
    // The ids have gaps, and asking about one without a window throws, so each id is tried by
    // itself.
    for (int id = 1; id <= kLastId; ++id) {
        try {
            if (App_Panel::IsWindowOpened(static_cast<PanelType>(id))) {
                open += (open.empty() ? "" : " ") + std::to_string(id);
            }
        } catch (const std::out_of_range&) {
            // no such window
        }
    }
    return open.empty() ? "none" : open;
}

Ref<SceneObject> Bot::Find(PanelType id, std::string_view path) {
    const Ptr<CControlBase> control = App_Panel::ControlOf(id);
    if (!control || !App_Panel::IsWindowOpened(id) || !control->ViewObj()) return {};
    // Searches level by level, trying the path from the view first, then from its children, and so
    // on, which makes the first hit the nearest. A hit that is inactive does not end the search.
    for (std::deque<Ref<SceneObject>> level{control->ViewObj()}; !level.empty();
         level.pop_front()) {
        const Ref<SceneObject> found = level.front()->Find(path);
        if (found && found->ActiveInHierarchy()) return found;
        level.insert(level.end(), level.front()->Children().begin(),
                     level.front()->Children().end());
    }
    return {};
}

bool Bot::TryTap(PanelType id, std::string_view path) {
    const Ref<SceneObject> target = Find(id, path);
    if (!target || !finger.CanTap(target)) return false;
    finger.Tap(target);
    // Only a tap that was made counts as progress, so trying in vain again and again ends as
    // stuck.
    Progress();
    return true;
}
