/*
 * Feeds hold buttons, click listeners, a zooming map, a drop-down, restricted input fields and a
 * draggable row with simulated input, then checks callback counts, scales, texts and positions.
 * Each test builds its own nodes, in code or from the form below. Most steps go through `finger`,
 * while the wheel and the pinch go to the Input singleton, where a frame has to run before the
 * effect is read. The counters and lists that the callbacks write to are locals of each test.
 */
#include "ui/widgets/interaction/interaction_widgets.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text.h"
#include "support/logged_errors.h"
#include "support/ui_test.h"

namespace {

// A list whose rows pass their drags to it, and a field that takes only lower-case letters.
constexpr std::string_view kForm = R"yaml(
rect: {anchor: bottom-left, pivot: bottom-left, size: [600, 800], pos: [60, 200]}
+List:
  rect: {anchor: top, pivot: top, size: [600, 400]}
  Image: {color: white}
  RectMask: {}
  ScrollView: {content: Content}
  +Content:
    rect: {anchor: top, pivot: top, size: [600, 1200]}
    +Row:
      rect: {anchor: top, pivot: top, size: [600, 100]}
      Image: {color: white}
      PassDragEvent: {mScrollView: ../..}
+Name:
  rect: {anchor: bottom, pivot: bottom, size: [400, 80]}
  Image: {color: white}
  InputField: {label: Label}
  InputFieldRestrict: {input: ., restrict: "[a-z]", includePunctuation: false}
  +Label:
    rect: stretch
    Text: {align: left}
)yaml";

class Interaction : public UiTest {};

TEST_F(Interaction, AHeldButtonFiresAfterItsIntervalAndReleasesOnEveryLiftOrExit) {
    // The counters start again in each round, so the release counts 2, 3 and 4 below add up within
    // one round.
    for (const bool once : {false, true}) {
        const auto button = AddImage("Hold", {100, 100, 200, 100});
        const auto holder = button->AddComponent<ButtonHolder>();
        holder->bIsOnce = once;
        int presses = 0;
        int releases = 0;
        holder->ueOnPress += {canvas, [&] { ++presses; }};
        holder->ueOnRelease += {canvas, [&] { ++releases; }};

        // One frame is shorter than the hold interval, so nothing is pressed, yet the lift is
        // reported twice: once as the finger going up and once as it leaving.
        finger.Press(button);
        RunFrames(1);
        finger.Release();
        EXPECT_EQ(presses, 0);
        EXPECT_EQ(releases, 2) << "a lifted finger also leaves";

        finger.Press(button);
        RunSeconds(0.5f);
        // Twelve calls in the 0.4 seconds left after the interval make one every thirtieth of a
        // second, so this number depends on the frame step of the test.
        EXPECT_EQ(presses, once ? 1 : 12) << "each frame after the first tenth of a second";
        finger.MoveTo({600, 600});
        EXPECT_EQ(releases, 3) << "sliding off lets go";
        finger.Release();
        // The slide has already reported the exit, so lifting outside the button adds one release
        // here and not two.
        EXPECT_EQ(releases, 4) << "and so does lifting";
        // The callbacks refer to this round's counters, so the button has to go before the round
        // ends; the frame after it lets the destruction happen.
        button->Destroy();
        RunFrames();
    }
}

TEST_F(Interaction, TheLastClickCallbackTakesItsComponentAlong) {
    const auto button = AddImage("Button", {100, 100, 200, 100});
    std::vector<std::string> clicked;
    // Kept in a variable because the same callback is registered, unregistered and registered
    // again.
    const ClickBehaviour::Callback call = {
        canvas,
        [&](const Ref<SceneObject>& go, const PointerEvent&) { clicked.push_back(go->Name()); }};
    ClickBehaviour::RegisterEventListener(button, call);
    finger.Tap(button);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Button"}));
    const auto first = button->GetComponent<ClickBehaviour>();
    ClickBehaviour::UnRegisterEventListener(button, call);
    EXPECT_FALSE(button->GetComponent<ClickBehaviour>());
    ClickBehaviour::RegisterEventListener(button, call);
    EXPECT_TRUE(button->GetComponent<ClickBehaviour>());
    // The second registration makes a new component: the reference to the old one stays empty and
    // is not revived.
    EXPECT_FALSE(first);
}

