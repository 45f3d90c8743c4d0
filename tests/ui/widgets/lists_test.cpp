/*
 * Checks a grid list that shows thousands of entries through a few reused copies, and the pool
 * that keeps parked cells. The fixture builds the list from the description and calls Init; a test
 * then calls Fill or InitList, drags, and compares the indexes on show with a range. `filled`
 * gathers each index bound through Fill and keeps growing until a test clears it, so clearing it
 * before a drag isolates what that drag bound.
 */
#include <string>

#include "engine/ui/controls/scroll_view.h"
#include "support/logged_errors.h"
#include "support/ui_test.h"
#include "ui/widgets/lists/cell_pool.h"
#include "ui/widgets/lists/ui_horizontal_vertical.h"

namespace {

// A list of 720 by 600 at the bottom of the screen, with cells of 128 and gaps of 10.
constexpr std::string_view kGridList = R"yaml(
rect: {anchor: bottom-left, pivot: bottom-left, size: [720, 600]}
Image: {color: white}
ScrollView: {content: Viewport/Content, viewport: Viewport, vertical: true, horizontal: false,
             inertia: false, movement: clamped}
UIHorizontal_Vertical: {}
+Viewport:
  rect: stretch
  Image: {color: white}
  RectMask: {}
  +Content:
    rect: {anchor: stretch-top, pivot: top, height: 0}
    +itemsParent1: {rect: {anchor: top-left, pivot: top-left, size: 0}}
    +itemsParent2: {rect: {anchor: top-left, pivot: top-left, size: 0}}
    +itemsParent3: {rect: {anchor: top-left, pivot: top-left, size: 0}}
  +Cell:
    rect: {size: 128}
    Image: {color: 4aa3ff}
    UIScrollItemBase: {}
)yaml";

// The distance from one line to the next: a cell of 128 and a gap of 10.
constexpr float kLine = 138;

class GridList : public UiTest {
protected:
    GridList() {
        list = AddView(kGridList)->GetComponent<UIHorizontal_Vertical>();
        RunFrames();
        // Five cells to a line take 5 * 128 + 4 * 10 = 680 of the 720 available. "Cell" names the
        // child that the copies are made from.
        list->Init(ScrollViewType::Vertical, 128, 128, 5, 10, 10, "Cell");
    }

    void Fill(int count) {
        list->InitList(count, {list, [this](const Ref<UIScrollItemBase>&, int index) {
                                   filled.push_back(index);
                               }});
        RunFrames();
    }

    // Counts hidden copies too, so it tells how many were made and not how many are on show. The
    // pattern cell sits under Viewport and is not counted.
    int LiveCopies() const { return static_cast<int>(Parent()->Children().size()); }
    Ref<SceneObject> Parent() const {
        return list->Node()->Require("Viewport/Content/itemsParent1");
    }
    Ref<UiRect> Content() const { return list->Node()->Require<UiRect>("Viewport/Content"); }

    /// The data indexes that the shown copies stand for, checked against their places.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        // The callers compare the result with a rising range, so the indexes have to come out of
        // the map in rising order.
        for (const auto& [index, item] : list->dic_itemIndex) {
            EXPECT_EQ(item->Node()->Name(), std::to_string(index));
            EXPECT_EQ(UiRect::Find(*item->Node())->AnchoredPosition(),
                      Vec2(index % 5 * kLine, -(index / 5) * kLine));
            shown.push_back(index);
        }
        return shown;
    }

    static std::vector<int> Range(int from, int count) {
        std::vector<int> range(count);
        for (int i = 0; i < count; ++i) range[i] = from + i;
        return range;
    }

    Ref<UIHorizontal_Vertical> list;
    std::vector<int> filled;
};

TEST_F(GridList, TenThousandEntriesLiveInTheCopiesThatTheViewShows) {
    // 600 / 138 is 4.35, rounded up to five lines with the last one cut off; with two spare lines
    // that makes 35 copies.
    EXPECT_EQ(list->CreateCount(), 5 * 7) << "five lines fit in 600, and two spare";
    Fill(10000);
    EXPECT_EQ(LiveCopies(), 35);
    // 10000 entries make 2000 lines with 1999 gaps between them.
    EXPECT_EQ(Content()->SizeDelta().y, 2000 * 128 + 1999 * 10);
    EXPECT_EQ(Shown(), Range(0, 35));

    filled.clear();
    finger.Drag(list, {0, 10 * kLine + 20});
    EXPECT_EQ(LiveCopies(), 35);
    EXPECT_EQ(list->StartIndex(), 50);
    EXPECT_EQ(Shown(), Range(50, 35));
    EXPECT_EQ(*std::max_element(filled.begin(), filled.end()), 84) << "binds only on the way";

    filled.clear();
    // The window moves from 50..84 to 55..89. Copies 50 to 54 leave at the top and come back as 85
    // to 89, and the other thirty are not bound again.
    finger.Drag(list, {0, kLine});
    EXPECT_EQ(filled, Range(85, 5)) << "one line down binds the five copies of one line";
    EXPECT_EQ(Shown(), Range(55, 35));
}

