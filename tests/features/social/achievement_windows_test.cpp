// The feats' windows on tables of the test's own: how a row tells its progress, and how the
// goals' window keeps ten rows and moves them along a long list.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/format.h"
#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/social/achievement/achievement_details.h"
#include "features/social/achievement/achievement_panel.h"
#include "features/social/achievement_module.h"
#include "support/client/client_test.h"
#include "support/client/edit_tables.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

// The thousands of a goal or a progress name a stage and the rest counts steps within it: goal
// 4002 is step 2 of stage 4.
constexpr int kThousands = 10008;
// Its row measures progress against the last goal, 20, even while nearer goals are unclaimed.
constexpr int kWholeRun = 10001;
// Has 25 goals, more than the details window has rows.
constexpr int kLong = 3;
constexpr int kOnDays = 10002;  // of the game's tables: the days the moor is visited on

// Enters the lobby on the game's tables first and then swaps in small ones, so the achievement
// records made from the old tables have to be dropped before a window is opened.
class AchievementWindowsTest : public ClientTest {
protected:
    AchievementWindowsTest() {
        EnterLobby(PassTutorial);
        EditTables([](cfg::TAllGameCfg& tables) {
            // The order here is the order of the rows in the window: the tests read kWholeRun at
            // index 0, kThousands at 1 and kLong at 2.
            tables.reptTaskInfo = {{.iID = kWholeRun, .iTaskType = 1},
                                   {.iID = kThousands, .iTaskType = 1},
                                   {.iID = kLong, .iTaskType = 1}};
            tables.reptTaskDesire = {{.iID = 1, .iTaskID = kWholeRun, .iFinishCount = 5},
                                     {.iID = 2, .iTaskID = kWholeRun, .iFinishCount = 10},
                                     {.iID = 3, .iTaskID = kWholeRun, .iFinishCount = 20},
                                     {.iID = 4, .iTaskID = kThousands, .iFinishCount = 4002},
                                     {.iID = 5, .iTaskID = kThousands, .iFinishCount = 5010}};
            // Indexed by level - 1. Level 3 gives no bonus, and level 4 raises one that level 1
            // gave and brings a new one.
            const char* bonuses[] = {"Attack + 5", "HPMax + 10", "", "Attack + 2|CritRate% + 0.03"};
            const char* titles[] = {"One", "Two", "Three", "Four"};
            tables.reptTask_Achievement_Level.clear();
            // Each level's iExp is the cost of that step alone, so the totals needed are 0, 10, 20
            // and 30: a report of 20 reaches level 3 and one of 30 reaches level 4.
            for (int level = 1; level <= 4; ++level)
                tables.reptTask_Achievement_Level.push_back({.iLevel = level,
                                                             .iExp = level == 1 ? 0 : 10,
                                                             .sTitle = titles[level - 1],
                                                             .sEN_Title = titles[level - 1],
                                                             .sDesc = bonuses[level - 1],
                                                             .sIcon = "level_1"});
            // Finish counts run from 1 to 25 and ids from 101 to 125, clear of the ids 1 to 5 used
            // above.
            for (int goal = 1; goal <= 25; ++goal)
                tables.reptTaskDesire.push_back(
                    {.iID = 100 + goal, .iTaskID = kLong, .iFinishCount = goal});
        });
        // The records of the tables as they were go; the next look makes those of these.
        Achievement_Module::GetModule().GetModuleData().AchieveData.clear();
    }

    // Hands the module a task change as if the server had answered, with value as the new progress
    // and not an amount to add. The frames let an open window redraw before its texts are read.
    void Progress(int task, int value) {
        Achievement_Module::GetModule().OnGetAchievementInfoRsp(
            {.iTaskType = 1, .vecChangedTaskData = {{.ID = task, .iTargetProcess = value}}});
        RunFrames(2);
    }

    // Needs the achievement window open and an index within its items, which is not checked.
    static Ref<SceneObject> Row(int index) {
        return ViewOf(WindowID_Achievement)
            ->Require<Achievement_Panel>("offset")
            ->Items()[index]
            ->Node();
    }

    static std::string ProgressText(int index) {
        return Row(index)->Require<Text>("Text_progress")->GetText();
    }
};

