#pragma once

#include "engine/ui/controls/selectable.h"

class ToggleGroup;

/// A switch that a click turns over. In a group, turning it on turns the others off first.
class Toggle : public Selectable, public ClickHandler {
public:
    void Describe(Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPointerClick(const PointerEvent& event) override;

    bool IsOn() const { return isOn; }
    /// Reports at once, and only a change.
    void SetOn(bool value) { Set(value, true); }
    void SetOnSilently(bool value) { Set(value, false); }

    const Ref<ToggleGroup>& Group() const { return group; }
    void SetGroup(const Ref<ToggleGroup>& value);

    /// Names the objects that are active only while it is on, and only while it is off.
    void SetLooks(const Ref<SceneObject>& on, const Ref<SceneObject>& off = nullptr);

    Event<bool> onValueChanged{this};

private:
    friend class ToggleGroup;

    void Set(bool value, bool report);
    void Store(bool value, bool report);
    void ShowValue();
    void JoinGroup();
    void LeaveGroup();

    bool isOn = false;
    Ref<ToggleGroup> group;
    Ref<SceneObject> whenOn;
    Ref<SceneObject> whenOff;
};

/// Keeps at most one of its running toggles on.
class ToggleGroup final : public UiElement {
public:
    void Describe(Fields& fields) override { fields("allowSwitchOff", allowSwitchOff); }

    /// Empty when none is on.
    Ref<Toggle> ActiveToggle() const;
    void SetAllOff();

    /// While false, the toggle that is on stays so until another is turned on.
    bool allowSwitchOff = false;

private:
    friend class Toggle;

    void TurnOffAllBut(const Toggle* kept, bool report);

    std::vector<Ref<Toggle>> toggles;
};
