/*
 * Runs the windows that end a battle, level-up, finished task and settlement, inside a real
 * battle, stepping time and tapping as a player would. A test first sets what a window reads, the
 * level in the level-up module or the server's reply in a static of the settlement panel, then
 * opens the window by its id and lets its animation play before it looks or taps. The windows hand
 * over to one another through flags in the modules, so the checks follow those flags, which
 * windows are open and whether the game is paused. The modules and the reply are shared state:
 * closing the settlement empties the reply, so a loop has to set a new one before it opens the
 * window again.
 */
#include <utility>

#include "base/object.h"
#include "base/object_kinds.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_module.h"
#include "battle/ui/hud/battle_hud_panel.h"
#include "battle/ui/levelup/level_up.h"
#include "battle/ui/settlement/game_over.h"
#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/game_mgr.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/layout_check.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/popups/prop_one_equip.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/common/golds_panel.h"

namespace {

// The id that goes with `.iType = 1` in the replies; its count is what the settlement returns from
// Gold().
constexpr int kGold = 1;
constexpr int kLevelWithRewards = 2;  // 200 gold and 10 gems
// Differs from the 9998 of the test without rewards, which adds a row for that level.
constexpr int kLevelWithoutRow = 9999;

// Holds the battle back until its tables are edited, then starts it as a chapter battle in the
// battle scene.
class EndWindows : public BattleTest {
protected:
    EndWindows() : BattleTest(Start::Later) {
        // The chapter rows that the settlement reads; the fixture has no login, so chapter 0.
        EditTables([](cfg::TAllGameCfg& tables) {
            // Assigning replaces the whole table, so ids 100 and 101 are its only rows, with their
            // other fields at the defaults.
            tables.reptStage_Level_stagechapter = {{.iID = 100}, {.iID = 101}};
        });
        StartBattle();
        App_Panel::SetSceneState(EGameSceneState::eBattle);  // as the battle window sets it
        Battle().BattleData().SetMode(EBattleModeType::eChapter);
    }
    // The reply is static and outlives both window and test. A test that stops before it closes
    // the settlement would otherwise pass its rewards on to the next one.
    ~EndWindows() override { GameOverLv_Panel::s_GameOverRsp().reset(); }

    // Looks the panel up anew at each call, so it follows a window that was closed and opened
    // again.
    static Ref<LevelUp_Panel> LevelUp() {
        return ViewOf(WindowID_LevelUp)->GetComponentInChildren<LevelUp_Panel>();
    }
    static Ref<GameOverLv_Panel> Settlement() {
        return GameOver_Control::CurrentModeCtrl().As<GameOverLv_Panel>();
    }
    // The node that carries the close button as well: the taps on "Tap/child/Button_Close" go to
    // its child, so they can land only once it is active.
    static Ref<SceneObject> Hint() { return ViewOf(WindowID_LevelUp)->Require("offset/Tap/child"); }
    // Call this before opening the settlement. It assigns a whole new reply, so nothing of an
    // earlier one, such as its caught monsters, stays behind.
    static void Reply(std::vector<GameClient::TDropItem> awards) {
        GameClient::TGameOverAwardClearingRsp reply;
        reply.reptShowAwardList = std::move(awards);
        GameOverLv_Panel::s_GameOverRsp() = std::move(reply);
    }
    /// Below the board, where nothing but the window itself takes the tap.
    void TapBelowTheBoard() { finger.TapAt({Screen::Width() / 2.f, 20}); }
};

TEST_F(EndWindows, LevelUpPopsInItsCurrenciesAndThenLetsATapOpenTheSettlement) {
    // Set before the window opens, because its reward rows are built from this level during
    // ShowWindow: they are read below without a frame in between.
    LevelUp_Module::GetModule().GetModuleData().level = kLevelWithRewards;
    App_Panel::ShowWindow(WindowID_LevelUp);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_LevelUp));
    // Marks a settlement as waiting. Closing the level-up then opens it and clears the mark.
    LevelUp_Module::GetModule().SetShowGameOverState(true);
    EXPECT_TRUE(CGameMgr::Paused());

    const std::vector<Ref<Golds_Panel>>& rows = LevelUp()->Rewards();
    ASSERT_EQ(rows.size(), 2u);
    // Rows stack downwards from 0: the first stands at y = 0, the second at -kRowHeight.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(UiRect::Of(rows[i]->Node())->AnchoredPosition().y,
                  -LevelUp_Panel::kRowHeight * static_cast<float>(i));
    EXPECT_TRUE(ShowsText("+200"));

    // Headline, level, caption and two rows start to pop 0.3 s apart, each for 0.225 s, and the
    // hint follows the last row's turn.
    RunSeconds(1.1f);
    // The turns start at 0, 0.3, 0.6, 0.9 and 1.2 s, and the hint's comes at 1.5 s. At 1.1 s the
    // first row is 0.2 s into its pop, swollen past its full size, and the second has not begun.
    EXPECT_FALSE(Hint()->ActiveInHierarchy());
    EXPECT_GT(rows[0]->Node()->LocalScale().x, 1);
    EXPECT_EQ(rows[1]->Node()->LocalScale().x, 0);
    // At 1.6 s the second row's pop, from 1.2 to 1.425 s, is over and the hint's turn has come.
    RunSeconds(0.5f);
    EXPECT_TRUE(Hint()->ActiveInHierarchy());
    EXPECT_EQ(rows[1]->Node()->LocalScale().x, 1);

    finger.Tap("Tap/child/Button_Close");
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_LevelUp));
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_GameOver));
    EXPECT_FALSE(LevelUp_Module::GetModule().GetShowGameOverState());
}

