/*
 * Keeps one set of minimum, preferred and flexible lengths per axis and hands it out unchanged
 * when measured, at priority 1 against the default 0. Each setter stores its value and then marks
 * the object's layouts for a rebuild, even if nothing changed.
 */
#include "engine/ui/layout/layout_element.h"

REGISTER_COMPONENT(LayoutElement);

void LayoutElement::Describe(Fields& fields) {
    auto& [width, height] = sizes;
    fields("minWidth", width.min)("width", width.preferred)("flexWidth", width.flexible);
    fields("minHeight", height.min)("height", height.preferred)("flexHeight", height.flexible);
    fields("ignore", ignored);
}

void LayoutElement::SetMin(Axis axis, float length) {
    sizes[axis].min = length;
    MarkDirty();
}

void LayoutElement::SetPreferred(Axis axis, float length) {
    sizes[axis].preferred = length;
    MarkDirty();
}

void LayoutElement::SetFlexible(Axis axis, float weight) {
    sizes[axis].flexible = weight;
    MarkDirty();
}

void LayoutElement::SetIgnored(bool value) {
    ignored = value;
    MarkDirty();
}

void LayoutElement::MarkDirty() {
    layout::MarkDirty(*Node());
}
