/*
 * Sends simulated finger input and camera views through the pointer listeners, the press timer and
 * the screen follower, then checks what they report. Listeners are components on the button,
 * reached through static calls on UIEventListenerMgr. The fixture's callback appends the name of
 * the object it was called for to one shared list, so the list's length counts the calls. The
 * press test collects its own ready flags, and the follower test compares positions and logged
 * errors after running frames.
 */
#include "ui/widgets/framework/pointer_listeners.h"

#include "engine/loop/time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/logged_errors.h"
#include "support/ui_test.h"

namespace {

using RoDurir::FollowBehaviour;
using RoDurir::PointerDownListener;
using RoDurir::PressBehaviour;
using RoDurir::UIEventListenerMgr;

class PointerListeners : public UiTest {
protected:
    void Heard(const Ref<SceneObject>& go, const PointerEvent&) { heard.push_back(go->Name()); }

    // Each call builds a new delegate bound to the canvas. A test that removes a callback
    // therefore keeps one result and passes that same value to both registration and removal.
    RoDurir::PointerEventListener::EventListenerDeleg Listen() {
        return {canvas, [this](const Ref<SceneObject>& go, const PointerEvent& event) {
                    Heard(go, event);
                }};
    }

    std::vector<std::string> heard;
};

TEST_F(PointerListeners, ACallbackTwiceIsHeardTwiceAndTheLastRemovalTakesTheListener) {
    const auto button = AddImage("Button", {100, 100, 200, 100});
    const auto call = Listen();
    UIEventListenerMgr::RegisterEventListener<PointerDownListener>(button, call);
    UIEventListenerMgr::RegisterEventListener<PointerDownListener>(button, call);
    // Registering on a null object has to be harmless. The two entries after the tap show that it
    // added no third call.
    UIEventListenerMgr::RegisterEventListener<PointerDownListener>(nullptr, call);
    finger.Tap(button);
    EXPECT_EQ(heard, (std::vector<std::string>{"Button", "Button"}));

    const auto listener = button->GetComponent<PointerDownListener>();
    listener->RemoveEventCBFunc(call);
    EXPECT_TRUE(button->GetComponent<PointerDownListener>());
    // One of the two registrations is left, so this tap adds one entry: 2 + 1 = 3.
    finger.Tap(button);
    EXPECT_EQ(heard.size(), 3u);
    listener->RemoveEventCBFunc(call);
    // No frame runs between the removal and this check, so the component has to go at once with
    // its last callback.
    EXPECT_FALSE(button->GetComponent<PointerDownListener>());
}

TEST_F(PointerListeners, ClearingKeepsTheListenerForTheNextRegistration) {
    const auto button = AddImage("Button", {100, 100, 200, 100});
    UIEventListenerMgr::RegisterEventListener<PointerDownListener>(button, Listen());
    // Kept to compare identity later. Clearing drops the callbacks but leaves this component in
    // place, and the next registration has to reuse it.
    const auto first = button->GetComponent<PointerDownListener>();
    UIEventListenerMgr::ClearEventCallBack<PointerDownListener>(button);
    finger.Tap(button);
    EXPECT_TRUE(heard.empty());
    UIEventListenerMgr::RegisterEventListener<PointerDownListener>(button, Listen());
    EXPECT_EQ(button->GetComponent<PointerDownListener>(), first);

    UIEventListenerMgr::SetEnableEventListener<PointerDownListener>(button, false);
    finger.Tap(button);
    EXPECT_TRUE(heard.empty()) << "a disabled listener hears nothing";
    UIEventListenerMgr::SetEnableEventListener<PointerDownListener>(button, true);
    finger.Tap(button);
    // One entry, not two: the callback cleared earlier did not come back when the listener was
    // enabled again.
    EXPECT_EQ(heard.size(), 1u);

    UIEventListenerMgr::RemoveEventListener<PointerDownListener>(button);
    EXPECT_FALSE(button->GetComponent<PointerDownListener>());
    // One listener is asked for through the manager and another is added directly, so clearing has
    // to cope with more than one. The lookup by the base type then finds a leftover of any
    // listener kind.
    UIEventListenerMgr::AddEventListener<PointerDownListener>(button);
    button->AddComponent<PointerDownListener>();
    UIEventListenerMgr::ClearAllEventListener(button);
    EXPECT_TRUE(button->GetComponents<RoDurir::PointerEventListener>().empty());
}

TEST_F(PointerListeners, TheSettingsStartAtTheirValuesAndTheScreenIsReadAgain) {
    EXPECT_FLOAT_EQ(UIEventListenerMgr::LimitClickTime(), 1);
    EXPECT_FLOAT_EQ(UIEventListenerMgr::LimitDragLenghtX(), 1.f / 96);
    EXPECT_FLOAT_EQ(UIEventListenerMgr::LimitDragLenghtY(), 1.f / 72);
    EXPECT_EQ(UIEventListenerMgr::ScreenWidth(), 720);
    EXPECT_EQ(UIEventListenerMgr::ScreenHeight(), 1280);
    Screen::SetSize(720, 960);
    // The height follows the new size with no frame or reset in between, so a value cached at the
    // first read would fail here.
    EXPECT_EQ(UIEventListenerMgr::ScreenHeight(), 960);
}

TEST_F(PointerListeners, APressIsReadyAfterItsTimeOnTheRealClockAndNotReadyOnRelease) {
    const auto button = AddImage("Button", {100, 100, 200, 100});
    std::vector<bool> reports;
    const auto press = PressBehaviour::Get(button);
    // The first number is the hold time in seconds and the second the pressure needed, so this
    // press needs half a second and no pressure.
    press->Init({canvas, [&](const Ref<SceneObject>&, bool ready) { reports.push_back(ready); }},
                0.5f, 0);
    Time::SetScale(0);  // the game is paused; the press counts real time

    finger.Press(button);
    RunSeconds(0.3f);
    finger.Release();
    EXPECT_TRUE(reports.empty()) << "a release before its time reports nothing";

    // A new press counts from zero. If the 0.3 s of the first one were kept, 0.3 + 0.4 = 0.7 would
    // pass the limit of 0.5 and report too early.
    finger.Press(button);
    RunSeconds(0.4f);
    EXPECT_TRUE(reports.empty());
    // 0.4 + 0.2 = 0.6 s is past the limit, and the ready report comes once although the finger
    // stays down.
    RunSeconds(0.2f);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    EXPECT_TRUE(press->isPressConditionReady());
    finger.Release();
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));

    // A mouse measures no pressure, so a press that needs more is never ready.
    press->Init({canvas, [&](const Ref<SceneObject>&, bool ready) { reports.push_back(ready); }}, 0,
                0.5f);
    // The time needed is now 0, so pressure alone holds this press back. Its release is silent
    // too, which leaves the count at 2.
    finger.Press(button);
    RunSeconds(1);
    finger.Release();
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_FALSE(PressBehaviour::CheckIsTouchPressureSupported());
    PressBehaviour::Remove(button);
    RunFrames();
    EXPECT_FALSE(button->GetComponent<PressBehaviour>());
}

