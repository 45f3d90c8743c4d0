/*
 * Drives three buttons through a simulated finger and checks when a press becomes a click, a
 * refusal or nothing. The fixture installs the recording audio, builds the view and hooks every
 * button's onClick to one list of names, so a test only acts, runs frames and reads that list and
 * the sound count. Sounds come at the release but clicks come frames later, so a test that expects
 * no click has to run past that delay first.
 */
#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "support/recordings.h"
#include "support/ui_test.h"
#include "ui/widgets/button/button_qel.h"

namespace {

// Content is 800 high in a list 400 high, so a drag that starts on Ok has something to scroll.
// Quiet and Still lie outside the list, where no scrolling competes for the finger.
constexpr std::string_view kButtons = R"yaml(
rect: stretch
+List:
  rect: {anchor: bottom-left, pivot: bottom-left, size: [720, 400]}
  Image: {color: white}
  ScrollView: {content: Content, vertical: true, horizontal: false}
  +Content:
    rect: {anchor: stretch-top, pivot: top, height: 800}
    +Ok: {use: kit/button, label: OK, rect: {anchor: top, y: -100}}
+Quiet: {use: kit/button, label: Quiet, rect: {anchor: top, y: -200}, CButtonQel: {Button_ClickSound: eNone}}
+Still: {use: kit/button, label: Still, rect: {anchor: top, y: -400}, CButtonQel: {mType: ButtonCtrl_Static}}
)yaml";

class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        view = AddView(kButtons);
        RunFrames();
        for (const char* name : {"Ok", "Quiet", "Still"}) {
            const Ref<CButtonQel> button = view->Require<CButtonQel>(Path(name));
            // The name is captured by value as a pointer to a string literal, so it stays valid
            // after the loop ends.
            button->onClick = {button, [this, name] { clicks.push_back(name); }};
        }
    }

    static std::string Path(const std::string& name) {
        return name == "Ok" ? "List/Content/Ok" : name;
    }
    Ref<CButtonQel> Button(const char* name) const { return view->Require<CButtonQel>(Path(name)); }
    size_t Sounds() const { return audio->sounds.size(); }

    // Member initialisers run before the constructor's body, so the recorder is in place before
    // any button is built.
    const std::shared_ptr<RecordingAudio> audio = InstallRecording<RecordingAudio>();
    Ref<SceneObject> view;
    std::vector<std::string> clicks;
};

TEST_F(ButtonTest, ClicksTwoFramesAfterAReleaseOverIt) {
    finger.Press("Still");
    finger.MoveBy({0, 300});
    EXPECT_FALSE(Button("Still")->PressEnter());
    finger.MoveBy({0, -300});
    // Leaving the button did not cancel the press: back over it, the button still counts as
    // pressed, so this release makes a click.
    EXPECT_TRUE(Button("Still")->PressDown());
    finger.Release();
    EXPECT_EQ(Sounds(), 1u) << "the sound comes at the release";
    EXPECT_TRUE(clicks.empty());
    RunFrames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"Still"});
}

TEST_F(ButtonTest, ALetGoElsewhereOrADragOfItsListIsNoClick) {
    finger.Press("Quiet");
    finger.MoveBy({0, -150});
    finger.Release();
    finger.Drag(Button("Ok"), {0, 40});
    RunFrames(3);
    EXPECT_TRUE(clicks.empty());
    // A tap on Ok does sound, as the network test shows, so zero here means the drag took the
    // press away from it.
    EXPECT_EQ(Sounds(), 0u);
    EXPECT_FALSE(Button("Quiet")->PressDown());
}

