/*
 * Turns calls and delays into action objects on one queue, whose head is stepped by the updater's
 * tick. Subscribing starts the ticks, and disposing empties the queue and ends them. The two
 * runner kinds differ in their hooks and in which clocks they offer.
 */
#include "core/timing/c_action.h"

ActionRunner::ActionRunner(const Object* owner) {
    if (owner) BecomePartOf(*owner);
}

void ActionRunner::AddActionDelegate(const Delegate<>& action) {
    AddAction(New<CActionDelegate>(action));
}

void ActionRunner::AddActionWaitDelegate(float waitTime, const Delegate<>& action) {
    AddAction(New<CActionWaitTime>(waitTime));
    // The call is a separate entry, so it runs on the tick after the one in which the wait
    // finishes.
    AddActionDelegate(action);
}

void ActionRunner::OnUpdate(float) {
    // Step may run a callback that clears the queue, hence the second empty check: pop_front on an
    // empty deque is undefined.
    if (!queue.empty() && queue.front()->Step() && !queue.empty()) queue.pop_front();
}

void ActionRunner::Subscribe(bool ignoreTimeScale) {
    CGameUpdater::AddToUpdater({this, &ActionRunner::OnUpdate}, ignoreTimeScale);
}

void ActionRunner::Unsubscribe() {
    CGameUpdater::RemoveFromUpdater({this, &ActionRunner::OnUpdate});
}

void CAction::Initialize(bool zoom) {
    Subscribe(zoom);
    OnInitializeAfter();
}

void CAction::Dispose() {
    OnDispose();
    ClearActions();
    Unsubscribe();
}

void CAction::ClearActions() {
    ClearQueue();
    OnClearActions();
}

void CAction::AddActionWaitTime(float waitTime) {
    AddAction(New<CActionWaitTime>(waitTime));
}

void CAction::AddActionFixedTime(float waitTime) {
    AddAction(New<CActionWaitFixedTime>(waitTime));
}

void CAction::AddActionIgnoreWaitDelegate(float waitTime, const Delegate<>& action) {
    AddActionFixedTime(waitTime);
    AddActionDelegate(action);
}

void CActionFight::Initialize(Ref<CEntityBase> served) {
    // Set before the hook runs, so OnInitialize can already use the entity.
    entity = std::move(served);
    Subscribe(false);
    OnInitialize();
}

void CActionFight::Dispose() {
    ActionClear();
    Unsubscribe();
    OnDispose();
}

void CActionFight::ActionClear() {
    ClearQueue();
    OnActionClear();
}

void CActionFight::AddActionWait(float waitTime) {
    AddAction(New<CActionWaitTime>(waitTime));
}
