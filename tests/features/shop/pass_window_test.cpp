// The battle pass window, opened from the lobby and driven through its buttons against the local
// server.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "base/format.h"
#include "config/cdt_mgr.h"
#include "config/facades/task_tables.h"
#include "config/language/language_manager.h"
#include "config/reward_cells.h"
#include "config/schema/all_game_cfg.h"
#include "config/schema/task.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/main/player_module.h"
#include "features/shop/battle_order_module.h"
#include "features/shop/battle_order_panel.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "login/sdk/desktop_store.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/pass.h"
#include "server/features/store.h"
#include "support/client/client_test.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

/// The window with its list and its bottom panel: the titles of the columns, the tip of the next
/// special reward and the button below are there. A claimed reward's cell is darkened whole, the
/// count that it gave with it.
const LayoutRules kListRules = {
    .shown = {"ScrollTitle/FreeAward", "ScrollTitle/AddtionalAward", "DownPanel/AwardTip"}};

class PassWindowTest : public ClientTest, public testing::WithParamInterface<int> {
protected:
    PassWindowTest() : ClientTest(Boot::Later) {
        Screen::SetSize(720, GetParam());
        BootClient();
    }

    /// A lobby whose pass stands at this much experience, with gems to buy levels, opened at the
    /// pass by the lobby's Pass button.
    void OpenPass(int exp) {
        OpenPass([exp](server::Call&) { return exp; });
    }

    /// The same, at the experience that the server's tables give.
    void OpenPass(const std::function<int(server::Call&)>& exp) {
        EnterLobby([exp](server::Call& call) {
            PassTutorial(call);
            call.State<TBasic>().nLevel = 10;
            call.State<TBasic>().iMedalExp = exp(call);
            call.State<TBasic>().nDiamonds = 5000;
        });
        TapPassButton();
        // A new account meets its first season: the list runs up to its top, then the notice
        // closes at a tap.
        RunSeconds(1);
        Shoot("new_season");
        RunSeconds(7);
        finger.Tap(Find(WindowID_BattleOrder, "Window/NewSeaonPanel/Panel"));
        RunFrames(5);
    }

    /// The lobby's Pass button, and the pass's state that the window asks for when it opens.
    void TapPassButton() {
        finger.Tap(Find(WindowID_Main, "btnWarOrder"));
        ASSERT_TRUE(AwaitWindow(WindowID_BattleOrder));
        ASSERT_TRUE(
            RunUntil([] { return BattleOrder_Module::GetModule().GetModuleData().curSeason > 0; }));
    }

    /// How far the list's rows stand from its top.
    static float ListY() {
        return UiRect::Of(Find(WindowID_BattleOrder, "Window/MidPanel/ScrollView/Viewport/Content"))
            ->AnchoredPosition()
            .y;
    }

    static Ref<SceneObject> Row(int level) {
        for (const Ptr<SceneObject>& row :
             Find(WindowID_BattleOrder, "Window/MidPanel/ScrollView/Viewport/Content/child")
                 ->Children()) {
            const auto panel = row->GetComponent<BO_ItemOne_Panel>();
            if (row->ActiveSelf() && panel && panel->Level == level) return row;
        }
        return nullptr;
    }

    /// A reward cell of a level's row: the free side's or the gold side's first.
    static Ref<SceneObject> Cell(int level, bool gold) {
        const Ref<SceneObject> row = Row(level);
        if (!row) return nullptr;
        const Ref<SceneObject> side = row->Require(gold ? "GoldSide/Awards" : "FreeSide/Awards");
        return side->Children().empty() ? nullptr : Ref<SceneObject>(side->Children()[0]);
    }

    static bool Claimed(int level, bool gold) {
        const auto& records = BattleOrder_Module::GetModule().GetModuleData().medalGetInfos;
        for (const TMedalGetInfo& record : records) {
            if (record.iLevel == level) return gold ? record.bMedalFlag : record.bFreeFlag;
        }
        return false;
    }

    /// The current season's row of a level.
    static const cfg::TTask_Medal_Level& LevelRow(int level) {
        const auto row = CDTMgr::Instance().DT_Task_Medal_Level.GetDataByLevel(level);
        if (!row) throw std::runtime_error(fmt::format("No row of level {}", level));
        return *row;
    }

