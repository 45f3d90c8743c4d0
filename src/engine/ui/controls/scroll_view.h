#pragma once

#include "engine/ui/pointer/pointer_handlers.h"
#include "engine/ui/ui_element.h"

/// Lets a drag move its content behind a viewport, with inertia and a pull back from past the
/// ends. It runs on unscaled time. A mask on the viewport does the clipping.
class ScrollView : public UiElement, public DragHandler {
public:
    enum class Movement { Elastic, Clamped, Free };
    friend constexpr auto EnumNames(Movement) { return std::array{"elastic", "clamped", "free"}; }

    void Describe(Fields& fields) override;
    void OnDisabled() override;
    void OnFrameEnd() override;

    // Another component may hand its drags on by calling these. They do nothing while disabled.
    void OnDragPrepared(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    /// From 0 at the left or the bottom to 1 at the right or the top; beyond while overscrolled.
    Vec2 NormalizedPosition() const { return {Normalized(kHorizontal), Normalized(kVertical)}; }
    float Normalized(Axis axis) const;
    /// Brings layouts up to date first, and stops the movement along that axis.
    void SetNormalized(Axis axis, float value);
    void SetNormalizedPosition(Vec2 value);

    void StopMovement() { velocity = {}; }
    /// `viewport`, or else the view's own rectangle.
    UiRect& Viewport() const { return viewport ? *viewport : Area(); }
    bool Scrolls(Axis axis) const { return axis == kHorizontal ? horizontal : vertical; }

    Ref<UiRect> content;
    Ref<UiRect> viewport;
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    float elasticity = 0.1f;  // seconds that the pull back takes, roughly
    bool inertia = true;
    float deceleration = 0.135f;  // the share of the speed that is left after a second
    Vec2 velocity;                // of the content, in units a second

    /// The normalised position, at the end of each frame in which the content moved or either
    /// rectangle changed.
    Event<Vec2> onValueChanged{this};

private:
    /// In the viewport's space, and grown about its pivot to at least the viewport's size.
    Rect ContentBounds() const;
    /// The move that would bring the content back in range, were it first moved by `shift`.
    Vec2 Correction(Vec2 shift = {}) const;
    void MoveContent(Vec2 position);
    void Coast(float seconds);
    void ReportChange();

    bool dragging = false;
    Vec2 dragStart;
    Vec2 contentStart;
    Vec2 lastPosition;
    Rect lastContent;
    Rect lastView;
};