TEST_F(Interaction, TheZoomRangeFollowsTheScreenAndTwoFingersZoomByAStepAFrame) {
    struct Case {
        int height;
        float factor;
    };
    // The factor grows with the height at a fixed width: 0.9995 * 1560 / 1280 is about 1.218.
    for (const Case c : {Case{1280, 0.9995f}, Case{1560, 1.218f}}) {
        Screen::SetSize(720, c.height);
        const auto view = AddImage("Map", {0, 0, 720, 1280});
        const auto zoom = view->AddComponent<ControllerForZoom>();
        // The content reaches 640 past the view on every side: from -640 to 1360 across a width of
        // 720, and from -640 to 1920 across a height of 1280.
        zoom->content = UiRect::Of(AddBox("Content", {-640, -640, 2000, 2560}, view));
        RunFrames();
        EXPECT_NEAR(zoom->ScaleFactor, c.factor, 0.001f);
        // The lower limit scales along with the factor, for example 0.667 * 1.218 = 0.812 on the
        // tall screen, and the content starts at the factor itself.
        EXPECT_NEAR(zoom->minShrinkFactor, 0.667f * c.factor, 0.001f);
        EXPECT_NEAR(zoom->Scale(), c.factor, 0.001f);
        view->Destroy();
        RunFrames();
    }

    Screen::SetSize(720, 1280);
    const auto view = AddImage("Map", {0, 0, 720, 1280});
    const auto zoom = view->AddComponent<ControllerForZoom>();
    zoom->content = UiRect::Of(AddBox("Content", {-640, -640, 2000, 2560}, view));
    RunFrames();
    // Five notches are enough to reach the lower limit, where the scale has to stop. The pinch
    // below therefore starts from about 0.667.
    Input::Instance().TurnWheel(-5);
    RunFrames();
    EXPECT_NEAR(zoom->Scale(), zoom->minShrinkFactor, 0.001f) << "the wheel zooms out";

    Input& input = Input::Instance();
    input.PressPointer(1, {300, 600});
    input.PressPointer(2, {400, 600});
    RunFrames(2);
    const float start = zoom->Scale();
    for (int frame = 1; frame <= 2; ++frame) {
        // Each finger moves 4 pixels, so the gap grows from 100 to 108 and then 116. The scale
        // still rises by a flat 0.1 a frame, not in proportion to the gap.
        input.MovePointer(1, {300 - 4.f * frame, 600});
        input.MovePointer(2, {400 + 4.f * frame, 600});
        RunFrames();
        EXPECT_NEAR(zoom->Scale(), start + 0.1f * frame, 0.001f);
    }
    // Eight steps in all would lift the scale by 0.8 to about 1.47, so the upper limit has to cut
    // in on the way. The fingers end at 268 and 432.
    for (int frame = 3; frame <= 8; ++frame) {
        input.MovePointer(1, {300 - 4.f * frame, 600});
        input.MovePointer(2, {400 + 4.f * frame, 600});
        RunFrames();
    }
    EXPECT_NEAR(zoom->Scale(), zoom->maxMagnifyFactor, 0.001f);
    EXPECT_EQ(zoom->content->Node()->LocalScale().z, 0);

    // The finger left after the pinch scrolls on from where it is now, not from where it was
    // pressed 32 pixels further right.
    input.ReleasePointer(2, {432, 600});
    // The position is read after the frame that handles the lift, so the comparison below covers
    // just the four moves of the remaining finger.
    RunFrames();
    const Vec3 before = zoom->content->Node()->LocalPosition();
    for (int frame = 1; frame <= 4; ++frame) {
        // The finger goes straight up by 40 in total, so any sideways shift of the content would
        // come from a stale starting point.
        input.MovePointer(1, {268, 600 + 10.f * frame});
        RunFrames();
    }
    const Vec3 after = zoom->content->Node()->LocalPosition();
    EXPECT_NEAR(after.x, before.x, 1) << "no jump across";
    EXPECT_GT(after.y, before.y + 10);
    EXPECT_LE(after.y, before.y + 40) << "no more than the finger moved";
    // Input is a singleton, so the last pointer is lifted before the test ends.
    input.ReleasePointer(1, {268, 640});
    RunFrames();
}

