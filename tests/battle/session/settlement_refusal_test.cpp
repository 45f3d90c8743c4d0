// A settlement that the server refuses, in the whole client: the battle's loop stops at any
// answer, and a refusal, whose text the module shows, opens no settlement window.

#include "battle/session/game_battle_module.h"
#include "net/proto_controller.h"
#include "support/client/client_test.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;
using GameOverAction = GameBattle_Module::GameOverAction;

namespace {

class SettlementRefusal : public ClientTest {
protected:
    SettlementRefusal() { EnterAccount(); }

    static void Refuse() {
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING, {.iRet = 7});
    }

    GameBattle_Module& module = GameBattle_Module::GetModule();
};

TEST_F(SettlementRefusal, OfTheBattlesOwnAskingGoesBackToTheLobby) {
    module.SendGameOverReq(GameOverAction::Unowned([](const TGameOverAwardClearingRsp&) {}), {});
    Refuse();
    EXPECT_TRUE(AwaitWindow(WindowID_Main));
}

TEST_F(SettlementRefusal, OfAnotherAskingOrBeforeAFinishedTasksWindowStaysPut) {
    module.SendGameOverReq({}, {});  // the login's own, for a battle left unsettled
    Refuse();
    module.needDelayGameoverUI = true;
    module.SendGameOverReq(GameOverAction::Unowned([](const TGameOverAwardClearingRsp&) {}), {});
    Refuse();
    EXPECT_FALSE(AwaitWindow(WindowID_Main, 3));
}

}  // namespace