    /// The count of the first reward of a level's free or gold list.
    static int FirstReward(int level, bool gold) {
        return reward_cells::Items(gold ? LevelRow(level).sMedalRewards
                                        : LevelRow(level).sFreeRewards)
            .front()
            .iItemCount;
    }

    static int LevelPrice(int level) {
        return reward_cells::Numbers(LevelRow(level).sUpgradeCosts)[2];
    }

    /// A part of the window, shown or not.
    static Ref<SceneObject> Part(std::string_view path) {
        return ViewOf(WindowID_BattleOrder)->Require("offset/" + std::string(path));
    }

    static std::string TextAt(std::string_view path) {
        return Find(WindowID_BattleOrder, path)->GetComponent<Text>()->GetText();
    }

    /// Where a text that reads `words` is shown, if one is.
    static std::optional<Rect> Shown(std::string_view words) {
        std::optional<Rect> found;
        Scene::Instance().Broadcast([&](Component& component) {
            const auto* text = dynamic_cast<const Text*>(&component);
            if (text && text->GetText() == words && component.Node()->ActiveInHierarchy())
                found = UiRect::Of(component.Node())->WorldBounds();
        });
        return found;
    }

    /// The guide's bubble stands beside the Gold Pass button that it points at, clear of the
    /// season's time, the level's bar and button, and the columns of rewards below; its arrow
    /// points right from the body's edge at the button, clear of its words.
    static void ExpectTheBubbleBesideTheGoldPass() {
        const Ref<FuncGuideTip_Item> guide = FuncGuideTipItemManager::Instance().ItemOf(13001);
        ASSERT_TRUE(guide);
        const std::string words = guide->Node()->Require<Text>("bg_tip/txtDesc")->GetText();
        const Rect bubble = UiRect::Of(guide->Node()->Require("bg_tip"))->WorldBounds();
        const auto bounds = [](std::string_view path) {
            return UiRect::Of(Find(WindowID_BattleOrder, path))->WorldBounds();
        };
        const Rect button = bounds("Window/TopPanel/btnBuyMedal");
        EXPECT_LE(bubble.Max().x, button.Min().x) << words;
        for (const char* clear : {"Window/TopPanel/titleRect", "Window/TopPanel/Level/btnBuyLvl",
                                  "Window/TopPanel/Time", "Window/TopPanel/Level/Slider"})
            EXPECT_FALSE(bubble.Overlaps(bounds(clear))) << clear << ": " << words;
        const Rect arrow =
            UiRect::Of(guide->Node()->Require("bg_tip/imgRightArrow"))->WorldBounds();
        EXPECT_FALSE(
            arrow.Overlaps(UiRect::Of(guide->Node()->Require("bg_tip/txtDesc"))->WorldBounds()));
        EXPECT_GE(arrow.Min().x, bubble.Max().x - 1);
        EXPECT_LE(arrow.Max().x, button.Min().x + 8) << "the arrow reaches the button";
    }

    /// The slogan's words stand on the top panel's well, a clear gap above the free column's title.
    static void ExpectTheSloganOnTheTopPanel() {
        const auto letters = [](std::string_view path) {
            return LettersOf(*Find(WindowID_BattleOrder, path)->GetComponent<Text>());
        };
        const std::optional<Rect> slogan = letters("Window/TopPanel/BG/txtSlogan");
        const std::optional<Rect> free = letters("Window/MidPanel/ScrollTitle/FreeAward");
        ASSERT_TRUE(slogan && free);
        const Rect well =
            UiRect::Of(Find(WindowID_BattleOrder, "Window/TopPanel/BG"))->WorldBounds();
        EXPECT_TRUE(well.Contains(slogan->Min()) && well.Contains(slogan->Max()));
        EXPECT_GE(slogan->Min().y - free->Max().y, 12);
    }

    void CloseHarvest() {
        ASSERT_TRUE(AwaitWindow(WindowID_HarvestWindow));
        RunSeconds(1);
        App_Panel::CloseWindow(WindowID_HarvestWindow);
        RunFrames(3);
    }

    void Shoot(const std::string& name) {
        RunFrames(8);
        Picture::Take().Save(fmt::format("pass_{}_{}x{}", name, Screen::Width(), Screen::Height()));
    }
};

