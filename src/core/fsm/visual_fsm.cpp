/*
 * Moves between named states and raises an exit and an enter event for each move. Triggers queue
 * up as indexes into the state names and are taken in order by OnFrame, while CrossFade acts at
 * once.
 */
#include "core/fsm/visual_fsm.h"

#include "engine/scene/scene_object.h"

namespace RoDurir {

Ref<VisualFSM> VisualFSM::StartFSM(const std::string& name, std::vector<std::string> stateNames) {
    Ref<VisualFSM> machine = SceneObject::Create("VisualFSM " + name)->AddComponent<VisualFSM>();
    machine->states = std::move(stateNames);
    return machine;
}

void VisualFSM::CrossFade(const std::string& stateName) {
    if (stateName == current || std::ranges::find(states, stateName) == states.end()) return;
    const std::string left = std::exchange(current, stateName);
    // The first state entered has no predecessor, so it raises no exit event.
    if (!left.empty()) EventRaise({"OnStateExit", {left, stateName}});
    EventRaise({"OnStateEnter", {stateName, current}});
}

void VisualFSM::OnFrame() {
    if (current.empty() && Loaded()) CrossFade(states.front());
    if (triggers.empty()) return;
    const int next = triggers.front();
    triggers.pop_front();
    CrossFade(states[next]);
}

void VisualFSM::SetTrigger(int state, bool set) {
    // Setting a waiting trigger again moves it to the back: with 1, 2 queued, setting 1 gives 2,
    // 1. The range check here is what lets OnFrame index the names directly.
    std::erase(triggers, state);
    if (set && HasIndex(states, state)) triggers.push_back(state);
}

}  // namespace RoDurir
