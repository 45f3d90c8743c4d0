// The relique pools at the turn of the day, with the game left on: the server fills them again
// unasked, and the page and an open draw window follow.

#include "engine/ui/text/text.h"
#include "features/reliques/relique_draw_module.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/calendar.h"
#include "support/client/client_test.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

class ReliqueDayTest : public ClientTest {};

// The day's free draw, taken in the afternoon, is back at midnight: the draw window that still
// shows it closes with a tip, and the page offers the free draw again.
TEST_F(ReliqueDayTest, TheFreeDrawComesBackAtMidnightWhileTheGameIsOn) {
    EnterLobby([](server::Call& call) {
        PassTutorial(call);
        call.State<TBasic>().nLevel = 4;
    });
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleRelique"));
    RunFrames(60);
    const auto freeDraws = [] {
        const ReliqueDrawVo* pool = ReliqueDraw_Module::GetSingleDrawData(1001);
        return pool ? pool->freeTimes : -1;
    };
    ASSERT_EQ(freeDraws(), 1);
    finger.Tap(Find(WindowID_Main, "Draws/Draw1"));
    ASSERT_TRUE(AwaitWindow(WindowID_ReliqueDraw));
    ASSERT_EQ(freeDraws(), 0);
    RunSeconds(3);

    int64_t midnight = 0;
    AsPlayer([&](server::Call& call) { midnight = server::NextDayStart(call); });
    // The game stays on: the clock moves in steps within the heartbeat's interval.
    while (clock->UnixMilliseconds() / 1000 < midnight - 30) {
        clock->Advance(5);
        RunFrames(1);
    }
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_ReliqueDraw)) << "closed before midnight";
    EXPECT_EQ(freeDraws(), 0);
    ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_ReliqueDraw); }, 90));
    EXPECT_TRUE(RunUntil([] { return ShowsText("Daily draws: Reset"); }, 2));
    EXPECT_EQ(freeDraws(), 1);
    EXPECT_TRUE(RunUntil([] {
        return Find(WindowID_Main, "Draws/Draw1/LevelOpen")->GetComponent<Text>()->GetText() ==
               "Free: 1";
    }));
}

}  // namespace
