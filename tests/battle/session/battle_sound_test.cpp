// The battle's sounds reach a real mixer and device: SDL's disk driver stands in for the sound
// card and writes what the mixer gives it to a file, which must then hold sound and not silence.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/drops/food_base.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/game_mgr.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"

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
        auto naming = std::make_shared<NamingAudio>(AudioOutput::OpenDevice());
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
        AudioOutput::Install(naming);
        return naming;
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

    /// Whether a sound of this name has started.
    bool Started(std::string_view sound) const {
        return std::ranges::find(output->started, sound) != output->started.end();
    }

    /// Lets the device play the last sounds in its own time, ends the battle and closes the
    /// device; the samples that it wrote which are not silent.
    size_t Recorded() {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EndBattle();
        CloseDevice();
        const size_t sounding = SoundingSamples();
        std::filesystem::remove(recording);
        return sounding;
    }

    const std::filesystem::path recording =
        std::filesystem::temp_directory_path() /
        ("brightmoor-sound-" + std::to_string(getpid()) + ".raw");
    std::shared_ptr<NamingAudio> output;
};

// The hero's coming is heard, the plane, the fall and the landing, and so is the door of the first
// room, which opens as it holds no monster; and the device plays them.
TEST_F(BattleSoundTest, TheHerosLandingAndTheOpeningDoorAreHeardFromTheDevice) {
    output = OpenDiskDevice();
    StartBattle();
    RunSeconds(1);
    for (const char* sound : {"plane", "hero_land", "land", "door_open"})
        EXPECT_TRUE(Started(sound)) << sound;
    EXPECT_GT(Recorded(), 1000u);
}

// A kill scatters its drops, and the hero is heard taking its gems and a heart.
TEST_F(BattleSoundTest, AKillsDropsAndThePickupsTakenAreHeardFromTheDevice) {
    EditTables([](cfg::TAllGameCfg& tables) {
        tables.reptSoldier_soldier.push_back(
            {.iCharID = kDummy, .iExp = 5, .iDropRadius = 1, .iGold = 2});
    });
    output = OpenDiskDevice();
    StartBattle();
    RunSeconds(1);
    output->started.clear();
    Hero()->SetPosition({4, 0, -6});
    Spawn(kDummy, -4, 6);  // keeps the room from being cleared
    Kill(Spawn(kDummy, 0, 2));
    RunSeconds(1);
    EXPECT_TRUE(Started("drops"));
    Hero()->SetAbsorb(true);  // as a cleared room does
    RunSeconds(3);
    Hero()->SetAbsorb(false);
    EXPECT_TRUE(Started("gem"));

    Hero()->DataEntity->CurrentHP = Hero()->DataEntity->MaxHP / 2;
    const Ref<SceneObject> heart =
        CGameMgr::EffectGet("Assets/DynamicAssets/Resource/Award/1001.prefab");
    ASSERT_TRUE(heart);
    heart->GetComponent<CGameObjFoodBase>()->Initialize(0);
    heart->GetComponent<CGameObjFoodBase>()->SetEndPosition({}, Hero()->Position());
    EXPECT_TRUE(RunUntil([this] { return Started("heart"); }, 3));
    EXPECT_GT(Recorded(), 1000u);
}

}  // namespace