TEST_P(PassWindowTest, ClaimsOneByOneBuysTheGoldPassClaimsAllAndBuysLevels) {
    OpenPass(250);  // level 3 of either season
    EXPECT_EQ(TextAt("Window/TopPanel/Level/Lvl/Text"), "3");
    EXPECT_EQ(
        TextAt("Window/TopPanel/Level/Slider/TxtExp"),
        fmt::format("Pass XP {}/{}", 250 - LevelRow(3).iExp, LevelRow(4).iExp - LevelRow(3).iExp));
    EXPECT_FALSE(TextAt("Window/TopPanel/Time/Time").empty());
    EXPECT_EQ(TextAt("Window/DownPanel/BtnBuy/RMB/Price"), "$5");  // the store's tier of 30
    // At the top of the list the tip names the first special level, whose gold reward is gear.
    const std::string tip = TextAt("Window/DownPanel/AwardTip/Text");
    EXPECT_EQ(tip.rfind("Level 5: ", 0), 0u) << tip;
    EXPECT_TRUE(tip.ends_with(" \u00d71"))
        << "the gear's name stands apart from its count: " << tip;
    RunFrames(4);
    ExpectTheBubbleBesideTheGoldPass();
    Shoot("open");
    // The bubble keeps clear of the columns' titles, the locks of the rewards out of reach clear
    // of their counts, and the next special reward's tip below the list.
    EXPECT_TRUE(LaidOut(Find(WindowID_BattleOrder, "Window"), kListRules));

    // A free reward of a reached level is claimed by its cell; the gold one needs the pass.
    const int64_t gold = Stored<TBasic>().nCoins;
    ASSERT_TRUE(Cell(1, false));
    finger.Tap(Cell(1, false));
    ASSERT_TRUE(RunUntil([] { return Claimed(1, false); }));
    CloseHarvest();
    EXPECT_EQ(Stored<TBasic>().nCoins, gold + FirstReward(1, false));  // both seasons' level 1
    EXPECT_EQ(Player_Module::GetModule().Gold(), Stored<TBasic>().nCoins);
    finger.Tap(Cell(2, false));
    ASSERT_TRUE(RunUntil([] { return Claimed(2, false); }));
    CloseHarvest();
    finger.Tap(Cell(1, true));
    RunSeconds(1);
    // Its toast stands clear of the rewards, on the strip below them.
    const std::optional<Rect> toast = Shown("Needs the Gold Pass");
    ASSERT_TRUE(toast);
    EXPECT_FALSE(
        toast->Overlaps(UiRect::Of(Find(WindowID_BattleOrder, "Window/MidPanel"))->WorldBounds()));
    EXPECT_TRUE(toast->Overlaps(UiRect::Of(Part("Window/DownPanel/AwardTip"))->WorldBounds()));
    // The reward's tip stands above its cell, whole on the screen.
    const Rect board = UiRect::Of(Find(WindowID_ItemTip, "offset/mItemBg/Board"))->WorldBounds();
    const Rect pressed = UiRect::Of(Cell(1, true))->WorldBounds();
    EXPECT_GE(board.Min().y, pressed.Max().y - 1) << "over the reward that it names";
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_ItemTip), {.shown = {"mItemBg/Board"}}));
    // Over the top row of either column it leaves the season's end in view.
    const Rect seasonEnd = UiRect::Of(Part("Window/TopPanel/Time"))->WorldBounds();
    EXPECT_FALSE(board.Overlaps(seasonEnd)) << "over the season's end";
    // The guide's bubble gives way to the tip while it stands, and comes back once it goes.
    const Ref<FuncGuideTip_Item> guide = FuncGuideTipItemManager::Instance().ItemOf(13001);
    ASSERT_TRUE(guide);
    EXPECT_FALSE(guide->Node()->ActiveInHierarchy() &&
                 UiRect::Of(guide->Node()->Require("bg_tip"))->WorldBounds().Overlaps(board));
    Shoot("reward_tip");
    App_Panel::CloseWindow(WindowID_ItemTip);
    RunFrames(2);
    EXPECT_TRUE(guide->Node()->ActiveInHierarchy());
    EXPECT_FALSE(Claimed(1, true));
    // A level not yet reached says so.
    Find(WindowID_BattleOrder, "Window/MidPanel/ScrollView")
        ->GetComponent<ScrollBattleOrder_Control>()
        ->GotoInt(3, false);
    RunFrames(3);
    finger.Tap(Cell(4, false));
    RunSeconds(1);
    EXPECT_TRUE(ShowsText("Reach this level first"));
    const Rect freeBoard =
        UiRect::Of(Find(WindowID_ItemTip, "offset/mItemBg/Board"))->WorldBounds();
    EXPECT_FALSE(freeBoard.Overlaps(seasonEnd)) << "over the season's end";
    Shoot("free_reward_tip");
    App_Panel::CloseWindow(WindowID_ItemTip);

    // What the Gold Pass gives, and the rules.
    finger.Tap(Find(WindowID_BattleOrder, "Window/TopPanel/btnBuyMedal"));
    RunFrames(3);
    EXPECT_TRUE(ShowsText("Claim the gold rewards of every level"));
    Shoot("gold_pass_info");
    finger.Tap(Find(WindowID_BattleOrder, "Window/BuyMedalPanel/Panel/Title/BtnClose"));
    finger.Tap(Find(WindowID_BattleOrder, "Window/TopPanel/btnRule"));
    RunFrames(3);
    EXPECT_TRUE(ShowsText("Pass Rules"));
    Shoot("rules");
    finger.Tap(Find(WindowID_BattleOrder, "Window/RulePanel/Panel/BtnClose"));
    RunFrames(3);

    // The Gold Pass is bought from the store's sheet; its rewards then open.
    DesktopStore::SetSettle(
        [this](const std::string& order) { return server::CompleteStoreOrder(*server, order); });
    finger.Tap(Find(WindowID_BattleOrder, "Window/DownPanel/BtnBuy"));
    ASSERT_TRUE(AwaitWindow(WindowID_StoreSheet));
    Shoot("store");
    finger.Tap(Find(WindowID_StoreSheet, "Buy"));
    ASSERT_TRUE(RunUntil([] { return Player_Module::GetModule().bHasMedalPrivilege(); }));
    EXPECT_TRUE(Stored<TBasic>().bHasMedalPrivilege);
    ASSERT_TRUE(RunUntil([] { return Part("Window/DownPanel/BtnGetAll")->ActiveInHierarchy(); }));
    Shoot("gold");
    EXPECT_TRUE(LaidOut(Find(WindowID_BattleOrder, "Window"), kListRules));

    // Claiming all takes what is left of levels 1 to 3 at once, and once only.
    // Gems are level 1's gold reward, and level 3's free one in one of the seasons.
    int gemsLeft = 0;
    for (int level = 1; level <= 3; ++level) {
        for (bool goldSide : {false, true}) {
            if (!goldSide && level < 3) continue;
            for (const TItemInfo& item : reward_cells::Items(
                     goldSide ? LevelRow(level).sMedalRewards : LevelRow(level).sFreeRewards))
                if (item.iItemType == 1 && item.iItemId == 2) gemsLeft += item.iItemCount;
        }
    }
    const int64_t gems = Stored<TBasic>().nDiamonds;
    finger.Tap(Find(WindowID_BattleOrder, "Window/DownPanel/BtnGetAll"));
    ASSERT_TRUE(RunUntil([] { return Claimed(3, true) && Claimed(3, false); }));
    CloseHarvest();
    EXPECT_TRUE(Claimed(1, true));
    // Claimed rewards are darkened under their counts, which stay readable.
    EXPECT_TRUE(LaidOut(Find(WindowID_BattleOrder, "Window"), kListRules));
    EXPECT_EQ(Stored<TBasic>().nDiamonds, gems + gemsLeft);
    EXPECT_EQ(Player_Module::GetModule().Diamond(), Stored<TBasic>().nDiamonds);
    EXPECT_TRUE(Part("Window/DownPanel/BtnDisabled")->ActiveInHierarchy());

    // Buying levels: ten at once by default, at the sum of their prices.
    finger.Tap(Find(WindowID_BattleOrder, "Window/TopPanel/Level/btnBuyLvl"));
    RunFrames(5);
    const auto buy =
        Find(WindowID_BattleOrder, "Window/BuyLvlPanel")->GetComponent<BO_BuyLvl_Panel>();
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->UpgradeLevel(), 13);
    int price = 0;
    for (int level = 4; level <= 13; ++level) price += LevelPrice(level);
    EXPECT_EQ(buy->Price(), price);
    EXPECT_EQ(TextAt("Window/BuyLvlPanel/Panel/txtSliderValue"), "Buy 10 levels to reach level 13");
    // Each reward on the way is pictured, the gear among them.
    const auto& shown = Find(WindowID_BattleOrder, "Window/BuyLvlPanel/Panel/Rewards/content");
    EXPECT_EQ(shown->Children().size(), buy->LevelAwards().size());
    for (const Ptr<SceneObject>& cell : shown->Children())
        EXPECT_TRUE(cell->Require<Image>("Panel/Icon")->GetSprite()) << cell->Name();
    Shoot("buy_levels");
    // One step down leaves one level fewer to pay for.
    finger.Tap(Find(WindowID_BattleOrder, "Window/BuyLvlPanel/Panel/Slider/BtnReduce"));
    RunFrames(5);
    EXPECT_EQ(buy->UpgradeLevel(), 12);
    price -= LevelPrice(13);
    EXPECT_EQ(buy->Price(), price);
    const int64_t before = Stored<TBasic>().nDiamonds;
    finger.Tap(Find(WindowID_BattleOrder, "Window/BuyLvlPanel/Panel/btnBuy"));
    ASSERT_TRUE(RunUntil([] { return Player_Module::GetModule().nMedalLvl() == 12; }));
    EXPECT_EQ(Stored<TBasic>().nDiamonds, before - price);
    EXPECT_EQ(Player_Module::GetModule().Diamond(), Stored<TBasic>().nDiamonds);
    EXPECT_TRUE(RunUntil([] { return ShowsText("Pass level up!"); }));
    RunSeconds(1);
    EXPECT_EQ(TextAt("Window/TopPanel/Level/Lvl/Text"), "12");
    Shoot("levels_bought");
}

