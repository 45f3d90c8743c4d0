/*
 * Checks two components that tie script code to scene objects: one runs callbacks when its object
 * is destroyed, the other reports animator states. Callbacks are pairs of a target and a method,
 * and can be taken back through a handle, by equality or by the type of their target. The
 * dispatcher takes its action, parameters and state names from the view's text, and a small
 * subclass writes down what it hears.
 */
#include "ui/frame/binding/script_binding.h"
#include "engine/animation/animator.h"
#include "support/ui_test.h"

namespace {

using VuzavErizevo::ScriptBinding::AnimatorEventDispatcher;
using VuzavErizevo::ScriptBinding::DestroyListener;

/// Notes the states that it is told of.
class NotingDispatcher final : public AnimatorEventDispatcher {
public:
    std::vector<std::string> heard;

protected:
    void OnStateEnter(const std::string& state) override { heard.push_back("enter " + state); }
    void OnStateExit(const std::string& state) override { heard.push_back("exit " + state); }
};
// Registration is what lets the view text in the last test name this component.
REGISTER_COMPONENT(NotingDispatcher);

// An Object of a type of its own, so that its callbacks can be told from others when they are
// dropped by target type.
class Calls final : public Object {
public:
    void First() { said.push_back("first"); }
    void Second() { said.push_back("second"); }
    std::vector<std::string> said;
};

using ScriptBinding = UiTest;

TEST_F(ScriptBinding, ADestroyedObjectRunsItsCallbacksOnceInOrder) {
    const Ptr<Calls> calls = New<Calls>();
    // A view may carry the listener already; code then hangs its callbacks on that one.
    const Ref<SceneObject> object = AddView("DestroyListener: {}");
    const Ref<DestroyListener> placed = object->GetComponent<DestroyListener>();
    DestroyListener::ListenerDestroy(object, {calls, &Calls::First});
    DestroyListener::ListenerObj second =
        DestroyListener::ListenerDestroy(object, {calls, &Calls::Second});
    // The same target and method a second time is a separate entry, which brings the count to
    // three.
    DestroyListener::ListenerDestroy(object, {calls, &Calls::Second});
    EXPECT_EQ(object->GetComponents<DestroyListener>().size(), 1u);
    const Ref<DestroyListener> listener = object->GetComponent<DestroyListener>();
    EXPECT_EQ(listener, placed);

    // The handle removes one entry, 3 - 1 = 2. A first and a second call remain, and they run in
    // the order they were added.
    second.Dispose();
    EXPECT_EQ(listener->Count(), 2u) << "the handle takes back one of the two equal callbacks";
    second.Dispose();
    EXPECT_EQ(listener->Count(), 2u) << "a handle takes back once";

    object->Destroy();
    RunFrames();
    EXPECT_EQ(calls->said, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ScriptBinding, CallbacksOfAKindOfTargetCanBeDropped) {
    const Ptr<Calls> calls = New<Calls>();
    const Ref<SceneObject> object = SceneObject::Create("Watched");
    const Ref<DestroyListener> listener = object->AddComponent<DestroyListener>();
    listener->AddDestroyListener({calls, &Calls::First});
    // The target here is the listener itself, not a Calls, so this is the entry that survives the
    // clearing.
    listener->AddDestroyListener({listener, [] {}});
    listener->ClearDelegateByTargetType<Calls>();
    EXPECT_EQ(listener->Count(), 1u);
    listener->RemoveDestroyListener({calls, &Calls::First});  // gone already: nothing
    object->Destroy();
    RunFrames();
    EXPECT_TRUE(calls->said.empty());
}

TEST_F(ScriptBinding, ADispatcherCarriesItsActionForTheStatesItNames) {
    // Idle lasts 0.1 seconds and leads on to Wave, but the dispatcher lists Wave alone, so
    // entering Idle must not be heard.
    const Ref<SceneObject> view = AddView(R"(
Animator:
  graph: {states: {Idle: {length: 0.1}, Wave: {length: 0.1}}, next: {Idle: Wave}}
NotingDispatcher: {action: Cheer, paramInt: 3, paramFloat: 0.5, paramString: loud, states: [Wave]}
)");
    const Ref<NotingDispatcher> dispatcher = view->GetComponent<NotingDispatcher>();
    EXPECT_EQ(dispatcher->GetAction(), "Cheer");
    EXPECT_EQ(dispatcher->GetParamInt(), 3);
    EXPECT_EQ(dispatcher->GetParamFloat(), 0.5f);
    EXPECT_EQ(dispatcher->GetParamString(), "loud");
    EXPECT_EQ(dispatcher->GetActionHash(), Animator::StringToHash("Cheer"));
    EXPECT_EQ(dispatcher->GetParamStringHash(), Animator::StringToHash("loud"));
    // Were the two hashes equal, the checks above could not tell the action from the string
    // parameter.
    EXPECT_NE(Animator::StringToHash("Cheer"), Animator::StringToHash("loud"));

    // After 0.2 seconds Idle has ended and Wave is entered. Playing Idle by hand then forces the
    // exit from Wave.
    RunSeconds(0.2f);
    view->GetComponent<Animator>()->Play("Idle");
    RunSeconds(0.2f);
    // At least two and not exactly two, because Idle leads into Wave again during the second 0.2
    // seconds.
    ASSERT_GE(dispatcher->heard.size(), 2u);
    EXPECT_EQ(dispatcher->heard[0], "enter Wave") << "only its own state, not Idle";
    EXPECT_EQ(dispatcher->heard[1], "exit Wave");
}

}  // namespace
