// What the lobby shows of the account, before a restart of the client and after it on the same
// data, against the local server over its socket.

#include "base/format.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "config/data_table_mgr.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"
#include "features/heroes/role_module.h"
#include "features/main/function_unlock.h"
#include "features/main/main_fight_parts.h"
#include "features/main/main_fight_section.h"
#include "features/main/main_panel.h"
#include "features/main/player_module.h"
#include "net/protocol/gm.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/battle.h"
#include "server/features/profile.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

constexpr int kExperience = 5;
constexpr int kAchievementExperience = 6;
constexpr int kAlder = 1002;
constexpr int kRopeBelt = 1040101;

class LobbyRestartTest : public ClientTest {
protected:
    LobbyRestartTest() : ClientTest(Boot::Later) {
        serverGmCommands = true;
        StartServer();
        BootClient();
    }

    void Console(int item, int count) {
        ASSERT_EQ(
            Ask(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT, {.iItemID = item, .iItemCount = count}).iRet, 0);
        RunFrames(10);
    }

    /// Closes the game and its local server and starts both again on the same data, as a player
    /// who quits and plays again does.
    void Restart() {
        const uint16_t port = server->Port();
        server.reset();
        StartServer(port);
        RestartClient();
        EnterLobby();
    }

    /// The chapter's name as the battle page's card shows it.
    static std::string CardTitle() {
        const Ref<MainPanelLvItem> card = MainPanelModule::GetModule()
                                              .MainUIPageBattleCtrl->Node()
                                              ->GetComponentInChildren<MainPanelLvItem>();
        std::string title;
        for (const Ref<Text>& text : card->Node()->GetComponentsInChildren<Text>())
            if (text->Node()->Name() == "Text" && text->Node()->Parent()->Name() == "Title")
                title = text->GetText();
        return title;
    }

    /// A line of the profile window, opened from the lobby's portrait and closed again.
    std::string Profile(std::string_view path) {
        finger.Tap(Find(WindowID_Main, "mPlayerHead/btnPlayerInfo"));
        EXPECT_TRUE(AwaitWindow(WindowID_PlayerHead));
        RunFrames(3);
        const std::string line = Find(WindowID_PlayerHead, path)->GetComponent<Text>()->GetText();
        App_Panel::CloseWindow(WindowID_PlayerHead);
        RunFrames(3);
        return line;
    }

    void Shoot(const std::string& name) {
        RunFrames(10);
        Picture::Take().Save(
            fmt::format("restart_{}_{}x{}", name, Screen::Width(), Screen::Height()));
    }
};

// Chapter 1's last battle, won and settled, and chapter 2 chosen afterwards: the lobby's card
// shows chapter 2 after a restart too, where the entry named the last battle's chapter.
TEST_F(LobbyRestartTest, TheChosenChapterOutlastsARestart) {
    EnterLobby([](server::Call& call) {
        PassTutorial(call);
        call.State<TBasic>().nLevel = 6;
        call.State<TBasic>().nMaxChapter = 102;
        call.State<server::TBattleRun>() = {.iChapter = 1, .bSettled = true};
    });
    EXPECT_EQ(CardTitle(), "Clover Meadows");
    CGameBattleMgr::Instance().BattleData().SetChapterStage(2);
    ASSERT_TRUE(RunUntil([] { return CardTitle() == "Amberleaf Wood"; }));
    Restart();
    EXPECT_EQ(CGameBattleMgr::Instance().BattleData().ChapterStage(), 2);
    EXPECT_EQ(CardTitle(), "Amberleaf Wood");
    Shoot("chosen_chapter");
}

// The console's experience takes a new account from level 1 to 3: the rows of levels 2 and 3 pay
// 500 gold and 20 gems between them, which the account keeps across a restart.
TEST_F(LobbyRestartTest, ALevelGainedPaysItsRowAndKeepsIt) {
    EnterLobby(PassTutorial);
    Player_Module& player = Player_Module::GetModule();
    const uint32_t gold = player.Gold(), gems = player.Diamond();
    Console(kExperience, 250 + 5);
    ASSERT_TRUE(RunUntil([&] { return player.nLevel() == 3; }));
    RunFrames(10);
    EXPECT_EQ(player.Gold(), gold + 500);
    EXPECT_EQ(player.Diamond(), gems + 20);
    Shoot("level_up");

    Restart();
    EXPECT_EQ(Player_Module::GetModule().nLevel(), 3);
    EXPECT_EQ(Player_Module::GetModule().Gold(), gold + 500);
    EXPECT_EQ(Player_Module::GetModule().Diamond(), gems + 20);
}