TEST_P(PassWindowTest, AtTheLastLevelTheBarIsFullAndNoLevelIsForSale) {
    OpenPass(5000);
    Shoot("last_level");
    EXPECT_EQ(TextAt("Window/TopPanel/Level/Slider/TxtExp"), "Max level");
    const auto bar =
        Find(WindowID_BattleOrder, "Window/TopPanel/Level/Slider")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(bar->NormalizedValue(), 1);
    finger.Tap(Find(WindowID_BattleOrder, "Window/TopPanel/Level/btnBuyLvl"));
    RunFrames(5);
    EXPECT_TRUE(ShowsText("Your pass is at max level"));
    EXPECT_FALSE(Part("Window/BuyLvlPanel")->ActiveSelf());
}

TEST_P(PassWindowTest, OneLevelBelowTheTopSellsThatLevelAlone) {
    // The seasons take turns four weeks each; the one under way gives its next to last level.
    OpenPass([](server::Call& call) {
        std::map<int, std::vector<int>> seasons;
        for (const auto& row : call.Tables().reptTask_Medal_Level)
            seasons[row.iSeason].push_back(row.iExp);
        auto season = seasons.begin();
        std::advance(season, call.Now() / (28 * 86400) % static_cast<int64_t>(seasons.size()));
        return season->second[season->second.size() - 2];
    });
    const int top = CDTMgr::Instance().DT_Task_Medal_Level.maxLevel;
    ASSERT_EQ(Player_Module::GetModule().nMedalLvl(), top - 1);
    finger.Tap(Find(WindowID_BattleOrder, "Window/TopPanel/Level/btnBuyLvl"));
    RunFrames(5);
    const auto buy =
        Find(WindowID_BattleOrder, "Window/BuyLvlPanel")->GetComponent<BO_BuyLvl_Panel>();
    ASSERT_TRUE(buy && buy->Node()->ActiveSelf());
    EXPECT_EQ(buy->UpgradeLevel(), top);
    EXPECT_EQ(buy->Price(), LevelPrice(top));
    EXPECT_EQ(TextAt("Window/BuyLvlPanel/Panel/txtSliderValue"),
              fmt::format("Buy 1 level to reach level {}", top));
    // The slider cannot leave the one level that is left.
    finger.Tap(Find(WindowID_BattleOrder, "Window/BuyLvlPanel/Panel/Slider/BtnReduce"));
    RunFrames(5);
    EXPECT_EQ(buy->UpgradeLevel(), top);
    EXPECT_EQ(Find(WindowID_BattleOrder, "Window/BuyLvlPanel/Panel/Slider")
                  ->GetComponent<Slider>()
                  ->Value(),
              1);
    // Buying it reaches the top: the sub-panel closes and the button now only says so.
    finger.Tap(Find(WindowID_BattleOrder, "Window/BuyLvlPanel/Panel/btnBuy"));
    ASSERT_TRUE(RunUntil([top] { return Player_Module::GetModule().nMedalLvl() == top; }));
    ASSERT_TRUE(RunUntil([] { return !Part("Window/BuyLvlPanel")->ActiveSelf(); }));
    RunSeconds(2);
    finger.Tap(Find(WindowID_BattleOrder, "Window/TopPanel/Level/btnBuyLvl"));
    RunFrames(5);
    EXPECT_TRUE(ShowsText("Your pass is at max level"));
    EXPECT_FALSE(Part("Window/BuyLvlPanel")->ActiveSelf());
}

