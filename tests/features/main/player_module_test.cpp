/*
 * Feeds simulated server messages to the player module and its neighbours, then checks the state
 * they keep and the notifications they raise. The fixture registers a listening control before the
 * test body runs, so a test pushes a data group and reads both the module's getters and the
 * listener's record straight after. Tests that expect profile totals to be stored call HoldAccount
 * first, because without an account the setters drop the value and the getters answer defaults.
 * The tests at the end work on the unlock queue directly, through level changes and removals.
 */
#include <gtest/gtest.h>

#include "config/schema/task.h"
#include "core/game/game_mgr.h"
#include "features/heroes/bag_item_module.h"
#include "features/heroes/role_module.h"
#include "features/main/function_unlock.h"
#include "features/main/player_module.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "net/proto_controller.h"
#include "net/protocol/battle.h"
#include "support/client/network_test.h"
#include "support/client/sent_requests.h"
#include "support/logged_errors.h"
#include "ui/frame/mvc/ui_frame.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

/// Hears the notifications of the profile.
class Heard final : public KoMvc::QEMode::QelControlBase {
public:
    Heard() { SetControlerName("Heard"); }
    // A name that a test counts has to be listed here, or its count stays at zero.
    Names GetNotifyStr() const override {
        return {"Mode_Player_ChangeData", "Mode_Player_UpdateData", "Shopping_Update_Charge_Tip",
                "Mode_Equip_UpdateData", "RELIQUE_COIN"};
    }
    // Keeps a copy, so that a test can still read the body once the push has returned.
    void Notify(const Notification& notification) override { heard.push_back(notification); }

    int Count(std::string_view name) const {
        return static_cast<int>(std::ranges::count(heard, name, &Notification::Name));
    }

    std::vector<Notification> heard;
};

class PlayerModuleTest : public NetworkTest {
protected:
    // The members are initialised before this body runs, so the listener exists by now although it
    // is declared further down.
    PlayerModuleTest() { CUIFrame::CreateControl(heard); }

    // Fields left out of the given record keep their defaults, so a test names just the totals it
    // starts from.
    void HoldAccount(TBasic basic) { player.SetAccountInfo({.uUin = 7, .stBasic = basic}); }

    // Each call is one message with one group, handled before the call returns; the tests read the
    // results on the next line.
    static void Push(TDataNotifyGroup group) {
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE,
                                     {.reptDataGroup = {std::move(group)}});
    }
    // Each pair is a sub id and its new total. The total is the absolute amount and not a change,
    // so the module works out the difference itself.
    static TDataNotifyGroup Profile(std::vector<std::pair<int, int>> values) {
        TDataNotifyGroup group{.eNotifyType = NotifyType_Profile};
        for (const auto& [subId, total] : values)
            group.reptDataItem.push_back({.iItemID = subId, .iTotalCnt = total});
        return group;
    }

    Player_Module& player = Player_Module::GetModule();
    Ptr<Heard> heard = New<Heard>();
};

// The defaults are not all zero: the level, the experience and the relique and medal values answer
// 1, the others 0 or false.
TEST_F(PlayerModuleTest, WithoutAnAccountTheProfileAnswersItsDefaults) {
    EXPECT_EQ(player.nLevel(), 1);
    EXPECT_EQ(player.nExp(), 1u);
    EXPECT_EQ(player.nReliqueCoin(), 1);
    EXPECT_EQ(player.nMedalExp(), 1);
    EXPECT_EQ(player.nMedalCoin(), 1);
    EXPECT_EQ(player.Gold(), 0u);
    EXPECT_EQ(player.Diamond(), 0u);
    EXPECT_EQ(player.nVit(), 0);
    EXPECT_EQ(player.nUpVit(), 0);
    EXPECT_EQ(player.nVitResumeTime(), 0);
    EXPECT_EQ(player.nMoneyAMT(), 0u);
    EXPECT_EQ(player.PayCount(), 0u);
    EXPECT_FALSE(player.bHasMedalPrivilege());

    // Without an account the gold setter drops its value, while the level setter below also logs
    // an error that the test has to expect.
    player.Gold(50);
    EXPECT_EQ(player.Gold(), 0u);
    player.nLevel(4);
    ExpectLoggedError("[Player_Module] nLevel stBasic == null");
    EXPECT_EQ(player.nLevel(), 1);
}

TEST_F(PlayerModuleTest, ANegativeTopUpTotalKeepsTheLastOne) {
    HoldAccount({.uMoneyAmt = 600});
    // With 600 held, a total of -1 leaves 600 in place, yet the charge notification is still sent.
    // The 900 pushed next replaces it as usual.
    Push(Profile({{NotifySubType_Money_AMT, -1}}));
    EXPECT_EQ(player.nMoneyAMT(), 600u);
    EXPECT_EQ(heard->Count("Shopping_Update_Charge_Tip"), 1);
    Push(Profile({{NotifySubType_Money_AMT, 900}}));
    EXPECT_EQ(player.nMoneyAMT(), 900u);
}

