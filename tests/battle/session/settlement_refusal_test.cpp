// A settlement that the server refuses, in the whole client: the battle's loop stops at any
// answer, and a refusal, whose text the module shows, opens no settlement window.

#include "battle/session/game_battle_module.h"
#include "net/proto_controller.h"
#include "net/protocol/task.h"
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

// A settlement sent with a finished task waits for the task's window, which its finish reply
// opens. When that request is lost with the connection and the server finishes the task all
// the same, the next attempt has nothing to wait for; once the reply has come, it still waits.
TEST_F(SettlementRefusal, AnotherAttemptWaitsForTheTasksWindowOnlyWhileOneCanCome) {
    module.CanFinishTask = true;
    module.EventTaskData = {{.ID = 1, .iTaskState = E_TASK_STATE_FINISHED}};
    module.CheckFinishEventTask(true);
    EXPECT_TRUE(module.needDelayGameoverUI);
    module.EventTaskData.front().iTaskState = E_TASK_STATE_ALREADY;
    module.CheckFinishEventTask(true);
    EXPECT_FALSE(module.needDelayGameoverUI);

    module.EventTaskData.front().iTaskState = E_TASK_STATE_FINISHED;
    module.CheckFinishEventTask(true);
    module.CanFinishTask = false;  // the finish reply came, and its window leads on
    module.CheckFinishEventTask(true);
    EXPECT_TRUE(module.needDelayGameoverUI);
}

// A finish reply that refuses, or says nothing, opens no task window: the settlement that waited
// for one no longer does, and opens as soon as its own reply comes.
TEST_F(SettlementRefusal, AFinishThatOpensNoTasksWindowLeavesTheSettlementFree) {
    for (const TFinishTaskRsp& reply :
         {TFinishTaskRsp{.iRet = 7, .iTaskType = E_TASK_TYPE_EVENT}, TFinishTaskRsp{}}) {
        module.CanFinishTask = true;
        module.EventTaskData = {{.ID = 1, .iTaskState = E_TASK_STATE_FINISHED}};
        module.CheckFinishEventTask(true);
        ASSERT_TRUE(module.needDelayGameoverUI);
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_FINISH_TASK, reply);
        RunFrames(2);
        EXPECT_FALSE(module.needDelayGameoverUI) << reply.iRet;
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_EventTaskFinish));
    }
}

}  // namespace