TEST_F(AchievementWindowsTest, ARowCountsInThousandsOrAgainstItsLastGoalAsItsTaskDoes) {
    App_Panel::ShowWindow(WindowID_Achievement);
    RunFrames(3);
    // Seven is past the first goal of 5, yet the row counts to 20 and keeps the colour of a task
    // in progress.
    Progress(kWholeRun, 7);
    EXPECT_EQ(ProgressText(0), "7/20");
    EXPECT_EQ(Row(0)->Require<Text>("Text_progress")->GetColor(), Achievement_Item::colorIng);
    const struct {
        int progress;
        const char* text;
        // For goal 4002, a progress of 3005 is still in stage 3, so its 5 steps count for nothing
        // and the row reads 0/2. 4001 gives 1/2, and 4002 reaches the goal and shows the mark.
        bool claimable;
    } cases[] = {{3005, "0/2", false}, {4001, "1/2", false}, {4002, "2/2", true}};
    for (const auto& c : cases) {
        Progress(kThousands, c.progress);
        EXPECT_EQ(ProgressText(1), c.text) << c.progress;
        EXPECT_EQ(Row(1)->Require("Tips")->ActiveSelf(), c.claimable) << c.progress;
    }
}

// Past its goal, a row of any other task reads its whole progress against the least goal not yet
// claimed, as "21/1", in the colour of a reached goal, with the mark that a reward waits; only the
// task counted in thousands stops at its goal.
TEST_F(AchievementWindowsTest, ARowPastItsGoalReadsItsProgressAsReachedWithItsMark) {
    App_Panel::ShowWindow(WindowID_Achievement);
    RunFrames(3);
    Progress(kLong, 21);
    EXPECT_EQ(ProgressText(2), "21/1");
    EXPECT_EQ(Row(2)->Require<Text>("Text_progress")->GetColor(), Achievement_Item::colorComplete);
    EXPECT_TRUE(Row(2)->Require("Tips")->ActiveSelf());
}

TEST_F(AchievementWindowsTest, TheGoalsWindowKeepsTenRowsAndMovesThemAlongTheList) {
    // The window takes the task to list from this field, so it is set before the window opens.
    Achievement_Module::GetModule().GetModuleData().CurrentClickedTaskID = kLong;
    App_Panel::ShowWindow(WindowID_AchievementDetails);
    RunFrames(3);
    const auto panel =
        ViewOf(WindowID_AchievementDetails)->Require<AchievementDetails_Panel>("offset");
    ASSERT_EQ(panel->Items().size(), 10u);
    const Ref<SceneObject> content =
        ViewOf(WindowID_AchievementDetails)->Require("offset/ScrollView/Viewport/Content");
    // The content is as tall as all 25 goals at 160 each, 4000, though only ten rows exist; the
    // scroll range depends on this height and not on the rows.
    EXPECT_EQ(content->GetComponent<UiRect>()->SizeDelta().y, 25 * 160);

    // Scrolled down to the end, the rows follow to the last goal and no further.
    for (float y = 0; y <= 4000; y += 100) {
        // Steps of 100 are shorter than a row of 160, so at most one row edge is passed between
        // frames. The rows are moved during the frame that follows, so the indices are read only
        // after it.
        content->SetLocalPosition({content->LocalPosition().x, y, 0});
        RunFrames(1);
        EXPECT_LT(panel->BottomIndex(), 25);
        // Both indices are inclusive, so a difference of 9 means ten rows.
        EXPECT_EQ(panel->BottomIndex() - panel->TopIndex(), 9);
    }
    // Indices start at zero, so 24 is the last of the 25 goals.
    EXPECT_EQ(panel->BottomIndex(), 24);
    // And back up to the first.
    for (float y = 4000; y >= 0; y -= 100) {
        content->SetLocalPosition({content->LocalPosition().x, y, 0});
        RunFrames(1);
        EXPECT_GE(panel->TopIndex(), 0);
    }
    EXPECT_EQ(panel->TopIndex(), 0);
    // Scrolling both ways has reused the same number of rows and left no extra ones behind.
    EXPECT_EQ(panel->Items().size(), 10u);
}