TEST_F(PlayerModuleTest, AProfileGroupStoresTotalsAndListsItsSubIds) {
    HoldAccount({.nCoins = 100, .nVit = 5});
    int vitalityHeard = 0;
    player.keyChangeCallback = [&] { ++vitalityHeard; };

    Push(Profile(
        {{NotifySubType_Vit, 12}, {NotifySubType_Coin, 130}, {NotifySubType_Medal_Coin, 3}}));
    EXPECT_EQ(player.nVit(), 12);
    EXPECT_EQ(player.Gold(), 130u);
    // The change is the new total less the one held: 130 - 100 = 30.
    EXPECT_EQ(player.GoldChangedAmount, 30);
    EXPECT_TRUE(player.IsGoldRise());
    EXPECT_EQ(vitalityHeard, 1);
    EXPECT_EQ(heard->Count("Mode_Player_ChangeData"), 1);
    // One update is sent for the whole group of three items. This has to be an assertion that
    // stops the test, since back() on an empty record is undefined.
    ASSERT_EQ(heard->Count("Mode_Player_UpdateData"), 1);
    // The body carries the sub ids and not the totals, which were 12, 130 and 3. The update is the
    // last notification of the push, so back() finds it.
    EXPECT_EQ(heard->heard.back().Body.As<std::vector<int>>(), (std::vector<int>{3, 12, 21}));

    // A lower total is stored as it is.
    Push(Profile({{NotifySubType_Coin, 90}, {NotifySubType_Diamon, 8}}));
    EXPECT_EQ(player.Gold(), 90u);
    // Counted from the 130 stored by the first push: 90 - 130 = -40. The diamonds start from an
    // unset 0, which gives 8.
    EXPECT_EQ(player.GoldChangedAmount, -40);
    EXPECT_FALSE(player.IsGoldRise());
    EXPECT_EQ(player.Diamond(), 8u);
    EXPECT_EQ(player.DiamondChangedAmount, 8);
    // The callback holds a reference to a local of this test, so it is cleared before that local
    // goes out of scope.
    player.keyChangeCallback = nullptr;
}

TEST_F(PlayerModuleTest, PushesWithoutAnAccountStillNotify) {
    Push(Profile({{NotifySubType_Coin, 40}, {NotifySubType_YWB, 9}}));
    EXPECT_EQ(player.Gold(), 0u);
    // The old gold reads as 0 without an account, so the change is 40 - 0 even though the total
    // itself is dropped.
    EXPECT_EQ(player.GoldChangedAmount, 40);
    EXPECT_EQ(heard->Count("RELIQUE_COIN"), 1);
    EXPECT_EQ(heard->Count("Mode_Player_UpdateData"), 1);

    // A level is not stored either, which the setter reports, but what it opens is still queued.
    Push(Profile({{NotifySubType_Lvl, 5}}));
    ExpectLoggedError("[Player_Module] nLevel stBasic == null");
    EXPECT_EQ(player.nLevel(), 1);
    std::vector<int> queued;
    for (const auto& vo : FunctionUnLock_Module::GetModule().GetModuleData().unLockFunctionList)
        queued.push_back(vo.configID);
    // The change runs from the default level 1 up to 5, a wider span than the 3 to 5 used further
    // down, which queues just 1 and 2.
    EXPECT_EQ(queued, (std::vector<int>{1, 2, 12}));  // the reliques, the camp, the training
}

TEST_F(PlayerModuleTest, ItemGroupsReachTheBagAndCardsTheFundFlags) {
    Push({.eNotifyType = NotifyType_Item, .reptDataItem = {{.iItemID = 300, .iTotalCnt = 2}}});
    EXPECT_EQ(BagItem_Module::GetItemCount(300), 2);

    // Cards are read from iItemCnt, not from iTotalCnt as the bag item above: 1 sets the flag that
    // belongs to the id and 0 clears it.
    Push({.eNotifyType = NotifyType_Privilege_Card,
          .reptDataItem = {{.iItemID = 60002, .iItemCnt = 1}, {.iItemID = 60004, .iItemCnt = 1}}});
    EXPECT_TRUE(player.bDailyFundCard);
    EXPECT_FALSE(player.bGrowFundCard);
    EXPECT_TRUE(player.bGrowFundCard_2);
    Push({.eNotifyType = NotifyType_Privilege_Card,
          .reptDataItem = {{.iItemID = 60002, .iItemCnt = 0}}});
    EXPECT_FALSE(player.bDailyFundCard);

    // An empty equipment group still tells the windows.
    Push({.eNotifyType = NotifyType_EquipmentAdd});
    EXPECT_EQ(heard->Count("Mode_Equip_UpdateData"), 1);
}

TEST_F(PlayerModuleTest, AFailedUserQueryKeepsTheLastReply) {
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_USER_INFO, {.iClearAwardState = 1});
    EXPECT_TRUE(player.IsNeedSendGameOver());
    // This reply leaves iClearAwardState at its default, so storing it in spite of the error code
    // would lose the 1 received before.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_USER_INFO, {.iRet = 3});
    EXPECT_TRUE(player.IsNeedSendGameOver());
}

