/*
 * Checks that an object's name, with an optional tail, picks its sorting order from a table. An
 * ordinary object gets a canvas of its own with that order, while an effect loses its canvas and
 * passes the order to its renderers. The component does its work during the frames after it is
 * added, so the tests set its fields first and then run frames.
 */
#include "engine/render/effects/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "support/ui_test.h"
#include "ui/widgets/common/ui_sorting_order.h"

namespace {

using SortingOrder = UiTest;

TEST_F(SortingOrder, ANamesPlaceInTheTableIsItsOrder) {
    EXPECT_EQ(UISortingOrder::OrderOf("UIRoot"), 0);
    EXPECT_EQ(UISortingOrder::OrderOf("RedPoint"), 40);
    EXPECT_EQ(UISortingOrder::OrderOf("Panel3"), 97);
    EXPECT_EQ(UISortingOrder::OrderOf("Resource/OperationUI/tip_center"), 124);
    // The lookup respects case, and an unknown name gives no value instead of order 0, which
    // belongs to UIRoot.
    EXPECT_EQ(UISortingOrder::OrderOf("redpoint"), std::nullopt);

    // The tail is part of the name looked up: RedPoint alone has order 40, and with Jail it has
    // 24.
    for (const auto& [tail, interactable, order] :
         {std::tuple("", false, 40), std::tuple("Jail", true, 24)}) {
        const auto mark = AddBox("RedPoint", {0, 0, 10, 10});
        const auto sorting = mark->AddComponent<UISortingOrder>();
        sorting->goNameTail = tail;
        sorting->Interactable = interactable;
        RunFrames();
        const auto canvas = mark->GetComponent<Canvas>();
        ASSERT_TRUE(canvas) << tail;
        EXPECT_TRUE(canvas->overrideSorting);
        EXPECT_EQ(canvas->sortKey.order, order);
        EXPECT_EQ(canvas->takesHits, interactable);
    }
}

TEST_F(SortingOrder, AnUnknownNameIsLeftAlone) {
    const auto other = AddBox("Elsewhere", {0, 0, 10, 10});
    // A tail that works for RedPoint does not help a name the table lacks, so no canvas is added.
    other->AddComponent<UISortingOrder>()->goNameTail = "Jail";
    RunFrames();
    EXPECT_FALSE(other->GetComponent<Canvas>());
}

TEST_F(SortingOrder, AnEffectLosesItsCanvasAndAllItsRenderersTakeTheOrder) {
    const auto effect = AddBox("Title_EF", {0, 0, 10, 10});
    effect->AddComponent<Canvas>();
    effect->AddComponent<SpriteRenderer>();
    const auto hidden = SceneObject::Create("Spark", effect);
    const auto spark = hidden->AddComponent<SpriteRenderer>();
    // The child is switched off before the order is applied, so the search for renderers has to
    // include inactive objects.
    hidden->SetActive(false);
    effect->AddComponent<UISortingOrder>();
    RunFrames(2);
    EXPECT_FALSE(effect->GetComponent<Canvas>());
    EXPECT_EQ(spark->sortingLayer, SortingLayer::UI);
    EXPECT_EQ(spark->sortingOrder, 47);
    EXPECT_EQ(effect->GetComponent<SpriteRenderer>()->sortingOrder, 47);
}

}  // namespace