// The close button answers while a new season's run goes up the list: the window closes at once,
// its run stops where it was, and the next opening plays the run and the notice again.
TEST_P(PassWindowTest, ClosesInTheMiddleOfTheNewSeasonsRun) {
    EnterLobby([](server::Call& call) {
        PassTutorial(call);
        call.State<TBasic>().nLevel = 10;
    });
    TapPassButton();
    RunSeconds(3);
    const float midway = ListY();
    ASSERT_GT(midway, 1) << "the list is still running up";
    ASSERT_TRUE(Part("Window/NewSeaonPanel/Mask")->ActiveInHierarchy());
    // The view stays built while the window is closed.
    const Ref<SceneObject> notice = Part("Window/NewSeaonPanel");
    const Ref<UiRect> content = UiRect::Of(Part("Window/MidPanel/ScrollView/Viewport/Content"));
    finger.Tap(Find(WindowID_BattleOrder, "Window/TopPanel/titleRect/Close/Button_Close"));
    RunFrames(3);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BattleOrder));
    RunSeconds(6);
    EXPECT_FALSE(notice->ActiveSelf());
    EXPECT_NEAR(content->AnchoredPosition().y, midway, 60)
        << "the run went on against the closed window";

    TapPassButton();
    RunSeconds(1);
    EXPECT_GT(ListY(), midway) << "the run starts again from the last row";
    EXPECT_TRUE(Part("Window/NewSeaonPanel/Mask")->ActiveInHierarchy());
    EXPECT_TRUE(finger.CanTap("Window/TopPanel/titleRect/Close/Button_Close"));
    RunSeconds(7);
    EXPECT_NEAR(ListY(), 0, 1);
    EXPECT_FALSE(Part("Window/NewSeaonPanel/Mask")->ActiveSelf());
    // Under the banner the shade dims the whole window, its title bar too, and the close
    // button still answers through it.
    float low = Screen::Height(), high = 0;
    const std::function<void(const Ref<SceneObject>&)> dims = [&](const Ref<SceneObject>& part) {
        const Ref<Image> image = part->GetComponent<Image>();
        if (part->ActiveInHierarchy() && image && image->GetColor().a > 0.3f) {
            const Rect bounds = UiRect::Of(part)->WorldBounds();
            low = std::min(low, bounds.Min().y);
            high = std::max(high, bounds.Max().y);
        }
        for (const Ptr<SceneObject>& child : part->Children()) dims(child);
    };
    dims(Part("Window/NewSeaonPanel/Panel"));
    const Rect window = UiRect::Of(Part("Window"))->WorldBounds();
    EXPECT_LE(low, window.Min().y + 1);
    EXPECT_GE(high, window.Max().y - 1);
    EXPECT_TRUE(finger.CanTap("Window/TopPanel/titleRect/Close/Button_Close"));
    finger.Tap(Find(WindowID_BattleOrder, "Window/NewSeaonPanel/Panel"));
    RunFrames(5);
    EXPECT_FALSE(Part("Window/NewSeaonPanel")->ActiveSelf());
    // Seen to its end, the notice does not come back.
    finger.Tap(Find(WindowID_BattleOrder, "Window/TopPanel/titleRect/Close/Button_Close"));
    RunFrames(3);
    TapPassButton();
    RunSeconds(1);
    EXPECT_FALSE(Part("Window/NewSeaonPanel")->ActiveSelf());
}

