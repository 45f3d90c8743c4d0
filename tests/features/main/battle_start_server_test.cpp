// The battle page's start of a chapter battle against the local server.

#include "features/main/player_module.h"
#include "login/login_identity.h"
#include "net/proto_error_tip.h"
#include "net/protocol/battle.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/battle.h"
#include "support/client/client_test.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

constexpr int kShortOfVitality = 201;
constexpr int kInBattle = 1;

class BattleStartServer : public ClientTest {
protected:
    template <class Change>
    void OnServer(Change change) {
        server->AsPlayer(LoginIdentity::Instance().GetUin(), change);
    }
    server::TBattleRun StoredRun() {
        server::TBattleRun run;
        OnServer([&](server::Call& call) { run = call.State<server::TBattleRun>(); });
        return run;
    }
};

// The lobby shows vitality that the server no longer holds: the server refuses the start, and the
// client shows why and stays in the lobby, where the next start, once paid for, plays.
TEST_F(BattleStartServer, ARefusedStartStaysInTheLobbyAndTellsWhy) {
    EnterLobby();
    ASSERT_GE(Player_Module::GetModule().nVit(), 5);
    OnServer([](server::Call& call) { call.State<TBasic>().nVit = 0; });
    finger.Tap(Find(WindowID_Main, "Button_Start"));
    RunSeconds(2);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_Battle));
    EXPECT_TRUE(ShowsText(ProtoErrorTip::GetErrorText(kShortOfVitality)));
    EXPECT_EQ(StoredRun().iState, 0);

    OnServer([](server::Call& call) { call.State<TBasic>().nVit = 20; });
    RunSeconds(4);  // the page gives input back
    finger.Tap(Find(WindowID_Main, "Button_Start"));
    EXPECT_TRUE(AwaitWindow(WindowID_Battle));
    EXPECT_EQ(StoredRun().iState, kInBattle);
}

}  // namespace
