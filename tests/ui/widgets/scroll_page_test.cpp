/*
 * Drives a five-page list by finger and by SetPage and checks where it comes to rest, what it
 * reports and which mark is lit. Each page change arrives as a pair of page count and index, which
 * the fixture records and passes on to the marks. A drag that ends goes to the nearest page unless
 * it was quick enough to count as a flick. The last test covers a separate strip whose drag moves
 * a slider.
 */
#include "ui/widgets/scroll/scroll_page.h"

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "support/ui_test.h"

namespace {

using RoDurir::KoComponents::UIExtension::ScrollPage;
using RoDurir::KoComponents::UIExtension::ScrollPageMark;
using RoDurir::KoComponents::UIExtension::SimpleScrollRectSlide;

// Five pages as wide as the view, which a flick of 225 units moves less than half a page.
constexpr std::string_view kPages = R"yaml(
rect: stretch
+List:
  rect: {anchor: bottom-left, pivot: bottom-left, size: [720, 400]}
  Image: {color: white}
  ScrollView: {content: Content, vertical: false, horizontal: true, inertia: false, movement: clamped}
  ScrollPage: {}
  +Content:
    rect: {anchor: top-left, pivot: top-left, size: [3600, 400]}
    +P0: {rect: {size: 10}}
    +P1: {rect: {size: 10}}
    +P2: {rect: {size: 10}}
    +P3: {rect: {size: 10}}
    +P4: {rect: {size: 10}}
+Marks:
  rect: {anchor: top, size: [200, 40]}
  ScrollPageMark: {scrollPage: List, toggleGroup: Marks, togglePrefab: Dot}
+Dot:
  active: false
  rect: {size: 20}
  Toggle: {}
+Strip:
  rect: {anchor: bottom-left, pivot: bottom-left, y: 600, size: [720, 200]}
  Image: {color: white}
  SimpleScrollRectSlide: {scrollBar: Bar, _instance: Strip/Item, count: 3}
  +Item: {rect: {anchor: left, pivot: left, size: [100, 200]}, Image: {color: 4aa3ff}}
+Bar:
  rect: {size: [200, 20]}
  Slider: {value: 0}
)yaml";

class ScrollPages : public UiTest {
protected:
    // The handler is hooked up after the first six frames, so whatever the page reports while
    // starting is not recorded.
    ScrollPages() {
        view = AddView(kPages);
        page = view->Require<ScrollPage>("List");
        RunFrames(6);  // past the start's delay
        mark = view->Require<ScrollPageMark>("Marks");
        // The lambda copies the shared pointer, so the vector lives as long as the delegate does.
        // The member's initializer has run before this body, although it is declared last.
        page->OnPageChanged = ScrollPage::PageChanged::Unowned(
            [reports = reports, mark = mark](int count, int index) {
                reports->emplace_back(count, index);
                mark->OnScrollPageChanged(count, index);
            });
    }

    // Ninety frames are three seconds, since ten frames make a third of a second.
    void Settle() { RunFrames(90); }

    /// Drags the list `offset` units in `frames` frames and lets go.
    void DragList(float offset, int frames) {
        finger.PressAt({360, 200});
        // A step of 5 in the drag's direction comes first, then the offset is split evenly: -300
        // in 4 frames is 75 units a frame.
        finger.MoveBy({5 * (offset > 0 ? 1.f : -1.f), 0});
        finger.MoveBy({offset, 0}, frames);
        finger.Release();
    }

    Ref<SceneObject> view;
    Ref<ScrollPage> page;
    Ref<ScrollPageMark> mark;
    std::shared_ptr<std::vector<std::pair<int, int>>> reports =
        std::make_shared<std::vector<std::pair<int, int>>>();
};

