/*
 * Registers states by type and moves between them in Update. PostStateChange only stores a
 * request; Update first ends the current state, then begins the requested one, and finally runs
 * whatever is current. Events go to the state's own listeners, then to the machine's.
 */
#include "core/fsm/finite_state_machine.h"

#include "base/log.h"
#include "core/util/singletons.h"

namespace RoDurir {
namespace {

const std::type_info& TypeOf(const FiniteState& state) {
    return typeid(state);
}

}  // namespace

void FiniteStateMachine::RegisterState(const std::type_info& type, Ptr<FiniteState> state) {
    if (!state) {
        // The current state is held by its own pointer, so removing its registration does not stop
        // it.
        std::erase_if(states, [&](const Entry& entry) { return *entry.type == type; });
    } else if (FindState(type)) {
        logging::Error("The finite state machine already has a record for state of type '{}'.",
                       singletons::FullName(type));
    } else {
        states.push_back({&type, std::move(state)});
    }
}

void FiniteStateMachine::RegisterState(const Ptr<FiniteState>& state) {
    RegisterState(TypeOf(*state), state);
}

void FiniteStateMachine::RegisterInitialState(const std::type_info& type, Ptr<FiniteState> state) {
    // A type registered before is left alone without an error, and the initial type stays as it
    // was.
    if (state && FindState(type)) return;
    if (state) initialType = &type;
    RegisterState(type, std::move(state));
}

void FiniteStateMachine::RegisterInitialState(const Ptr<FiniteState>& state) {
    RegisterInitialState(TypeOf(*state), state);
}

Ref<FiniteState> FiniteStateMachine::FindState(const std::type_info& type) const {
    for (const Entry& entry : states) {
        // Compares type_info objects by value, since one type may have several at different
        // addresses.
        if (*entry.type == type) return entry.state;
    }
    return nullptr;
}

void FiniteStateMachine::PostStateChange(const std::type_info& type, EventArgs parameters) {
    pending = Change{&type, std::move(parameters)};
}

void FiniteStateMachine::Update() {
    // A change from A to B takes two passes: the first ends A and leaves the request, the second
    // begins B. A request posted while A ends therefore replaces B, and one posted while B begins
    // is carried out before anything runs.
    while (pending) {
        if (current) {
            EndCurrent();
        } else {
            const Change change = std::move(*pending);
            // Cleared before Begin, or a request posted from there would be lost.
            pending.reset();
            Begin(change);
        }
    }
    if (current) current->Run();
}

void FiniteStateMachine::Abort() {
    if (current) current->End(true);
    current = nullptr;
}

void FiniteStateMachine::Clear() {
    Abort();
    states.clear();
}

void FiniteStateMachine::EndCurrent() {
    // Keeps the state alive through its events, whatever the handlers do to the machine.
    const Ptr<FiniteState> ending = current;
    Raise(FiniteStateChangeAction::Ending, ending);
    ending->End(false);
    Raise(FiniteStateChangeAction::Ended, ending);
    current = nullptr;
}

void FiniteStateMachine::Begin(const Change& change) {
    // The lookup happens now, not at posting, so a state may be registered in between. If none is
    // found, the old state has already ended and the machine is left without a current one.
    const Ptr<FiniteState> state = current = FindState(*change.type).Lock();
    if (!state) {
        logging::Error("Trying to change to unregistered state of type '{}'",
                       singletons::FullName(*change.type));
        return;
    }
    state->Begin(change.parameters);
    Raise(FiniteStateChangeAction::Begun, state);
}

void FiniteStateMachine::Raise(FiniteStateChangeAction action,
                               const Ptr<FiniteState>& state) const {
    const FiniteStateChangeEventArgs change{action, state};
    state->StateChange(change);
    StateChange(change);
}

}  // namespace RoDurir