// Headline, level and caption take 0.3 s each even with the caption hidden, so the hint is due at
// 0.9 s, between the looks at 0.8 and 1.0 s. If the hidden caption were skipped, it would show at
// 0.6 s and fail the first look.
TEST_F(EndWindows, ALevelUpWithoutRewardsWaitsForItsHiddenCaptionsTurn) {
    constexpr int kLevelWithoutRewards = 9998;
    EditTables([](cfg::TAllGameCfg& tables) {
        // A row with nothing but its id: the level exists, so the window stays open, but it has no
        // rewards to list.
        tables.reptCharacter_Level.push_back({.iID = kLevelWithoutRewards});
    });
    LevelUp_Module::GetModule().GetModuleData().level = kLevelWithoutRewards;
    App_Panel::ShowWindow(WindowID_LevelUp);
    EXPECT_TRUE(LevelUp()->Rewards().empty());
    RunSeconds(0.8f);
    EXPECT_FALSE(Hint()->ActiveInHierarchy());
    RunSeconds(0.2f);
    EXPECT_TRUE(Hint()->ActiveInHierarchy());
}

TEST_F(EndWindows, LevelUpClosedInABattleOpensTheSettlementEvenUnasked) {
    LevelUp_Module::GetModule().GetModuleData().level = kLevelWithRewards;
    // SetShowGameOverState is left uncalled here, unlike in the first test, so no settlement is
    // marked as waiting.
    App_Panel::ShowWindow(WindowID_LevelUp);
    RunSeconds(3);
    finger.Tap("Tap/child/Button_Close");
    // The logged words mean that no settlement window pops up. The close reports this and still
    // opens the settlement, so the battle does not end without one.
    ExpectLoggedError("无结算界面弹出");
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_GameOver));
}

TEST_F(EndWindows, ALevelWithoutARowClosesTheWindowAsItOpens) {
    LevelUp_Module::GetModule().GetModuleData().level = kLevelWithoutRow;
    App_Panel::ShowWindow(WindowID_LevelUp);
    // Checked with no frame run: the window has closed before ShowWindow returns, and it must let
    // go of the pause too, or the battle would stand still behind nothing.
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_LevelUp));
    EXPECT_FALSE(CGameMgr::Paused());
}

