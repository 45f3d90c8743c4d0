// The endless mode's ranking prototype: 200 placeholder rows through a selection point, the
// selected one tinted, and a tap or a drag that settles on a row selects it.

#include "features/social/ranking/endless_ranking.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "support/ui_test.h"

using namespace Ranking::Mode::Endless;

namespace {

// The clip carries a cell from anchoredY 450 to -450, the full height of the 900 high list, so a
// cellInterval of 0.15 sets neighbouring rows 0.15 * 900 = 135 apart. A rowSpan of 100 is the
// length of drag that moves the list by one row. Cell is the inactive prefab of the list; Row
// stays inactive too and is filled by hand in the last test.
constexpr std::string_view kPanel = R"(
rect: stretch
Ranking::Mode::Endless::PanelController: {scrollView: List}
+List:
  rect: {size: [600, 900]}
  Image: {color: [white, 0]}
  RectMask: {}
  Ranking::Mode::Endless::Scroller: {rowSpan: 100}
  Ranking::Mode::Endless::ScrollView: {scroller: List, cellPrefab: Cell, cellInterval: 0.15}
  +Cell:
    active: false
    rect: {size: [540, 110]}
    Image: {color: white}
    CButtonQel: {}
    ClipPlayer: {clips: {scroll: {length: 1, wrap: clamp, tracks: {.: {anchoredY: [450, -450]}}}}}
    Ranking::Mode::Endless::Cell0:
      {animator: ., button: ., image: ., imageLarge: Large, message: Message, messageLarge: Large/Text}
    +Large: {rect: {anchor: left, size: 90}, Image: {color: white}, +Text: {rect: stretch, Text: {}}}
    +Message: {rect: stretch, Text: {}}
  +Row:
    active: false
    rect: {size: [540, 110]}
    Ranking::Mode::Endless::Cell: {RankingNum: Num, PlayerName: Name}
    +Num: {rect: stretch, Text: {}}
    +Name: {rect: stretch, Text: {}}
)";

// Both tints repeat the cell's own colours, so a change of the cell's tints has to be made here as
// well.
constexpr Color kSelected{0, 1, 1, 100 / 255.f};
constexpr Color kPlain{1, 1, 1, 77 / 255.f};

class EndlessRankingTest : public UiTest {
protected:
    // The members below are initialised before this body runs, so the panel is already in the
    // scene for these two frames.
    EndlessRankingTest() { RunFrames(2); }

    Color TintOf(int row) const {
        // A row has a cell only while it is in view. A missing one fails the test but yields a
        // default colour, so nothing is read through a null reference.
        const Ref<CellBase> cell = list->CellOf(row);
        EXPECT_TRUE(cell) << "row " << row << " is out of view";
        return cell ? cell->Node()->GetComponent<Image>()->GetColor() : Color();
    }

    const Ref<SceneObject> panel = AddView(kPanel);
    const Ref<ScrollView> list = panel->Require<ScrollView>("List");
    const Ref<Scroller> scroller = panel->Require<Scroller>("List");
};

}  // namespace

TEST_F(EndlessRankingTest, StartsWithItsRowsAndTheFirstSelectedAndIgnoresOtherSelections) {
    EXPECT_EQ(list->Items().size(), 200u);
    EXPECT_EQ(scroller->TotalCount(), 200);
    EXPECT_EQ(list->GetContext().SelectedIndex, 0);
    EXPECT_EQ(TintOf(0), kSelected);
    EXPECT_EQ(TintOf(1), kPlain);
    EXPECT_EQ(list->CellOf(1)->Node()->Require<Text>("Large/Text")->GetText(), "1");

    // 200 is one past the last row, -1 lies before the first and 0 is already selected. Twelve
    // frames would be enough for a scroll to show in the position.
    for (const int index : {200, -1, 0}) {
        list->SelectCell(index);
        RunFrames(12);
        EXPECT_EQ(list->GetContext().SelectedIndex, 0) << index;
        EXPECT_EQ(scroller->Position(), 0) << index;
    }
}

TEST_F(EndlessRankingTest, ATappedRowIsSelectedTintedAndBroughtToTheMiddle) {
    finger.Tap(list->CellOf(2)->Node());
    EXPECT_EQ(list->GetContext().SelectedIndex, 2);
    EXPECT_EQ(TintOf(2), kSelected);
    EXPECT_EQ(TintOf(0), kPlain);
    RunFrames(11);  // 0.35 s
    EXPECT_FLOAT_EQ(scroller->Position(), 2);
    const Vec3 middle = list->Node()->Position();
    EXPECT_NEAR(list->CellOf(2)->Node()->Position().y, middle.y, 0.5f);
}

TEST_F(EndlessRankingTest, ADragMovesTheRowsAndSelectsTheOneItSettlesOn) {
    // 310 / 100 = 3.1 rows, which settles on row 3.
    finger.Drag(list->Node(), {0, 310});  // about three rows up
    RunFrames(10);
    EXPECT_EQ(list->GetContext().SelectedIndex, 3);
    EXPECT_FLOAT_EQ(scroller->Position(), 3);
    EXPECT_EQ(TintOf(3), kSelected);
}

TEST_F(EndlessRankingTest, TheRankingsOwnCellShowsThePlaceAndTheName) {
    const Ref<Cell> row = panel->Require<Cell>("List/Row");
    // The place shown is the index given here, with nothing added to it.
    row->Setup(list, 41);
    row->UpdateContent(ItemData("Wren"));
    EXPECT_EQ(row->Node()->Require<Text>("Num")->GetText(), "41");
    EXPECT_EQ(row->Node()->Require<Text>("Name")->GetText(), "Wren");
}
