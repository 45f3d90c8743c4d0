/*
 * Drives toggles, a slider and a scroll view with a simulated finger and checks the values,
 * positions and change reports that follow. A test places controls in coordinates that grow up and
 * right from the bottom left, acts through finger or a setter, and then reads the control back.
 * Listeners append to a local record, so one exact comparison covers the order of the reports and
 * the absence of extra ones. The test of ticks in a layout also samples rendered pixels, since
 * correct corners alone would not show that a tick is drawn.
 */
#include <gmock/gmock.h>

#include "engine/loop/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/mask.h"
#include "support/picture.h"
#include "support/ui_test.h"

using ControlsTest = UiTest;
using testing::ElementsAre;

TEST_F(ControlsTest, AToggleGroupReportsOffBeforeOnAndOnlyChanges) {
    const auto group = canvas->AddComponent<ToggleGroup>();
    std::vector<std::string> heard;
    const auto addToggle = [&](std::string name, float x) {
        // The listener copies name because it runs after addToggle has returned, while heard is
        // shared by reference so that both toggles write into one sequence.
        const auto toggle = AddImage(name, {x, 0, 100, 100})->AddComponent<Toggle>();
        toggle->SetGroup(group);
        toggle->onValueChanged +=
            {toggle, [&heard, name](bool on) { heard.push_back(name + (on ? "+" : "-")); }};
        return toggle;
    };
    const auto a = addToggle("a", 0);
    const auto b = addToggle("b", 100);

    // Setting b twice yields a single b+. The first tap on a reports b- ahead of a+, and the
    // second changes nothing, because a group without allowSwitchOff keeps its active toggle on.
    b->SetOn(true);
    b->SetOn(true);
    finger.Tap(a);
    finger.Tap(a);
    EXPECT_THAT(heard, ElementsAre("b+", "b-", "a+"));

    group->allowSwitchOff = true;
    finger.Tap(a);
    EXPECT_FALSE(group->ActiveToggle());

    canvas->AddComponent<CanvasGroup>()->interactable = false;
    finger.Tap(b);
    EXPECT_FALSE(b->IsOn());
}

TEST_F(ControlsTest, ASliderFollowsTheFingerWithoutAJumpAtItsHandle) {
    const auto slider = AddImage("Slider", {100, 0, 200, 40})->AddComponent<Slider>();
    const auto fill = UiRect::Create("Fill", slider->Node());
    const auto handle = UiRect::Create("Handle", slider->Node());
    handle->SetSizeDelta({40, 0});
    slider->SetParts(fill, handle);
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);

    // The track runs from 100 to 300, so 198 stands for (198 - 100) / 200 * 10 = 4.9, which whole
    // numbers round to 5. The fill then covers half the track.
    finger.TapAt({198, 20});
    EXPECT_EQ(slider->Value(), 5);
    EXPECT_EQ(fill->WorldBounds(), (Rect{100, 0, 100, 40}));

    // At value 5 the handle is centred on 200 and reaches from 180 to 220, so this press grabs it
    // off centre. Read as a plain track position, 218 would give 5.9 and jump to 6.
    finger.PressAt({218, 20});
    EXPECT_EQ(slider->Value(), 5);
    // 40 of 200 units is a fifth of the range, hence 5 + 2 = 7; the next 400 run past the end and
    // clamp at 10.
    finger.MoveBy({40, 0});
    EXPECT_EQ(slider->Value(), 7);
    finger.MoveBy({400, 0});
    EXPECT_EQ(slider->Value(), 10);
    finger.Release();

    // The listener joins at value 10. The repeated 3 is reported once, the silent 4 not at all,
    // and 12 arrives clamped to 10.
    std::vector<float> heard;
    slider->onValueChanged += {slider, [&heard](float value) { heard.push_back(value); }};
    for (float value : {3.f, 3.f}) slider->SetValue(value);
    slider->SetValueSilently(4);
    slider->SetValue(12);
    EXPECT_THAT(heard, ElementsAre(3, 10));
    slider->SetInteractable(false);
    finger.TapAt({110, 20});
    EXPECT_EQ(slider->Value(), 10);
}

class ScrollViewTest : public UiTest {
protected:
    // Both members are initialized before this body runs. With the content pinned by its top left
    // corner, scrolling toward the end raises its y from 0 to 2400 - 400 = 2000.
    ScrollViewTest() {
        view->Node()->AddComponent<RectMask>();
        view->content = content;
        content->AnchorTo(Alignment::TopLeft);
        content->SetAnchoredPosition({});
    }

    float Scrolled() const { return content->AnchoredPosition().y; }

    // Must stay declared before content, whose initializer uses this node as its parent.
    const Ref<ScrollView> view = AddImage("View", {0, 400, 300, 400})->AddComponent<ScrollView>();
    const Ref<UiRect> content = UiRect::Of(AddBox("Content", {0, 0, 300, 2400}, view->Node()));
};

TEST_F(ScrollViewTest, ContentFollowsADragAlongItsAxisAndOneIsTheTop) {
    EXPECT_EQ(view->Normalized(kVertical), 1);
    float reported = 0;
    view->onValueChanged += {view, [&](Vec2 position) { reported = position.y; }};

    // The sideways 70 must leave x at 0. The 500 upward is a quarter of the 2000 available, so the
    // report is 1 - 500 / 2000 = 0.75.
    finger.Drag(view, {70, 500});
    RunSeconds(1);
    EXPECT_LT(Distance(content->AnchoredPosition(), {0, 500}), 0.5f);
    EXPECT_NEAR(reported, 0.75f, 0.001f);

    view->SetNormalized(kVertical, 0);
    EXPECT_NEAR(Scrolled(), 2000, 0.01f);
}