TEST_F(EndWindows, AFinishedTaskHandsOverToTheSettlementWhenTheLevelUpCannotShow) {
    // The round without a row comes first, so the second also shows that it left no window or
    // pause behind.
    for (const bool hasRow : {false, true}) {
        GameBattle_Module& module = GameBattle_Module::GetModule();
        module.EventTaskData = {{.ID = 401, .iTaskState = 2}};
        module.TaskAwardType = GameBattle_Module::EventTaskAwardType::Finish;
        // Set afresh in both rounds, with the task data, as the starting state of the hand-over
        // that closing the task's window sets off.
        module.needShowLevelUpUI = true;
        LevelUp_Module::GetModule().GetModuleData().level =
            hasRow ? kLevelWithRewards : kLevelWithoutRow;
        App_Panel::ShowWindow(WindowID_EventTaskFinish);
        ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_EventTaskFinish));
        RunSeconds(1.5f);
        App_Panel::CloseWindow(WindowID_EventTaskFinish);

        // With its row the level-up stands in front and the settlement waits for it; without,
        // the settlement opens at once and nothing is left waiting.
        EXPECT_EQ(App_Panel::IsWindowOpened(WindowID_LevelUp), hasRow);
        EXPECT_EQ(App_Panel::IsWindowOpened(WindowID_GameOver), !hasRow);
        EXPECT_EQ(LevelUp_Module::GetModule().GetShowGameOverState(), hasRow);
        // One of the two windows is open in either round, so the pause has to carry over from the
        // task's window without a break.
        EXPECT_TRUE(CGameMgr::Paused());
        if (hasRow) {
            RunSeconds(3);
            finger.Tap("Tap/child/Button_Close");
            EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_GameOver));
            EXPECT_FALSE(LevelUp_Module::GetModule().GetShowGameOverState());
        }
        // Both rounds reach this line with the settlement open: at once without the row, after the
        // tap with it. Its closing ends the pause.
        App_Panel::CloseWindow(WindowID_GameOver);
        EXPECT_FALSE(CGameMgr::Paused());
    }
}

TEST_F(EndWindows, SettlementLaysOutItsRewardsFiveARowAndSumsAnItemsCounts) {
    // `cells` counts the cards left after merging and dropping, `height` is that of the scrolled
    // content, and `viewport` tells whether the viewport's image is enabled.
    struct Case {
        std::vector<GameClient::TDropItem> awards;
        size_t cells;
        float height;
        bool viewport;
    };
    // Ten awards become seven cards: gold, one piece of equipment and five items, as the two
    // entries of 202 merge and the two unknown ids drop out. Seven cards at five a row need two
    // rows, 2 × 115 = 230 high; five cards fill one row of 115.
    const Case cases[] = {
        // Gold first, then a piece of equipment, then the items, each id once.
        {{{.iType = 1, .iID = kGold, .iCount = 350},
          {.iType = 3, .iID = 1010101, .iCount = 1},
          {.iType = 2, .iID = 202, .iCount = 2},
          {.iType = 2, .iID = 30101, .iCount = 4},
          {.iType = 2, .iID = 202, .iCount = 3},
          {.iType = 2, .iID = 30104, .iCount = 5},
          {.iType = 2, .iID = 30102, .iCount = 1},
          {.iType = 2, .iID = 30103, .iCount = 1},
          {.iType = 2, .iID = 987654, .iCount = 1},    // no such item: left out
          {.iType = 3, .iID = 8765432, .iCount = 1}},  // nor such equipment
         7,
         230,
         true},
        {{{.iType = 1, .iID = kGold, .iCount = 10},
          {.iType = 2, .iID = 202, .iCount = 1},
          {.iType = 2, .iID = 30101, .iCount = 1},
          {.iType = 2, .iID = 30102, .iCount = 1},
          {.iType = 2, .iID = 30103, .iCount = 1}},
         5,
         115,
         false},
    };
    for (const Case& c : cases) {
        Reply(c.awards);
        App_Panel::ShowWindow(WindowID_GameOver);
        ASSERT_TRUE(Settlement());
        EXPECT_TRUE(CGameMgr::Paused());
        RunSeconds(1);
        // A tap this early, with the rewards still appearing, must not close the window; after
        // five more seconds ShowGotOver() is true.
        TapBelowTheBoard();
        EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_GameOver)) << "closed before it was shown";
        RunSeconds(5);
        ASSERT_TRUE(Settlement()->ShowGotOver());

        const std::vector<Ref<PropOneEquip>>& cells = Settlement()->DropList();
        ASSERT_EQ(cells.size(), c.cells);
        EXPECT_EQ(UiRect::Of(cells[0]->Node())->AnchoredPosition(), Vec2(-200, -10));
        if (c.cells == 7) {
            EXPECT_EQ(Settlement()->Gold(), 350);
            EXPECT_EQ(cells[1]->Data().type, PropType::eEquip);
            const auto first = cells[2]->Data().data.As<PropOneEquip::ItemData>();
            EXPECT_EQ(first.id, 202);
            // The entries of 2 and 3 were apart in the reply and are summed on one card.
            EXPECT_EQ(first.count, 5);
            // The sixth card begins the second row: the x of the first card again, and 115 lower,
            // from -10 to -125.
            EXPECT_EQ(UiRect::Of(cells[5]->Node())->AnchoredPosition(), Vec2(-200, -125));
        }
        const Ref<SceneObject> grid = Find(WindowID_GameOver, "Grid");
        EXPECT_EQ(grid->GetComponent<ScrollView>()->content->Height(), c.height);
        // Enabled for the two rows and disabled for the single one.
        EXPECT_EQ(Find(WindowID_GameOver, "Grid/Viewport")->GetComponent<Image>()->Enabled(),
                  c.viewport);
        App_Panel::CloseWindow(WindowID_GameOver);
        // Closing consumes the reply, so it cannot show again in a later settlement.
        EXPECT_FALSE(GameOverLv_Panel::s_GameOverRsp());
    }
    // Both come from the first case: an unknown id costs its own card and an error in the log, and
    // the other rewards still show.
    ExpectLoggedError("987654");
    ExpectLoggedError("8765432");
}

