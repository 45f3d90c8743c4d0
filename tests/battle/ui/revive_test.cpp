#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_module.h"
#include "battle/ui/revive/battle_reborn_panel.h"
#include "config/data_table_mgr.h"
#include "core/game/game_mgr.h"
#include "engine/ui/text/text.h"
#include "support/client/battle_test.h"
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

}  // namespace
