/*
 * Drives a paged table through its setup, page flips and refills, on a view taken from the widget
 * samples. SetUp gives the table its resources, counts and callbacks, and Show runs one ShowPage
 * routine to its end. The callbacks append to filled and events, which the tests compare with
 * exact lists, so a test clears them before the step it wants to see alone. The last test covers a
 * tab toggle in the same view.
 */
#include "ui/widgets/framework/table_group.h"

#include <numeric>

#include "base/build_paths.h"
#include "engine/assets/assets.h"
#include "engine/ui/text/text.h"
#include "support/logged_errors.h"
#include "support/ui_test.h"
#include "ui/widgets/framework/tab_toggle.h"

namespace {

using RoDurir::Item::TableGroup;
using RoDurir::Item::TablePage;
using RoDurir::Item::TabToggle;

// The sample's pop-up, as a window that drives its table would have it.
constexpr std::string_view kView = R"yaml(
use: samples/widgets
remove: [/offset/Body/Table/Example]
)yaml";

class PagedTable : public UiTest {
protected:
    PagedTable() {
        assets::AddRoot(build_paths::SourceDir() + "/docs/samples");
        view = AddView(kView);
        group = view->Require<TableGroup>("offset/Body/Table");
    }

    // An overload beside the test framework's own SetUp(), which takes no arguments: the framework
    // does not call this one, so a test can also use the table before it is set up.
    void SetUp(int perPage, int total) {
        group->InitRes("table_page", "samples", "table_item", "samples");
        group->InitCount(perPage, total);
        group->InitDelegate(
            {view, [this](const Ref<SceneObject>&, int item) { filled.push_back(item); }},
            Record("in"), Record("out"), Record("in view"), Record("out of view"));
    }

    // The closure keeps its own copy of the word, since it outlives this call. Record("in view"),
    // called for page 0, adds "in view 0".
    TableGroup::PageFunc Record(std::string what) {
        return {view, [this, what](const Ref<SceneObject>& page, int index) {
                    EXPECT_EQ(page->GetComponent<TablePage>()->GetPageIndex(), index);
                    events.push_back(fmt::format("{} {}", what, index));
                }};
    }

    // A refused index ends the routine too, so Show returns for those as well. A failed ASSERT
    // leaves Show alone, and the calling test goes on.
    void Show(int index) {
        const RoutineHandle run = group->StartRoutine(group->ShowPage(index));
        ASSERT_TRUE(RunUntil([&] { return !run; }));
    }

    // The indexes come in child order, which is drawing order, and not sorted. A page made twice
    // would show up twice.
    std::vector<int> HeldPages() const {
        std::vector<int> held;
        for (const auto& child : group->Node()->Children()) {
            if (const auto page = child->GetComponent<TablePage>())
                held.push_back(page->GetPageIndex());
        }
        return held;
    }

    Ref<SceneObject> view;
    Ref<TableGroup> group;
    std::vector<int> filled;
    std::vector<std::string> events;
};

TEST_F(PagedTable, CountsPagesAndTheItemsOfEach) {
    SetUp(10, 25);
    // A started page counts as a whole one: 25 items by 10 make 3 pages, while 30 fill 3 exactly
    // and add none.
    EXPECT_EQ(TableGroup::GetMaxPageCount(25, 10), 3);
    EXPECT_EQ(TableGroup::GetMaxPageCount(30, 10), 3);
    EXPECT_EQ(TableGroup::GetMaxPageCount(0, 10), 0);
    EXPECT_EQ(TableGroup::GetMaxPageCount(5, 0), 0) << "no page size, no pages";
    EXPECT_EQ(group->GetPageItemsCount(), 10);
    // Pages 0 and 1 are full, and page 2 holds the 5 items left over.
    for (const auto& [page, items] : {std::pair{0, 10}, {1, 10}, {2, 5}}) {
        EXPECT_EQ(group->GetPageItemsCount(page), items);
    }
    EXPECT_EQ(group->GetPageItemsCount(3), 0);
    ExpectLoggedError(
        "TableGroup :: GetPageItemsCount :  (pageIndex >= maxPageCount), pageIndex = 3, "
        "maxPageCount = 3");
}

TEST_F(PagedTable, ShowsNothingBeforeItIsSetUpOrPastItsPages) {
    // Counts alone do not make the table ready: without resources and callbacks ShowPage logs an
    // error and makes no page.
    group->InitCount(10, 25);
    Show(0);
    ExpectLoggedError(
        "TableGroup :: ShowPage : Please do 'InitRes' and 'InitCount' and 'InitDelegate' first!");
    EXPECT_TRUE(HeldPages().empty());

    SetUp(10, 25);
    // Three pages have the indexes 0 to 2, so 3 and -1 are the nearest wrong ones on either side.
    Show(3);
    ExpectLoggedError("TableGroup :: ShowPage : ((index >= maxPageCount))");
    Show(-1);
    ExpectLoggedError("TableGroup :: ShowPage : ((index < 0))");
    EXPECT_TRUE(HeldPages().empty());
    EXPECT_TRUE(filled.empty()) << "no item of a negative index";
    // GetPage looks among the pages already made, so even the valid index 0 finds nothing here.
    EXPECT_FALSE(group->GetPage(0));
    ExpectLoggedError("TableGroup :: GetPage : (!_pageDic.ContainsKey(index))");
}

