/*
 * Checks which object a point hits and which pointer events its components hear, in what order.
 * Hit tests go through NameAt, which asks PointerRouter directly, while the event tests move a
 * simulated finger over components that write down what they are told. Since a record is one
 * string, a single comparison shows missing, extra and misplaced events together. Reading a record
 * empties it, so each gesture is judged by itself.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer/pointer_router.h"
#include "support/ui_test.h"

namespace {

// Left open for DragRecorder, which adds drag events to the same record through the protected
// Note, so presses and drags keep their common order.
class Recorder : public Component, public HoverHandler, public PressHandler, public ClickHandler {
public:
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    // An up that ends a drag gets a word of its own, which tells it from the up that may lead to a
    // click.
    void OnPointerUp(const PointerEvent& event) override {
        Note(event.dragging ? "dragged-up" : "up");
    }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }

    std::string Take() { return std::exchange(heard, {}); }

protected:
    void Note(std::string_view what) {
        heard += fmt::format("{}{}", heard.empty() ? "" : " ", what);
    }

private:
    std::string heard;
};

class DragRecorder final : public Recorder, public DragHandler {
public:
    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    void OnDrag(const PointerEvent&) override { Note("drag"); }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
};

// The limit is an absolute screen position, so it means the left half only for an object 100 wide
// that starts at x = 0.
class LeftHalfOnly final : public Component, public HitFilter {
public:
    bool AcceptsHit(Vec2 screenPoint) override { return screenPoint.x < 50; }
};

// An empty result means that the point hits nothing.
std::string NameAt(Vec2 point) {
    const Ref<SceneObject> hit = PointerRouter::HitTest(point);
    return hit ? hit->Name() : "";
}

using PointerTest = UiTest;

}  // namespace

TEST_F(PointerTest, TheTopmostHitFollowsSiblingOrderUnlessACanvasOverridesIt) {
    const auto below = AddImage("Below", {0, 0, 100, 100});
    const auto above = AddImage("Above", {0, 0, 100, 100});
    EXPECT_EQ(NameAt({50, 50}), "Above");

    // A canvas of its own with order 5 lifts Below over its later sibling; once that canvas takes
    // no hits, the point falls through to Above.
    const auto nested = below->AddComponent<Canvas>();
    nested->SetSorting({SortingLayer::UI, 5});
    EXPECT_EQ(NameAt({50, 50}), "Below");
    nested->takesHits = false;
    EXPECT_EQ(NameAt({50, 50}), "Above");

    const auto group = above->AddComponent<CanvasGroup>();
    // Being invisible does not stop hits; takesHits does. Below still refuses them too, so the
    // last check finds nothing.
    group->SetAlpha(0);
    EXPECT_EQ(NameAt({50, 50}), "Above");
    group->takesHits = false;
    EXPECT_EQ(NameAt({50, 50}), "");
}

TEST_F(PointerTest, MasksFiltersAndAScaleOfZeroLetHitsThrough) {
    AddImage("Floor", {0, 0, 720, 1280});
    const auto window = AddBox("Window", {0, 0, 100, 100});
    const auto item = AddImage("Item", {0, 0, 100, 300}, window);
    // The item's own canvas does not free it from its parent: the mask on the window cuts off its
    // part above 100, and the filter and the scale set on the window hold for it as well.
    item->AddComponent<Canvas>()->SetSorting({SortingLayer::UI, 5});
    EXPECT_EQ(NameAt({20, 200}), "Item");
    window->AddComponent<RectMask>();
    EXPECT_EQ(NameAt({20, 200}), "Floor");

    window->AddComponent<LeftHalfOnly>();
    EXPECT_EQ(NameAt({80, 50}), "Floor");
    EXPECT_EQ(NameAt({20, 50}), "Item");
    window->SetLocalScale({});
    EXPECT_EQ(NameAt({20, 50}), "Floor");
}

TEST_F(PointerTest, APressBubblesUpAndClicksOnlyWhenReleasedInside) {
    const auto button = AddBox("Button", {0, 0, 100, 100})->AddComponent<Recorder>();
    // The button is a plain box, so the label's image catches the finger and the events rise to
    // the recorder on the parent.
    AddImage("Label", {0, 0, 100, 100}, button->Node());

    finger.Tap("Button/Label");
    EXPECT_EQ(button->Take(), "enter down up click exit");

    finger.Press(button);
    // Leaving the button brings the exit ahead of the up, and no click follows.
    finger.MoveBy({200, 0});
    finger.Release();
    EXPECT_EQ(button->Take(), "enter down exit up");
}

TEST_F(PointerTest, AnAncestorTakesTheDragPastTheThresholdAndThePressEnds) {
    const auto list = AddImage("List", {0, 0, 400, 400})->AddComponent<DragRecorder>();
    const auto button =
        AddImage("Button", {0, 0, 100, 100}, list->Node())->AddComponent<Recorder>();

    finger.Press(button);
    // A move of 9 still counts as a tap. The list hears enter and exit as an ancestor, but no
    // down, because the button already took the press.
    finger.MoveBy({9, 0});
    finger.Release();
    EXPECT_EQ(button->Take(), "enter down up click exit");
    EXPECT_EQ(list->Take(), "enter exit");

    // A move of 20 is past the threshold: the list gets the drag, and the button's press ends with
    // an up marked as dragged and without a click.
    finger.Swipe(button, {20, 0}, 2);
    EXPECT_EQ(button->Take(), "enter down dragged-up exit");
    EXPECT_EQ(list->Take(), "enter begin drag drag end exit");
}

TEST_F(PointerTest, EachFingerStaysWithWhatItPressed) {
    const auto stick = AddImage("Stick", {0, 0, 100, 100})->AddComponent<DragRecorder>();
    const auto button = AddImage("Button", {300, 0, 100, 100})->AddComponent<Recorder>();
    // A second driver beside finger, so two pointers can be down at once.
    PointerDriver thumb([this] { RunFrames(); }, 1);

    thumb.Press(stick);
    thumb.MoveBy({0, 500});
    // The tap happens while thumb still holds the stick far outside its bounds, yet neither record
    // shows an event of the other pointer.
    finger.Tap(button);
    thumb.Release();
    EXPECT_EQ(stick->Take(), "enter down exit begin drag dragged-up end");
    EXPECT_EQ(button->Take(), "enter down up click exit");
}

TEST_F(PointerTest, SwitchingInputOffEndsAPressWithoutAClick) {
    const auto button = AddImage("Button", {0, 0, 100, 100})->AddComponent<Recorder>();
    finger.Press(button);
    PointerRouter::Instance().enabled = false;
    RunFrames();
    // The router is a shared instance, so it is switched on again before the finger lifts. The
    // record holds one press and no click, so that late release starts nothing new.
    PointerRouter::Instance().enabled = true;
    finger.Release();
    EXPECT_EQ(button->Take(), "enter down exit up");
}

TEST_F(PointerTest, AHandlerMayDestroyItsOwnObject) {
    const auto button = AddImage("Button", {0, 0, 100, 100})->AddComponent<Button>();
    // The object disappears in the middle of its own click. Afterwards the Ref must read as empty
    // and the router must hold no focus.
    button->onClick += {button, [button] { button->Node()->DestroyNow(); }};
    finger.Tap(button);
    EXPECT_FALSE(button);
    EXPECT_FALSE(PointerRouter::Instance().Focus());
}

TEST_F(PointerTest, TheDriverSaysWhatIsInTheWay) {
    AddImage("Button", {0, 0, 100, 100});
    EXPECT_TRUE(finger.CanTap("Button"));
    AddImage("Veil", {0, 0, 720, 1280});
    // The exception names the path of the object that covers the target, so a failed tap explains
    // itself.
    EXPECT_THAT([&] { finger.Tap("Button"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("Canvas/Veil")));
}
