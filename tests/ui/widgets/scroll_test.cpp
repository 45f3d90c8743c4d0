/*
 * Tests two scrollers: one that snaps to pages of the screen's width, and a carousel that scales
 * its cells and keeps items just for entries near the view. Both are driven by SetPage, Goto or
 * GotoInt and by finger, then given time to come to rest. Their end callbacks append the chosen
 * index to a list in the fixture, which shows how often and where they stopped.
 */
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "support/ui_test.h"
#include "ui/widgets/scroll/scroll_control.h"

namespace {

// Five pages of the screen's width.
constexpr std::string_view kPages = R"yaml(
rect: {anchor: bottom-left, pivot: bottom-left, size: [720, 400]}
Image: {color: white}
RectMask: {}
ScrollRecttransformtBase: {content: Content, horizontal: true, vertical: false, inertia: false,
                           movement: clamped}
+Content:
  rect: {anchor: stretch, pivot: [0, 0.5]}
  GridLayout: {cell: [720, 400], rows: 1}
)yaml";

class PagedScroll : public UiTest {
protected:
    // The page count comes from SetWhole, so the grid needs no children. Starting on page 1 leaves
    // room to move either way. SetPage does not add to the chosen pages; the end of a drag does.
    PagedScroll() {
        const Ref<SceneObject> view = AddView(kPages);
        pages = view->GetComponent<ScrollRecttransformtBase>();
        pages->SetWhole(*view->Require<GridLayout>("Content"), 5);
        pages->EndDragItem = {view, [this](int page) { chosen.push_back(page); }};
        pages->SetPage(1, false);
        RunFrames();
    }

    void Settle() { RunSeconds(2); }

    Ref<ScrollRecttransformtBase> pages;
    std::vector<int> chosen;
};

TEST_F(PagedScroll, ASwipeSkipsLockedPagesAndASlowDragStaysOffThem) {
    // Pages 2 and 3 are locked. A swipe on from page 1 passes both and lands on 4, the last page,
    // so the scroll percent is 1.
    pages->SetLocks({false, false, true, true, false});
    finger.Swipe(pages, {-300, 0});
    Settle();
    EXPECT_EQ(pages->CurrentPage(), 4);
    EXPECT_NEAR(pages->ScrollPercent(), 1, 0.01f);

    pages->SetPage(1, false);
    RunFrames();
    // A slow drag of a full page width brings page 2 nearest. As that is locked the list goes back
    // to 1 and does not skip ahead to 4 as a swipe does.
    finger.Drag(pages, {-720, 0});
    Settle();
    EXPECT_EQ(pages->CurrentPage(), 1) << "page 2 is locked";
    EXPECT_EQ(chosen, (std::vector<int>{4, 1}));
}

TEST_F(PagedScroll, ASwipeBackFromTheFirstPageStaysThere) {
    pages->SetPage(0, false);
    finger.Swipe(pages, {300, 0});
    Settle();
    EXPECT_EQ(pages->CurrentPage(), 0);
    EXPECT_EQ(pages->GetPage(), 0);
}

TEST_F(PagedScroll, TheFinishOfAnAnimatedPageRunsAtEveryLaterSnap) {
    int finished = 0;
    // The callback is kept after its first run. The swipe below gives no callback of its own and
    // still raises the count to 2, so a finish meant for one page must allow for later calls.
    pages->SetPage(3, true, {pages, [&] { ++finished; }});
    Settle();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(pages->GetPage(), 3);
    finger.Swipe(pages, {-300, 0});
    Settle();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(pages->GetPage(), 4);
}

TEST_F(PagedScroll, GoesToAPlaceByAFifthOfTheWayEachFrame) {
    // With whole pages switched off the list may rest between them: -1000 lies between page 1 at
    // -720 and page 2 at -1440.
    pages->UseWhole = false;
    pages->Goto(-1000, true);
    RunFrames();
    // The way left is 1000 - 720 = 280, and a fifth of it is 56, so the first frame ends at -776.
    EXPECT_NEAR(pages->content->AnchoredPosition().x, -720 - 280 * 0.2f, 0.5f);
    RunSeconds(2);
    EXPECT_NEAR(pages->content->AnchoredPosition().x, -1000, 3);
}

// Gives the template a concrete type with Image cells, which AddComponent can create.
class Carousel final : public Scroll_Control<Image> {};

// A carousel of cells 200 wide or high over a view of 720.
constexpr std::string_view kStrip = R"yaml(
rect: {anchor: bottom-left, pivot: bottom-left, size: [720, 720]}
Image: {color: white}
RectMask: {}
+Content:
  rect: {anchor: top-left, pivot: top-left, size: [720, 720]}
  +Child: {rect: {anchor: top-left, pivot: top-left, size: 0}}
+Cell:
  active: false
  rect: {anchor: top-left, size: 200}
  Image: {color: ffa530}
)yaml";

class CarouselTest : public UiTest {
protected:
    // Wires up by hand what the carousel needs, but leaves Init to the test so that scale or pivot
    // can be changed first. The end callback has to be set before Init, because Init itself
    // reports entry 0.
    Ref<Carousel> Make(bool horizontal) {
        const Ref<SceneObject> view = AddView(kStrip);
        const Ref<Carousel> carousel = view->AddComponent<Carousel>();
        carousel->content = view->Require<UiRect>("Content");
        carousel->horizontal = horizontal;
        carousel->vertical = !horizontal;
        carousel->copyItem = view->Require("Cell");
        carousel->mScrollChild = view->Require("Content/Child");
        carousel->OnScrollEnd = {view,
                                 [this](int index, const Ref<Image>&) { ends.push_back(index); }};
        return carousel;
    }

