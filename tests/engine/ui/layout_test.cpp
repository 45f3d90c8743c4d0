/*
 * Checks where rows, columns, grids and size fitters put their children, and how large they make
 * themselves. The fixture supplies a group of 400 x 200 at the origin; a test adds a layout to it,
 * fills it with boxes and compares exact rectangles. Changes take effect when frames run, or at
 * once through layout::RebuildNow, so one of the two has to come between a change and the check.
 * Paragraph stands in for content whose height depends on its width and counts how often it is
 * measured.
 */
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/size_fitter.h"
#include "support/ui_test.h"

namespace {

/// Like wrapped text: the narrower it is, the higher it wants to be.
class Paragraph final : public UiElement, public LayoutSource {
public:
    // The vertical answer reads the current width, so it is right only once widths are settled: at
    // 200 wide it asks for 10000 / 200 = 50. The counter reveals needless layout passes.
    LayoutSize Measure(Axis axis) override {
        ++measured;
        return {.preferred = axis == kHorizontal ? 1000 : 10000 / Area().Width()};
    }

    int measured = 0;
};

class LayoutTest : public UiTest {
protected:
    Ref<UiRect> AddChild(Vec2 size) {
        return UiRect::Of(AddBox("Child", {0, 0, size.x, size.y}, group));
    }

    const Ref<SceneObject> group = AddBox("Group", {0, 0, 400, 200});
};

}  // namespace

TEST_F(LayoutTest, ARowAlignsItsActiveChildrenByTheEndOfTheFrame) {
    const auto row = group->AddComponent<HorizontalLayout>();
    row->SetSpacing(10);
    row->SetAlignment(Alignment::Bottom);
    row->SetPadding({.bottom = 5});
    const auto first = AddChild({100, 50});
    const auto second = AddChild({50, 20});
    const auto ignored = AddChild({7, 7});
    ignored->Node()->AddComponent<LayoutElement>()->SetIgnored(true);

    // The two children and the gap take 100 + 10 + 50 = 160 of 400, so the row starts at 240 / 2 =
    // 120 and the second child at 230. The padding lifts both to 5, and the ignored child keeps
    // its place.
    RunFrames();
    EXPECT_EQ(first->WorldBounds(), (Rect{120, 5, 100, 50}));
    EXPECT_EQ(second->WorldBounds(), (Rect{230, 5, 50, 20}));
    EXPECT_EQ(ignored->WorldBounds(), (Rect{0, 0, 7, 7}));

    // Now 260 is taken, the row starts at 70 and the second child at 70 + 200 + 10 = 280. With the
    // first inactive, neither its width nor the gap counts: (400 - 50) / 2 = 175.
    first->SetWidth(200);
    RunFrames();
    EXPECT_EQ(second->WorldBounds().x, 280);
    first->Node()->SetActive(false);
    RunFrames();
    EXPECT_EQ(second->WorldBounds().x, 175);
}

TEST_F(LayoutTest, ControlledChildrenShareSpareRoomByWeightAndShrinkTowardTheirMinimum) {
    group->AddComponent<HorizontalLayout>()->SetControls(kHorizontal, true);
    std::vector<Ref<UiRect>> children;
    for (float weight : {1, 3}) {
        children.push_back(AddChild({1, 1}));
        const auto element = children.back()->Node()->AddComponent<LayoutElement>();
        element->SetMin(kHorizontal, 20 * weight);
        element->SetPreferred(kHorizontal, 100);
        element->SetFlexible(kHorizontal, weight);
    }
    // Minimums are 20 and 60, preferred widths 100 each. At 400 the spare 200 is split 1 to 3,
    // adding 50 and 150. At 140, halfway between the sums 80 and 200, each child stands halfway
    // between its own two widths. At 10 they stop at their minimums and overflow.
    for (auto [room, first, second] : {std::tuple(400, 150, 250), {140, 60, 80}, {10, 20, 60}}) {
        UiRect::Of(group)->SetWidth(room);
        layout::RebuildNow(*group);
        EXPECT_EQ(Vec2(children[0]->Width(), children[1]->Width()), Vec2(first, second)) << room;
    }
}

