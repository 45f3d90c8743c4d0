#pragma once

#include <concepts>
#include <deque>

#include "core/timing/actions.h"

class CEntityBase;

/// What the runners share: a queue of which only the head advances, so that every action, even a
/// call, takes at least one tick. While it is subscribed, the hub keeps it and its owner alive.
class ActionRunner : public Object {
public:
    /// `owner` is the object that this is a member of; null only for one made with `New`.
    explicit ActionRunner(const Object* owner);
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    void AddAction(Ptr<CActionBase> action) { queue.push_back(std::move(action)); }
    void AddActionDelegate(const Delegate<>& action);
    /// Waits for game time.
    void AddActionWaitDelegate(float waitTime, const Delegate<>& action);

    /// A bare lambda belongs to the runner's owner, so it may capture that owner's `this`.
    template <std::invocable Lambda>
    void AddActionDelegate(Lambda lambda) {
        AddActionDelegate(Owned(std::move(lambda)));
    }
    template <std::invocable Lambda>
    void AddActionWaitDelegate(float waitTime, Lambda lambda) {
        AddActionWaitDelegate(waitTime, Owned(std::move(lambda)));
    }

    int GetActionArrCount() const { return static_cast<int>(queue.size()); }

protected:
    /// When an action finishes, whatever is first in the queue by then leaves it: a call that
    /// clears the queue and refills it loses the first thing that it adds.
    virtual void OnUpdate(float dt);

    void Subscribe(bool ignoreTimeScale);
    void Unsubscribe();
    void ClearQueue() { queue.clear(); }

    template <class Lambda>
    Delegate<> Owned(Lambda lambda) {
        return {Whole() ? Whole() : this, std::move(lambda)};
    }

private:
    std::deque<Ptr<CActionBase>> queue;
};

/// Runs timed steps one after another:
///
///     CAction action{this};
///     action.Initialize();
///     action.AddActionWaitDelegate(0.5f, [this] { Explode(); });
///
/// Releasing a battle drops every subscription; a runner that outlives one is initialised again.
class CAction : public ActionRunner {
public:
    using ActionRunner::ActionRunner;

    /// With `zoom` it ticks during a pause too. Each call adds one more tick to every frame.
    void Initialize(bool zoom = false);
    void Dispose();
    void ClearActions();

    void AddActionWaitTime(float waitTime);
    /// These two wait for unscaled time.
    void AddActionFixedTime(float waitTime);
    void AddActionIgnoreWaitDelegate(float waitTime, const Delegate<>& action);
    template <std::invocable Lambda>
    void AddActionIgnoreWaitDelegate(float waitTime, Lambda lambda) {
        AddActionIgnoreWaitDelegate(waitTime, Owned(std::move(lambda)));
    }

protected:
    virtual void OnInitializeAfter() {}
    virtual void OnClearActions() {}
    virtual void OnDispose() {}
};

using CActionUI = CAction;

/// The runner of a battle entity. It never ticks during a pause.
class CActionFight : public ActionRunner {
public:
    using ActionRunner::ActionRunner;

    void Initialize(Ref<CEntityBase> served);
    void Dispose();
    void ActionClear();

    void AddActionWait(float waitTime);

protected:
    virtual void OnInitialize() {}
    virtual void OnActionClear() {}
    virtual void OnDispose() {}

    Ref<CEntityBase> entity;
};
