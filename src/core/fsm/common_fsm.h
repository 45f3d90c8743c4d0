#pragma once

#include <map>

#include "base/ptr.h"

/// One state of a `CommonFsm`.
class FsmStateBase : public Object {
public:
    virtual void Enter() {}
    virtual void Update(float /*seconds*/) {}
    virtual void Leave() {}
};

/// A small state machine keyed by integers, whose transitions happen at once.
class CommonFsm {
public:
    explicit CommonFsm(int defaultState) : defaultState(defaultState) {}

    /// A key keeps its first state.
    void RegistState(int key, Ptr<FsmStateBase> state) { states.emplace(key, std::move(state)); }
    bool HasState(int key) const { return states.contains(key); }
    int GetCurState() const { return curState; }
    int GetPrevState() const { return prevState; }

    /// Enters the default state; throws unless it is registered.
    void Start();
    /// Ignores the current key and an unknown one. In `Leave` the new key is current already.
    void SetState(int key);
    void UpdateState(float seconds);

private:
    Ptr<FsmStateBase> Find(int key) const;

    int defaultState;
    int prevState = 0;
    int curState = 0;
    std::map<int, Ptr<FsmStateBase>> states;
};
