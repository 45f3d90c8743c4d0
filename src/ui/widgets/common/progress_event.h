#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/ui_element.h"

class Slider;
class Text;

enum class ProgressDirection { LeftToRight = 0 };
constexpr auto EnumNames(ProgressDirection) {
    return std::array{"LeftToRight"};
}

/// The game's progress bar: the width of "Slider/Fill" follows a value from 0 to 1, and a slider,
/// if it has one, shows the same.
class ProgressEvent : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    float Value() const { return _Value; }
    void SetValue(float value);

protected:
    /// At the end of creation.
    virtual void OnAwake() {}

private:
    void FindFill();

    ProgressDirection direction = ProgressDirection::LeftToRight;
    Ref<Slider> slider;
    Ref<UiRect> fill;
    float width = 0;  // of the fill when full
    float height = 0;
    float _Value = 0;
};

/// A progress bar with a label of the count over the most, and counting animations.
class ProgressLabelEvent : public ProgressEvent {
public:
    int current() const { return _cur; }
    /// Moves the bar and the label, and reports.
    void SetCurrent(int value);
    int max() const { return _max; }
    /// One or more; anything else is ignored.
    void SetMax(int value);
    /// Only the label; a negative count is ignored.
    void SetCurrentCount(int value);
    void SetText(const std::string& value);

    /// Counts to `after` step by step; the sequence it returns times the label's pop.
    Tween PlayCount(int after, float alltime);
    Tween PlayPercent(float after, float time);
    Tween PlayTextScale(float scale, float time);

    Event<int, int> OnValueChanged{this};

protected:
    void OnAwake() override;

private:
    void RefreshLabel();

    Ref<Text> text;
    int _cur = 0;
    int _max = 10;
};