TEST_F(AchievementWindowsTest, ANewLevelShowsHowEachBonusGrewAndWhichAreNew) {
    Achievement_Module& module = Achievement_Module::GetModule();
    // Reaches level 3 first. Its window is closed before the next report, so that the one awaited
    // below belongs to the step from level 3 to level 4.
    module.OnAchievementExpChanged(20);
    RunFrames(2);
    App_Panel::CloseWindow(WindowID_AchievementLevelUp);
    RunFrames(2);
    module.OnAchievementExpChanged(30);
    ASSERT_TRUE(AwaitWindow(WindowID_AchievementLevelUp));
    const auto panel =
        ViewOf(WindowID_AchievementLevelUp)->Require<AchievementLevelUp_Panel>("offset");
    EXPECT_EQ(Find(WindowID_AchievementLevelUp, "Window/LevelUp/Text_oldLevel")
                  ->GetComponent<Text>()
                  ->GetText(),
              "Three");
    // Every bonus of the level before, grown or not, then the one that is new.
    const auto& items = panel->Items();
    // Attack and HPMax come from the levels before, and CritRate% is the new one.
    ASSERT_EQ(items.size(), 3u);
    const struct {
        const char* key;
        const char* before;
        // Attack grows by level 4's 2, from 5 to 7; HPMax gets nothing there and is still listed,
        // with 10 on both sides.
        const char* after;
    } changes[] = {{"Attack", "5", "7"}, {"HPMax", "10", "10"}};
    for (size_t i = 0; i < std::size(changes); ++i) {
        EXPECT_TRUE(items[i]->_oldAttribute->ActiveSelf()) << i;
        EXPECT_FALSE(items[i]->_newAttribute->ActiveSelf()) << i;
        EXPECT_EQ(items[i]->_textAttribute->GetText(), AchievementAttrName(changes[i].key));
        EXPECT_EQ(items[i]->_textOldLevel->GetText(), changes[i].before) << i;
        EXPECT_EQ(items[i]->_textNewLevel->GetText(), changes[i].after) << i;
    }
    EXPECT_TRUE(items[2]->_newAttribute->ActiveSelf());
    // Only the name, the plus and the percent sign are checked, leaving the way 0.03 is written as
    // a number open.
    const std::string added = items[2]->_textNewAttribute->GetText();
    EXPECT_TRUE(added.starts_with(AchievementAttrName("CritRate%") + "+")) << added;
    EXPECT_TRUE(added.ends_with("%")) << added;
}

TEST_F(AchievementWindowsTest, TheBonusesViewSumsTheHerosBonusesByAttribute) {
    // One report of 30 passes several levels at once, and the sums must still include the bonuses
    // of those in between.
    Achievement_Module::GetModule().OnAchievementExpChanged(30);
    App_Panel::CloseWindow(WindowID_AchievementLevelUp);
    App_Panel::ShowWindow(WindowID_Achievement);
    RunFrames(3);
    finger.Tap(Find(WindowID_Achievement, "Window/Property/btn_details"));
    RunFrames(2);
    const Ref<SceneObject> view = Find(WindowID_Achievement, "AttributeDetails");
    ASSERT_TRUE(view->ActiveSelf());
    const std::string lines = view->Require<Text>("Board/Content")->GetText();
    // The percent figure is taken from the module's last bonus for level 4, so this test checks
    // how the line is put together and not how 0.03 is converted.
    const std::string percent =
        Format("{0}+{1}%\n", AchievementAttrName("CritRate%"),
               Achievement_Module::GetAchieveAttribute(4).back().iPropValue);
    // Attributes stand in the order in which the levels first give them, with Attack summed as 5 +
    // 2. Every line ends in a line break, the last included.
    EXPECT_EQ(lines, AchievementAttrName("Attack") + "+7\n" + AchievementAttrName("HPMax") +
                         "+10\n" + percent);
}