TEST_F(GridList, StaysOnTheLastCopiesAtTheBottom) {
    Fill(1000);
    // This is further than the content can scroll. At the lowest position, 27590 - 600 = 26990,
    // the top line is 195, and a window starting at its index 975 would run to 1009; it has to be
    // held at 965.
    Content()->SetAnchoredY(Content()->SizeDelta().y);
    RunFrames(30);
    EXPECT_EQ(Shown(), Range(1000 - 35, 35));
}

TEST_F(GridList, AShortListNeverBindsAgain) {
    Fill(12);
    EXPECT_EQ(Shown(), Range(0, 12));
    int shown = 0;
    // Spare copies may exist but have to be hidden, so the active ones are counted instead of the
    // children.
    for (const auto& copy : Parent()->Children()) shown += copy->ActiveSelf();
    EXPECT_EQ(shown, 12);
    filled.clear();
    // Twelve entries make three lines, 404 high, which fit in 600, so the drag has nothing to
    // scroll.
    finger.Drag(list, {0, 200});
    EXPECT_TRUE(filled.empty());
}

TEST_F(GridList, ARefreshBindsTheWindowOfTheScrollPositionOrTheTop) {
    Fill(500);
    finger.Drag(list, {0, 20 * kLine + 30});
    const float at = Content()->AnchoredPosition().y;
    const auto fill = [this](const Ref<UIScrollItemBase>&, int index) { filled.push_back(index); };
    list->Refresh(400, false, {list, fill});
    EXPECT_EQ(Content()->AnchoredPosition().y, at);
    EXPECT_EQ(Shown(), Range(100, 35));
    list->Refresh(400, true, {list, fill});
    EXPECT_EQ(Shown(), Range(0, 35));
}

TEST_F(GridList, PlacesTheExtraGroupsBelowTheGrid) {
    // The last argument gives the heights of the two extra groups. Ten entries make two lines, so
    // the grid is 266 high.
    list->InitList(10, {}, {100, 50});
    const float grid = 2 * 128 + 10;
    const auto at = [&](const char* group) {
        return list->Node()
            ->Require<UiRect>(std::string("Viewport/Content/") + group)
            ->AnchoredPosition()
            .y;
    };
    EXPECT_EQ(at("itemsParent2"), -(grid + 10));
    EXPECT_EQ(at("itemsParent3"), -(grid + 10 + 100 + 15));
    // The groups start at 276 and 391, the second one ends at 441, and the total of 476 leaves 35
    // below it.
    EXPECT_EQ(Content()->SizeDelta().y, grid + 100 + 50 + 60);
}

TEST_F(GridList, AHorizontalListFillsColumnsTopToBottom) {
    const auto other = AddView(kGridList)->GetComponent<UIHorizontal_Vertical>();
    other->Node()->GetComponent<ScrollView>()->horizontal = true;
    other->Init(ScrollViewType::Horizontal, 100, 100, 3, 10, 10, "Cell");
    // 720 / 110 is 6.55, rounded up to seven columns; nine columns of three cells give the 27
    // binds below.
    EXPECT_EQ(other->ColumnCount(), 9) << "seven columns fit in 720, and two spare";
    std::vector<int> bound;
    other->InitList(
        100, {other, [&](const Ref<UIScrollItemBase>&, int index) { bound.push_back(index); }});
    EXPECT_EQ(bound.size(), 27u);
    // Filled down the columns, index 4 is the second cell of the second column. Filled along the
    // rows it would lie in the first row.
    EXPECT_EQ(UiRect::Of(other->dic_itemIndex.at(4)->Node())->AnchoredPosition(), Vec2(110, -110));
}

TEST_F(GridList, RefusesAnEmptyGrid) {
    const auto other = AddView(kGridList)->GetComponent<UIHorizontal_Vertical>();
    other->Init(ScrollViewType::Vertical, 128, 128, 0, 10, 10, "Cell");
    ExpectLoggedError("横纵不能为0！");
    // Filling the list after the refusal has to leave it without copies.
    other->InitList(10, {});
    EXPECT_EQ(other->CreateCount(), 0);
}

}  // namespace

// A refilled list takes back its parked cells, the longest parked first, and makes a cell only
// when none waits; a cell stays where it was made through later ones.
TEST(CellPool, ReusesParkedCellsInTheOrderParked) {
    CellPool<std::string> pool;
    EXPECT_EQ(pool.Reused(), nullptr);
    std::string& first = pool.Make("first");
    // Make passes its arguments on to the constructor of the cell, here two times 'x'.
    std::string& second = pool.Make(2, 'x');
    for (int i = 0; i < 100; ++i) pool.Make();
    EXPECT_EQ(first, "first");
    EXPECT_EQ(second, "xx");
    // Parked in the opposite order to the one they were made in, so that the two orders can be
    // told apart.
    pool.Park(&second);
    pool.Park(&first);
    EXPECT_EQ(pool.Reused(), &second);
    EXPECT_EQ(pool.Reused(), &first);
    EXPECT_EQ(pool.Reused(), nullptr);
}
