#pragma once

#include "engine/ui/controls/selectable.h"

/// The plain button: it reports a click at the release.
class Button : public Selectable, public ClickHandler {
public:
    void OnPointerClick(const PointerEvent& event) override;

    Event<> onClick{this};
};
