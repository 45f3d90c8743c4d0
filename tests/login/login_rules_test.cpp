// The rules of what a player may type, and the accounts kept on this device.

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/log.h"
#include "base/text.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "config/data_table_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/game_mgr.h"
#include "core/storage/save_local_data.h"
#include "engine/device/device.h"
#include "login/login_module.h"
#include "login/ui/login_panel.h"
#include "net/login_flags.h"
#include "net/login_identity.h"
#include "net/proto_controller.h"
#include "net/protocol/activity.h"
#include "support/client/client_test.h"
#include "support/client/edit_tables.h"
#include "support/client/sent_requests.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"

namespace {

using Account = Login_Module::ModuleData::LoginAccountInfo;
using ::testing::Contains;
using ::testing::HasSubstr;

class LoginRulesTest : public ClientTest {};

TEST_F(LoginRulesTest, AccountNamesAndPasswordsTellWhatIsWrong) {
    struct Case {
        const char* text;
        bool account;  // else a password
        int tip;       // 0: accepted
    };
    // The names refused run from five characters, through a leading digit, to nineteen characters;
    // a hyphen gets the same tip as too long a name, while an underscore passes. For passwords the
    // edge lies between five characters, refused, and six, accepted.
    for (const Case& each : {
             Case{"", true, 200015},
             Case{"abcde", true, 200057},
             Case{"1bcdefg", true, 200060},
             Case{"abcdefghijklmnopqrs", true, 200058},
             Case{"abc-defg", true, 200058},
             Case{"moor_walker7", true, 0},
             Case{"", false, 200016},
             Case{"12345", false, 200059},
             Case{"123456", false, 0},
         }) {
        // Tip 200058 is expected twice in a row, so a toast left over from the long name would
        // satisfy the check for the hyphen if it were not cleared first.
        FloatTipsManager::Instance().Clear();
        const bool accepted = each.account ? Login_Panel::IsInputAccountValid(each.text)
                                           : Login_Panel::IsInputPasswordValid(each.text);
        EXPECT_EQ(accepted, each.tip == 0) << each.text;
        if (each.tip) {
            EXPECT_TRUE(RunUntil([&] { return ShowsText(CommonText(each.tip)); })) << each.text;
        }
    }
    // The accepted number has eleven digits and starts with 1. The other two each break one thing:
    // a letter in front, or a first digit of 2 at the same length.
    EXPECT_TRUE(Login_Panel::IsInputPhone("13800138000"));
    EXPECT_FALSE(Login_Panel::IsInputPhone("a13800138000"));
    EXPECT_FALSE(Login_Panel::IsInputPhone("23800138000"));
}

TEST_F(LoginRulesTest, TheDeviceAccountIsTheSameForOneDeviceAndDiffersBetweenTwo) {
    const std::string one = Login_Panel::GetSHA256HashHex("device-one");
    EXPECT_EQ(one, Login_Panel::GetSHA256HashHex("device-one"));
    EXPECT_NE(one, Login_Panel::GetSHA256HashHex("device-two"));
    // A full SHA-256 digest takes 64 hex digits, so the device account is a name of half that
    // length. The next check holds it to capitals, since a lower-case digit would change under
    // ToUpper.
    EXPECT_EQ(one.size(), 32u);
    EXPECT_EQ(one, text::ToUpper(one));
}

TEST_F(LoginRulesTest, TheAccountListKeepsOneEntryForEachNameNewestFirst) {
    Login_Module::ModuleData& data = Login_Module::GetModule().GetModuleData();
    data.AppendAccountInfo({.sAccount = "older", .sPassword = "a", .nLastLoginTime = 10});
    data.AppendAccountInfo({.sAccount = "newer", .sPassword = "b", .nLastLoginTime = 20});
    // The name repeats the first entry's, so this call updates that entry instead of adding a
    // third: its password goes from "a" to "c".
    data.AppendAccountInfo({.sAccount = "older", .sPassword = "c", .nLastLoginTime = 30});
    ASSERT_EQ(data.GetAccountsInfo().size(), 2u);
    EXPECT_EQ(data.GetAccountsInfo()[0].sPassword, "c");  // merged in place

    data.WriteAccounts();
    // The stored keys end in the entry's index, so a count of 2 goes with the suffixes 0 and 1.
    EXPECT_EQ(SaveLocalData::GetInt("qorv_qel_account_number"), 2);
    EXPECT_EQ(SaveLocalData::GetString("qorv_qel_login_account0"), "older");
    EXPECT_EQ(SaveLocalData::GetString("qorv_qel_login_account1"), "newer");
    EXPECT_EQ(data.FindAccountInfo("newer"), 1);
    EXPECT_EQ(data.FindAccountInfo("nobody"), -1);
    // Neither entry is bound to a phone yet, and "older" has the later login time, 30 against 20.
    EXPECT_EQ(data.FindLastGuestAccount()->sAccount, "older");

    // Binding puts the phone number in place of the name "newer" and moves that entry ahead of
    // "older", from index 1 to 0. No WriteAccounts follows here, so the binding itself has to
    // store the list.
    data.OnBindPhone("newer", "13800138000", "d");
    EXPECT_EQ(SaveLocalData::GetString("qorv_qel_login_account0"), "13800138000");
    EXPECT_EQ(SaveLocalData::GetInt("qorv_qel_login_isphonenumber0"), 1);
    EXPECT_TRUE(data.IsPhoneNumber());
}

TEST_F(LoginRulesTest, APasswordForOneLoginIsNeverKeptWithTheAccountItLogsInOn) {
    Login_Module::ModuleData& data = Login_Module::GetModule().GetModuleData();
    data.AppendAccountInfo({.sAccount = "known", .sPassword = "stored"});
    // One name is already in the list and the other is not, so the loop covers both the merge into
    // an entry and the making of a new one.
    for (const char* account : {"known", "fresh"}) {
        data.SetCredentialsForOneLogin(account, "typed");
        data.AppendAccountInfoBySelf();
    }
    const auto passwordOf = [&](const std::string& account) {
        // FindAccountInfo gives -1 for an unknown name, which at() refuses by throwing, so a
        // missing account fails the test instead of reading another entry.
        return data.GetAccountsInfo().at(data.FindAccountInfo(account)).sPassword;
    };
    EXPECT_EQ(passwordOf("known"), "stored");
    EXPECT_EQ(passwordOf("fresh"), "");
    // A password set for the account list is kept again.
    data.SetAccountPwd("chosen");
    // The current account is still "fresh", from the loop's last pass, so the chosen password
    // lands in that entry.
    data.AppendAccountInfoBySelf();
    EXPECT_EQ(passwordOf("fresh"), "chosen");
}

TEST_F(LoginRulesTest, TheSpinnerTurnsClockwiseAtItsSpeed) {
    App_Panel::ShowWindow(WindowID_Logging);
    const Ref<Logging_Panel> spinner = ViewOf(WindowID_Logging)->Require<Logging_Panel>("offset");
    spinner->angular = 90;
    // The angle is set after the window is shown, so that turning done while it opened does not
    // count.
    spinner->circle->SetLocalEulerAngles({0, 0, 0});
    RunSeconds(1);
    // Clockwise lowers z: one second at 90 degrees a second leads from 0 to -90, which reads as
    // 270. The tolerance allows for time advancing in whole frames.
    EXPECT_NEAR(spinner->circle->LocalEulerAngles().z, 270, 0.5);
}

// The notices and the entry describe the machine as it is, numbers as decimal text in the notices.
TEST_F(LoginRulesTest, TheNoticesAndTheEntryDescribeThisMachine) {
    Device& machine = Device::Instance();
    machine.name = "moorhouse";
    machine.model = "Heath Book 14";
    machine.systemFamily = "Linux";
    machine.systemVersion = "Linux 6.1.0";
    machine.processor = "Heathland 8-core";
    machine.processorMegahertz = 2400;
    machine.memoryMegabytes = 7680;
    machine.graphicsName = "Moor GPU 7";
    machine.graphicsMegabytes = 2048;
    EnterAccount();
    const SentRequests sent;
    std::vector<std::string> lines;
    // The listener writes to lines by reference, so it is declared after it and goes before it.
    const logging::Listener listener{
        [&lines](logging::Level, std::string_view line) { lines.emplace_back(line); }};
    Login_Module::SendSysNoticesReq();
    const auto& login = LoginIdentity::Instance().LoginRsp();
    Login_Module::SendEnterGameReq(login);

    const auto notices = sent.Of(msg::E_SVR_MSG_ID_SYS_NOTICES);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].deviceModel, "Heath Book 14");
    EXPECT_EQ(notices[0].deviceType, "Desktop");
    EXPECT_EQ(notices[0].graphicsDeviceName, "Moor GPU 7");
    EXPECT_EQ(notices[0].graphicsMemorySize, "2048");
    EXPECT_EQ(notices[0].processorType, "Heathland 8-core");
    EXPECT_EQ(notices[0].processorFrequency, "2400");
    EXPECT_EQ(notices[0].sysMemSize, "7680");
    const auto entries = sent.Of(msg::E_SVR_MSG_ENTER_GAME);
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(entries[0].stMobilePhoneInfo);
    const GameClient::TMobilePhoneInfo& phone = *entries[0].stMobilePhoneInfo;
    // The entry's phone fields carry a desktop's values: the machine's name stands in sAndroidID
    // and the graphics card's in sTeleComOper. Memory stays a number here, where the notices send
    // it as text.
    EXPECT_EQ(phone.sOSType, "Linux");
    EXPECT_EQ(phone.sOSVersion, "Linux 6.1.0");
    EXPECT_EQ(phone.sPhoneMode, "Heath Book 14");
    EXPECT_EQ(phone.sAndroidID, "moorhouse");
    EXPECT_EQ(phone.sTeleComOper, "Moor GPU 7");
    EXPECT_EQ(phone.iMemory, 7680);
    // The entry's line names the account and its channel.
    const std::string entryLine = fmt::format(
        "Login_Control SendEnterGameReq:  E_SVR_MSG_ENTER_GAME,uUin:{},OpenId:{},sChannelID: {}",
        login->uUin, login->sOpenID, entries[0].sChannelID);
    EXPECT_THAT(lines, Contains(HasSubstr(entryLine)));
}

