#pragma once

#include "engine/ui/controls/selectable.h"

/// A value between two bounds, shown by a fill and a handle that each span their parent. A filled
/// image as the fill gets its amount set instead. Not interactable, it is a progress bar.
class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { Right, Left, Up, Down };
    friend constexpr auto EnumNames(Direction) { return std::array{"right", "left", "up", "down"}; }

    void Describe(Fields& fields) override;
    void OnEnabled() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { Follow(event); }

    float Value() const { return value; }
    /// Clamps; reports at once, and only a change.
    void SetValue(float wanted);
    void SetValueSilently(float wanted);
    float NormalizedValue() const;
    void SetNormalizedValue(float share) { SetValue(minValue + (maxValue - minValue) * share); }

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    void SetMinValue(float min) { SetRange(min, maxValue); }
    void SetMaxValue(float max) { SetRange(minValue, max); }
    void SetWholeNumbers(bool whole);

    const Ref<UiRect>& Fill() const { return fill; }
    void SetParts(const Ref<UiRect>& newFill, const Ref<UiRect>& newHandle);

    Event<float> onValueChanged{this};

private:
    Axis Along() const;
    bool IsReversed() const;
    void Follow(const PointerEvent& event);
    void ShowValue();

    Ref<UiRect> fill;
    Ref<UiRect> handle;
    Direction direction = Direction::Right;
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    float grip = 0;  // how far from the handle's pivot it was seized
};