TEST_F(ScrollPages, PagesFollowTheActiveChildrenAndTheFirstCountTakesTheNearest) {
    // Page i of n stands at i / (n - 1), so five pages lie 1 / 4 apart.
    EXPECT_EQ(page->pages, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(page->CurrentPage(), 0);
    view->Find("List/Content/P4")->SetActive(false);
    RunFrames();
    // An inactive child is no page: the four left lie 1 / 3 apart.
    EXPECT_EQ(page->pages, (std::vector<float>{0, 1 / 3.f, 2 / 3.f, 1}));
    EXPECT_TRUE(reports->empty()) << "still nearest to page 0";
}

TEST_F(ScrollPages, AQuickFlickMovesOnePageAndASlowDragOfTheSameLengthStays) {
    page->SetPage(2);
    page->SetPage(2);
    // Setting the page that is already current still reports it, hence two equal pairs.
    EXPECT_EQ(*reports, (std::vector<std::pair<int, int>>{{5, 2}, {5, 2}}));
    Settle();
    EXPECT_NEAR(view->Require<ScrollView>("List")->Normalized(kHorizontal), 0.5f, 0.01f);
    reports->clear();

    DragList(-300, 10);  // a third of a second
    Settle();
    EXPECT_TRUE(reports->empty());
    EXPECT_EQ(page->CurrentPage(), 2);

    DragList(-300, 4);  // the list follows all but the first step, 225 units
    // The list can scroll 3600 - 720 = 2880 units, so 225 units are about 0.08. Half the gap
    // between pages is 0.125, so page 2 is still the nearest and the speed alone decides for page
    // 3.
    Settle();
    EXPECT_EQ(*reports, (std::vector<std::pair<int, int>>{{5, 3}}));
    EXPECT_NEAR(view->Require<ScrollView>("List")->Normalized(kHorizontal), 0.75f, 0.01f);
    // Stops the test here if marks are missing, before index 3 is read.
    ASSERT_EQ(mark->toggleList.size(), 5U);
    EXPECT_TRUE(mark->toggleList[3]->IsOn());
}

TEST_F(ScrollPages, AFlickBackOnTheFirstPageStaysThere) {
    page->SetPage(0);
    reports->clear();
    // A flick to the right asks for the page before 0. The index stays at 0 and no change is
    // reported.
    DragList(300, 4);
    Settle();
    EXPECT_TRUE(reports->empty());
    EXPECT_EQ(page->CurrentPage(), 0);
}

}  // namespace

namespace {

TEST_F(ScrollPages, TheMarksFollowThePagesAndAreResetWhenDisabled) {
    page->SetPage(1);
    ASSERT_EQ(mark->toggleList.size(), 5U);
    EXPECT_TRUE(mark->toggleList[1]->IsOn());
    view->Find("List/Content/P4")->SetActive(false);
    view->Find("List/Content/P3")->SetActive(false);
    // The page needs a frame to recount its active children. The next report is then {3, 2}, and
    // the marks shrink to three.
    RunFrames();
    page->SetPage(2);
    ASSERT_EQ(mark->toggleList.size(), 3U);
    EXPECT_TRUE(mark->toggleList[2]->IsOn());
    mark->Node()->SetActive(false);
    // No frame runs after the switch-off, so the reset to the first mark happens while the object
    // is being disabled.
    EXPECT_TRUE(mark->toggleList[0]->IsOn());
    EXPECT_FALSE(mark->toggleList[2]->IsOn());
}

TEST_F(ScrollPages, ADragToTheLeftEasesTheBarOneItemOn) {
    const Ref<Slider> bar = view->Require<Slider>("Bar");
    finger.PressAt({50, 700});
    finger.MoveBy({-40, 0}, 2);
    // The finger stays down while the bar eases. After 60 frames 0.9^60, or about 0.2 percent, of
    // the way is left. The end value is (0 + 100) × 1 ÷ (100 × 2) = 0.5.
    RunFrames(60);
    finger.Release();
    // (the item's place + its width) × 1 ÷ (width × (count − 1)), approached a tenth a frame
    EXPECT_NEAR(bar->Value(), 0.5f, 0.01f);
}

}  // namespace