TEST_F(PagedTable, TheFirstPageComesWithThreeAfterItStackedBelowIt) {
    SetUp(10, 45);
    Show(0);
    EXPECT_EQ(HeldPages(), (std::vector<int>{3, 2, 1, 0})) << "page 0 is drawn last, on top";
    // Four of the five pages are made, 10 items each, so items 0 to 39 are filled in order and 40
    // to 44 are not.
    std::vector<int> expected(40);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(filled, expected);
    EXPECT_EQ(events, (std::vector<std::string>{"in view 0", "out of view 1", "out of view 2",
                                                "out of view 3"}));
    EXPECT_EQ(group->GetCurrPageIndex(), 0);

    // Item 13 lies on page 13 / 10 = 1 in slot 13 % 10 = 3. GetItemIndex gives that slot, not the
    // item's number.
    const Ref<SceneObject> item = group->GetItemGo(13);
    EXPECT_EQ(item, group->GetPage(1)->GetItemGo(3));
    EXPECT_EQ(group->GetItemIndex(item), 3);
    EXPECT_EQ(group->GetItemIndex(view), -1);
    EXPECT_EQ(group->GetPage(4 - 1)->GetPageItemGos().size(), 10u);
}

TEST_F(PagedTable, FlippingOnAndBackRaisesThePagesBetween) {
    SetUp(10, 45);
    Show(0);
    events.clear();
    Show(2);
    // The pages from the old to the new come into view first, then those left behind flip out, and
    // last the held pages other than the shown one go out of view. Flipping back gives "in" for
    // pages 1 and 0 instead of "out".
    EXPECT_EQ(events,
              (std::vector<std::string>{"in view 0", "in view 1", "in view 2", "out 0", "out 1",
                                        "out of view 0", "out of view 1", "out of view 3"}));
    EXPECT_EQ(HeldPages().size(), 4u) << "both neighbours were there, so no more were made";

    events.clear();
    Show(0);
    EXPECT_EQ(events,
              (std::vector<std::string>{"in view 2", "in view 1", "in view 0", "in 1", "in 0",
                                        "out of view 1", "out of view 2", "out of view 3"}));

    // The last page is made alone: its neighbour before it is held, and none comes after it.
    Show(4);
    EXPECT_EQ(HeldPages().size(), 5u);
    EXPECT_EQ(group->GetCurrPageIndex(), 4);
}

TEST_F(PagedTable, APageThatIsBeingMadeIsNotMadeTwice) {
    SetUp(10, 45);
    const RoutineHandle first = group->StartRoutine(group->ShowPage(1));
    const RoutineHandle second = group->StartRoutine(group->ShowPage(1));
    ASSERT_TRUE(RunUntil([&] { return !first && !second; }));
    std::vector<int> held = HeldPages();
    // The order in which pages are stacked does not matter here, only that each index is held
    // once.
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(PagedTable, CountsAndFillsEveryPageAgain) {
    SetUp(10, 45);
    Show(0);
    // 15 items need two pages, so page 2 is hidden at once but stays held, and GetPage still finds
    // it.
    group->InitCount(10, 15);
    EXPECT_TRUE(group->GetPage(1)->Node()->ActiveSelf());
    EXPECT_FALSE(group->GetPage(2)->Node()->ActiveSelf());
    filled.clear();
    const RoutineHandle run = group->StartRoutine(group->UpdateAllPages());
    const RoutineHandle waiting = group->StartRoutine(group->ShowPage(1));
    ASSERT_TRUE(RunUntil([&] { return !run && !waiting; }));
    std::vector<int> expected(15);
    std::iota(expected.begin(), expected.end(), 0);
    // Just the first 15 entries are compared, so anything that the waiting ShowPage adds later is
    // not judged.
    EXPECT_EQ(std::vector<int>(filled.begin(), filled.begin() + 15), expected)
        << "the page waited for the refill";
    const auto page = group->GetPage(1);
    EXPECT_EQ(page->GetPageItemsCount(), 5);
    EXPECT_FALSE(page->GetItemGo(5)->ActiveSelf()) << "slots are hidden, never destroyed";
    EXPECT_EQ(page->GetPageItemGos().size(), 10u);

    group->SetPageItemsCount(4);
    EXPECT_EQ(page->GetPageItemsCount(), 4);
    EXPECT_EQ(group->GetPage(0)->GetPageItemsCount(), 4);
}

TEST_F(PagedTable, ATabShowsItsNameInBothTextsAndItsRedPoint) {
    const auto tab = view->Require<TabToggle>("offset/Body/Tabs/Gear");
    EXPECT_EQ(tab->GetName(), "Gear");
    tab->SetName("Armour");
    EXPECT_EQ(tab->nameTextOffGo->GetComponent<Text>()->GetText(), "Armour");
    EXPECT_EQ(tab->GetName(), "Armour");
    EXPECT_TRUE(tab->redPointGo->ActiveSelf());
    tab->SetRedPointVisible(false);
    EXPECT_FALSE(tab->redPointGo->ActiveSelf());

    // A toggle without texts or a red point reads as an empty name, and the setters must get by
    // without them.
    const auto bare = AddBox("Bare", {0, 0, 100, 100})->AddComponent<TabToggle>();
    EXPECT_EQ(bare->GetName(), "");
    bare->SetName("Nothing to write to");
    bare->SetRedPointVisible(true);
}

}  // namespace
