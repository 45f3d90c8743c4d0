/*
 * Checks the windows that show rewards or a shortage: the harvest window, the pop-up for a missing
 * item, and the award list. The first two are opened through App_Panel and searched by window id,
 * while the award list is built straight from its prefab and filled by InitAwardInfo. Most tests
 * tap a button or an entry, then read texts, active flags and callback counters. Filling or
 * opening the same view twice shows whether entries, selection or callbacks of the first time
 * remain.
 */
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/game_common_funs.h"
#include "engine/assets/assets.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text/text.h"
#include "net/protocol/shop.h"
#include "support/client/client_test.h"
#include "support/client/network_test.h"
#include "ui/frame/popups/common_award_panel.h"
#include "ui/frame/popups/harvest_panel.h"
#include "ui/frame/windows/app_panel.h"

namespace {

// In the harvest window an id is read together with a type: gold goes with type 1, the key and the
// dust with 2, the bow with 3 and the skin with 9.
constexpr int kGold = 1;
constexpr int kSilverKey = 202;
constexpr int kGlimmerDust = 30101;
constexpr int kHazelBow = 1010101;
constexpr int kClassicSkin = 100100;

class RewardWindows : public ClientTest {
protected:
    static std::string TextOf(const Ref<SceneObject>& object) {
        return object->GetComponent<Text>()->GetText();
    }
    // Each triple is type, id and count. The result is dereferenced unchecked, so a triple must
    // name something CreateHarvestItem can make; an unknown id gives an empty optional.
    static std::vector<HarvestItem> Entries(std::initializer_list<std::array<int, 3>> awards) {
        std::vector<HarvestItem> items;
        for (const auto& [type, id, count] : awards) {
            items.push_back(*HarvestPanel_Module::CreateHarvestItem(type, id, count));
        }
        return items;
    }
    // Looks the node up afresh at each call, so a test can use it on both sides of a reopening.
    static Ref<SceneObject> Content() { return Find(WindowID_HarvestWindow, "content"); }
};

TEST_F(RewardWindows, TheHarvestWindowSelectsItsFirstEntryAndFollowsTaps) {
    App_Panel::ShowHarvestWindowUI(
        "Rewards", "OK", Entries({{1, kGold, 1500}, {2, kSilverKey, 2}, {3, kHazelBow, 1}}), {});
    ASSERT_EQ(Content()->Children().size(), 3u);
    // Three entries leave a top padding of 70; the five entries of the reopened window in the next
    // test leave 30.
    EXPECT_EQ(Content()->GetComponent<GridLayout>()->Padding().top, 70);
    EXPECT_EQ(TextOf(Content()->Children()[0]->Require("Count/Text")), "1500");
    // The description belongs to the first entry before anything was tapped, so opening the window
    // already selects it.
    EXPECT_EQ(TextOf(Find(WindowID_HarvestWindow, "desc")), "Pays for upgrades and appraisals.");
    EXPECT_TRUE(Content()->Children()[0]->Require("Selected")->ActiveSelf());

    RunFrames();  // as a player sees it laid out
    finger.Tap(Content()->Children()[2]->Require("Toggle"));
    // Selecting one entry deselects the one before, so a single mark moves along the list.
    EXPECT_FALSE(Content()->Children()[0]->Require("Selected")->ActiveSelf());
    EXPECT_TRUE(Content()->Children()[2]->Require("Selected")->ActiveSelf());
    EXPECT_EQ(TextOf(Find(WindowID_HarvestWindow, "desc")), "Light, springy and true.");
}

TEST_F(RewardWindows, AHarvestWindowReopensWithOnlyTheNewEntries) {
    App_Panel::ShowHarvestWindowUI("Rewards", "OK", Entries({{1, kGold, 1}, {1, kGold, 2}}), {});
    App_Panel::CloseWindow(WindowID_HarvestWindow);
    App_Panel::ShowHarvestWindowUI("Rewards", "OK",
                                   Entries({{2, kSilverKey, 1},
                                            {2, kSilverKey, 2},
                                            {2, kSilverKey, 3},
                                            {2, kGlimmerDust, 4},
                                            {1, kGold, 5}}),
                                   {});
    RunFrames();
    // Had the two gold entries of the first opening stayed, there would be 2 + 5 = 7.
    EXPECT_EQ(Content()->Children().size(), 5u);
    EXPECT_EQ(Content()->GetComponent<GridLayout>()->Padding().top, 30);
}

TEST_F(RewardWindows, ASkinEntryCountsOneAndAnEscapedBreakShowsTwoLines) {
    // A skin is counted as one whatever amount is asked for: 5 goes in and 1 is shown.
    const std::optional<HarvestItem> skin =
        HarvestPanel_Module::CreateHarvestItem(9, kClassicSkin, 5);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->count, "1");
    EXPECT_FALSE(HarvestPanel_Module::CreateHarvestItem(1, 999999, 1));
    // A value in the optional does not mean that there is something to show: type 7 still gives an
    // entry.
    EXPECT_TRUE(HarvestPanel_Module::CreateHarvestItem(7, kGold, 1));  // an empty entry

