#pragma once

#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_element.h"

/// Overrides what its object asks of a layout, or leaves the object out of its parent's.
class LayoutElement final : public UiElement, public LayoutSource {
public:
    void Describe(Fields& fields) override;
    void OnEnabled() override { MarkDirty(); }
    void OnDisabled() override { MarkDirty(); }

    LayoutSize Measure(Axis axis) override { return sizes[axis]; }
    int LayoutPriority() const override { return 1; }

    void SetMin(Axis axis, float length);
    void SetPreferred(Axis axis, float length);
    void SetFlexible(Axis axis, float weight);
    bool IsIgnored() const { return ignored && Enabled(); }
    void SetIgnored(bool value);

private:
    void MarkDirty();

    std::array<LayoutSize, 2> sizes;
    bool ignored = false;
};
