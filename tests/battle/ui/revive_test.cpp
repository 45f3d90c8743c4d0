#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_module.h"
#include "battle/ui/hud/battle_hud_panel.h"
#include "battle/ui/revive/battle_reborn_panel.h"
#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/client/battle_test.h"
#include "support/layout_check.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/mvc/qel_control_base.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

namespace {

/// Counts the ends of the run.
class GameOverCount final : public KoMvc::QEMode::QelControlBase {
public:
    GameOverCount() { SetControlerName("GameOverCount"); }
    Names GetNotifyStr() const override { return {"BATTLE_GAMEOVER"}; }
    void Notify(const Notification&) override { ++count; }
    int count = 0;
};

/// The hero falls while the server still grants revives.
class Revive : public BattleTest {
protected:
    Revive() { CUIFrame::CreateControl(ends); }
    /// On a screen of this height, a phone's width.
    explicit Revive(int height) : BattleTest(Start::Later) {
        Screen::SetSize(720, height);
        CGameMgr::MeasureScreen();
        StartBattle();
        CUIFrame::CreateControl(ends);
    }

    void Fall(int revives, int adRevives) {
        App_Panel::SetSceneState(EGameSceneState::eBattle);  // as the battle window sets it
        GameBattle_Module::GetModule().GetModuleData().rebornState =
            GameClient::TQueryReviveStatusRsp{.iAdTimes = adRevives, .iRoundReviveTimes = revives};
        // A hero may be saved from a lethal blow once or twice first; one that ends the run is
        // gone.
        for (int blow = 0; blow < 10 && Hero() && !Hero()->GetIsDead(); ++blow) {
            Hero()->ChangeHPMust(nullptr, -Hero()->DataEntity->CurrentHP);
            RunFrames(2);
        }
    }
    static Ref<BattleReborn_Panel> Panel() {
        return ViewOf(WindowID_BattleReborn)->GetComponentInChildren<BattleReborn_Panel>();
    }
    void ExpectTheRunEndedWithout(int why) {
        RunFrames();
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BattleReborn));
        EXPECT_EQ(ends->count, 1);
        EXPECT_TRUE(ShowsText(CommonText(why)));
    }
    static std::string TimeShown() {
        return Find(WindowID_BattleReborn, "Text_Time")->GetComponent<Text>()->GetText();
    }

    const Ptr<GameOverCount> ends = New<GameOverCount>();
};

TEST_F(Revive, TheOfferRunsDownInRealTimeAndGivesTheRunUpAtTheEnd) {
    Fall(1, 2);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_BattleReborn));
    EXPECT_TRUE(CGameMgr::Paused());
    EXPECT_TRUE(Find(WindowID_BattleReborn, "AdParent")->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Find(WindowID_BattleReborn, "DiamondParent")->LocalPosition().x, -150);
    EXPECT_EQ(TimeShown(), "5");
    // The revives left follow their label and a full-width colon.
    EXPECT_EQ(Find(WindowID_BattleReborn, "Text_Count")->GetComponent<Text>()->GetText(),
              CommonText(1700021) + "：1");
    Picture::Take().Save("battle_reborn_720x1280");

    RunSeconds(2.05f);
    EXPECT_EQ(TimeShown(), "3");  // whole seconds left, rounded up
    RunSeconds(3);                // "0" shows for a second
    EXPECT_EQ(TimeShown(), "0");
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_BattleReborn));
    RunSeconds(1);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BattleReborn));
    EXPECT_FALSE(CGameMgr::Paused());
    EXPECT_EQ(ends->count, 1);
}

// The revives left stand in their box on a short screen in the language of the longest label.
TEST_F(Revive, TheRevivesLeftStandInTheirBoxOnAShortScreen) {
    Screen::SetSize(720, 960);
    CGameMgr::MeasureScreen();
    LanguageManager::Instance().ChangeLanguage("PT_BR");
    Fall(2, 2);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_BattleReborn));
    RunFrames(3);
    EXPECT_EQ(Find(WindowID_BattleReborn, "Text_Count")->GetComponent<Text>()->GetText(),
              CommonText(1700021) + "：2");
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_BattleReborn)));
    Picture::Take().Save("battle_reborn_PT_BR_720x960");
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
}

// With the run's revives spent no offer comes, and the player is told why.
TEST_F(Revive, AFallWithNoRevivesLeftEndsTheRunAndSaysWhy) {
    Fall(0, 1);
    ExpectTheRunEndedWithout(300041);
}

// A dungeon never offers a revive, and says so.
TEST_F(Revive, AFallInADungeonEndsTheRunAndSaysThatDungeonsOfferNone) {
    Battle().BattleData().SetMode(EBattleModeType::eReward_Gold);
    Fall(1, 1);
    ExpectTheRunEndedWithout(300042);
}