// A new day gives back the day's multiplied settlements; without a daily number in the table the
// offer stays as it was.
TEST_F(LoginRulesTest, ANewDayOffersTheMultipliedSettlementAgain) {
    GameBattleData& battle = CGameBattleMgr::Instance().BattleData();
    for (const auto& [uses, offered] :
         std::vector<std::pair<std::string, bool>>{{"3", true}, {"0", false}, {"many", false}}) {
        EditTables([&uses](cfg::TAllGameCfg& tables) {
            // Any row with this id goes first, so that the one added next is the only one a lookup
            // can find, on each pass of the loop.
            std::erase_if(tables.reptGlobal, [](const auto& row) { return row.iID == 309; });
            tables.reptGlobal.push_back({.iID = 309, .sParam1 = uses});
        });
        // Both values start away from what a working reset gives for "3": the count must fall to 0
        // and the offer must turn on. With "0" no use is left, as 0 is not less than 0; "many" is
        // no number, so the offer stays off though the count is still cleared.
        battle.MultRewardUsedNum = 3;
        battle.IsShowGameOverMultReward = false;
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_CHANGE_DAY_NOTIFY,
                                     {.lTimestamp = 1700000000});
        EXPECT_EQ(battle.MultRewardUsedNum, 0) << uses;
        EXPECT_EQ(battle.IsShowGameOverMultReward, offered) << uses;
    }
}

