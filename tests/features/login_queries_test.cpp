// The queries that follow a login, answered by the local server, leave every module with a sound
// state.

#include <gtest/gtest.h>

#include "features/heroes/bag_item_module.h"
#include "features/heroes/role_module.h"
#include "features/reliques/offline_award_module.h"
#include "features/reliques/relique_draw_module.h"
#include "features/reliques/relique_module.h"
#include "features/shop/ad_turn_table_module.h"
#include "features/shop/battle_order_module.h"
#include "features/shop/fund_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/shop/sign_in_module.h"
#include "features/shop/time_limit_welfare_module.h"
#include "features/social/mail/mail_module.h"
#include "support/client/network_test.h"

using namespace GameClient;

namespace {

// The modules are filled by the server's answers to their own requests, and the test then reads
// them through the getters that the rest of the client uses.
class LoginQueriesTest : public NetworkTest {
protected:
    // The requests go out together and none is awaited by itself. A missing answer shows only
    // later, as a module without its state.
    void AskEverything() {
        Role_Module::SendQueryAllSkinListReq();
        OfflineAwardModuleProxy::SendQuerySoldierReq();
        OfflineAwardModuleProxy::SendQueryAwardReq();
        OfflineAwardModuleProxy::SendQueryProgressReq();
        OfflineAwardModuleProxy::SendQueryAtlasProgressReq();
        Fund_Module::SendGrowFundPanelReq(1);
        Fund_Module::SendDailyFundPanelReq();
        BattleOrder_Module::SendGetMedalPanelReq();
        ShoppingProxy::SendQuerySaleItemListReq(EN_SALE_TYPE_ALL);
        ShoppingProxy::SendQuerySaleItemListReq(EN_SALE_TYPE_ENCOURAGE);
        ShoppingProxy::SendQueryBoxItemListReq();
        TimeLimitWelfare_Module::SendSCInfoReq();
        TimeLimitWelfare_Module::SendSCSRJLInfoReq();
        SignIn_Module::SendSignActPanelReq();
        MainUIAdTurnTableProxy::SendTGGZPPanelReq();
        Mail_Module::SendGetMailListReq(2, 1, 100);
        BagItem_Module::SendGetItemReq();
        Relique_Module::SendQueryReliqueReq();
        // These frames are the time in which the answers arrive and are handled. The checks that
        // follow do not wait any further.
        RunFrames(40);
    }
};

TEST_F(LoginQueriesTest, EveryModuleHasItsStateAfterLogin) {
    // The modules are fetched before the game is entered, so that each of them exists by the time
    // replies come in.
    Role_Module::GetModule();
    OfflineAwardModuleProxy::GetModule();
    Fund_Module::GetModule();
    BattleOrder_Module& pass = BattleOrder_Module::GetModule();
    ShoppingProxy& shop = ShoppingProxy::GetModule();
    TimeLimitWelfare_Module& welfare = TimeLimitWelfare_Module::GetModule();
    SignIn_Module& signIn = SignIn_Module::GetModule();
    MainUIAdTurnTableProxy& wheel = MainUIAdTurnTableProxy::GetModule();
    Mail_Module::GetModule();
    BagItem_Module::GetModule();
    Relique_Module& reliques = Relique_Module::GetModule();
    ReliqueDraw_Module::GetModule();

    EnterGame();
    reliques.InitData();
    ReliqueDraw_Module::GetModule().InitData();
    AskEverything();

    EXPECT_GT(pass.GetModuleData().curSeason, 0);
    EXPECT_GT(pass.GetModuleData().seasonEndTime, 0);
    EXPECT_TRUE(welfare.GetModuleData().EncourageSaleItemListRsp);
    // AskEverything names the types ALL and ENCOURAGE but not VIT, and a list of that type is
    // expected all the same.
    EXPECT_TRUE(shop.GetModuleData().SaleList(EN_SALE_TYPE_VIT));
    // Each box must either be free to open now or say when it will be. The loop would also pass
    // without any boxes, which is why the list is then checked not to be empty.
    for (const auto& [type, box] : shop.GetModuleData().BoxItemList())
        EXPECT_TRUE(box.iFreeTimes > 0 || box.iNextFreeTM > 0) << type;
    EXPECT_FALSE(shop.GetModuleData().BoxItemList().empty());
    // Nothing has been claimed since the entry, so today's sign-in reward must still be open, and
    // the wheel must still have all five of its spins.
    EXPECT_TRUE(signIn.HasRewardToday());
    EXPECT_GT(wheel.GetCrossDayTime(), 0);
    EXPECT_EQ(wheel.GetLeftDrawCount(), 5);
    EXPECT_EQ(reliques.GetChapterData().size(), 4u);
    EXPECT_FALSE(ReliqueDraw_Module::GetDrawData(1).empty());
    EXPECT_GT(OfflineAwardModuleProxy::TimeCanDraw(), 0);
    EXPECT_EQ(Mail_Module::GetNewMailCount(), 1);  // the letter of welcome
}

}  // namespace
