/*
 * Keeps destroy callbacks on a scene object's listener component, and passes an animator's state
 * changes on to hooks that a subclass overrides. `ListenerDestroy` finds or adds the component,
 * registers the callback and returns a handle that can take it back. On destruction the list is
 * emptied first and then run. The dispatcher subscribes when it is created, and lets through the
 * states named in `states`.
 */
#include "ui/frame/binding/script_binding.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

namespace VuzavErizevo::ScriptBinding {

REGISTER_COMPONENT(DestroyListener);
REGISTER_COMPONENT(EventNotifier);
REGISTER_COMPONENT(AnimatorEventDispatcher);

void DestroyListener::ListenerObj::Dispose() {
    if (const Ptr<DestroyListener> listener = owner.Lock()) listener->RemoveDestroyListener(action);
    // Forgetting the owner makes a second `Dispose` do nothing; otherwise it could take back an
    // equal callback that was registered separately.
    owner = nullptr;
}

DestroyListener::ListenerObj DestroyListener::ListenerDestroy(const Ref<SceneObject>& go,
                                                              const Delegate<>& callback) {
    const Ref<DestroyListener> listener = go->GetOrAddComponent<DestroyListener>();
    listener->AddDestroyListener(callback);
    return {listener, callback};
}

const Delegate<>& DestroyListener::AddDestroyListener(const Delegate<>& act) {
    onDestroy.push_back(act);
    return act;
}

void DestroyListener::RemoveDestroyListener(const Delegate<>& act) {
    const auto latest = std::find(onDestroy.rbegin(), onDestroy.rend(), act);
    // `base()` of a reverse iterator points one element past it, hence the step first. In [A, B,
    // A], removing A finds index 2, and `std::next(latest).base()` is index 2 too, so [A, B]
    // remains. An unknown callback changes nothing.
    if (latest != onDestroy.rend()) onDestroy.erase(std::next(latest).base());
}

void DestroyListener::OnDestroyed() {
    // A callback may add or remove others; those added now are not run.
    const std::vector<Delegate<>> callbacks = std::exchange(onDestroy, {});
    // The member is already empty here, so a callback that removes a later one of this batch does
    // not stop it from running.
    for (const Delegate<>& callback : callbacks) callback();
}

void AnimatorEventDispatcher::Describe(Fields& fields) {
    fields("action", action)("paramInt", paramInt)("paramFloat", paramFloat)(
        "paramString", paramString)("states", states);
}

void AnimatorEventDispatcher::OnCreated() {
    // The animator is looked up once, so one that is added to the node later is not listened to.
    if (const Ref<Animator> animator = Node()->GetComponent<Animator>()) {
        animator->stateEntered += {this, &AnimatorEventDispatcher::Entered};
        animator->stateExited += {this, &AnimatorEventDispatcher::Exited};
    }
}

bool AnimatorEventDispatcher::Carries(const std::string& state) const {
    // Whole names are compared, case included; an empty `states` lets nothing through.
    return std::ranges::find(states, state) != states.end();
}

void AnimatorEventDispatcher::Entered(const std::string& state) {
    if (Carries(state)) OnStateEnter(state);
}

void AnimatorEventDispatcher::Exited(const std::string& state) {
    if (Carries(state)) OnStateExit(state);
}

int AnimatorEventDispatcher::GetActionHash() const {
    return Animator::StringToHash(action);
}

int AnimatorEventDispatcher::GetParamStringHash() const {
    return Animator::StringToHash(paramString);
}

}  // namespace VuzavErizevo::ScriptBinding