// In each language the list, the tip of the next special reward and the buttons below keep their
// places, the season's end is written at the size of the other words of the top panel, and the
// guide's bubble keeps to its room beside the Gold Pass button.
TEST_P(PassWindowTest, TheListAndItsBottomPanelHoldInEveryLanguage) {
    OpenPass(250);
    const auto title = [] {
        return Find(WindowID_BattleOrder, "Window/TopPanel/Time/Title")->GetComponent<Text>();
    };
    const float size = title()->Style().size;
    for (const auto& [code, name] : LanguageManager::languagedic()) {
        // As the settings' language row switches it, the guide's bubbles with it.
        LanguageManager::Instance().ChangeLanguage(code);
        FuncGuideTipItemManager::Instance().OnLanguageChange();
        CUIFrame::SendNotification(NotifyStrings::MainUI::SwitchLanguage);
        RunFrames(4);
        EXPECT_TRUE(LaidOut(Find(WindowID_BattleOrder, "Window"), kListRules)) << code;
        EXPECT_FLOAT_EQ(title()->Layout().fontSize, size) << code << ": " << title()->GetText();
        ExpectTheBubbleBesideTheGoldPass();
        ExpectTheSloganOnTheTopPanel();
        Shoot("languages_" + code);
        // Scrolled down the list, the tip names the next special reward, still below the rows.
        Find(WindowID_BattleOrder, "Window/MidPanel/ScrollView")
            ->GetComponent<ScrollBattleOrder_Control>()
            ->GotoInt(6, false);
        RunFrames(4);
        EXPECT_TRUE(LaidOut(Find(WindowID_BattleOrder, "Window"), kListRules)) << code;
        Find(WindowID_BattleOrder, "Window/MidPanel/ScrollView")
            ->GetComponent<ScrollBattleOrder_Control>()
            ->GotoInt(0, false);
    }
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
}

