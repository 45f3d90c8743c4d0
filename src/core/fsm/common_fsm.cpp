/*
 * Runs states by direct calls: SetState leaves the old state and enters the new one before it
 * returns.
 */
#include "core/fsm/common_fsm.h"

void CommonFsm::Start() {
    curState = defaultState;
    Find(curState)->Enter();
}

void CommonFsm::SetState(int key) {
    if (key == curState || !HasState(key)) return;
    prevState = std::exchange(curState, key);
    // Before Start the current key is 0, which may have no state.
    if (const Ptr<FsmStateBase> left = Find(prevState)) left->Leave();
    if (const Ptr<FsmStateBase> entered = Find(key)) entered->Enter();
}

void CommonFsm::UpdateState(float seconds) {
    if (const Ptr<FsmStateBase> state = Find(curState)) state->Update(seconds);
}

Ptr<FsmStateBase> CommonFsm::Find(int key) const {
    const auto found = states.find(key);
    return found == states.end() ? nullptr : found->second;
}