TEST_F(ButtonTest, ADisabledButtonRefusesAndAGreyOneStillClicks) {
    int refusals = 0;
    Button("Ok")->onDisable = {view, [&] { ++refusals; }};
    Button("Ok")->SetEnable(false);
    const Ref<Text> caption = view->Require<Text>("List/Content/Ok/fg/Text");
    EXPECT_EQ(caption->GetColor(), Color::White());
    EXPECT_EQ(view->Require<Image>(Path("Ok"))->GetMaterial(), CButtonQel::GrayMaterial());
    // A tap on a disabled button goes to onDisable instead of onClick, and makes no sound.
    finger.Tap(Button("Ok"));
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(Button("Ok")->ButtonAni()->CurrentState(), "ButtonCtrl_Disable");
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Sounds(), 0u);

    Button("Ok")->SetEnable(true);
    EXPECT_EQ(view->Require<Image>(Path("Ok"))->GetMaterial(), nullptr);
    // The argument reads as "lit": false puts the grey material on. The SetEnable(true) after it
    // repeats the current value, so it does not clear that material.
    Button("Ok")->SetGray(false);
    Button("Ok")->SetEnable(true);
    EXPECT_EQ(view->Require<Image>(Path("Ok"))->GetMaterial(), CButtonQel::GrayMaterial())
        << "an unchanged value changes nothing";
    finger.Tap(Button("Ok"));
    // No frames are run here, so Tap itself must last until the click is due.
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
}

// A grey button's words are grey with it: white letters in an outline of the button's own colour
// read as green words on a grey face.
TEST_F(ButtonTest, AGreyButtonsWordsAreGreyToo) {
    const Ref<Text> caption = view->Require<Text>("Quiet/fg/Text");
    // Gives the widest gap between a pixel's strongest and weakest channel within the letters. A
    // pure grey gives 0, while (0.2, 0.7, 0.3) gives 0.5. Frames run first so that the picture
    // shows the latest change.
    const auto mostColour = [&] {
        RunFrames();
        const Picture picture = Picture::Take();
        const Rect letters = LettersOf(*caption).value();
        float most = 0;
        for (float y = letters.y; y < letters.Max().y; ++y) {
            for (float x = letters.x; x < letters.Max().x; ++x) {
                const Color pixel = picture.At({x, y});
                most = std::max(most, std::max({pixel.r, pixel.g, pixel.b}) -
                                          std::min({pixel.r, pixel.g, pixel.b}));
            }
        }
        return most;
    };
    EXPECT_GT(mostColour(), 0.3f) << "a green button's words stand in green";
    Button("Quiet")->SetGray(false);
    EXPECT_LT(mostColour(), 0.05f);
    // The Text's own colour stays white throughout, so only the drawn pixels can show the greying.
    EXPECT_EQ(caption->GetColor(), Color::White());
    Button("Quiet")->SetGray(true);
    EXPECT_GT(mostColour(), 0.3f) << "and again once the button is lit";
}

TEST_F(ButtonTest, ATypeNamesItsClipsAndAStaticButtonHasNone) {
    EXPECT_EQ(Button("Ok")->DownClip(),
              "Resource/OperationUI/button/ButtonCtrl_ScaleDown10_Down.anim");
    EXPECT_EQ(Button("Ok")->UpClip(), "Resource/OperationUI/button/ButtonCtrl_ScaleDown10_Up.anim");
    finger.Press(Button("Ok"));
    RunFrames(5);
    EXPECT_EQ(Button("Ok")->ButtonAni()->CurrentState(), "ButtonCtrl_Down");
    EXPECT_LT(view->Require(Path("Ok"))->LocalScale().y, 0.95f) << "it gives under the finger";
    finger.Release();

    EXPECT_FALSE(Button("Still")->ButtonAni());
    int refusals = 0;
    Button("Still")->onDisable = {view, [&] { ++refusals; }};
    // Unlike Ok, a disabled static button does not even report the refusal.
    Button("Still")->SetEnable(false);
    finger.Tap("Still");
    EXPECT_EQ(refusals, 0);
    // A value outside the named types comes back as its number in text.
    EXPECT_EQ(ButtonTypeName(static_cast<ButtonType>(7)), "7");
}

TEST_F(ButtonTest, AClickThatNeedsTheNetworkIsDroppedWhileItIsDown) {
    Button("Ok")->SetDepondNet(true);
    finger.Tap(Button("Ok"));
    EXPECT_EQ(Sounds(), 1u);
    // Tap outlasts the click delay, so an empty list means the click was dropped and is not merely
    // pending.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, AClickDueOnAHiddenButtonDoesNotRun) {
    finger.Press("Quiet");
    finger.Release();
    view->Require("Quiet")->SetActive(false);
    // The click was due two frames after the release, so three frames would have shown it.
    RunFrames(3);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
