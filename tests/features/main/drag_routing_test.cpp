// A scroll view inside a lobby page shares drags with the lobby's pager.

#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "features/main/main_srect_inside.h"
#include "support/ui_test.h"
#include "ui/widgets/scroll/scroll_recttransform_base.h"

namespace {

// Two pages side by side; the first holds a tall list that scrolls up and down.
constexpr std::string_view kPager = R"yaml(
rect: {anchor: bottom-left, pivot: bottom-left, size: [720, 800]}
Image: {color: white}
RectMask: {}
ScrollRecttransformtBase: {content: Content, horizontal: true, vertical: false, inertia: false,
                           movement: clamped}
+Content:
  rect: {anchor: stretch, pivot: [0, 0.5]}
  GridLayout: {cell: [720, 800], rows: 1}
  +Page0:
    rect: {size: [720, 800]}
    +List:
      rect: stretch
      Image: {color: [white, 0.01]}
      RectMask: {}
      ScrollRecttransformtBase: {content: Rows, horizontal: false, vertical: true, inertia: false,
                                 movement: clamped, bUseScrollEvent: false}
      MainSRectInside_Panel: {}
      +Rows: {rect: {anchor: stretch-top, pivot: top, height: 3000}}
  +Page1: {rect: {size: [720, 800]}}
)yaml";

// The fixture builds the pager with the list on its first page and leaves the routing component
// without a partner view, so each test decides whether drags on the list may reach the pager.
class DragRouting : public UiTest {
protected:
    DragRouting() {
        const Ref<SceneObject> view = AddView(kPager);
        pager = view->GetComponent<ScrollRecttransformtBase>();
        // The page count must match the pages under Content, here Page0 and Page1.
        pager->SetWhole(*view->Require<GridLayout>("Content"), 2);
        pager->SetPage(0, false);
        const Ref<SceneObject> list = view->Require("Content/Page0/List");
        inner = list->GetComponent<ScrollRecttransformtBase>();
        routing = list->GetComponent<MainSRectInside_Panel>();
        RunFrames();
    }

    Ref<ScrollRecttransformtBase> pager, inner;
    Ref<MainSRectInside_Panel> routing;
};

TEST_F(DragRouting, TheFirstMovementChoosesTheView) {
    routing->anotherScrollRect = pager;
    // The check below is relative to this reading. Rows is 3000 high in a view of 800, which
    // leaves 2200 to scroll, so a drag of 300 moves the normalized position by about 0.14, well
    // past the 0.05 asked for.
    const float top = inner->NormalizedPosition().y;
    finger.Drag(inner, {0, 300});  // up: the list scrolls, the pager stays
    RunSeconds(1);
    EXPECT_LT(inner->NormalizedPosition().y, top - 0.05f);
    EXPECT_EQ(pager->CurrentPage(), 0);
    EXPECT_TRUE(pager->Enabled() && inner->Enabled()) << "both come back after the gesture";

    // The same list now takes a gesture in the other direction, which shows that the choice is
    // made anew for each gesture and not kept from the first.
    finger.Swipe(inner, {-400, 0});  // sideways: the pager turns
    RunSeconds(2);
    EXPECT_EQ(pager->CurrentPage(), 1);
}

TEST_F(DragRouting, WithoutThePagerOnlyClicksAreHeard) {
    int clicks = 0;
    routing->Event_OnClick = {routing, [&] { ++clicks; }};
    finger.Swipe(inner, {-400, 0});
    RunSeconds(2);
    EXPECT_EQ(pager->CurrentPage(), 0);
    finger.Tap(inner);
    // The counter runs over both gestures, so exactly 1 also proves that the swipe was not taken
    // for a click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(DragRouting, ADiagonalOrStillFirstMovementCountsAsAlong) {
    struct Case {
        Vec2 movement;
        bool sideways;
    };
    // Only a strictly larger sideways part counts, and signs do not matter: 1 against 0.9 is
    // sideways, while 1 against 1 or -1 is a tie and goes to the list.
    for (const Case& c : {Case{{0, 0}, false}, Case{{1, 1}, false}, Case{{1, -1}, false},
                          Case{{1, 0.9f}, true}, Case{{-5, 0}, true}, Case{{0, -3}, false}})
        EXPECT_EQ(MainSRectInside_Panel::IsHorizontal(c.movement), c.sideways)
            << c.movement.x << "," << c.movement.y;
}

}  // namespace