    std::vector<int> ends;
};

TEST_F(CarouselTest, OneEntryStandsAtTheStartAtFullScale) {
    const Ref<Carousel> carousel = Make(true);
    // A single entry has no distance to spread over. It still has to get place 0 and the largest
    // scale, 1.5.
    carousel->Init(1);
    const auto& entry = carousel->GetSrollDatas().at(0);
    EXPECT_EQ(entry.normalize, 0);
    EXPECT_EQ(entry.scalex, 1.5f);
    EXPECT_EQ(ends, std::vector<int>{0});
}

TEST_F(CarouselTest, WithoutAScaleChangeTheFirstEntryWithAnItemIsCurrent) {
    const Ref<Carousel> carousel = Make(true);
    carousel->SetScale(1, 1);
    carousel->Init(12);
    carousel->GotoInt(8, false);
    for (const auto& entry : carousel->GetSrollDatas()) {
        // Entries away from the view have no item, so the pointer is checked before use.
        if (entry.one) {
            EXPECT_EQ(entry.one->LocalScale().x, 1);
        }
    }
    // With every scale at 1 no entry stands out as the largest, so the first one with an item is
    // taken. Items reach four entries to the left of 8: 8 - 4 = 4.
    EXPECT_EQ(carousel->GetCurrentIndex(), 4) << "the nearest ones within reach start at 4";
}

// A list filled while hidden gets its range from its creation step afterwards.
TEST_F(CarouselTest, ARangeSetAfterTheEntriesAreLaidOutAppliesToThem) {
    const Ref<Carousel> carousel = Make(false);
    carousel->Init(6);
    ASSERT_EQ(carousel->GetSrollDatas()[0].one->LocalScale().x, 1.5f);
    // The new range has to reach both the stored scale of each entry and the items already on
    // show, without a scroll to trigger it.
    carousel->SetScale(1, 1);
    for (const auto& entry : carousel->GetSrollDatas()) {
        EXPECT_EQ(entry.scalex, 1) << entry.index;
        if (entry.one) {
            EXPECT_EQ(entry.one->LocalScale().x, 1) << entry.index;
        }
    }
    EXPECT_EQ(carousel->GetCurrentIndex(), 0);
}

TEST_F(CarouselTest, ItemsLiveOnlyNearTheViewAndTheMiddleOneIsLargest) {
    const Ref<Carousel> carousel = Make(true);
    carousel->Init(30);
    carousel->GotoInt(15, false);
    EXPECT_EQ(carousel->GetCurrentIndex(), 15);
    // Entry 15 and four entries on each side have items: 4 + 1 + 4 = 9.
    EXPECT_EQ(carousel->poolCount, 9) << "four and a half items to either side";
    const auto& entries = carousel->GetSrollDatas();
    EXPECT_EQ(entries[15].scalex, 1.5f);
    EXPECT_EQ(entries[16].scalex, 1);
    EXPECT_FALSE(entries[0].one);
}

TEST_F(CarouselTest, AVerticalFlingSettlesOnTheEntryItStoppedAt) {
    const Ref<Carousel> carousel = Make(false);
    carousel->Init(10);
    RunFrames();
    finger.Swipe(carousel, {0, 500});
    RunSeconds(3);
    // Init has reported once and the fling has to report again. The check also makes sure there is
    // an end to read.
    ASSERT_GE(ends.size(), 2u);
    const int settled = ends.back();
    EXPECT_EQ(carousel->GetCurrentIndex(), settled) << "not its mirror";
    EXPECT_NE(settled, 0);
    // Vertical scroll runs from 1 at the start down to 0, while the entries' places count up from
    // 0. Without the flip, entry 3 of 10 would be taken for entry 6.
    EXPECT_NEAR(1 - carousel->Normalized(kVertical), carousel->GetSrollDatas()[settled].normalize,
                0.01f);
}

TEST_F(CarouselTest, TheCurrentCellStandsInTheMiddleHowEverItIsHung) {
    for (const Vec2 pivot : {Vec2(0, 1), Vec2(0, 0.5f), Vec2(0.5f, 0.5f)}) {
        const Ref<Carousel> carousel = Make(true);
        // The pivot is set on the template before Init, which makes the items from it.
        UiRect::Of(carousel->copyItem)->SetPivot(pivot);
        carousel->Init(5);
        carousel->GotoInt(2, false);
        RunFrames();
        // Corners 0 and 2 are opposite each other, so half their sum is the centre wherever the
        // pivot lies.
        const auto corners = UiRect::Of(carousel->GetSrollDatas()[2].one)->WorldCorners();
        const auto strip = UiRect::Of(carousel->Node())->WorldCorners();
        EXPECT_NEAR((corners[0].x + corners[2].x) / 2, (strip[0].x + strip[2].x) / 2, 0.5f)
            << pivot.x << "," << pivot.y;
        // 200 wide at a scale of 1.5 gives 300.
        EXPECT_NEAR(corners[2].x - corners[0].x, 300, 0.5f) << "at its largest";
        carousel->Node()->Destroy();
    }
}

TEST_F(CarouselTest, AnAnimatedGotoEndsOnItsEntry) {
    const Ref<Carousel> carousel = Make(true);
    carousel->Init(20);
    carousel->GotoInt(6, true);
    RunSeconds(1);
    EXPECT_EQ(carousel->GetCurrentIndex(), 6);
    EXPECT_EQ(ends.back(), 6);
    // Index 42 lies past the 20 entries, and Dispose follows with no frame in between. The pool
    // still has to end up empty.
    carousel->GotoInt(42, true);
    carousel->Dispose();
    EXPECT_EQ(carousel->poolCount, 0);
}

}  // namespace
