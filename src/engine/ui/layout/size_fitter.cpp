/*
 * Sets its own object's length to the measured minimum or preferred one, separately per axis. A
 * length that already matches returns before `Refitted`, so groups above are not asked to place it
 * again.
 */
#include "engine/ui/layout/size_fitter.h"

REGISTER_COMPONENT(SizeFitter);

void SizeFitter::Describe(Fields& fields) {
    fields("width", fits[kHorizontal])("height", fits[kVertical]);
}

void SizeFitter::SetFit(Axis axis, Fit fit) {
    fits[axis] = fit;
    layout::MarkDirty(*Node());
}

void SizeFitter::Arrange(Axis axis) {
    if (fits[axis] == Fit::None) return;
    const LayoutSize size = layout::Measure(*Node(), axis);
    const float length = fits[axis] == Fit::Min ? size.min : size.preferred;
    if (Area().Size()[axis] == length) return;
    Area().SetLength(axis, length);
    layout::Refitted(*Node());
}