// A battle still to settle is settled from the lobby only: a battle resumed at login stays in the
// game state of the lobby while it runs, and a reconnection in it must not settle it behind the
// player's back, while the revive window is up or before the HUD has its own answer.
TEST_F(PlayerModuleTest, AnOpenSettlementIsSentFromTheLobbyOnly) {
    Role_Module::GetModule().GetModuleData().playerState =
        Role_Module::E_PHASE_STATE::E_PHASE_STATE_REVIVE;
    const SentRequests sent;
    // The record of sent requests spans both passes, so the battle goes first: with the lobby
    // first, its request would still be counted in the battle pass.
    for (const bool inBattle : {true, false}) {
        CGameMgr::SetInGame(inBattle);
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_USER_INFO, {.iClearAwardState = 1});
        EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING).size(), inBattle ? 0u : 1u);
    }
}

TEST_F(PlayerModuleTest, AStepReplyMovesTheGuideInProgressAndTheAdvertPlaces) {
    FuncGuideTip_Module& guides = FuncGuideTip_Module::GetModule();
    guides.UpdateData(Player_Module::ExploreRelique);
    guides.SetCurFuncGuideType(Player_Module::ExploreRelique);
    // The position in the list is the guide type and the value is the step finished for it, with
    // 14 places in a full list.
    std::vector<int> steps(14, 0);
    steps[Player_Module::ExploreRelique] = 1001;
    steps[Player_Module::E_NEWBIE_TYPE_AD5] = 1;
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP,
                                 {.reptCurrFinishedStep = steps});
    EXPECT_EQ(guides.GetGuidedStateByStep(1001), FuncGuideTip_Module::IsGuided);
    EXPECT_EQ(guides.GetGuidedStateByStep(1002), FuncGuideTip_Module::NoGuide);
    ASSERT_TRUE(guides.GetCurSeverStepVo(Player_Module::E_NEWBIE_TYPE_AD5));

    // The last step finishes the guide; a short list at login changes nothing.
    steps[Player_Module::ExploreRelique] = 1003;
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP,
                                 {.reptCurrFinishedStep = steps});
    EXPECT_TRUE(guides.GetGuideListByType(Player_Module::ExploreRelique).empty());
    // Only three places long, so the 2002 in the third one is not taken over. The full list below
    // holds the same 2002 and does finish that guide.
    guides.UpdateDataLogin({0, 0, 2002});
    EXPECT_FALSE(guides.GetGuideListByType(Player_Module::ProduceContent).empty());
    guides.UpdateDataLogin({0, 0, 2002, 3001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(guides.GetGuideListByType(Player_Module::ProduceContent).empty());
    EXPECT_EQ(guides.GetGuidedStateByStep(3002), FuncGuideTip_Module::NoGuide);  // starts again
}

using FunctionUnlockTest = PlayerModuleTest;

// Keeps the order of the queue, so comparing the result checks the order as well as the content.
std::vector<int> Queued() {
    std::vector<int> ids;
    for (const auto& vo : FunctionUnLock_Module::GetModule().GetModuleData().unLockFunctionList)
        ids.push_back(vo.configID);
    return ids;
}

TEST_F(FunctionUnlockTest, ALevelChangeQueuesWhatItOpensInTableOrderButNotTheNewHero) {
    FunctionUnLock_Module& unlock = FunctionUnLock_Module::GetModule();
    // The old level is excluded and the new one included: 5 to 5 opens nothing although the camp
    // opens at 5, while 3 to 5 takes both 4 and 5.
    unlock.CalculateUnLockFunList(5, 5);
    EXPECT_TRUE(Queued().empty());
    unlock.CalculateUnLockFunList(3, 5);  // the reliques at 4 and the camp at 5
    EXPECT_EQ(Queued(), (std::vector<int>{1, 2}));
    unlock.CalculateUnLockFunList(19, 21);  // the new hero comes with the second chapter instead
    EXPECT_EQ(Queued(), (std::vector<int>{1, 2}));
    // New entries join those already waiting, so 3 lands behind 1 and 2.
    unlock.CalculateUnLockRevuzFun();
    EXPECT_EQ(Queued(), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(unlock.GetUnLockInfo());
    EXPECT_EQ(unlock.GetUnLockInfo()->Bean->iLvl, 4);
    // The entry after 1 is 2; 3 is the last in the queue, so asking for the one after it gives
    // null.
    EXPECT_EQ(unlock.GetNextUnLockInfo(*unlock.GetUnLockInfo())->configID, 2);
    EXPECT_EQ(unlock.GetNextUnLockInfo({.configID = 3}), nullptr);

    // Removal takes the front entry, which leaves 2 and 3 in their order.
    unlock.RemoveData();
    EXPECT_EQ(Queued(), (std::vector<int>{2, 3}));
    unlock.RemoveData();
    unlock.RemoveData();
    unlock.RemoveData();  // an empty queue stays empty
    EXPECT_EQ(unlock.GetUnLockInfo(), nullptr);
}

}  // namespace