TEST_F(EndWindows, AClosedSettlementKeepsNeitherItsRewardCardsNorItsPrompt) {
    // Shown, closed and freed: the reward cards left alive, and all live objects.
    TrackLiveObjectKinds();
    // Shows a settlement of `items` cards, gold included, closes it and counts what is left:
    // settle(2) has gold and item 202, settle(6) gold and all five items.
    const auto settle = [&](int items) {
        std::vector<GameClient::TDropItem> awards{{.iType = 1, .iID = kGold, .iCount = 10}};
        for (int id : {202, 30101, 30102, 30103, 30104}) {
            if (static_cast<int>(awards.size()) < items)
                awards.push_back({.iType = 2, .iID = id, .iCount = 1});
        }
        Reply(std::move(awards));
        App_Panel::ShowWindow(WindowID_GameOver);
        RunSeconds(6);
        EXPECT_TRUE(Settlement()->ShowGotOver());
        EXPECT_EQ(Settlement()->DropList().size(), static_cast<size_t>(items));
        App_Panel::CloseWindow(WindowID_GameOver);
        // Gives the closed window's objects time to be freed before they are counted.
        RunFrames(2);
        return std::pair(CountLiveObjectsByKind()["PropOneEquip"], Collector::LiveObjects());
    };
    // The first large one loads the icons.
    const size_t cards = settle(6).first;
    // The total of live objects is taken as a baseline here, after the large settlement, so that
    // the icons it loaded are already in it and do not look like a leak.
    const auto small = settle(2);
    EXPECT_EQ(small.first, cards);
    // Large and small take turns, so cards kept from a large one show up at once, and a leak that
    // grows with each settlement shows in the total after the next small one.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(settle(6).first, cards) << "the cards of a settlement are still held";
        EXPECT_EQ(settle(2), small) << "a settlement leaves something behind";
    }
}

TEST_F(EndWindows, LeavingTheSettlementGoesBackToTheLobby) {
    Reply({{.iType = 1, .iID = kGold, .iCount = 120}});
    App_Panel::ShowWindow(WindowID_GameOver);
    RunSeconds(5);
    // After five seconds the window accepts the tap that an earlier one would not get.
    TapBelowTheBoard();
    RunSeconds(3);  // behind the loading curtain
    EXPECT_EQ(App_Panel::SceneState(), EGameSceneState::eLobby);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_GameOver));
    EXPECT_FALSE(CGameMgr::IsInGame());
    EXPECT_FALSE(CGameMgr::Paused());
}