TEST_F(Revive, WithoutVideosLeftOnlyTheGemOfferShowsInTheMiddle) {
    Fall(1, 0);
    EXPECT_FALSE(Find(WindowID_BattleReborn, "offset")->Find("AdParent")->ActiveSelf());
    EXPECT_FLOAT_EQ(Find(WindowID_BattleReborn, "DiamondParent")->LocalPosition().x, 0);
}

TEST_F(Revive, TheServersAnswerAndGivingUpExcludeEachOther) {
    Fall(1, 0);
    const Ref<BattleReborn_Panel> panel = Panel();
    CUIFrame::SendNotification("BATTLE_MEDIATOR_REBORN", GameClient::TBattleReviveRsp{.iRet = 0});
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BattleReborn));
    EXPECT_FALSE(Hero()->GetIsDead());

    // A late tap on the board that was open has nothing left to decide.
    finger.TapAt({20, 20});
    EXPECT_EQ(ends->count, 0);
}

TEST_F(Revive, AnAnswerAfterGivingUpRevivesNothing) {
    Fall(1, 0);
    finger.Tap(Find(WindowID_BattleReborn, "Close"));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BattleReborn));
    EXPECT_EQ(ends->count, 1);
    CUIFrame::SendNotification("BATTLE_MEDIATOR_REBORN", GameClient::TBattleReviveRsp{.iRet = 0});
    RunFrames(2);
    // The run has ended, and the hero with it: no hero stands again.
    EXPECT_FALSE(Hero() && !Hero()->GetIsDead());
    EXPECT_EQ(ends->count, 1);
}

TEST_F(Revive, TooFewGemsStopTheClockAndOfferToBuySome) {
    Fall(1, 0);
    finger.Tap(Find(WindowID_BattleReborn, "Button_Buy"));
    EXPECT_FALSE(Panel()->CountingDown());
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_PopWindowOne));
    RunSeconds(6);
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_BattleReborn));
    CUIFrame::SendNotification("Close_CurrencyGuide");
    EXPECT_TRUE(Panel()->CountingDown());
}

// The revive window shows the currency bar across the top of the screen, over the HUD. A boss's
// bar, which stands a little lower than the bar's bottom, then moves below it with its name, so
// that the player sees whom they fell to and how much health it has left, and goes back to its
// place when the window closes.
class ReviveBeforeABoss : public Revive, public testing::WithParamInterface<int> {
protected:
    ReviveBeforeABoss() : Revive(GetParam()) {}
};

TEST_P(ReviveBeforeABoss, TheCurrencyBarLeavesTheBossNameAndBarInSight) {
    const ChapterHud hud = OpenChapterHud(CGameMgr::ObjNode().m_InGame());
    ASSERT_TRUE(hud.panel);
    hud.panel->OnControlNotify({.Name = "BATTLE_UI_BOSSHP_UPDATE", .Body = AnyValue(0.6f)});
    const Ref<SceneObject> boss = hud.root->Require("Boss");
    const Ref<Text> name = boss->Require("Bar/Name")->GetComponent<Text>();
    name->SetText("Plum Colossus");
    RunSeconds(1);  // the bar's entrance
    const Rect resting = UiRect::Of(boss)->WorldBounds();

    Fall(1, 2);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_BattleReborn));
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_Currency));
    RunFrames(3);
    Picture::Take().Save(fmt::format("battle_reborn_boss_720x{}", GetParam()));
    const Rect currency = UiRect::Of(ViewOf(WindowID_Currency))->WorldBounds();
    const std::optional<Rect> letters = LettersOf(*name);
    ASSERT_TRUE(letters);
    EXPECT_FALSE(letters->Overlaps(currency));
    EXPECT_FALSE(UiRect::Of(boss->Require("Bar/Back"))->WorldBounds().Overlaps(currency));
    // Nor does the window's own board.
    const Rect board = UiRect::Of(Find(WindowID_BattleReborn, "offset"))->WorldBounds();
    EXPECT_FALSE(board.Overlaps(*letters));
    EXPECT_FALSE(board.Overlaps(UiRect::Of(boss->Require("Bar/Back"))->WorldBounds()));
    EXPECT_GE(board.y, 0);
    EXPECT_GE(letters->y, 0);

    finger.Tap(Find(WindowID_BattleReborn, "Close"));
    RunFrames(2);
    EXPECT_EQ(UiRect::Of(boss)->WorldBounds(), resting);
}

INSTANTIATE_TEST_SUITE_P(Screens, ReviveBeforeABoss, testing::Values(1280, 960));

}  // namespace
