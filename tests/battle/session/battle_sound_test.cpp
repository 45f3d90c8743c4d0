// The battle's sounds reach a real mixer and device: SDL's disk driver stands in for the sound
// card and writes what the mixer gives it to a file, which must then hold sound and not silence.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "support/client/battle_test.h"

namespace {

/// Names each sound started and hands it on to the device.
struct NamingAudio final : AudioOutput {
    explicit NamingAudio(std::shared_ptr<AudioOutput> device) : device(std::move(device)) {}

    Voice Start(const AudioClip& clip, float volume, bool loop) override {
        started.push_back(std::filesystem::path(clip.File()).stem().string());
        return device->Start(clip, volume, loop);
    }
    void SetVolume(Voice voice, float volume) override { device->SetVolume(voice, volume); }
    void SetPaused(Voice voice, bool paused) override { device->SetPaused(voice, paused); }
    void Stop(Voice voice) override { device->Stop(voice); }

    std::shared_ptr<AudioOutput> device;
    std::vector<std::string> started;
};

class BattleSoundTest : public BattleTest {
protected:
    BattleSoundTest() : BattleTest(Start::Later) {}

    /// The sound card: SDL's disk driver, which writes what it plays to `recording`.
    std::shared_ptr<NamingAudio> OpenDiskDevice() {
        const std::string before =
            std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        auto output = std::make_shared<NamingAudio>(AudioOutput::OpenDevice());
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
        AudioOutput::Install(output);
        return output;
    }

    /// Closes the device, so that the file holds all that was played.
    void CloseDevice() { AudioOutput::Install(std::make_shared<AudioOutput>()); }

    /// Of the 16-bit samples written, those that are not silent.
    size_t SoundingSamples() const {
        std::ifstream file(recording, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        size_t sounding = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                     static_cast<uint8_t>(bytes[i + 1]) << 8);
            if (std::abs(sample) > 64) ++sounding;
        }
        return sounding;
    }

    const std::filesystem::path recording =
        std::filesystem::temp_directory_path() /
        ("brightmoor-sound-" + std::to_string(getpid()) + ".raw");
};

// The hero's coming is heard, the plane, the fall and the landing, and so is the door of the first
// room, which opens as it holds no monster; and the device plays them.
TEST_F(BattleSoundTest, TheHerosLandingAndTheOpeningDoorAreHeardFromTheDevice) {
    const std::shared_ptr<NamingAudio> output = OpenDiskDevice();
    StartBattle();
    RunSeconds(1);
    for (const char* sound : {"plane", "hero_land", "land", "door_open"}) {
        EXPECT_NE(std::ranges::find(output->started, sound), output->started.end()) << sound;
    }
    // The device plays in its own time: give it that of the last sounds.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EndBattle();
    CloseDevice();
    EXPECT_GT(SoundingSamples(), 1000u);
    std::filesystem::remove(recording);
}

}  // namespace