// The run's count is of the doors the hero went through: a room cleared and left before its door
// adds nothing, and a won battle counts its last room too.
TEST_F(EndWindows, TheSettlementCountsTheDoorsPassedAndSaysSo) {
    // `level` is the chapter level the battle ended at. A loss shows it as it is, 3 as "3"; a win
    // adds the last room, 9 as "10".
    constexpr struct {
        int level;
        bool won;
        const char* shown;
    } kCases[] = {{0, false, "0"}, {3, false, "3"}, {9, true, "10"}};
    for (const auto& c : kCases) {
        Battle().BattleData().SetChapterLevel(c.level);
        Battle().BattleData().IsWinTheGame = c.won;
        Reply({{.iType = 1, .iID = kGold, .iCount = 120}});
        App_Panel::ShowWindow(WindowID_GameOver);
        RunSeconds(1);
        ASSERT_TRUE(Settlement());
        const Ref<SceneObject> board = Settlement()->Node();
        EXPECT_EQ(board->Require<Text>("Text_ReachLevel")->GetText(), "Doors passed");
        const Ref<Text> count = board->Require<Text>("stageparent/Value/Text_Layer");
        EXPECT_EQ(count->GetText(), c.shown) << c.level;
        // The two digits of "10" are the widest case here and must still fit the box.
        EXPECT_FALSE(count->Overflows()) << c.level;
        App_Panel::CloseWindow(WindowID_GameOver);
        RunFrames(2);
    }
}

// The level bar keeps an even distance from the run's count above it and from the loot below,
// whether or not caught monsters push the loot up.
TEST_F(EndWindows, TheSettlementsLevelBarStandsMidwayBetweenTheCountAndTheLoot) {
    for (const bool caught : {false, true}) {
        // Built by hand, because Reply() fills in the awards and leaves the caught monsters empty.
        GameClient::TGameOverAwardClearingRsp reply;
        reply.reptShowAwardList = {{.iType = 1, .iID = kGold, .iCount = 100}};
        if (caught) reply.reptCatchMonsterList = {101401};
        GameOverLv_Panel::s_GameOverRsp() = std::move(reply);
        App_Panel::ShowWindow(WindowID_GameOver);
        RunSeconds(4);
        const Ref<SceneObject> board =
            ViewOf(WindowID_GameOver)->GetComponentInChildren<GameOverLv_Panel>()->Node();
        // Boxes are measured in the board's own space, so the gaps come out in its units whatever
        // the scale of the screen.
        const auto bounds = [&](const char* path) {
            return UiRect::Of(board->Require(path))->BoundsIn(*board);
        };
        const Rect stage = bounds("stageparent");
        const Rect level = bounds("Level");
        const Rect loot = bounds("Board/bottomNode");
        // A box's y is its lower edge and Max().y its upper one, so this is the gap from the
        // count's foot to the bar's top.
        const float above = stage.y - level.Max().y;
        const float below = level.y - loot.Max().y;
        // Equal gaps alone would also pass if both were zero or negative, with the parts touching
        // or overlapping.
        EXPECT_GT(below, 20) << caught;
        EXPECT_NEAR(above, below, 1) << caught;
        App_Panel::CloseWindow(WindowID_GameOver);
        RunFrames(3);
    }
}

