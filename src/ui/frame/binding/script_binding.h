#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/scene/component.h"

class Animator;

namespace VuzavErizevo::ScriptBinding {

/// Runs callbacks when its object is destroyed, in the order they were added, once.
class DestroyListener final : public Component {
public:
    /// One registration, which `Dispose` takes back.
    class ListenerObj {
    public:
        ListenerObj(const Ref<DestroyListener>& owner, Delegate<> action)
            : owner(owner), action(std::move(action)) {}
        void Dispose();

    private:
        Ref<DestroyListener> owner;
        Delegate<> action;
    };

    /// The listener of `go`, added when it has none, with `callback` added.
    static ListenerObj ListenerDestroy(const Ref<SceneObject>& go, const Delegate<>& callback);

    const Delegate<>& AddDestroyListener(const Delegate<>& act);
    /// Takes back the latest equal one.
    void RemoveDestroyListener(const Delegate<>& act);
    /// Drops every callback whose object is a `T`.
    template <class T>
    void ClearDelegateByTargetType() {
        std::erase_if(onDestroy, [](const Delegate<>& act) {
            return dynamic_cast<const T*>(act.Target()) != nullptr;
        });
    }
    size_t Count() const { return onDestroy.size(); }

    void OnDestroyed() override;

private:
    std::vector<Delegate<>> onDestroy;
};

/// A mark that a view may carry; it does nothing.
class EventNotifier final : public Component {};

/// Carries an action's name and its parameters for the states of the animator on its object that
/// it names, and is told when one of them is entered or left.
class AnimatorEventDispatcher : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    const std::string& GetAction() const { return action; }
    int GetActionHash() const;
    int GetParamInt() const { return paramInt; }
    float GetParamFloat() const { return paramFloat; }
    const std::string& GetParamString() const { return paramString; }
    int GetParamStringHash() const;

    std::vector<std::string> states;  // of the animator, that this is placed on

protected:
    virtual void OnStateEnter(const std::string& /*state*/) {}
    virtual void OnStateExit(const std::string& /*state*/) {}

private:
    void Entered(const std::string& state);
    void Exited(const std::string& state);
    bool Carries(const std::string& state) const;

    std::string action;
    int paramInt = 0;
    float paramFloat = 0;
    std::string paramString;
};

}  // namespace VuzavErizevo::ScriptBinding
