/*
 * Plays the boss's dialog window and the boss's buff bar in a running battle and checks what the
 * player sees and what other parts of the UI are told. The dialog tests write their own rows for
 * the current room, open the window, then move it on with taps and time, while small listener
 * controls record the notices it sends. The buff bar tests open the chapter HUD, name a boss to it
 * by notification and then change that boss's buffs, so the bar has to follow by itself. Table
 * edits come before the code that reads them, and listeners are registered by name and removed by
 * the same name.
 */
#include <set>

#include "battle/entity/buffs/buff_effect.h"
#include "battle/entity/buffs/buff_mgr.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/battle_game.h"
#include "battle/session/boss/soldier_catch_mgr.h"
#include "battle/ui/boss/boss_dialog.h"
#include "battle/ui/boss/buff_boss_ui.h"
#include "battle/ui/hud/battle_hud_panel.h"
#include "config/cdt_mgr.h"
#include "config/facades/skill_tables.h"
#include "config/facades/soldier_tables.h"
#include "config/schema/all_game_cfg.h"
#include "config/schema/character.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "core/util/common_function.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "tools/gm_tool_proxy.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

namespace {

using Moment = DialogAppearTimeEvent;

/// Counts the notices that the boss bar would hear.
class BossBarEar final : public KoMvc::QEMode::QelControlBase {
public:
    Names GetNotifyStr() const override { return {"BATTLE_BOSS_HPBAR_SHOW"}; }
    void Notify(const Notification&) override { ++shown; }
    int shown = 0;
};

/// Hears when the HUD is told to show the capture's condition.
class CatchEar final : public KoMvc::QEMode::QelControlBase {
public:
    Names GetNotifyStr() const override { return {"Mode_OfflineAward_ShowCatchCondition"}; }
    void Notify(const Notification& notification) override {
        // A body that is not a string is passed over, so heard keeps just the words sent, in their
        // order.
        if (const auto* body = notification.Body.If<std::string>()) heard.push_back(*body);
    }
    std::vector<std::string> heard;
};

// A battle whose current room has three dialog rows of its own, with an ear registered for the
// boss bar's notice.
class BossDialog : public BattleTest {
protected:
    static constexpr int kFirstRow = 9001;

    BossDialog() {
        // The rooms' own calls stay out of the way; the tests make them.
        GMToolProxy::GetModule().GetModuleData().mDiasbleDialog = true;
        const int room = CommonFunction::GetCurRoomID();
        EditTables([room](cfg::TAllGameCfg& tables) {
            // The first two rows form one conversation for the fight's beginning: the boss speaks,
            // the hero answers, and iEnd closes it. The third is a conversation of one row for
            // another moment. The {0} in the boss's line is filled with the hero's name.
            tables.reptBossDialog = {
                {.iID = kFirstRow,
                 .iRoomID = room,
                 .iTimeEvent = 1,
                 .iRepeat = 1,
                 .iFrameType = 3,
                 .sImg = "101401",
                 .sContent = "Turn back, {0}.",
                 .sMonsName = "Brick Titan"},
                {.iID = kFirstRow + 1,
                 .iRoomID = room,
                 .iTimeEvent = 1,
                 .iFrameType = 2,
                 .sImg = "|1",
                 .sContent = "Never.",
                 .iEnd = 1},
                {.iID = kFirstRow + 2,
                 .iRoomID = room,
                 .iTimeEvent = 4,
                 .iFrameType = 2,
                 .sContent = "Done.",
                 .iEnd = 1},
            };
        });
        App_Panel::SetSceneState(EGameSceneState::eBattle);
        ear->SetControlerName("BossBarEar");
        CUIFrame::CreateControl(ear);
    }
    // The ear was registered with the UI frame under this name, so it is taken out here rather
    // than left to hear the next test's notices.
    ~BossDialog() override { CUIFrame::DeleteControl("BossBarEar"); }

    static Ref<BossDialogUICtrl> Panel() {
        return ViewOf(WindowID_BossDialog)->GetComponentInChildren<BossDialogUICtrl>();
    }
    void TapOn() { finger.Tap(Find(WindowID_BossDialog, "BtnDialog")); }