TEST_F(Interaction, ADropDownTellsWhichRowWasClicked) {
    const auto box = AddImage("Choice", {100, 600, 200, 60});
    const auto dropdown = box->AddComponent<DropdownEx>();
    dropdown->caption = AddBox("Caption", {0, 0, 200, 60}, box)->AddComponent<Text>();
    dropdown->list = AddImage("List", {0, -300, 200, 300}, box);
    dropdown->list->SetActive(false);
    // One row with a toggle and a label serves as the pattern for the options; the list starts
    // hidden and the tap on the box opens it.
    const auto row = AddImage("Row", {0, 0, 200, 50}, dropdown->list);
    row->AddComponent<Toggle>();
    AddBox("Label", {0, 0, 200, 50}, row)->AddComponent<Text>();
    dropdown->SetOptions({"Low", "Medium", "High"});
    std::vector<int> rows;
    dropdown->onOptionSelecCB = {canvas, [&](int index) { rows.push_back(index); }};

    finger.Tap(dropdown);
    // The rows count from 0, so "Item 1" is "Medium".
    finger.Tap("Item 1");
    EXPECT_EQ(rows, std::vector{1});
    EXPECT_EQ(dropdown->Value(), 1);
    // Changing the caption touches the text alone; the chosen value stays 1.
    dropdown->SetCaptionText("Pick one");
    EXPECT_EQ(dropdown->caption->GetText(), "Pick one");
    EXPECT_EQ(dropdown->Value(), 1);
}

TEST_F(Interaction, FieldsDropWhatTheirRulesRefuse) {
    const auto form = AddView(kForm);
    const auto name = form->Require<InputField>("Name");
    finger.Tap(name);
    // The pattern refuses the capital C, the digit and both signs one by one, and the letters
    // around them still get in.
    finger.Type("abC1-?d");
    EXPECT_EQ(name->GetText(), "abd");

    const auto restrict = form->Require<InputFieldRestrict>("Name");
    // Punctuation is let in beside the pattern, not instead of it: Q is still refused, and so are
    // the dash, the underscore and the backtick.
    restrict->includePunctuation = true;
    for (const auto& [typed, kept] : {std::pair{U'q', true},
                                      {U'?', true},
                                      {U'"', true},
                                      {U'\\', true},
                                      {U'-', false},
                                      {U'_', false},
                                      {U'`', false},
                                      {U'Q', false}}) {
        // ValidateInput answers with the character itself when it is kept and with 0 when it is
        // refused.
        EXPECT_EQ(restrict->ValidateInput("", 0, typed), kept ? typed : 0) << char(typed);
    }
    restrict->restrict = "";
    EXPECT_EQ(restrict->ValidateInput("", 0, U'Q'), U'Q') << "an empty rule lets all through";
    // An unclosed bracket is no valid pattern. The character is then refused and an error logged,
    // which is why the expected error is named after the call.
    restrict->restrict = "[";
    EXPECT_EQ(restrict->ValidateInput("", 0, U'a'), 0);
    ExpectLoggedError("InputFieldRestrict :: ValidateInput : bad pattern");

    const auto box = AddImage("Chat", {100, 100, 400, 80});
    const auto field = box->AddComponent<InputFieldEx>();
    field->label = AddBox("Label", {0, 0, 400, 80}, box)->AddComponent<Text>();
    RunFrames();
    finger.Tap(field);
    // The emoji is one code point of four UTF-8 bytes and has to vanish whole, leaving the space
    // and the exclamation mark around it.
    finger.Type("hi 😀!");
    EXPECT_EQ(field->GetText(), "hi !");
}

TEST_F(Interaction, ARowHandsItsDragToTheList) {
    const auto form = AddView(kForm);
    RunFrames();
    // The row's path "../.." leads up through Content to List, which holds the ScrollView.
    const auto pass = form->Require<PassDragEvent>("List/Content/Row");
    const auto content = form->Require<UiRect>("List/Content");
    const float before = content->AnchoredPosition().y;
    finger.Press(pass);
    // The content is 800 taller than the list, so there is room for the full drag of 120; the
    // check asks for more than 80 of it.
    finger.MoveBy({0, 120}, 4);
    EXPECT_TRUE(pass->IsDragging());
    finger.Release();
    EXPECT_FALSE(pass->IsDragging());
    EXPECT_GT(content->AnchoredPosition().y, before + 80);
}

}  // namespace
