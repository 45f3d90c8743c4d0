#pragma once

#include "engine/ui/pointer/pointer_handlers.h"
#include "engine/ui/ui_element.h"

class Graphic;

/// The base of the controls: it takes the focus when pressed, and tints a graphic while it is
/// pressed or cannot be used.
class Selectable : public UiElement, public HoverHandler, public PressHandler, public FocusHandler {
public:
    void Describe(Fields& fields) override;
    void OnEnabled() override { ShowState(); }
    void OnDisabled() override;

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Running and interactable, in no group that forbids it.
    bool CanInteract() const;

    bool HasFocus() const;
    void TakeFocus();

private:
    void ShowState();

    Ref<Graphic> tinted;  // none: the state does not show
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};
    Color disabledTint{0.8f, 0.8f, 0.8f, 0.5f};
    bool interactable = true;
    bool pointerInside = false;
    bool pointerDown = false;
};
