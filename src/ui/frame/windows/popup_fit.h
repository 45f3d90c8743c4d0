#pragma once

#include "engine/ui/ui_element.h"

/// Shrinks a pop-up's board, and never grows it, so that the board lies wholly within this
/// object's rectangle: the room that the pop-up's layer leaves it on this screen. A pop-up keeps
/// its design size, which on a short screen can be taller than the screen.
class PopupFit final : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnRectChanged() override;

    /// The scale at which a board of `board` fits `room`, `margin` clear above and below.
    static float FitScale(Vec2 board, Vec2 room, float margin);

    Ref<UiRect> board;
    float margin = 10;  // design units, kept clear above and below the board

private:
    void Fit();

    bool live = false;  // the template's fields are set
};
