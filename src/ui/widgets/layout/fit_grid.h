#pragma once

#include "engine/ui/ui_element.h"

class GridLayout;

/// Scales a grid of cards, and never grows it, so that all of its cards show within this
/// object's rectangle where they can: it takes the count of columns at which the cards stand
/// largest. Below `smallest` the grid keeps its design size and its columns, and scrolls.
class FitGrid final : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnRectChanged() override;
    void OnEnabled() override;

    /// Fits again, for a grid that has gained or lost cards.
    void Fit();

    Ref<GridLayout> grid;  // a child of this object, stretched across it
    float smallest = 0.5f;

private:
    bool live = false;  // the template's fields are set
};
