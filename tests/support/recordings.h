/*
 * Replaces audio, the Android bridge, the channel plugin and the secret store with fakes that keep
 * requests in public fields. A test installs one, runs the client code, and then reads what was
 * recorded; the bridge and the secret store also answer from what the test put into them. The test
 * and the installed interface share one object, so records can be read while the client is still
 * using it.
 */
#pragma once

#include <map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/device/android_bridge.h"
#include "engine/device/channel_plugin.h"
#include "engine/device/secret_store.h"

// Stand-ins for the world outside the client, which note what they are asked.

/// Installs a new `Recording` for this boot.
template <class Recording>
std::shared_ptr<Recording> InstallRecording() {
    auto recording = std::make_shared<Recording>();
    Recording::Install(recording);
    return recording;
}

// A voice is an index into `sounds`. Entries are never removed, even when stopped, so a voice
// keeps its meaning for the life of the recording.
struct RecordingAudio final : AudioOutput {
    struct Sound {
        std::string file;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        bool stopped = false;
    };

    Voice Start(const AudioClip& clip, float volume, bool loop) override {
        sounds.push_back({clip.File(), volume, loop});
        // The size is taken after the push, so the first sound gets voice 0 and the third gets
        // voice 2.
        return static_cast<Voice>(sounds.size()) - 1;
    }
    // `at` throws for a voice that was never started, here and in the two methods below.
    void SetVolume(Voice voice, float volume) override { sounds.at(voice).volume = volume; }
    void SetPaused(Voice voice, bool paused) override { sounds.at(voice).paused = paused; }
    void Stop(Voice voice) override { sounds.at(voice).stopped = true; }

    std::vector<Sound> sounds;
};

struct RecordingBridge final : AndroidBridge {
    struct Call {
        std::string className, method;
        std::vector<Value> arguments;
    };

    Value CallStatic(const std::string& className, const std::string& method,
                     const std::vector<Value>& arguments) override {
        calls.push_back({className, method, arguments});
        // Answers go by method name alone, so classes that share a method name share its answer. A
        // method without a prepared answer gets a default `Value`, which is also added to the map.
        return answers[method];
    }

    std::vector<Call> calls;
    std::map<std::string, Value> answers;  // by method
};

// `calls` keeps the names of calls in order, while the roles, players and order beside it hold
// just the latest value. Logins and tracked events have lists of their own and do not appear in
// `calls`.
struct RecordingPlugin final : ChannelPlugin {
    // Kept so that a test can call the listener itself, in the platform's place.
    void SetListener(const Ref<Listener>& value) override { listener = value; }
    void Initialize() override { calls.push_back("Initialize"); }
    void Login(LoginKind kind) override { logins.push_back(kind); }
    void Logout() override { calls.push_back("Logout"); }
    void UpdateRole(const Role& value) override { Note("UpdateRole", value); }
    void ReportRole(const Role& value, bool) override { Note("ReportRole", value); }
    // The payer goes into `role`, replacing what an earlier role update or report left there.
    void Pay(const Order& value, const Role& payer) override {
        order = value;
        Note("Pay", payer);
    }

    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& values) override {
        events.emplace_back(name, values);
    }

    void CheckActivities(const ActivityPlayer& player, const ActivityListener& to) override {
        Note("CheckActivities", player);
        activityListener = to;
    }
    void WatchActivities(const ActivityPlayer& player, const ActivityListener& to,
                         float checkSeconds) override {
        Note("WatchActivities", player);
        activityListener = to;
        activityCheckSeconds = checkSeconds;
    }
    void StopWatchingActivities(const ActivityPlayer& player) override {
        Note("StopWatchingActivities", player);
    }
    void ShowActivities(const ActivityPlayer& player) override { Note("ShowActivities", player); }

    // The overload is chosen by the argument: a player replaces `activityPlayer`, a role replaces
    // `role`.
    void Note(std::string call, const ActivityPlayer& player) {
        calls.push_back(std::move(call));
        activityPlayer = player;
    }
    void Note(std::string call, const Role& value) {
        calls.push_back(std::move(call));
        role = value;
    }

    Ref<Listener> listener;
    std::vector<std::string> calls;
    std::vector<LoginKind> logins;
    Role role;
    Order order;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
    ActivityPlayer activityPlayer;
    ActivityListener activityListener;
    float activityCheckSeconds = 0;
};

/// A desktop's secret service, or with `runs` false, a desktop without one.
struct RecordingSecrets final : SecretStore {
    // A missing secret gives an empty optional, while a missing service throws, so callers can be
    // tested for both.
    std::optional<std::string> Find(const std::string& name) override {
        if (!runs) throw Unreachable("no service");
        const auto found = kept.find(name);
        return found == kept.end() ? std::nullopt : std::optional(found->second);
    }

    // The middle argument is not recorded. A second secret under the same name replaces the first.
    void Keep(const std::string& name, const std::string&, const std::string& secret) override {
        if (!runs) throw Unreachable("no service");
        kept[name] = secret;
    }

    // Off at first: a test that wants a working service must switch it on.
    bool runs = false;
    std::map<std::string, std::string> kept;
};
