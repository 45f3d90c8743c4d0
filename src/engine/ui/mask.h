#pragma once

#include "engine/ui/ui_element.h"

/// Clips what is under its object, and the hits on it, to the object's upright bounds.
class RectMask : public UiElement {
public:
    void OnEnabled() override { Area().parts.mask = this; }
    void OnDisabled() override { Area().parts.mask = nullptr; }

    virtual bool ClipsToShape() const { return false; }
    /// Whether the graphic on the mask's own object is seen.
    virtual bool ShowsGraphic() const { return true; }
};

/// Also clips the drawing to the shape of the graphic on its object.
class Mask : public RectMask {
public:
    void Describe(Fields& fields) override { fields("showGraphic", showGraphic); }

    bool ClipsToShape() const override { return true; }
    bool ShowsGraphic() const override { return showGraphic; }

    bool showGraphic = true;
};
