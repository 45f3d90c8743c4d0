#pragma once

#include "engine/ui/ui_element.h"

/// Shrinks a board, and never grows it, so that it lies wholly within this object's rectangle: the
/// room that the screen leaves it. Boards keep their design size, so on a short screen a pop-up's
/// can be taller than the screen. A board given a `tallest` height takes the room's height instead,
/// from its design height as the least it needs up to that, as a window whose list shows more rows
/// on a taller screen does; only on a screen too short for that least does it shrink.
class ShrinkToFit final : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnRectChanged() override;
    /// A room that changed while hidden is measured again when it shows.
    void OnEnabled() override;

    /// The scale at which a board of `board` fits `room`, `margin` clear above and below.
    static float FitScale(Vec2 board, Vec2 room, float margin);

    Ref<UiRect> board;
    float margin = 10;  // design units, kept clear above and below the board
    float tallest = 0;  // design units; none when 0

private:
    void Fit();

    bool live = false;      // the template's fields are set
    float leastHeight = 0;  // the board's design height
};
