#pragma once

#include <optional>
#include <typeinfo>
#include <vector>

#include "base/delegate.h"
#include "core/events/event_args.h"

namespace RoDurir {

class FiniteState;

enum class FiniteStateChangeAction { Begun, Ending, Ended };

struct FiniteStateChangeEventArgs {
    FiniteStateChangeAction Action;
    Ref<FiniteState> State;
};

/// One state of a `FiniteStateMachine`.
class FiniteState : public Object {
public:
    virtual void Begin(const EventArgs& /*parameters*/) {}
    virtual void End(bool /*abort*/) {}
    virtual void Run() {}

    /// Raised before the machine's event of the same name.
    Event<const FiniteStateChangeEventArgs&> StateChange;
};

/// A state machine keyed by type, whose transitions are posted and carried out at the next update.
class FiniteStateMachine {
public:
    /// A type keeps its first state; a second is an error. No state removes the registration.
    void RegisterState(const std::type_info& type, Ptr<FiniteState> state);
    void RegisterState(const Ptr<FiniteState>& state);
    /// Also records a new type as the initial one. It enters nothing.
    void RegisterInitialState(const std::type_info& type, Ptr<FiniteState> state);
    void RegisterInitialState(const Ptr<FiniteState>& state);

    Ref<FiniteState> FindState(const std::type_info& type) const;
    /// The first registered state that is a `T`.
    template <class T>
    Ref<T> GetState() const {
        for (const Entry& entry : states) {
            if (Ptr<T> state = entry.state.As<T>()) return state;
        }
        return nullptr;
    }
    Ref<FiniteState> CurrentState() const { return current; }
    /// Null when there is none.
    const std::type_info* InitialStateType() const { return initialType; }

    /// Replaces any change posted before.
    void PostStateChange(const std::type_info& type, EventArgs parameters = {});
    /// Carries out changes until none is pending, then runs the current state once.
    void Update();
    /// Ends the current state without events. A pending change stays.
    void Abort();
    void Clear();

    Event<const FiniteStateChangeEventArgs&> StateChange;

private:
    struct Entry {
        const std::type_info* type;
        Ptr<FiniteState> state;
    };
    struct Change {
        const std::type_info* type;
        EventArgs parameters;
    };

    void EndCurrent();
    void Begin(const Change& change);
    void Raise(FiniteStateChangeAction action, const Ptr<FiniteState>& state) const;

    std::vector<Entry> states;
    std::optional<Change> pending;
    Ptr<FiniteState> current;
    const std::type_info* initialType = nullptr;
};

}  // namespace RoDurir