TEST_F(EndWindows, TheLevelUpCaptionSitsBetweenTwoLinesThatShareTheWidthLeft) {
    LevelUp_Module::GetModule().GetModuleData().level = kLevelWithRewards;
    App_Panel::ShowWindow(WindowID_LevelUp);
    const Ref<SceneObject> holder = ViewOf(WindowID_LevelUp)->Require("offset/Line");
    // The search takes in inactive nodes, so the line is found whether or not it has appeared yet.
    const Ref<GameUILineOne_Control> line =
        holder->GetComponentInChildren<GameUILineOne_Control>(Search::IncludeInactive);
    ASSERT_TRUE(line);
    const float whole = UiRect::Of(holder)->Width();
    EXPECT_EQ(UiRect::Of(line->Node())->Width(), whole);
    // `interval` is the gap between caption and line, `outside` the margin at the outer ends. With
    // a whole of 500 and a caption of 100, check(15, 0) expects lines of (500 - 100 - 30) / 2 =
    // 185, centred at -157.5 and 157.5; check(4, 20) expects 176, centred at -142 and 142.
    const auto check = [&](float interval, float outside) {
        const float caption = line->Node()->Require<Text>("Text")->PreferredWidth();
        const float side = (whole - caption - 2 * interval - 2 * outside) / 2;
        const Ref<UiRect> left = UiRect::Of(line->Node()->Require("Left"));
        const Ref<UiRect> right = UiRect::Of(line->Node()->Require("Right"));
        EXPECT_NEAR(left->Width(), side, 0.01f);
        EXPECT_NEAR(right->Width(), side, 0.01f);
        EXPECT_NEAR(left->AnchoredPosition().x, -whole / 2 + side / 2 + outside, 0.01f);
        EXPECT_NEAR(right->AnchoredPosition().x, caption / 2 + side / 2 + interval, 0.01f);
    };
    EXPECT_EQ(line->Node()->Require<Text>("Text")->GetText(), CommonText(300034));
    check(15, 0);
    // The setters are on the holder's control, while the line lies below it. They must reach it
    // and lay it out at once, as no frame runs before the check.
    holder->GetComponent<GameUILine_Control>()->SetOutInterval(20);
    holder->GetComponent<GameUILine_Control>()->SetInterval(4);
    check(4, 20);
}

// A chapter's multiplied reward hangs its badge on the title's ribbon, clear of the title's
// letters in every language, the longest title being the new best's.
TEST_F(EndWindows, TheMultipliedRewardsBadgeKeepsClearOfTheTitle) {
    constexpr int kNewBestText = 1700231;
    // The language manager is shared with the other tests, so the language found here is put back
    // after the loop.
    const std::string language = LanguageManager::Instance().GetLanguageString();
    for (const auto& [code, name] : LanguageManager::languagedic()) {
        // Switched before the window opens, so that the window builds its texts in this language.
        LanguageManager::Instance().ChangeLanguage(code);
        Battle().BattleData().IsShowGameOverMultReward = true;
        Reply({{.iType = 1, .iID = kGold, .iCount = 120}});
        App_Panel::ShowWindow(WindowID_GameOver);
        RunSeconds(2);
        ASSERT_TRUE(Settlement());
        const Ref<SceneObject> title = Settlement()->Node()->Require("Title");
        const Ref<Text> words = title->Require<Text>("Text");
        // Puts in the longest title by hand, as this battle need not have earned it; the frames
        // that follow let it be laid out.
        words->SetText(CommonText(kNewBestText));
        RunFrames(2);
        const Ref<SceneObject> badge = title->Require("Mult");
        ASSERT_TRUE(badge->ActiveInHierarchy());
        // The box of the drawn letters, not of the text's node, which may be wider than its words.
        const std::optional<Rect> letters = LettersOf(*words);
        ASSERT_TRUE(letters) << code;
        const Rect mark = UiRect::Of(badge)->WorldBounds();
        constexpr float kGap = 4;
        // The gap is in design units, and the title's world scale brings it to the units of the
        // measured boxes.
        EXPECT_GE(mark.x - letters->Max().x, kGap * title->WorldScale().x) << code;
        EXPECT_LE(mark.Max().x, Screen::Width()) << code;
        // Whole on the ribbon's face, which stands within its picture from 25 of its 500 units
        // at each side (its tails beyond) and from 23 of its 120 above its foot to 11 under its
        // top.
        const Rect ribbon = UiRect::Of(title->Require("Ribbon"))->WorldBounds();
        // World size of one unit of the ribbon's picture. A ribbon drawn 250 wide gives 0.5, which
        // puts the face's sides 12.5 in from its ends.
        const Vec2 unit(ribbon.width / 500, ribbon.height / 120);
        const Rect face = Rect::FromCorners(ribbon.Min() + Vec2(25, 23) * unit,
                                            ribbon.Max() - Vec2(25, 11) * unit);
        // The intersection equals the badge's box just when the whole badge lies within the face.
        EXPECT_TRUE(face.Intersection(mark) == mark)
            << code << ": the badge at " << mark.x << "," << mark.y << " " << mark.width << "x"
            << mark.height << " crosses the face's edge at " << face.x << "," << face.y << " "
            << face.width << "x" << face.height;
        Picture::Take().Save("battle_settlement_badge_" + code);
        App_Panel::CloseWindow(WindowID_GameOver);
        RunFrames(3);
    }
    LanguageManager::Instance().ChangeLanguage(language);
}