TEST_F(LayoutTest, NestedGroupsSettleWidthsBeforeHeightsAndThenRest) {
    const auto inner = AddBox("Inner", {}, group);
    for (const auto& object : {group, inner}) {
        const auto column = object->AddComponent<VerticalLayout>();
        // Each level takes 100 from the width and adds 20 to the height: 400 becomes 300 and then
        // 200, and the paragraph's 50 becomes 70 and then 90.
        column->SetPadding({50, 10, 50, 10});
        for (Axis axis : kAxes) column->SetControls(axis, true);
    }
    group->AddComponent<SizeFitter>()->SetFit(kVertical, SizeFitter::Fit::Preferred);
    const auto paragraph = AddBox("Paragraph", {}, inner)->AddComponent<Paragraph>();

    RunFrames();
    EXPECT_EQ(paragraph->Area().Size(), Vec2(200, 50));
    EXPECT_EQ(UiRect::Of(group)->Size(), Vec2(400, 90));

    paragraph->measured = 0;
    // Moving the group changes no size, so not a single measurement may follow.
    UiRect::Of(group)->SetAnchoredY(300);
    RunFrames(3);
    EXPECT_EQ(paragraph->measured, 0);
}

TEST_F(LayoutTest, AGridWrapsAtItsWidthOrAtAFixedCount) {
    const auto grid = group->AddComponent<GridLayout>();
    grid->SetCellSize({120, 40});
    grid->SetSpacing({20, 10});
    group->AddComponent<SizeFitter>()->SetFit(kVertical, SizeFitter::Fit::Preferred);
    Ref<UiRect> last;
    for (int index = 0; index < 5; ++index) last = AddChild({1, 1});
    // With the pivot at the top left, the anchored position is that of the cell's upper left
    // corner.
    last->SetPivot({0, 1});

    // A count of 0 wraps by width: three cells and two gaps fill 3 * 120 + 2 * 20 = 400 exactly,
    // so the fifth child is second in row two, at (140, -50). Two columns put it first in row
    // three, and a single row puts it at 4 * 140 = 560.
    const struct {
        Axis axis;
        int count;
        Vec2 lastAt;
        float height;
    } cases[] = {{kHorizontal, 0, {140, -50}, 90},
                 {kHorizontal, 2, {0, -100}, 140},
                 {kVertical, 1, {560, 0}, 40}};
    for (const auto& each : cases) {
        grid->SetFixedCount(each.axis, each.count);
        RunFrames();
        EXPECT_EQ(last->AnchoredPosition(), each.lastAt);
        EXPECT_EQ(UiRect::Of(group)->Height(), each.height);
    }
}

// A column that leaves its children's heights alone holds sections that fit their own height to
// what they hold: when a section loses a card, the column closes up around it in the same frame,
// where the section shrank about its middle and left a gap above it.
TEST_F(LayoutTest, AColumnClosesUpAroundASectionThatFitsItselfSmaller) {
    const auto column = group->AddComponent<VerticalLayout>();
    column->SetPadding({.top = 10});
    column->SetSpacing(20);
    UiRect::Of(group)->SetHeight(1000);
    std::vector<Ref<SceneObject>> cards;
    std::vector<Ref<UiRect>> sections;
    for (int index = 0; index < 2; ++index) {
        const Ref<SceneObject> section = AddBox("Section", {0, 0, 400, 100}, group);
        section->AddComponent<VerticalLayout>()->SetControls(kVertical, true);
        section->AddComponent<SizeFitter>()->SetFit(kVertical, SizeFitter::Fit::Preferred);
        for (int card = 0; card < 3; ++card) {
            cards.push_back(AddBox("Card", {0, 0, 400, 100}, section));
            cards.back()->AddComponent<LayoutElement>()->SetPreferred(kVertical, 100);
        }
        sections.push_back(UiRect::Of(section));
    }
    RunFrames();
    // Each section holds three cards of 100, so the second one starts 300 + 20 below the first.
    // These are assertions because the later figures mean nothing from another start.
    const float top = UiRect::Of(group)->WorldBounds().Max().y - 10;
    ASSERT_EQ(sections[0]->WorldBounds().Max().y, top);
    ASSERT_EQ(sections[1]->WorldBounds().Max().y, top - 320);

    // The first three cards belong to the first section, which drops to 200 and pulls the second
    // up to 200 + 20 below the top.
    cards[0]->SetActive(false);
    RunFrames();
    EXPECT_EQ(sections[0]->WorldBounds(), (Rect{0, top - 200, 400, 200}));
    EXPECT_EQ(sections[1]->WorldBounds().Max().y, top - 220);
}
