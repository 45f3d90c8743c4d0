#pragma once

#include <deque>

#include "core/events/framework_event.h"
#include "core/framework/ko_behaviour.h"

namespace RoDurir {

/// A state machine that shows in the scene. Its states are the values of an enumeration that has
/// `EnumNames`; it begins in the first, and each has a trigger that leads to it from any other.
/// One trigger is taken each frame.
class VisualFSM final : public KoBehaviour {
public:
    template <NamedEnum State>
    static Ref<VisualFSM> StartFSM(const std::string& name) {
        const auto names = EnumNames(State{});
        return StartFSM(name, {names.begin(), names.end()});
    }
    static Ref<VisualFSM> StartFSM(const std::string& name, std::vector<std::string> stateNames);

    /// False for a machine without states.
    bool Loaded() const { return !states.empty(); }
    /// Empty before its first frame.
    const std::string& CurrentState() const { return current; }

    /// Both ignore a value outside the enumeration.
    template <class State>
    void CrossFadeTriggerState(State state) {
        SetTrigger(static_cast<int>(state), true);
    }
    template <class State>
    void ResetTriggerState(State state) {
        SetTrigger(static_cast<int>(state), false);
    }
    /// Goes to the state of that name at once.
    void CrossFade(const std::string& stateName);

    void OnFrame() override;

    /// "OnStateExit" and "OnStateEnter", with the state's name and then the current state's.
    Event<const EventRaiseEventArgs&> EventRaise{this};

private:
    void SetTrigger(int state, bool set);

    std::vector<std::string> states;
    std::deque<int> triggers;
    std::string current;
};

}  // namespace RoDurir