    Ptr<BossBarEar> ear = New<BossBarEar>();
};

TEST_F(BossDialog, TypesEachLineALetterAt009SecondsAndATapFinishesIt) {
    BossDialog_Module::CheckShowBossDialog(Moment::FightBegin);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_BossDialog));
    EXPECT_TRUE(CGameMgr::Paused());
    const Ref<BossDialogUI> frame = Panel()->CurrentFrame();
    const std::string line = "Turn back, " + Hero()->Data_table->sName + ".";
    // At 0.09 s a letter about three letters stand after 0.3 s, which is more than one and far
    // less than the line. The battle is paused meanwhile, so the typing must run on in spite of
    // the pause.
    RunSeconds(0.3f);
    const int typed = text::Length(frame->Shown());
    EXPECT_GT(typed, 1);
    EXPECT_LT(typed, text::Length(line));
    EXPECT_TRUE(line.starts_with(frame->Shown()));
    // A tap means different things by state: while the line types it completes it, in TextEnd it
    // does nothing, and in AllEnd it moves on to the next row.
    TapOn();
    EXPECT_EQ(frame->Shown(), line);
    EXPECT_EQ(frame->EndState(), DialogEndState::TextEnd);
    TapOn();  // it stands for half a second first
    EXPECT_EQ(Panel()->CurrentFrame(), frame);
    RunSeconds(0.6f);
    EXPECT_EQ(frame->EndState(), DialogEndState::AllEnd);
    TapOn();
    ASSERT_NE(Panel()->CurrentFrame(), frame);  // the hero answers in its own frame
    // The answer's six letters take about 0.54 s and then stand for 0.5 s, so after 2 s the tap is
    // sure to move on.
    RunSeconds(2);
    TapOn();

    // The last row gives way to the fight's title, which closes by itself.
    EXPECT_TRUE(Find(WindowID_BossDialog, "RootStart")->ActiveInHierarchy());
    // The bar's notice must wait for the title to close, not for the last line.
    EXPECT_EQ(ear->shown, 0);
    RunSeconds(BossDialogUICtrl::kReadyTime + 0.2f);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BossDialog));
    EXPECT_EQ(ear->shown, 1);
    EXPECT_FALSE(CGameMgr::Paused());
}

TEST_F(BossDialog, ARoomWithoutLinesShowsTheBossBarAtOnce) {
    // No row is written for this moment, so no window opens that could send the notice on closing;
    // it has to be sent straight away.
    BossDialog_Module::CheckShowBossDialog(Moment::FightOver);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BossDialog));
    EXPECT_EQ(ear->shown, 1);
}

TEST_F(BossDialog, ATutorialConversationRunsItsFinishOnceWhenItsLastRowIsTapped) {
    int finished = 0;
    // The conversation's finish is handed over with the moment. Unlike the fight's beginning, no
    // title follows the last row: the tap closes the window, and the boss bar is told nothing.
    BossDialog_Module::GetModule().ResetModuleData(Moment::GuideFightOver, true,
                                                   {ear, [&finished] { ++finished; }});
    App_Panel::ShowWindow(WindowID_BossDialog);
    // Five letters at 0.09 s and the half second of standing make 0.95 s, so the row is ready for
    // its tap.
    RunSeconds(1.5f);
    TapOn();
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BossDialog));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ear->shown, 0);
    EXPECT_FALSE(CGameMgr::Paused());
}

TEST_F(BossDialog, ACatchableBossGetsTheCaptureTitleAndItsConditionHalfwayThrough) {
    const Ptr<CatchEar> catchEar = New<CatchEar>();
    catchEar->SetControlerName("CatchEar");
    CUIFrame::CreateControl(catchEar);
    SoldierCatchMgr& capture = SoldierCatchMgr::Instance();
    capture.currentBossCanCatch = true;
    // Zeroed so that the time found at the end can only have been set by this run.
    capture.startFightTime = 0;
    // A fight that begins without lines: only the title.
    BossDialog_Module::GetModule().ResetModuleData(Moment::FightBegin, false, {});
    App_Panel::ShowWindow(WindowID_BossDialog);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_BossDialog));
    EXPECT_TRUE(Find(WindowID_BossDialog, "Monster_Catch")->ActiveInHierarchy());
    EXPECT_EQ(Find(WindowID_BossDialog, "Text_Title")->GetComponent<Text>()->GetText(),
              CommonText(1200012));

    RunSeconds(BossDialogUICtrl::kCatchHintTime - 0.2f);
    EXPECT_TRUE(catchEar->heard.empty());
    RunSeconds(0.4f);
    EXPECT_EQ(catchEar->heard, std::vector<std::string>{"show"});
    // The clock stands 0.2 s past the hint here, so this step brings it to 0.2 s before
    // kCatchTime: the tap falls while the title is still up, and the 0.4 s after it pass the end.
    RunSeconds(BossDialogUICtrl::kCatchTime - BossDialogUICtrl::kCatchHintTime - 0.4f);
    TapOn();
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_BossDialog));  // taps do not close it
    RunSeconds(0.4f);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BossDialog));
    EXPECT_EQ(catchEar->heard.size(), 1u);
    EXPECT_EQ(ear->shown, 1);
    // The fight's clock for the capture starts as the title goes.
    EXPECT_EQ(capture.startFightTime, TimeUtil::GetLocationTimeStamp());
    // The capture manager is shared, so the flag is put back, or a later test's boss would count
    // as catchable.
    capture.currentBossCanCatch = false;
    CUIFrame::DeleteControl("CatchEar");
}

