/*
 * Flips a flag on a click, shows it by activating one of two objects, and lets a group hold its
 * toggles to one. Set asks the group first and has it turn the others off; Store then keeps, shows
 * and reports the new state. A toggle joins its group's list when enabled and leaves it when
 * disabled.
 */
#include "engine/ui/controls/toggle.h"

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

void Toggle::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("isOn", isOn)("group", group)("whenOn", whenOn)("whenOff", whenOff);
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    ShowValue();
    JoinGroup();
}

void Toggle::OnDisabled() {
    LeaveGroup();
    Selectable::OnDisabled();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (CanInteract()) SetOn(!isOn);
}

void Toggle::SetGroup(const Ref<ToggleGroup>& value) {
    if (group == value) return;
    // Must come before the assignment, while `group` still names the list to leave.
    LeaveGroup();
    group = value;
    if (IsRunning()) JoinGroup();
}

void Toggle::SetLooks(const Ref<SceneObject>& on, const Ref<SceneObject>& off) {
    whenOn = on;
    whenOff = off;
    ShowValue();
}

void Toggle::Set(bool value, bool report) {
    if (value == isOn) return;
    if (group && group->Enabled() && IsRunning()) {
        if (!value && !group->allowSwitchOff) return;
        if (value) {
            // Those who hear of the others going off already see this one on.
            isOn = true;
            group->TurnOffAllBut(this, report);
            // A listener turned another toggle on meanwhile, which put this one off again; that
            // later choice stands.
            if (!isOn) return;
        }
    }
    Store(value, report);
}

void Toggle::Store(bool value, bool report) {
    isOn = value;
    ShowValue();
    if (report) onValueChanged(value);
}

void Toggle::ShowValue() {
    if (whenOn) whenOn->SetActive(isOn);
    if (whenOff) whenOff->SetActive(!isOn);
}

void Toggle::JoinGroup() {
    if (!group) return;
    group->toggles.emplace_back(this);
    // One that arrives already on wins over the one that was on.
    if (isOn && group->Enabled()) group->TurnOffAllBut(this, true);
}

void Toggle::LeaveGroup() {
    if (group) std::erase(group->toggles, this);
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    const auto found = std::ranges::find_if(toggles, &Toggle::IsOn);
    return found == toggles.end() ? nullptr : *found;
}

void ToggleGroup::SetAllOff() {
    TurnOffAllBut(nullptr, true);
}

void ToggleGroup::TurnOffAllBut(const Toggle* kept, bool report) {
    // Walks a copy, because listeners may make toggles join or leave. It calls Store, not Set, so
    // `allowSwitchOff` does not hold it back.
    for (const Ref<Toggle>& toggle : std::vector(toggles)) {
        if (kept && !kept->isOn) return;  // a listener has chosen another
        if (toggle && toggle != kept && toggle->isOn) toggle->Store(false, report);
    }
}