/// Draws the windows as a player sees them, at 720×1280, for a person to look at.
TEST_F(EndWindows, Pictures) {
    // Sets the size before a window opens, so both pictures are laid out for it.
    Screen::SetSize(720, 1280);
    LevelUp_Module::GetModule().GetModuleData().level = kLevelWithRewards;
    App_Panel::ShowWindow(WindowID_LevelUp);
    RunSeconds(3);
    Picture::Take().Save("battle_level_up");
    App_Panel::CloseWindow(WindowID_LevelUp);

    Battle().BattleData().IsWinTheGame = true;
    // With the win this shows as 8 doors passed.
    Battle().BattleData().SetChapterLevel(7);
    GameClient::TGameOverAwardClearingRsp reply;
    reply.reptShowAwardList = {
        {.iType = 1, .iID = kGold, .iCount = 1350}, {.iType = 3, .iID = 1010101, .iCount = 1},
        {.iType = 3, .iID = 1020101, .iCount = 1},  {.iType = 2, .iID = 202, .iCount = 2},
        {.iType = 2, .iID = 30101, .iCount = 12},   {.iType = 2, .iID = 30102, .iCount = 3},
        {.iType = 2, .iID = 50001, .iCount = 1}};
    reply.reptCatchMonsterList = {101401, 101403};  // two of chapter 1's bosses
    GameOverLv_Panel::s_GameOverRsp() = std::move(reply);
    App_Panel::ShowWindow(WindowID_GameOver);
    RunSeconds(6);
    Picture::Take().Save("battle_settlement");
}

TEST_F(EndWindows, ANewBattleOffersItsLevelUpsThoughTheLastEndedWithAChoiceWaiting) {
    const Ref<BattleUIPanel> hud = OpenChapterHud().panel;
    // The first notice opens the skill choice; the second comes while that is open and has to wait
    // in the HUD's count.
    hud->OnControlNotify({.Name = "BATTLE_LEVEL_UP"});
    hud->OnControlNotify({.Name = "BATTLE_LEVEL_UP"});
    // The HUD here hears no notice, so the choice's closing leaves the second one queued.
    App_Panel::CloseWindow(WindowID_ChooseSkill);
    hud->Close();  // the battle ends meanwhile

    StartBattle();
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    // The same panel serves the new battle, so a count left from the old one would still be in it.
    hud->Open();
    EXPECT_EQ(hud->LevelUpCount(), 0);
    // With nothing waiting from before, this notice opens the choice at once.
    hud->OnControlNotify({.Name = "BATTLE_LEVEL_UP"});
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));
    App_Panel::CloseWindow(WindowID_ChooseSkill);
    hud->Close();
}

TEST_F(EndWindows, ASettlementThatArrivesDuringALevelUpOpensWhenItCloses) {
    const Ref<BattleUIPanel> hud = OpenChapterHud().panel;
    LevelUp_Module::GetModule().GetModuleData().level = kLevelWithRewards;
    App_Panel::ShowWindow(WindowID_LevelUp);

    GameClient::TGameOverAwardClearingRsp reply;
    reply.reptShowAwardList = {{.iType = 1, .iID = kGold, .iCount = 80}};
    // The reply comes in while the level-up is open, so the HUD marks the settlement as waiting
    // instead of opening it on top.
    hud->OnGameOver(reply);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_GameOver));
    EXPECT_TRUE(LevelUp_Module::GetModule().GetShowGameOverState());

    RunSeconds(3);
    finger.Tap("Tap/child/Button_Close");
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_GameOver));
    RunSeconds(5);
    // The gold of 80 shows that the reply was kept through the wait, not just the mark that one
    // had come.
    EXPECT_EQ(Settlement()->Gold(), 80);
    App_Panel::CloseWindow(WindowID_GameOver);
    hud->Close();
}

}  // namespace