TEST_F(BossDialog, Picture) {
    Screen::SetSize(720, 1280);
    // Checks the window's layout with the named nodes required to be shown.
    const auto laidOut = [](std::initializer_list<std::string> shown) {
        return LaidOut(ViewOf(WindowID_BossDialog), {.shown = shown});
    };
    BossDialog_Module::CheckShowBossDialog(Moment::FightBegin);
    RunSeconds(3);
    Picture::Take().Save("battle_boss_dialog");
    EXPECT_TRUE(laidOut({"Monster/Portrait", "Monster/Box/Text", "Monster/Box/Plate/Text"}));
    // The pair of taps works either way. If the line is still typing, the first completes it and
    // the second, 0.6 s later, moves on. If it already stands, the first moves on, and the second
    // meets an answer that has only just been typed and does not yet give way.
    TapOn();
    RunSeconds(0.6f);
    TapOn();
    RunSeconds(1);
    Picture::Take().Save("battle_boss_dialog_hero");
    EXPECT_TRUE(laidOut({"Player/Portrait", "Player/Box/Text", "Player/Box/Plate/Text"}));
    TapOn();
    RunSeconds(0.6f);
    TapOn();
    RunSeconds(0.3f);
    Picture::Take().Save("battle_boss_ready");
    EXPECT_TRUE(laidOut({"RootStart/Text_Title"}));  // no boss has come, so no portrait
}

// A chapter HUD with its boss bar and a boss on the field. The bar stays idle until Show names the
// boss to it.
class BossBuffBar : public BattleTest {
protected:
    // The thirteen plain buffs take 990001 to 990013, well clear of the stacked and the levelled
    // one.
    static constexpr int kFirstBuff = 990001;
    static constexpr int kStackedBuff = 990100;
    static constexpr int kLevelledBuff = 990200;

    // The start is put off so that the tables are complete before the battle begins; the HUD and
    // the boss need the battle and come after it.
    BossBuffBar() : BattleTest(Start::Later) {
        BattleTestDummies::Add();  // with the boss's tree
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptStage_Level_stagechapter = {{.iID = 100}, {.iID = 101}};  // the HUD's gold
            // Thirteen is one more than the bar has icons for.
            for (int i = 0; i < 13; ++i)
                tables.reptBuff_alone.push_back(
                    {.iBuffID = kFirstBuff + i, .sBuffIcon = "1000001"});
            tables.reptBuff_alone.push_back(
                {.iBuffID = kStackedBuff, .sBuffIcon = "1000002", .iOverType = 1});
            // A maximum of 12 lies past the burst at level 10 and short of 20, so one burst is due
            // on the way up.
            tables.reptBuff_alone.push_back({.iBuffID = kLevelledBuff,
                                             .sBuffIcon = "1000003",
                                             .iOverType = 2,
                                             .sMaxLev = "12"});
        });
        StartBattle();
        const ChapterHud opened = OpenChapterHud(CGameMgr::ObjNode().m_InGame());
        made = opened.root;
        hud = opened.panel;
        // Inactive nodes are searched too, so the bar is found even while it is hidden.
        bar = made->GetComponentInChildren<BuffBossUI>(Search::IncludeInactive);
        boss = Spawn(kDummyBoss, 0, 4);
    }
    ~BossBuffBar() override {
        if (hud) hud->Close();
    }

    void Show() {
        hud->OnControlNotify({.Name = "BATTLE_BOSS_BUFF_SHOW", .Body = Ref<CEntityBase>(boss)});
    }

    Ref<SceneObject> made;
    Ref<BattleUIPanel> hud;
    Ref<BuffBossUI> bar;
    Ref<CEntityMonster> boss;
};

