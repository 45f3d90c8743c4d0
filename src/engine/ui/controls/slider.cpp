/*
 * Keeps a number in a range and shows it by moving the anchors of a handle and a fill within their
 * parents. A press or a drag goes through Follow, which turns the pointer's place into a share of
 * the track; SetValue then stores it, redraws, and reports it if it differs. Changes of range or
 * rounding take the same path, so a value they shift is reported too.
 */
#include "engine/ui/controls/slider.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/ui/image.h"

REGISTER_COMPONENT(Slider);

namespace {

// The ends may come in either order, since a reversed fill runs from 1 down to its tip. Anchors on
// the other axis stay.
void AnchorBetween(UiRect& area, Axis axis, float from, float to) {
    Vec2 min = area.AnchorMin();
    Vec2 max = area.AnchorMax();
    min[axis] = std::min(from, to);
    max[axis] = std::max(from, to);
    area.SetAnchors(min, max);
}

}  // namespace

void Slider::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields("fill", fill)("handle", handle)("direction", direction);
    fields("min", minValue)("max", maxValue)("value", value)("wholeNumbers", wholeNumbers);
}

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    SetValueSilently(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    const bool onHandle = handle && handle->ContainsScreenPoint(event.position);
    // Remembering the grip keeps the handle from jumping to centre its pivot under the pointer. A
    // press elsewhere has no grip and moves the value at once.
    grip = onHandle ? handle->ScreenToLocal(event.position)[Along()] : 0;
    if (!onHandle) Follow(event);
}

void Slider::SetValue(float wanted) {
    const float before = value;
    SetValueSilently(wanted);
    // Compared after clamping and rounding, so a drag on past the end reports nothing more.
    if (value != before) onValueChanged(value);
}

void Slider::SetValueSilently(float wanted) {
    // A range that runs backward, its minimum above its maximum, takes its maximum: such a bar
    // reads as full.
    value = wanted < minValue ? minValue : wanted > maxValue ? maxValue : wanted;
    if (wholeNumbers) value = num::RoundHalfEven(value);
    ShowValue();
}

float Slider::NormalizedValue() const {
    // Equal bounds would divide by zero below.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValue(value);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    SetValue(value);
}

void Slider::SetParts(const Ref<UiRect>& newFill, const Ref<UiRect>& newHandle) {
    fill = newFill;
    handle = newHandle;
    ShowValue();
}

Axis Slider::Along() const {
    return direction == Direction::Right || direction == Direction::Left ? kHorizontal : kVertical;
}

bool Slider::IsReversed() const {
    return direction == Direction::Left || direction == Direction::Down;
}

void Slider::Follow(const PointerEvent& event) {
    const Ref<UiRect>& part = handle ? handle : fill;
    const UiRect* track = part ? part->ParentRect() : nullptr;
    if (!CanInteract() || !track || track->Size()[Along()] <= 0) return;
    const Vec2 point = track->ScreenToLocal(event.position) - track->LocalRect().Min();
    // On a track 200 long, a pointer 160 from its low edge with a grip of 10 gives 150 / 200 =
    // 0.75, or 0.25 when reversed.
    const float share = (point[Along()] - grip) / track->Size()[Along()];
    SetNormalizedValue(IsReversed() ? 1 - share : share);
}

void Slider::ShowValue() {
    const float origin = IsReversed() ? 1 : 0;
    // At a share of 0.3, a reversed slider has its tip at 0.7 and its fill from 0.7 to 1.
    const float tip = IsReversed() ? 1 - NormalizedValue() : NormalizedValue();
    if (handle) AnchorBetween(*handle, Along(), tip, tip);
    if (!fill) return;
    const auto image = fill->Node()->GetComponent<Image>();
    if (image && image->GetType() == Image::Type::Filled) {
        image->SetFillAmount(NormalizedValue());
    } else {
        AnchorBetween(*fill, Along(), origin, tip);
    }
}