// The entry tells how many multiplied settlements the day has used; the offer stands while fewer
// than the table's number are, and stays as it was without that number.
TEST_F(LoginRulesTest, TheEntryCarriesTheDaysMultipliedSettlements) {
    GameBattleData& battle = CGameBattleMgr::Instance().BattleData();
    struct Case {
        std::string uses;
        int used;
        bool offered;
    };
    for (const Case& c : std::vector<Case>{{"3", 3, false}, {"3", 2, true}, {"many", 1, true}}) {
        EditTables([&c](cfg::TAllGameCfg& tables) {
            std::erase_if(tables.reptGlobal, [](const auto& row) { return row.iID == 309; });
            tables.reptGlobal.push_back({.iID = 309, .sParam1 = c.uses});
        });
        // The offer starts on, so that 3 used of 3 has to turn it off, while 2 of 3 keeps it and
        // "many" leaves it untouched.
        battle.IsShowGameOverMultReward = true;
        ProtoController::simuRecvMsg(
            msg::E_SVR_MSG_ENTER_GAME,
            {.stAccountInfo = GameClient::TAccountInfo{}, .iMultRewardCnt = c.used});
        EXPECT_EQ(battle.MultRewardUsedNum, c.used) << c.uses;
        EXPECT_EQ(battle.IsShowGameOverMultReward, c.offered) << c.uses << " " << c.used;
    }
}

// The pause that the connection made when it gave up ends with the next entry, if the battle's
// scene still stands: its settlement too, after the fight itself is over.
TEST_F(LoginRulesTest, AnEntryResumesTheBattleThatTheConnectionPaused) {
    LoginFlags& login = LoginFlags::Instance();
    for (const EGameSceneState scene : {EGameSceneState::eBattle, EGameSceneState::eLobby}) {
        const bool battle = scene == EGameSceneState::eBattle;
        App_Panel::SetSceneState(scene);
        // The fight is marked as over in both passes, so the scene alone decides whether the pause
        // ends.
        CGameMgr::SetInGame(false);
        login.IsLogined = login.IsLoginPaused = true;
        CGameMgr::SetPause(true);
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ENTER_GAME,
                                     {.stAccountInfo = GameClient::TAccountInfo{}});
        EXPECT_EQ(CGameMgr::Paused(), !battle) << battle;
        EXPECT_EQ(login.IsLoginPaused, !battle) << battle;
        // The lobby pass ends still paused, and the pause must not outlast the test.
        if (CGameMgr::Paused()) CGameMgr::SetPause(false);
    }
}

}  // namespace

namespace {

// Each entry asks for the first growth round only: the second is asked for when its card is
// pushed, even while the table offers a second round.
TEST_F(LoginRulesTest, TheEntryAsksForTheFirstGrowthRoundOnly) {
    EditTables([](cfg::TAllGameCfg& tables) {
        // This row is what makes the table offer a second round; without it, a single request
        // would prove nothing.
        tables.reptActivity_GrowFund.push_back({.iID = 901, .iTab = 2, .iLevel = 0});
    });
    // The recorder has to stand before the entry arrives, since the request is sent in answer to
    // it.
    const SentRequests sent;
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ENTER_GAME,
                                 {.stAccountInfo = GameClient::TAccountInfo{}});
    const auto rounds = sent.Of(msg::E_SVR_MSG_ID_GROW_FUND_PANEL);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].iTabID, 1);
}

}  // namespace