TEST_F(BossBuffBar, ShowsTheTwelveNewestBuffsAndFollowsTheirComingAndGoing) {
    ASSERT_TRUE(bar);
    // Sent before the bar knows the boss, so Show must pick up buffs that are already there.
    CBattleGame::SendBuff(boss, kFirstBuff);
    Show();
    EXPECT_TRUE(bar->Node()->ActiveInHierarchy());
    EXPECT_EQ(bar->Icons().size(), 1u);  // the buffs it had already
    for (int i = 1; i < 13; ++i) CBattleGame::SendBuff(boss, kFirstBuff + i);
    // The bar keeps count of all thirteen buffs, though it draws twelve.
    EXPECT_EQ(bar->Buffs().size(), 13u);
    ASSERT_EQ(bar->Icons().size(), 12u);
    EXPECT_EQ(bar->Icons().front()->GetAlone()->BuffID, kFirstBuff + 1);  // the oldest gave way

    // The buff taken away has an icon, so both counts drop by one: 13 to 12 and 12 to 11. The
    // oldest buff, pushed out before, does not return to the free place.
    boss->GetController<CBuffMgr>()->DelBuff(kFirstBuff + 5);
    EXPECT_EQ(bar->Buffs().size(), 12u);
    EXPECT_EQ(bar->Icons().size(), 11u);

    hud->OnControlNotify({.Name = "BATTLE_BOSS_BUFF_HIDE"});
    EXPECT_FALSE(bar->Node()->ActiveSelf());
    EXPECT_TRUE(bar->Icons().empty());
    CBattleGame::SendBuff(boss, kFirstBuff + 5);  // no longer heard
    EXPECT_TRUE(bar->Buffs().empty());
}

TEST_F(BossBuffBar, EveryBossEnragesUnderAnIconOfItsOwn) {
    // The buffs that a boss takes as its health runs down show on every boss bar.
    std::set<int> enrages;
    // Each soldier's field holds buff ids parted by '|'; the set keeps an id shared by several
    // soldiers from being checked twice.
    for (const auto& soldier : CDTMgr::Instance().DT_Soldier_Soldier.GetAllItems())
        for (const int buff : CDTMgr::SpliteStrToInt(soldier->sHpDropEff, '|'))
            enrages.insert(buff);
    // Without any ids the loop below would pass having checked nothing.
    ASSERT_FALSE(enrages.empty());
    for (const int id : enrages) {
        SCOPED_TRACE(id);
        const auto row = CDTMgr::Instance().DT_Buff_Alone.GetItemByID(id);
        ASSERT_TRUE(row);
        EXPECT_TRUE(CGameSpriteMgr::GetSkillIcon(row->sBuffIcon));
    }
}

TEST_F(BossBuffBar, AStackedBuffKeepsOneIconForItsNewestStack) {
    Show();
    CBattleGame::SendBuff(boss, kStackedBuff);
    CBattleGame::SendBuff(boss, kStackedBuff);
    ASSERT_EQ(bar->Icons().size(), 1u);
    EXPECT_EQ(bar->Buffs().size(), 1u);
    // The icon must point at the buff now in the list, not at the one it was first made for.
    EXPECT_EQ(bar->Icons().front()->GetAlone(), bar->Buffs().front());
}

TEST_F(BossBuffBar, ALevelledBuffBurstsEveryTenLevelsAndGlowsAtItsMost) {
    Show();
    CBattleGame::SendBuff(boss, kLevelledBuff);
    ASSERT_EQ(bar->Icons().size(), 1u);
    // The icon and its buff are held through all the levels, so the changes must show on this same
    // icon and not on a new one.
    const Ref<BuffIcon> icon = bar->Icons().front();
    const Ref<CBuffEffect> buff = icon->GetAlone();
    const Ref<SceneObject> level = icon->Node()->Require("Level");
    EXPECT_FALSE(level->ActiveSelf());  // level 1 shows no number
    while (buff->Level() < 9) buff->IncreaseLevel();
    EXPECT_EQ(icon->Bursts(), 0);
    // Level 10 brings the first burst and shows the number, but the glow waits for level 12.
    buff->IncreaseLevel();
    EXPECT_EQ(icon->Bursts(), 1);
    EXPECT_TRUE(level->ActiveSelf());
    EXPECT_FALSE(icon->ShowsMaxEffect());
    while (buff->Level() < buff->MaxLev()) buff->IncreaseLevel();
    // Levels 11 and 12 add no burst; reaching the maximum only turns on the glow.
    EXPECT_EQ(icon->Bursts(), 1);
    EXPECT_TRUE(icon->ShowsMaxEffect());
}

}  // namespace
