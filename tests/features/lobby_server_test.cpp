// The replies that the lobby asks for at login.

#include "net/protocol/player.h"
#include "net/protocol/soldier.h"
#include "net/protocol/task.h"
#include "server/features/soldiers.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

using LobbyServerTest = ServerTest;

TEST_F(LobbyServerTest, PassSeasonAndItsTimeLeftAreAlwaysKnown) {
    for (int day = 0; day < 60; day += 7) {
        const TGetMedalPanelRsp panel = player.Ask(msg::E_SVR_MSG_ID_GET_MEDAL_PANEL);
        EXPECT_EQ(panel.iRet, 0);
        EXPECT_GT(panel.iSeasonID, 0);
        EXPECT_GT(panel.iSeasonEndTime, 0);
        clock->Advance(7 * 86400);
    }
}

TEST_F(LobbyServerTest, PassClaimsPayOncePerLine) {
    AsPlayer([](server::Call& call) { call.State<TBasic>().iMedalExp = 100; });
    player.Ask(msg::E_SVR_MSG_ID_GET_MEDAL_PANEL);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GET_MEDAL_AWARD, {.iGetLevel = 1, .iGetFlag = 0}).iRet,
              0);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GET_MEDAL_AWARD, {.iGetLevel = 1, .iGetFlag = 0}).iRet,
              E_SVR_RET_TASK_MEDAL_ALREADY_GET);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GET_MEDAL_AWARD, {.iGetLevel = 1, .iGetFlag = 1}).iRet,
              E_SVR_RET_TASK_NOT_MEDAL_PLAYER);
}

TEST_F(LobbyServerTest, OfflineAwardWaitsForItsTime) {
    const TQueryOfflineAwardRsp award = player.Ask(msg::E_SVR_MSG_ID_QUERY_OFFLINE_AWARD);
    EXPECT_EQ(entry.lNextDrawAwardTM, award.lNextDrawAwardTM);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD, {.iDrawType = 1}).iRet,
              E_SVR_RET_SLAVE_SOLDIER_DRAW_TIME_ERROR);

    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_CATCHE_SOLDIER, {.reptSoldierID = {101401}}).iRet, 0);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_CATCHE_SOLDIER, {.reptSoldierID = {101401}}).iRet,
              E_SVR_RET_SLAVE_SOLDIER_EXIST);
    clock->Advance(3600);
    const TDrawOfflineAwardRsp drawn =
        player.Ask(msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD, {.iDrawType = 1});
    EXPECT_EQ(drawn.iRet, 0);
    EXPECT_FALSE(drawn.reptItemInfo.empty());
    EXPECT_GT(drawn.lNextDrawAwardTM, drawn.lLastDrawAwardTM);
}

TEST_F(LobbyServerTest, AtlasBonusComesOnceTheChapterIsCaught) {
    const auto atlas = [&] {
        return player.Ask(msg::E_SVR_MSG_ID_QUERY_ATLAS_PROGRESS).reptSoldierAtlasInfo.at(0);
    };
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD, {.iChapter = atlas().iChapter}).iRet,
              E_SVR_RET_SLAVE_ATLAS_NOT_FINISH);
    player.Ask(msg::E_SVR_MSG_ID_CATCHE_SOLDIER, {.reptSoldierID = {101401}});
    const TDrawAtlasAwardRsp award =
        player.Ask(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD, {.iChapter = atlas().iChapter});
    EXPECT_EQ(award.iRet, 0);
    EXPECT_FALSE(award.reptProperties.empty());
    EXPECT_TRUE(atlas().bActive);
}

}  // namespace
