#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/log.h"
#include "engine/loop/engine.h"
#include "play/text_check.h"
#include "server/local_server.h"
#include "support/pointer_driver.h"
#include "support/temp_folder.h"
#include "ui/frame/windows/panel_type.h"

class Proxy;
class Shots;

/// What the bot is asked to do.
struct BotOptions {
    uint64_t seed = 1;
    int battles = 1;
    std::string shotsDir;  // empty for no pictures
    /// The screen's size, as a phone of that shape has it.
    int width = 720, height = 1280;
    /// Where to write the live objects by type after each battle, for finding leaks; empty for
    /// none.
    std::string kindsFile;
    int hero = 0;  // the hero to play, given through the server's records; 0 for the first
    /// The chapter to play after the tutorial, from an account that has won those before it; 0
    /// plays chapter 1 on the new account, without asking for a win.
    int chapter = 0;
    /// The last chapter of a climb: after `chapter`, or the first, each chapter up to this one is
    /// played in turn in the same process, until it is won, by a hero given the strength to win;
    /// 0 for no climb.
    int climb = 0;
    /// The battle type of a reward dungeon to play from the lobby after the battles; 0 for none.
    int dungeon = 0;
    /// After the battles, the camp's walk (`Player::TendTheCamp`).
    bool camp = false;
    /// After the battles, the shop's and the pass's walk (`Player::ShopAndPass`).
    bool shop = false;
    /// After the battles, the welfare window's walk (`Player::WalkTheWelfare`).
    bool welfare = false;
    /// After the battles, the feats' and the Starter window's walk (`Player::WalkTheFeats`).
    bool feats = false;
    /// After the battles, the reliques' walk (`Player::DrawTheReliques`).
    bool reliques = false;
    /// Of simulated time without progress, after which the run counts as stuck.
    float patienceSeconds = 90;
    /// After the tutorial, frames of taps and drags at random points, half in the lobby and half
    /// in a battle; 0 for none.
    int randomFrames = 0;
    /// The bad network to play through, by name; empty for a sound one.
    std::string fault;
    /// Where the client and the server keep their data, which outlasts the run; empty for a
    /// folder of its own that does not.
    std::string dataDir;
    /// The player keeps every piece of equipment won, where it otherwise melts those that no hero
    /// wears after each battle.
    bool keepEquipment = false;
    /// After the tutorial, the hero stands where it is while monsters live, its weapon firing as
    /// the game makes it, and walks only through an open door; a battle won so fails the run.
    bool standStill = false;
    /// The code of the language to play in, whose texts are then checked on every screen; empty
    /// for the language that the device starts in, unchecked.
    std::string language;
};

/// The run ends: stuck, an error was logged, or the game did something a player could not undo.
class BotFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Nothing has moved for the patience: a player would give up and start the game again.
class BotStuck : public BotFailure {
public:
    using BotFailure::BotFailure;
};

/// The whole client and the local server on loopback, one simulated clock and one seed for both,
/// and a frame only once every reply is queued. Everything the bot does goes through a finger.
class Bot {
public:
    explicit Bot(BotOptions options);
    ~Bot();

    /// Boots the client, and quits it and boots it again on the same data, after the player
    /// has been away for `awaySeconds` of the clock that the client and the server share, during
    /// which `meanwhile` runs, with no client connected.
    void Boot();
    void Restart(double awaySeconds = 0, const std::function<void()>& meanwhile = {});

    /// One frame, after the network has settled. Throws `BotFailure` for a logged error, or when
    /// nothing has moved for the patience while the bot waits for `waitingFor`.
    void Frame();
    void Frames(int count);
    void Seconds(float seconds);
    /// Runs frames until `done`, or fails as stuck, naming `what`.
    void Await(const std::string& what, const std::function<bool()>& done);
    /// The player leaves the game running for up to `most` seconds of the shared clock, until
    /// `done`. Each frame then lasts a few seconds, short enough that the heartbeat keeps the
    /// connection; fails as stuck, naming `what`, when `done` has not come by then.
    void LeaveOn(const std::string& what, double most, const std::function<bool()>& done);
    /// Something changed that the bot waited for: the patience starts again.
    void Progress() { lastProgress = Now(); }

    /// What the bot waits for, for the report when it is stuck.
    void WaitFor(std::string what);
    const std::string& WaitingFor() const { return waitingFor; }

    /// The seconds of simulated time since the bot began.
    float Now() const;
    /// The frames run since the bot began.
    int64_t FrameCount() const { return frames; }

    static bool IsOpen(PanelType id);
    /// The ids of the open windows, for reports.
    static std::string OpenWindows();
    /// The nearest active object of that name or path in an open window, or nothing.
    static Ref<SceneObject> Find(PanelType id, std::string_view path);
    /// Taps it when a player could; false when it is not there or covered.
    bool TryTap(PanelType id, std::string_view path);
    void Tap(const Ref<SceneObject>& object) { finger.Tap(object); }

    /// Errors that contain this no longer fail the run: what the game logs for a case that the
    /// play brings about on purpose.
    void Tolerate(std::string fragment) { tolerated.push_back(std::move(fragment)); }

    /// Adds what the game shows to the report of a stuck run.
    std::function<std::string()> describe;

    server::LocalServer& Server() { return *server; }
    /// Only with a fault to play, which goes through it.
    Proxy* Network() { return proxy.get(); }
    /// The server goes down, as its process would, and comes back on the same records.
    void StopServer();
    void StartServer();
    PointerDriver& Finger() { return finger; }
    PointerDriver& Stick() { return stick; }
    Shots* Pictures() { return shots.get(); }
    /// Only with a language to check.
    const TextCheck* Texts() const { return texts ? &*texts : nullptr; }
    const BotOptions& Options() const { return options; }

private:
    void CheckErrors();

    const BotOptions options;
    const std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    const std::optional<TempFolder> temporary;
    const std::string data;
    std::unique_ptr<Proxy> proxy;
    std::optional<server::LocalServer> server;
    std::optional<Engine> engine;
    std::unique_ptr<Shots> shots;
    std::optional<TextCheck> texts;
    PointerDriver finger{[this] { Frame(); }};
    PointerDriver stick{[this] { Frame(); }, 1};
    std::vector<std::string> tolerated;
    /// What the server tells of kills that it counted for nothing: every kill of a fair run
    /// counts, so each fails the run. The server logs from its own thread.
    std::mutex refusedMutex;
    std::vector<std::string> refusedKills;
    const logging::Listener refusalWatch{[this](logging::Level level, std::string_view line) {
        if (level != logging::Level::Warning || line.find("counts for nothing") == line.npos)
            return;
        const std::lock_guard lock(refusedMutex);
        refusedKills.emplace_back(line);
    }};
    std::string waitingFor = "the client to boot";
    float lastProgress = 0;
    int64_t frames = 0;
};