TEST_F(PointerListeners, AFollowerStandsOnItsTargetsScreenPoint) {
    const auto eye = SceneObject::Create("Eye");
    eye->SetPosition({0, 0, -10});
    const auto camera = eye->AddComponent<Camera>();
    // Half the view's height is 640, so 1280 pixels show 1280 world units and one unit is one
    // pixel. The target's x of 120 plus the offset 10 gives 130, and its y of -200 plus 20 gives
    // -180.
    camera->orthographicSize = 640;
    const auto target = SceneObject::Create("Target");
    target->SetPosition({120, -200, 0});
    const auto holder = SceneObject::Create("Holder");
    // The parent stands off the origin, so a follower that wrote the result as its local position
    // would end at 135 instead of 130.
    holder->SetPosition({5, 5, 0});
    const auto follower = SceneObject::Create("Follower", holder);
    const auto follow = FollowBehaviour::Get(follower);
    follow->SetTarget(target, 10, 20);
    RunFrames();
    EXPECT_NEAR(follower->Position().x, 130, 0.01f);
    EXPECT_NEAR(follower->Position().y, -180, 0.01f);
    EXPECT_EQ(follower->LocalPosition().z, 0);

    // Losing the target while following logs an error and takes the component off within the next
    // frame.
    target->DestroyNow();
    RunFrames();
    ExpectLoggedError("FollowBehaviour :: UpdateFollow :((_followTrsf == null)");
    EXPECT_FALSE(follower->GetComponent<FollowBehaviour>());

    // Without a target it goes at the end of its first frame.
    FollowBehaviour::Get(follower);
    RunFrames();
    ExpectLoggedError("FollowBehaviour :: UpdateFollow");
    EXPECT_FALSE(follower->GetComponent<FollowBehaviour>());
    EXPECT_EQ(FollowBehaviour::GetCameraByLayer(3), camera);
}

}  // namespace
