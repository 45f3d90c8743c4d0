/*
 * Boots the client inside a test engine and checks what a boot, a quit, a pause and a reset leave
 * behind, then how sounds are played and recorded. BootTest holds the boot back so that a test can
 * start the client itself. The tests built on ClientTest and SoundTest call the client's
 * singletons at once. What must outlive a quit is checked by calling RestartClient and reading it
 * again. SoundTest judges by the list of sounds that its recorder collects, where an entry stays
 * after its sound has stopped.
 */
#include <filesystem>

#include "actions/zi_dadiva_behaviour.h"
#include "app/app_events.h"
#include "app/client.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/log/session_log.h"
#include "core/sound/sound_manager.h"
#include "core/storage/file_utils.h"
#include "core/storage/save_local_data.h"
#include "engine/render/screen.h"
#include "features/heroes/role_module.h"
#include "features/reliques/offline_award_module.h"
#include "support/client/client_test.h"
#include "support/recordings.h"

namespace {

using testing::EndsWith;

class BootTest : public ClientTest {
protected:
    // With the boot left for later, the test body decides when it happens, which lets it watch
    // single frames or set the screen size first.
    BootTest() : ClientTest(Boot::Later) {}
};

TEST_F(BootTest, ShowsTheLoadingViewThenStartsThenHidesIt) {
    const auto exists = [](const char* path) {
        return static_cast<bool>(SceneObject::FindInScene(path));
    };
    app::StartClient();
    // One pair stands for one step of RunFrames: the loading view alone, then both objects, then
    // the started scene alone. The overlap in the middle shows that the view goes only after the
    // scene is there.
    for (const auto& [loading, started] : {std::pair{true, false}, {true, true}, {false, true}}) {
        RunFrames();
        EXPECT_EQ(exists("PanelMask/LoadingStart(Clone)"), loading) << Time::FrameCount();
        EXPECT_EQ(exists("DynamicShader"), started) << Time::FrameCount();
        EXPECT_TRUE(
            SceneObject::FindInScene("GameMain")->GetComponent<ZiDadiva::ZiDadivaBehaviour>());
    }

    // The session file tells the same story, in the same order.
    const std::string log =
        RoDurir::FileUtils::ReadAll(RoDurir::SessionLog::Instance().CurrentFilePath());
    // Each search begins where the line before was found, so a line that is logged too early is
    // missed and the test fails.
    size_t at = 0;
    for (const char* line : {"GameMain Awake Start=>False", "[Game Starting] wait for",
                             "[Game Starting] the asset cache readyed",
                             "SystemManager :assetService.Initialize", "Quality level"}) {
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << line;
    }
    EXPECT_THAT(RoDurir::SessionLog::Instance().CurrentFilePath(),
                testing::StartsWith(dataFolder.Path() + "/RoDurir_Logs/"));
}

TEST_F(BootTest, TheLogicalScreenIs720WideWhateverTheRealOne) {
    struct Case {
        int width, height, logicalHeight;
        float widthScaleAll;
    };
    // The logical height is 720 * height / width: 720 * 2340 / 1080 = 1560 and 720 * 2048 / 1536 =
    // 960. The scale 0.8205128 equals 1280 / 1560, while the squatter screen stays at 1.
    for (const Case& each : {Case{1080, 2340, 1560, 0.8205128f}, Case{1536, 2048, 960, 1}}) {
        RestartEngine();
        // The size has to be set between the engine's restart and the client's boot, so that the
        // boot already meets it.
        Screen::SetSize(each.width, each.height);
        BootClient();
        EXPECT_EQ(Screen::Size(), Vec2(720, each.logicalHeight));
        EXPECT_FLOAT_EQ(CGameMgr::WidthScaleAll(), each.widthScaleAll);
    }
}

TEST_F(ClientTest, PlayTimeCountsInBattleAndIsKeptOnQuitting) {
    // Two seconds pass outside battle and three inside. Counting them all would give 5, which the
    // tolerance of 1 around 3 rules out.
    RunSeconds(2);
    CGameMgr::SetInGame(true);
    RunSeconds(3);
    CGameMgr::SetInGame(false);
    RestartClient();
    EXPECT_NEAR(SaveLocalDataMgr::Instance().gametime.value, 3, 1);
}

TEST_F(ClientTest, APauseAfterTheOpeningReportIsHeardAndKeepsThePlayTime) {
    // The handler is not taken off the event here, so it shares ownership of the list instead of
    // referring to a local that ends with the test.
    const auto heard = std::make_shared<std::vector<bool>>();
    AppEvents::OnPauseReport() +=
        Delegate<void(bool)>::Unowned([heard](bool paused) { heard->push_back(paused); });
    SaveLocalDataMgr::Instance().gametime.value = 42;

    Engine::ReportPause(true);
    Engine::ReportPause(false);
    EXPECT_THAT(*heard, testing::ElementsAre(true, false));
    // Only the field in memory was assigned, so finding 42 among the stored values proves that the
    // pause wrote it.
    EXPECT_EQ(SaveLocalData::GetInt("PlayerPrefsMgr_gametime"), 42);
}

TEST_F(ClientTest, AResetRebuildsTheRostersFromTheTables) {
    // Both rosters are emptied first, so that whatever they hold afterwards can only come from the
    // reset.
    Role_Module::GetModule().GetModuleData().sortedRoles.clear();
    OfflineAwardModuleProxy::GetModule().GetModuleData().progresses.clear();
    CGameMgr::Reset();
    EXPECT_FALSE(Role_Module::GetModule().GetModuleData().sortedRoles.empty());
    EXPECT_FALSE(OfflineAwardModuleProxy::GetModule().GetModuleData().progresses.empty());
}

TEST_F(ClientTest, BattleNodesComeBackAfterTheirRootIsDestroyed) {
    // The reference doesn't keep its object alive: it turns false once the battle root takes the
    // monster node down with it. The next call to m_Monster() has to build the whole path anew.
    const Ref<SceneObject> first = CGameMgr::ObjNode().m_Monster();
    CGameMgr::ObjNode().m_Battle()->DestroyNow();
    EXPECT_FALSE(first);
    EXPECT_EQ(CGameMgr::ObjNode().m_Monster()->Path(), "BattleRoot/Room/Monster");
}

class SoundTest : public ClientTest {
protected:
    // An id that leads to a sound: playing it adds one entry to the recorder, whereas -1 adds
    // none.
    static constexpr int kStartSound = 1000003;

