#include <fstream>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"
#include "login/login_module.h"
#include "login/ui/login_video_panel.h"
#include "net/login_flags.h"
#include "support/client/client_test.h"
#include "support/clip_bytes.h"
#include "support/ui_test.h"
#include "ui/frame/windows/app_panel.h"

namespace {

/// The login's clip node, as its layout has it, over a clip of the test's own.
class LoginVideoTest : public UiTest {
protected:
    void Show(std::string_view bytes) {
        PutClip(clips.Path(), "test", bytes);
        assets::AddRoot(clips.Path());
        const Ref<SceneObject> view = AddView(R"(
rect: stretch
+Video:
  rect: stretch
  RawImage: {enabled: false, hits: false}
  VideoPlayer: {clip: video/test}
  LoginVideo_Panel: {image: ., mPlayer: .}
)");
        panel = view->GetComponentInChildren<LoginVideo_Panel>();
        panel->OnPlayEnd = Delegate<>::Unowned([this] { ++ends; });
    }

    bool Shown() const {
        return panel->image->Enabled() && panel->image->GetTexture() &&
               panel->image->GetTexture() == panel->mPlayer->CurrentTexture();
    }

    const TempFolder clips;
    Ref<LoginVideo_Panel> panel;
    int ends = 0;
};

TEST_F(LoginVideoTest, ShowsTheStillBackgroundUntilTheFirstPictureThenThePlayersPicture) {
    Show(ClipBytes(32, 24, 10));
    RunFrames();
    if (!panel->mPlayer->CurrentTexture()) {
        EXPECT_FALSE(panel->image->Enabled());
    }
    ASSERT_TRUE(RunPacedUntil([&] { return Shown(); }));
    // A picture of 4:3 on a screen of 9:16 keeps its shape: its sides are cut off.
    const Rect uv = panel->image->Uv();
    EXPECT_NEAR(uv.width, (720.f / 1280) / (32.f / 24), 0.01f);
    EXPECT_NEAR(uv.x, (1 - uv.width) / 2, 1e-4f);
    EXPECT_EQ(uv.height, 1);
}

TEST_F(LoginVideoTest, EachLoopPointCallsTheEndActionOnceAndWithoutOneTheClipPlaysOn) {
    Show(ClipBytes(32, 24, 10));
    ASSERT_TRUE(RunPacedUntil([&] { return Shown(); }));
    RunSeconds(2.5f);  // the clip is a second long
    EXPECT_EQ(ends, 2);
    panel->OnPlayEnd = {};
    RunSeconds(1.5f);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(panel->mPlayer->IsPlaying());
    EXPECT_TRUE(Shown());
}

TEST_F(LoginVideoTest, ABrokenClipKeepsTheStillBackgroundAndSaysWhyOnce) {
    int lines = 0;
    const logging::Listener listener([&](logging::Level level, std::string_view line) {
        if (level != logging::Level::Info && line.find("video/test") != line.npos) ++lines;
    });
    const std::string clip = ClipBytes(32, 24, 10);
    Show(clip.substr(0, clip.size() / 2));
    ASSERT_TRUE(RunPacedUntil([&] { return !panel->mPlayer->IsPlaying(); }));
    RunFrames(30);
    EXPECT_FALSE(panel->image->Enabled());
    EXPECT_EQ(lines, 1);
}

TEST_F(LoginVideoTest, TheLoginsLayoutPlaysTheGamesClipBehindItsPages) {
    const Ptr<SceneObject> login = assets::Load<SceneObject>("uipanel/login/Login_Control");
    ASSERT_TRUE(login);
    const Ref<LoginVideo_Panel> panel =
        login->GetComponentInChildren<LoginVideo_Panel>(Search::IncludeInactive);
    ASSERT_TRUE(panel && panel->image && panel->mPlayer);
    EXPECT_EQ(panel->mPlayer->clip, "video/login");
    EXPECT_FALSE(panel->image->Enabled());  // until the first picture
    // Drawn before the window's pages, so behind them.
    EXPECT_LT(panel->Node()->SiblingIndex(), login->Find("offset")->SiblingIndex());
}

/// The login window itself, over a clip of the test's own in place of the game's.
class LoginWindowVideoTest : public ClientTest {
protected:
    LoginWindowVideoTest() : ClientTest(Boot::Later) {}

    /// Boots to the login window over `bytes`, and waits for its first picture or its failure.
    void Open(std::string_view bytes) {
        PutClip(clips.Path(), "login", bytes);
        assets::AddRoot(clips.Path());
        keepLoginWindow = true;
        BootClient();
        ASSERT_TRUE(AwaitWindow(WindowID_Login));
        panel = ViewOf(WindowID_Login)->GetComponentInChildren<LoginVideo_Panel>();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(RunPacedUntil([&] { return panel->image->Enabled() || lines > 0; }));
    }

    /// As a player does: the device's own account.
    [[nodiscard]] bool LogsIn() {
        if (!RunUntil([&] { return finger.CanTap(Find(WindowID_Login, "btn_oneKeyRegInMain")); }))
            return false;
        finger.Tap(Find(WindowID_Login, "btn_oneKeyRegInMain"));
        return RunUntil([] { return LoginFlags::Instance().IsLogined; });
    }

    /// Whether the decoder's code is in the process.
    static bool DecoderLoaded() {
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) {
            if (line.find("/libavcodec.so") != line.npos) return true;
        }
        return false;
    }

    const TempFolder clips;
    Ref<LoginVideo_Panel> panel;
    int lines = 0;  // of the clip, other than notes
    const logging::Listener listener{[this](logging::Level level, std::string_view line) {
        if (level != logging::Level::Info && line.find("video/login") != line.npos) ++lines;
    }};
};

TEST_F(LoginWindowVideoTest, PlaysItsClipBehindThePageAndTheLoginWorks) {
    Open(ClipBytes(32, 24, 10));
    EXPECT_TRUE(panel->image->Enabled());
    EXPECT_EQ(lines, 0);
    EXPECT_TRUE(LogsIn());
}

// A run that leaves the login may never show it again: the clip's player, its decoder and its
// pictures go with the window, and come back with it after a log-out.
TEST_F(LoginWindowVideoTest, LetsTheClipGoOnceTheLoginIsLeftAndPlaysItAgainAfterALogOut) {
    Open(ClipBytes(32, 24, 10));
    ASSERT_TRUE(panel->image->Enabled());
    EXPECT_TRUE(DecoderLoaded());
    const Ref<VideoPlayer> player = panel->mPlayer;
    ASSERT_TRUE(LogsIn());
    ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_Login); }));
    RunFrames();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->CurrentTexture());
    EXPECT_FALSE(panel->image->GetTexture());
    EXPECT_FALSE(DecoderLoaded());

    Login_Module::GetModule().LogOut(true);
    ASSERT_TRUE(AwaitWindow(WindowID_Login));
    panel = ViewOf(WindowID_Login)->GetComponentInChildren<LoginVideo_Panel>();
    ASSERT_TRUE(RunPacedUntil([&] { return panel->image->Enabled(); }));
    EXPECT_TRUE(panel->image->GetTexture());
    EXPECT_TRUE(DecoderLoaded());
    EXPECT_EQ(lines, 0);
}

TEST_F(LoginWindowVideoTest, ABrokenClipLeavesTheStillBackgroundAndTheLoginWorks) {
    Open(ClipBytes(32, 24, 10).substr(0, 60));
    RunFrames(30);
    EXPECT_FALSE(panel->image->Enabled());
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(LogsIn());
}

}  // namespace