// Pathfinder, the title at 200 achievement experience, adds its health and attack to the hero's
// power at once, and the profile, the equipment page and the hero's window count it again after
// a restart.
TEST_F(LobbyRestartTest, TheTitlesPowerAndLevelOutlastARestart) {
    EnterLobby(PassTutorial);
    const int untitled = CBattleGame::SelfFighting();
    Console(kAchievementExperience, 200);
    const int titled = CBattleGame::SelfFighting();
    EXPECT_GT(titled, untitled);
    EXPECT_EQ(Profile("Text_AchievementLevel"), "2");
    EXPECT_EQ(Profile("HeadInfo/Text_FightNum"), Format(CommonText(600066), titled));
    Restart();
    EXPECT_EQ(CBattleGame::SelfFighting(), titled);
    EXPECT_EQ(Profile("Text_AchievementLevel"), "2");
    EXPECT_EQ(Profile("HeadInfo/Text_FightNum"), Format(CommonText(600066), titled));
}

// The best chapter is the furthest cleared: the one reached once all its rooms are, else the one
// before it, or none.
TEST_F(LobbyRestartTest, TheProfilesBestChapterIsTheFurthestCleared) {
    struct Case {
        int chapterRow, rooms;
        std::string best;
    };
    for (const Case& reached :
         {Case{101, 0, "None"}, Case{101, 49, "None"}, Case{102, 0, "Clover Meadows"},
          Case{102, 12, "Clover Meadows"}, Case{103, 3, "Amberleaf Wood"}}) {
        EnterLobby([&](server::Call& call) {
            PassTutorial(call);
            call.State<TBasic>().nMaxChapter = reached.chapterRow;
            call.State<TBasic>().nMaxLayer = reached.rooms;
        });
        EXPECT_EQ(Profile("Text_NormalLevel"), reached.best)
            << reached.chapterRow << " room " << reached.rooms;
        RestartClient();
    }
}

// Chapter 1 won, the new-hero guide leads from the lobby's hero to Alder, who is recruited and
// shown with the guide's last bubble on his Select, which is left untapped. Alder waits no
// longer: after a restart the lobby's bubble does not come back, and the guide is over.
TEST_F(LobbyRestartTest, ARecruitedHeroIsNoLongerWaiting) {
    EnterLobby([](server::Call& call) {
        PassTutorial(call);
        call.State<TBasic>().nLevel = 6;
        call.State<TBasic>().nMaxChapter = 102;
    });
    // As when chapter 1's last room opens the second.
    FunctionUnLock_Module::GetModule().CalculateUnLockRevuzFun();
    CUIFrame::SendNotification(NotifyStrings::FuncGuide::UnLockKailieStep1);
    RunFrames(30);
    App_Panel::CloseWindow(WindowID_FunctionUnLock);
    CUIFrame::SendNotification(NotifyStrings::FuncGuide::UnLockKailieStep1);
    RunFrames(30);
    EXPECT_TRUE(ShowsText("A new hero is waiting"));
    finger.Tap(Find(WindowID_Main, "curRole/btnCurRole"));
    ASSERT_TRUE(AwaitWindow(WindowID_RoleInfo));
    RunFrames(40);
    EXPECT_TRUE(ShowsText("Find your new hero"));
    finger.Tap(Find(WindowID_RoleInfo, "Window/Content/BtnRight"));
    RunFrames(40);
    finger.Tap(Find(WindowID_RoleInfo, "Window/Content/BtnUnlock"));
    ASSERT_TRUE(RunUntil([] { return Role_Module::GetRole(kAlder)->IsUnlock(); }));
    RunFrames(30);
    EXPECT_TRUE(Find(WindowID_RoleInfo, "Window/Content/BtnSelect")->ActiveInHierarchy());
    EXPECT_TRUE(ShowsText("Take this hero along"));
    Shoot("recruited");
    App_Panel::CloseWindow(WindowID_RoleInfo);
    RunFrames(30);
    EXPECT_FALSE(ShowsText("A new hero is waiting"));

    Restart();
    RunFrames(30);
    EXPECT_FALSE(ShowsText("A new hero is waiting"));
    EXPECT_EQ(Stored<server::TProfileRecord>().reptFinishedStep.at(3), 3003);
    Shoot("recruited_restart");
}

// A piece of gear won keeps the equipment tab's "New" across restarts for as long as its page is
// not looked at; leaving that page once it is looked at marks it seen, also after a restart.
TEST_F(LobbyRestartTest, ANewPieceStaysNewAcrossARestartUntilItsPageIsSeen) {
    EnterLobby(PassTutorial);
    const auto marked = [] {
        try {
            return static_cast<bool>(
                Find(WindowID_Main, "TabbarDown/ToggleEquip/RedPoint/New/New"));
        } catch (const std::runtime_error&) {
            return false;  // no shown mark
        }
    };
    Console(kRopeBelt, 1);
    ASSERT_TRUE(RunUntil(marked));
    Restart();
    RunFrames(30);
    EXPECT_TRUE(marked());

    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleEquip"));
    RunFrames(30);
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleBattle"));
    RunFrames(30);
    EXPECT_FALSE(marked());
    Restart();
    RunFrames(30);
    EXPECT_FALSE(marked());
}

}  // namespace