TEST_F(AchievementWindowsTest, AGoalCountedInThousandsShowsItsStepBelowAThousand) {
    Achievement_Module::GetModule().GetModuleData().CurrentClickedTaskID = kThousands;
    App_Panel::ShowWindow(WindowID_AchievementDetails);
    RunFrames(3);
    const auto panel =
        ViewOf(WindowID_AchievementDetails)->Require<AchievementDetails_Panel>("offset");
    // Gathers one text per row in panel order. With two goals the panel has just two items, so
    // whole lists can be compared.
    const auto texts = [&](std::string_view path) {
        std::vector<std::string> shown;
        for (const auto& item : panel->Items())
            shown.push_back(item->Node()->Require<Text>(path)->GetText());
        return shown;
    };
    const std::string claimable = "<color=#EE0000>", open = "<color=#FFFFFF>";
    const struct {
        int progress;
        // The index is the goal's stage, 4 or 5, padded to three digits. Progress 5002 has
        // finished stage 4, which stays at 2/2, and is 2 steps into stage 5. At 3999 neither stage
        // has begun, so both read 0 despite the 999.
        std::vector<std::string> index, progressTexts;  // the claimable goal first
    } cases[] = {
        {5002, {"004", "005"}, {"(" + claimable + "2/2</color>)", "(" + open + "2/10</color>)"}},
        {4002, {"004", "005"}, {"(" + claimable + "2/2</color>)", "(" + open + "0/10</color>)"}},
        {3999, {"004", "005"}, {"(" + open + "0/2</color>)", "(" + open + "0/10</color>)"}},
    };
    // The window stays open while progress falls from case to case, so a row must also lose its
    // claimable colour again.
    for (const auto& c : cases) {
        Progress(kThousands, c.progress);
        EXPECT_EQ(texts("UIParent/Title/Text_Index"), c.index) << c.progress;
        EXPECT_EQ(texts("UIParent/Title/Text_Progress"), c.progressTexts) << c.progress;
    }
}

// On the game's own tables: each goal's words stand whole beside its number and progress, in each
// language on either shape of screen.
class AchievementGoalsWordsTest : public ClientTest {
protected:
    AchievementGoalsWordsTest() { EnterLobby(PassTutorial); }
};

TEST_F(AchievementGoalsWordsTest, EveryGoalIsWordedWholeInItsRow) {
    const auto tasks = DataTableMgr::Instance().GetAllTaskInfosByTaskType(1);
    ASSERT_FALSE(tasks.empty());
    // The window's title names what it lists, a feat's goals, and not the titles that feats earn.
    const std::map<std::string, std::string, std::less<>> titles = {
        {LanguageManager::EN, "Goals"},
        {LanguageManager::ES_ES, "Objetivos"},
        {LanguageManager::PT_BR, "Metas"},
        {LanguageManager::ID, "Target"}};
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            // The language is changed while the window is closed, so each opening builds its texts
            // in the new one.
            LanguageManager::Instance().ChangeLanguage(code);
            for (const auto& task : tasks) {
                Achievement_Module::GetModule().GetModuleData().CurrentClickedTaskID = task->iID;
                App_Panel::ShowWindow(WindowID_AchievementDetails);
                RunFrames(3);
                const auto panel = ViewOf(WindowID_AchievementDetails)
                                       ->Require<AchievementDetails_Panel>("offset");
                // at() throws for a language that has no title in the map, so a language added to
                // languagedic() needs an entry there too.
                EXPECT_EQ(panel->Node()->Require<Text>("BG/txtTitle")->GetText(), titles.at(code))
                    << code;
                for (const auto& item : panel->Items()) {
                    // Rows that are not showing are passed over, as their texts are not on screen.
                    if (!item->Node()->ActiveInHierarchy()) continue;
                    const Ref<Text> title =
                        item->Node()->Require<Text>("UIParent/Title/Text_Title");
                    EXPECT_FALSE(title->Overflows())
                        << title->GetText() << ", " << code << " at 720x" << height;
                }
                EXPECT_TRUE(LaidOut(ViewOf(WindowID_AchievementDetails)))
                    << task->iID << ", " << code << " at 720x" << height;
                // Saves one picture per screen height, for a single task and language, named for
                // example feat_goals_PT_BR_720x1280.
                if (code == LanguageManager::PT_BR && task->iID == kOnDays)
                    Picture::Take().Save(Format("feat_goals_PT_BR_720x{0}", height));
                App_Panel::CloseWindow(WindowID_AchievementDetails);
                RunFrames(2);
            }
        }
    }
    // Language and screen size are shared by the whole process, so both are put back for the tests
    // that run after this one. The one ASSERT stands before the first change, so its early return
    // skips nothing that needs undoing.
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    Screen::SetSize(720, 1280);
}

}  // namespace