    HarvestItem broken = *skin;
    // The doubled backslash makes this a backslash followed by the letter n, two characters and no
    // line break. The window turns the pair into a real break.
    broken.desc = "First line\\nSecond line";
    App_Panel::ShowHarvestWindowUI("Skin", "OK", {broken}, {});
    EXPECT_EQ(TextOf(Find(WindowID_HarvestWindow, "desc")), "First line\nSecond line");
}

TEST_F(RewardWindows, TheHarvestButtonsRunTheirCallbacksOnce) {
    auto confirmed = std::make_shared<int>(0), closed = std::make_shared<int>(0);
    // Each delegate shares ownership of its counter, so a window that keeps the delegate never
    // counts into a dead variable.
    const auto count = [](const std::shared_ptr<int>& calls) {
        return Delegate<>::Unowned([calls] { ++*calls; });
    };
    App_Panel::ShowHarvestWindowUI("Rewards", "OK", Entries({{1, kGold, 1}}), count(confirmed),
                                   count(closed));
    finger.Tap(Find(WindowID_HarvestWindow, "btn_ok"));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_HarvestWindow));
    EXPECT_EQ(*confirmed, 1);

    // This opens the window again without handing over callbacks, so whatever runs from here on
    // was kept from the first opening. Two closings then give one call in all.
    App_Panel::ShowWindow(WindowID_HarvestWindow);
    finger.Tap(Find(WindowID_HarvestWindow, "Button_Close"));
    App_Panel::ShowWindow(WindowID_HarvestWindow);
    finger.Tap(Find(WindowID_HarvestWindow, "Button_Close"));
    EXPECT_EQ(*closed, 1);
    EXPECT_EQ(*confirmed, 1);
}

}  // namespace

namespace {

constexpr int kEnergyFlask = 50001;  // sold for 30 gems

TEST_F(RewardWindows, TheShortagePopUpPricesTheMissingAmount) {
    App_Panel::ShowItemNotEnoughPanel(kEnergyFlask, 3, false, {});
    EXPECT_EQ(TextOf(Find(WindowID_PopItemNotEnough, "Text_Title")), "Energy Flask: not enough");
    // No gems are held.
    EXPECT_EQ(TextOf(Find(WindowID_PopItemNotEnough, "Button_Sure/fg/Text")),
              "<color=red>90</color>");
    EXPECT_FALSE(finger.CanTap("Button_Close"));
}

TEST_F(RewardWindows, BuyingClosesTheShortagePopUpAndRunsItsCallbackEvenWithoutASale) {
    // The callback tells that the button was pressed, not that a purchase went through, so code
    // that passes one must not count on holding the item.
    for (const int item : {kEnergyFlask, kGold}) {
        auto bought = std::make_shared<int>(0);
        App_Panel::ShowItemNotEnoughPanel(item, 2, true,
                                          Delegate<>::Unowned([bought] { ++*bought; }));
        finger.Tap(Find(WindowID_PopItemNotEnough, "Button_Sure"));
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_PopItemNotEnough));
        EXPECT_EQ(*bought, 1);
    }
}

