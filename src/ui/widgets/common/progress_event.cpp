/*
 * Turns a value from 0 to 1 into the width of a bar's fill, and a count over a maximum into that
 * value plus a label. SetCurrent is the one path that reports a change, and PlayCount goes through
 * it, so a counting animation reports as it runs. PlayPercent drives the bar alone and leaves the
 * count and label as they are.
 */
#include "ui/widgets/common/progress_event.h"

#include <fmt/format.h>

#include "base/numbers.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text/text.h"

REGISTER_COMPONENT(ProgressEvent);
REGISTER_COMPONENT(ProgressLabelEvent);

namespace {

constexpr float kLongestStep = 0.15f;
constexpr float kPopScale = 1.4f;
constexpr float kPopSeconds = 0.15f;

}  // namespace

void ProgressEvent::Describe(Fields& fields) {
    fields("direction", direction)("slider", slider);
}

void ProgressEvent::OnCreated() {
    FindFill();
    OnAwake();
}

// The full size is read only when the fill is first found. Reading it again after SetValue has
// narrowed the fill would take the narrowed width for the full one.
void ProgressEvent::FindFill() {
    if (fill) return;
    if (const Ref<SceneObject> found = Node()->Find("Slider/Fill")) {
        fill = UiRect::Of(found);
        width = fill->Width();
        height = fill->Height();
    }
}

void ProgressEvent::SetValue(float value) {
    _Value = num::Clamp01(value);
    FindFill();
    if (!fill) return;
    // A fill drawn at no width on the template stands for its parent's size.
    if (width == 0) {
        if (UiRect* parent = fill->ParentRect()) {
            width = parent->Width();
            height = parent->Height();
        }
    }
    fill->SetSize({_Value * width, height});
    if (slider) slider->SetValue(_Value);
}

void ProgressLabelEvent::OnAwake() {
    if (const Ref<SceneObject> found = Node()->Find("Slider/Text"))
        text = found->GetComponent<Text>();
}

void ProgressLabelEvent::RefreshLabel() {
    if (_max < 1) return;
    // The cast keeps the division from being a whole-number one: 3 of 12 gives 0.25. A count below
    // zero draws an empty bar.
    SetValue(static_cast<float>(std::max(_cur, 0)) / _max);
    if (text) text->SetText(fmt::format("{0}/{1}", _cur, _max));
}

void ProgressLabelEvent::SetCurrent(int value) {
    _cur = value;
    RefreshLabel();
    OnValueChanged(_cur, _max);
}

void ProgressLabelEvent::SetMax(int value) {
    if (value <= 0) return;
    _max = value;
    RefreshLabel();
}

void ProgressLabelEvent::SetCurrentCount(int value) {
    if (value < 0) return;
    _cur = value;
    if (text) text->SetText(fmt::format("{0}/{1}", _cur, _max));
}

void ProgressLabelEvent::SetText(const std::string& value) {
    // The label may be made after the bar, so it is looked for again until it is found.
    if (!text) OnAwake();
    if (text) text->SetText(value);
}

Tween ProgressLabelEvent::PlayTextScale(float scale, float time) {
    if (!text) return {};
    return tween::Sequence().Append(tween::Scale(text->Node(), scale, time)).Unscaled();
}

Tween ProgressLabelEvent::PlayCount(int after, float alltime) {
    const int steps = std::abs(after - _cur);
    // No step lasts longer than 0.15 s: 4 steps in 1 s would take 0.25 s each, so the count ends
    // after 0.6 s, while 20 steps take 0.05 s each and fill the whole second.
    const float step = num::Clamp(steps > 0 ? alltime / steps : alltime, 0, kLongestStep);
    PlayTextScale(kPopScale, kPopSeconds);
    const auto write = [this](float value) {
        const int counted = static_cast<int>(std::lround(value));
        // The tween passes through fractions; only a new whole number is written and reported.
        if (counted != _cur) SetCurrent(counted);
    };
    tween::Value(static_cast<float>(_cur), static_cast<float>(after), step * steps, {this, write})
        .Unscaled();
    // The label shrinks back as the last step begins: with 4 steps of 0.15 s it waits 0.45 s.
    Tween label = tween::Sequence().Interval(step * std::max(steps - 1, 0));
    if (text) label = label.Append(tween::Scale(text->Node(), 1, kPopSeconds));
    return label.Interval(step).Unscaled();
}

Tween ProgressLabelEvent::PlayPercent(float after, float time) {
    return tween::Value(Value(), after, time, {this, &ProgressEvent::SetValue}).Unscaled();
}