// A change of language reaches the window at once, open or opened after it, down to the words
// of the reward cells, which are kept between openings, and of the level purchase's panel.
TEST_P(PassWindowTest, TakesAChangeOfLanguageOpenOrOpenedAfterIt) {
    OpenPass(250);
    finger.Tap(Find(WindowID_BattleOrder, "Window/TopPanel/Level/btnBuyLvl"));
    RunFrames(5);
    const auto expectSpanish = [this](const std::string& when) {
        EXPECT_EQ(TextAt("Window/TopPanel/btnBuyMedal/Text"), CommonText(1900002)) << when;
        EXPECT_TRUE(TextAt("Window/TopPanel/Level/Slider/TxtExp").starts_with(CommonText(1900005)))
            << when << ": " << TextAt("Window/TopPanel/Level/Slider/TxtExp");
        ASSERT_TRUE(Cell(1, false)) << when;
        EXPECT_EQ(Cell(1, false)->Require<Text>("State/CanGet/Text")->GetText(),
                  CommonText(1900030))
            << when;
        // The tip names whichever special level lies next below the rows shown.
        const std::string level = CommonText(1900008).substr(0, CommonText(1900008).find("{0}"));
        EXPECT_TRUE(TextAt("Window/DownPanel/AwardTip/Text").starts_with(level))
            << when << ": " << TextAt("Window/DownPanel/AwardTip/Text");
    };
    LanguageManager::Instance().ChangeLanguage(LanguageManager::ES_ES);
    FuncGuideTipItemManager::Instance().OnLanguageChange();
    CUIFrame::SendNotification(NotifyStrings::MainUI::SwitchLanguage);
    RunFrames(5);
    ASSERT_NE(CommonText(1900002), "Gold Pass");
    expectSpanish("open");
    for (const char* words : {"Panel/Title/Text", "Panel/txtSliderValue", "Panel/txtTip"}) {
        const std::string text = TextAt(std::string("Window/BuyLvlPanel/") + words);
        EXPECT_FALSE(text.empty()) << words;
        EXPECT_EQ(text.find("evel"), std::string::npos) << words << ": " << text;
    }
    Shoot("after_a_change_of_language");
    App_Panel::CloseWindow(WindowID_BattleOrder);
    RunFrames(5);
    TapPassButton();
    RunFrames(10);
    expectSpanish("opened again");
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
}

INSTANTIATE_TEST_SUITE_P(Screens, PassWindowTest, testing::Values(1280, 960));

}  // namespace