// Holds one award list for each test, placed under the front event node without going through a
// window id.
class AwardList : public ClientTest {
protected:
    AwardList() {
        list = assets::Load<SceneObject>("uipanel/common/CommonAwardPanel")
                   ->Instantiate(CGameMgr::ObjNode().m_FrontEvent())
                   ->GetComponent<CommonAwardPanel>();
    }
    // Even positions hold the bow and odd ones gold, with counts that rise from 1. Items(3) is one
    // bow, two gold, three bows.
    static std::vector<GameClient::TItemInfo> Items(int count) {
        std::vector<GameClient::TItemInfo> items;
        for (int i = 0; i < count; ++i)
            items.push_back({.iItemId = i % 2 ? kGold : kHazelBow, .iItemCount = i + 1});
        return items;
    }
    // Spare cells stay in the list as inactive objects, so the visible ones have to be counted
    // apart from Cells().
    int Shown() const {
        return static_cast<int>(std::ranges::count_if(
            list->Cells(), [](const auto& cell) { return cell->Node()->ActiveSelf(); }));
    }
    std::string Shows(std::string_view name) const {
        return GameUtility::FindDeepChild(list->Node(), name)->GetComponent<Text>()->GetText();
    }

    Ref<CommonAwardPanel> list;
};

TEST_F(AwardList, ReusesItsCellsAndSelectsTheFirst) {
    list->InitAwardInfo(Items(8), {});
    // The second filling needs five of the eight cells: all eight are kept and three are hidden.
    list->InitAwardInfo(Items(5), {});
    EXPECT_EQ(list->Cells().size(), 8u);
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(Shows("txt_awardItemInfo_title"), "Hazel Bow");
    EXPECT_TRUE(list->Cells()[0]->Node()->Require("award_select_bg")->ActiveSelf());

    RunFrames();
    finger.Tap(list->Cells()[1]);
    EXPECT_EQ(Shows("txt_awardItemInfo_title"), "Gold");
    EXPECT_FALSE(list->Cells()[0]->Node()->Require("award_select_bg")->ActiveSelf());
    // The tapped gold has a count of 2, from i + 1 with i = 1. The 1 found here is the count given
    // to the bow in the first cell.
    EXPECT_EQ(Shows("mail_award_count"), "1");

    // With no awards there is no first entry to select, so the details are hidden along with the
    // cells.
    list->InitAwardInfo({}, {});
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(GameUtility::FindDeepChild(list->Node(), "Info")->ActiveSelf());
}

TEST_F(AwardList, AMailsEquipmentShowsOnTheBackOfItsQuality) {
    // This first filling is there to create a cell; the mail's data is then put into that same
    // cell directly.
    list->InitAwardInfo(Items(1), {});
    const Ref<MailAwardItem> cell = list->Cells()[0];
    cell->InitMailAccessory({.iItemID = kHazelBow, .iItemNum = 1}, {}, list);
    EXPECT_TRUE(cell->mEquip);
    // The bow is of quality 1, which picks the back BG001.
    EXPECT_EQ(
        GameUtility::FindDeepChild(cell->Node(), "award_bg")->GetComponent<Image>()->GetSprite(),
        CGameSpriteMgr::GetEquip("BG001"));
    EXPECT_EQ(cell->mAccessoryData.iItemID, kHazelBow);
}

TEST_F(AwardList, OkRunsTheCallerActionAndHidesTheList) {
    auto done = std::make_shared<int>(0);
    list->InitAwardInfo(Items(1), Delegate<>::Unowned([done] { ++*done; }));
    RunFrames();
    finger.Tap("award_btn");
    EXPECT_EQ(*done, 1);
    // The list is hidden and not destroyed, so its node can still be asked here.
    EXPECT_FALSE(list->Node()->ActiveSelf());
}

}  // namespace