TEST_F(ScrollViewTest, ASwipeGlidesOnEvenInAPauseUntilAPressStopsIt) {
    // Scaled time stands still from here, so the further 50 units can come only from a glide that
    // runs on unscaled time.
    Time::SetScale(0);
    finger.Swipe(view, {0, 150});
    const float released = Scrolled();
    RunFrames(5);
    EXPECT_GT(Scrolled(), released + 50);

    finger.Tap(view);
    const float stopped = Scrolled();
    RunFrames(5);
    EXPECT_EQ(Scrolled(), stopped);
}

TEST_F(ScrollViewTest, OverscrollGivesLessThanTheFingerAndIsPulledBack) {
    // Dragging down at the top pushes y below zero. The finger's 300 may yield between 50 and 150,
    // and the release brings the content back to 0.
    finger.Press(view);
    finger.MoveBy({0, -300}, 6);
    EXPECT_THAT(Scrolled(), testing::AllOf(testing::Lt(-50), testing::Gt(-150)));
    finger.Release();
    RunSeconds(1);
    EXPECT_NEAR(Scrolled(), 0, 0.01f);

    view->movement = ScrollView::Movement::Clamped;
    finger.Swipe(view, {0, -300});
    EXPECT_NEAR(Scrolled(), 0, 0.01f);
}

TEST_F(ScrollViewTest, ShortContentRestsAtItsPivotAndAScaleOfZeroMovesNothing) {
    view->SetNormalized(kVertical, 0.5f);
    // The scale stays zero to the end of the test, so both the resting position and the later
    // return to 0 must work without a visible size.
    view->Node()->SetLocalScale({});
    RunSeconds(1);
    EXPECT_NEAR(Scrolled(), 1000, 0.01f);

    content->SetHeight(100);
    RunSeconds(2);
    EXPECT_NEAR(Scrolled(), 0, 0.01f);
}

TEST_F(ScrollViewTest, TheDriverBringsAnItemIntoReach) {
    // The item lies at the foot of the content, its upper edge 2300 below the view's top, so the
    // mask hides it until ScrollTo moves the content.
    const auto item = AddImage("Item", {0, 0, 300, 100}, content->Node());
    EXPECT_FALSE(finger.CanTap(item));
    finger.ScrollTo(item);
    EXPECT_TRUE(finger.CanTap(item));
}

// Two boxes to tick side by side, their ticks inside them; the second starts off.
constexpr std::string_view kTickRow = R"yaml(
rect: {anchor: bottom-left, pivot: bottom-left, size: [600, 64]}
HorizontalLayout: {spacing: 20}
+A:
  rect: {size: [200, 64]}
  LayoutElement: {width: 200, height: 64}
  Image: {color: white}
  Toggle: {isOn: true, whenOn: Box/Tick}
  +Box:
    rect: {anchor: left, pivot: left, size: 64}
    Image: {color: gray}
    +Tick: {rect: {anchor: stretch, margin: 8}, Image: {color: green}}
+B:
  rect: {size: [200, 64]}
  LayoutElement: {width: 200, height: 64}
  Image: {color: white}
  Toggle: {isOn: false, whenOn: Box/Tick}
  +Box:
    rect: {anchor: left, pivot: left, size: 64}
    Image: {color: gray}
    +Tick: {rect: {anchor: stretch, margin: 8}, Image: {color: green}}
)yaml";

TEST_F(ControlsTest, ALookDeepInsideAToggleFollowsItsPlaceInALayout) {
    Ref<SceneObject> row = AddView(kTickRow);
    RunFrames();
    // Corner 0 is the bottom left and corner 2 the top right; a margin of 8 leaves a tick of 48 x
    // 48 in the box of 64.
    const auto expectTickInBox = [&](const char* toggle) {
        const auto box = row->Require<UiRect>(std::string(toggle) + "/Box")->WorldCorners();
        const auto tick = row->Require<UiRect>(std::string(toggle) + "/Box/Tick")->WorldCorners();
        EXPECT_EQ(tick[0], box[0] + Vec3(8, 8, 0)) << toggle;
        EXPECT_EQ(tick[2], box[2] - Vec3(8, 8, 0)) << toggle;
    };
    expectTickInBox("A");
    const auto centre = [&](const char* path) {
        const auto corners = row->Require<UiRect>(path)->WorldCorners();
        return Vec2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    };
    for (int round = 0; round < 2; ++round) {
        const auto b = row->Require<Toggle>("B");
        b->SetOn(true);
        RunFrames();
        expectTickInBox("B");
        const Picture picture = Picture::Take();
        EXPECT_EQ(picture.At(centre("B/Box/Tick")), picture.At(centre("A/Box/Tick"))) << round;
        // 28 left of the centre falls between the tick's half width of 24 and the box's 32, so
        // this pixel shows the bare box.
        EXPECT_NE(picture.At(centre("B/Box/Tick")), picture.At(centre("B/Box") - Vec2(28, 0)));
        b->SetOn(false);
        RunFrames();
    }
    EXPECT_EQ(row->Require<UiRect>("B/Box")->WorldCorners()[0].x, 220);

    // Switched on before the row was first laid out.
    row->Destroy();
    // The helpers above capture row by reference, so after this assignment they look into the new
    // view.
    row = AddView(kTickRow);
    row->Require<Toggle>("B")->SetOn(true);
    RunFrames();
    expectTickInBox("B");
    const Picture picture = Picture::Take();
    EXPECT_EQ(picture.At(centre("B/Box/Tick")), picture.At(centre("A/Box/Tick")));
}