    const std::shared_ptr<RecordingAudio> audio = InstallRecording<RecordingAudio>();
};

TEST_F(SoundTest, PlaysByIdUnlessSwitchedOffWhichSurvivesARestart) {
    SoundManager::Instance().PlayUI(kStartSound);
    SoundManager::Instance().PlayUI(-1);
    ASSERT_EQ(audio->sounds.size(), 1u);

    SoundManager::Instance().ChangeSound();
    RestartClient();
    // The restarted client gets a recorder of its own, so an empty list means that the
    // switched-off state was read back from storage.
    const auto later = InstallRecording<RecordingAudio>();
    SoundManager::Instance().PlayUI(kStartSound);
    EXPECT_TRUE(later->sounds.empty());
}

TEST_F(SoundTest, ARecordedLoopStopsAtEveryPause) {
    SoundManager& sound = SoundManager::Instance();
    sound.PlayBattleSpecial(kStartSound, true, SoundManager::kLoopChannel, true);
    // A pause stops the sounding loop but keeps its record, so that each resume plays it as a new
    // entry. Round 1 stops entry 1, its resume adds entry 2, and round 2 stops that one.
    for (size_t round = 1; round <= 2; ++round) {
        sound.PauseLoopAudio();
        ASSERT_EQ(audio->sounds.size(), round);
        EXPECT_TRUE(audio->sounds.back().stopped);
        sound.ResumeLoopAudio();
    }
}

TEST_F(SoundTest, WithSoundOffALoopIsStillRecordedAndStoppedButNotPlayed) {
    SoundManager& sound = SoundManager::Instance();
    sound.PlayBattleSpecial(kStartSound, true, SoundManager::kLoopChannel, true);
    sound.SetSound(false);
    sound.PlayBattleSpecial(kStartSound + 1, true, SoundManager::kLoopChannel, true);
    sound.PauseLoopAudio();
    ASSERT_EQ(audio->sounds.size(), 1u);
    EXPECT_TRUE(audio->sounds[0].stopped);

    // Only a stop that asks for it takes a loop out of the record.
    sound.SetSound(true);
    // One loop is left on record after this stop, so the resume takes the list from 1 entry to 2.
    // Clearing the record leaves nothing for the last resume to play.
    sound.StopBattleSpecial(kStartSound, SoundManager::kLoopChannel, true);
    sound.ResumeLoopAudio();
    ASSERT_EQ(audio->sounds.size(), 2u);
    sound.ClearLoopAudio();
    sound.ResumeLoopAudio();
    EXPECT_EQ(audio->sounds.size(), 2u);
}

TEST_F(SoundTest, MusicPlaysSilentlyWhileOffAndFootstepsKeepTheirPace) {
    SoundManager& sound = SoundManager::Instance();
    sound.SetMusic(false);
    sound.PlayBackgroundMusic(SoundManager::BackgroundMusicType::eMain);
    EXPECT_THAT(audio->sounds.at(0).file, EndsWith("background.wav"));
    EXPECT_EQ(audio->sounds[0].volume, 0);
    // Music that is switched off still runs at volume 0, so switching it on only raises the volume
    // of the same entry.
    sound.SetMusic(true);
    EXPECT_GT(audio->sounds[0].volume, 0);

    sound.PlayWalk();
    RunSeconds(1);
    // The music is the one entry, and a single call to PlayWalk yields three footsteps within the
    // second.
    EXPECT_EQ(audio->sounds.size(), 1u + 3);
}

}  // namespace
