/*
 * Scrolls a list of 100 entries that is shown with only 24 copies of a cell, and checks which
 * copies are filled again and where they stand. The fixture's callback notes the order of the
 * fills and the last entry given to each copy. ExpectCopiesShowTheirEntries then compares that
 * record with the copies' names and places. Callbacks are registered before Init, since Init and
 * later scrolling call them.
 */
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/text/text.h"
#include "support/logged_errors.h"
#include "support/ui_test.h"
#include "ui/widgets/lists/infinity_scroll_group.h"

namespace {

using Ko::UI::InfinityScrollGroup;

// Four columns of cells of 100 in a view four rows high.
constexpr std::string_view kList = R"yaml(
rect: stretch
+List:
  rect: {anchor: bottom-left, pivot: bottom-left, size: [400, 400]}
  Image: {color: white}
  RectMask: {}
  ScrollView: {content: Content, vertical: true, horizontal: false, inertia: false, movement: clamped}
  +Content:
    rect: {anchor: top-left, pivot: top-left, size: [400, 0]}
    InfinityScrollContent: {}
    +Group:
      rect: {anchor: top-left, pivot: top-left, size: 0}
      InfinityScrollGroup: {scrollRect: List, copyItemChild: Cell, constraintCount: 4}
+Cell:
  active: false
  rect: {size: 100}
  Image: {color: 4aa3ff}
  +Label: {rect: stretch, Text: {size: 20}}
)yaml";

class InfinityScroll : public UiTest {
protected:
    InfinityScroll() {
        view = AddView(kList);
        group = view->Require<InfinityScrollGroup>("List/Content/Group");
        group->RegUpdateCallback({view, [this](int index, const Ref<SceneObject>& copy) {
                                      fills.push_back(index);
                                      // Keyed by the copy's address, because a copy changes its
                                      // name when it moves on to another entry.
                                      shows[copy.Get()] = index;
                                  }});
    }

    Ref<UiRect> Content() const { return view->Require<UiRect>("List/Content"); }

    /// Every shown copy stands, by its name and place, for what it was last filled with.
    void ExpectCopiesShowTheirEntries() {
        int shown = 0;
        for (const Ref<UiRect>& copy : group->Copies()) {
            if (!copy->Node()->ActiveSelf()) continue;
            ++shown;
            // A shown copy that was never filled has no record, and at() then throws, which fails
            // the test.
            const int index = shows.at(copy->Node().Get());
            EXPECT_EQ(copy->Node()->Name(), fmt::format("Item_({})", index));
            // Four columns of 100, with rows running downwards: entry 5 is in column 1 and row 1,
            // at (100, -100).
            EXPECT_EQ(copy->AnchoredPosition(), Vec2(index % 4 * 100, -(index / 4) * 100));
        }
        EXPECT_GT(shown, 0);
    }

    Ref<SceneObject> view;
    Ref<InfinityScrollGroup> group;
    std::vector<int> fills;
    std::map<const SceneObject*, int> shows;
};

TEST_F(InfinityScroll, FillsTheCopiesAndSizesTheContent) {
    group->Init(24, 100);
    RunFrames();
    EXPECT_EQ(fills.size(), 24u);
    // 100 entries in four columns make 25 rows of 100 each, however few copies there are.
    EXPECT_EQ(Content()->Height(), 25 * 100);
    ExpectCopiesShowTheirEntries();
}

TEST_F(InfinityScroll, ADragOfOneRowFillsOneRowOfCopies) {
    group->Init(24, 100);
    RunFrames();
    fills.clear();
    // The 24 copies cover six rows, at first 0 to 5. Moving on by one row frees the copies of row
    // 0 for row 6, which holds entries 24 to 27. Dragging back gives them entries 0 to 3 again.
    finger.Drag("List", {0, 110});
    EXPECT_EQ(group->FirstRow(), 1);
    EXPECT_EQ(fills, (std::vector<int>{24, 25, 26, 27}));
    fills.clear();
    finger.Drag("List", {0, -100});
    EXPECT_EQ(group->FirstRow(), 0);
    EXPECT_EQ(fills, (std::vector<int>{0, 1, 2, 3}));
    ExpectCopiesShowTheirEntries();
}

TEST_F(InfinityScroll, AJumpOfMoreRowsThanItHasCopiesFillsEachCopyWithItsNewEntry) {
    group->Init(24, 100);
    RunFrames();
    // The first three moves are 10, 7 and 14 rows, more than the six rows of copies, so no copy
    // can keep its entry. The last goes back 3 rows, where some can. The extra 5 puts the position
    // inside the row and not on its border.
    for (int row : {10, 17, 3, 0}) {
        Content()->SetAnchoredY(row * 100.f + 5);
        RunFrames();
        EXPECT_EQ(group->FirstRow(), row);
        ExpectCopiesShowTheirEntries();
    }
}

TEST_F(InfinityScroll, ShowsNothingWithoutEntriesAndOnlyTheNewOnesWhenItGrows) {
    group->Init(24, 0);
    RunFrames();
    EXPECT_TRUE(fills.empty());
    group->SetItemCount(6);
    // Changing the count fills the copies at once, without waiting for a frame.
    EXPECT_EQ(fills, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    fills.clear();
    // With true, the six entries already on show are not filled again.
    group->SetItemCount(9, true);
    EXPECT_EQ(fills, (std::vector<int>{6, 7, 8}));
    fills.clear();
    group->RefreshAll();
    EXPECT_EQ(fills.size(), 9u);
}

TEST_F(InfinityScroll, ATypedCallbackHearsOnlyItsOwnType) {
    int texts = 0, graphics = 0;
    const auto onText = [&](int, const Ref<Text>&) { ++texts; };
    group->RegUpdateCallback<Text>({view, onText});
    group->RegUpdateCallback<Graphic>({view, [&](int, const Ref<Graphic>&) { ++graphics; }});
    // Shares its counter with the Graphic callback. A total of 8 for eight copies means that one
    // of the two stayed silent, where a match by base type would have given 16.
    group->RegUpdateCallback<Image>({view, [&](int, const Ref<Image>&) { ++graphics; }});
    group->Init(8, 8);
    EXPECT_EQ(texts, 0) << "the label is on a child, not on the copy";
    EXPECT_EQ(graphics, 8) << "an image is a graphic, but only its own type matches";
}

TEST_F(InfinityScroll, ScrollsToAnItemAndOverscrollStopsAtTheLastRow) {
    group->Init(24, 100);
    group->ScrollToItem(41);
    // Entry 41 is in row 41 / 4 = 10. The frames let the scrolling and the refill take place
    // before the check.
    RunFrames(2);
    EXPECT_EQ(group->FirstRow(), 10);
    ExpectCopiesShowTheirEntries();
    // Far past the end, where a free view leaves it.
    view->Require<ScrollView>("List")->movement = ScrollView::Movement::Free;
    // This would be row 1000, but the first row stops at 24, the last of the 25. From there only
    // entries 96 to 99 are left, and the check passes over inactive copies.
    Content()->SetAnchoredY(100000);
    RunFrames();
    EXPECT_EQ(group->FirstRow(), 24);
    ExpectCopiesShowTheirEntries();
}

TEST_F(InfinityScroll, RefusesATemplateThatIsNoRectangle) {
    const auto plain = SceneObject::Create("Plain");
    // The template given here is used in place of the view's own cell. Having no rectangle, it is
    // refused with a logged error, and not a single copy is made.
    group->Init(4, 10, plain);
    ExpectLoggedError("copyItem(Plain) is not a RectTransform type");
    EXPECT_TRUE(group->Copies().empty());
}

}  // namespace
