/*
 * Moves a content rectangle inside a viewport by drag, by momentum and by normalized position.
 * Drag events place the content directly, while OnFrameEnd measures the drag's speed or, with no
 * drag, lets Coast carry on from it. Both respect the ends through Correction, the shift that
 * would bring the content back, worked out from ContentBounds in the viewport's own space.
 * ReportChange closes the frame, and the position it stores is what the next speed is measured
 * from.
 */
#include "engine/ui/controls/scroll_view.h"

#include "engine/loop/time.h"
#include "engine/ui/layout/layout.h"

REGISTER_COMPONENT(ScrollView);

namespace {

constexpr float kRestSpeed = 1;
constexpr float kRestDistance = 0.1f;
constexpr float kTolerance = 0.001f;
/// How fast the measured speed of a drag follows the finger's, per second.
constexpr float kSpeedResponse = 10;

/// How far content follows a drag of `overshoot` past its end: ever less, never a whole view.
float RubberBand(float overshoot, float viewLength) {
    constexpr float kGive = 0.55f;
    if (viewLength <= 0) return 0;
    // Pulling 100 past the end of a 500 long view gives 100 * 0.55 / 500 = 0.11, a share of about
    // 0.099, so the content follows by about 50.
    const float share = 1 - 1 / (std::abs(overshoot) * kGive / viewLength + 1);
    return std::copysign(share * viewLength, overshoot);
}

/// One step of a critically damped spring that rests at 0.
float Spring(float offset, float& speed, float settleSeconds, float seconds) {
    const float stiffness = 2 / std::max(settleSeconds, kTolerance);
    const float decay = std::exp(-stiffness * seconds);
    const float drift = (speed + stiffness * offset) * seconds;
    speed = (speed - stiffness * drift) * decay;
    const float next = (offset + drift) * decay;
    // Crossing 0 counts as arrival, so the spring never swings past its rest to the other side.
    if (next * offset > 0 && std::abs(next) > kRestDistance) return next;
    speed = 0;
    return 0;
}

}  // namespace

void ScrollView::Describe(Fields& fields) {
    fields("content", content)("viewport", viewport);
    fields.Shorthand("direction", [this](const DataNode& node, FieldContext& context) {
        Axis axis = kVertical;
        ReadField(axis, node, context);
        horizontal = axis == kHorizontal;
        vertical = !horizontal;
    });
    fields("horizontal", horizontal)("vertical", vertical)("movement", movement);
    fields("elasticity", elasticity)("inertia", inertia)("deceleration", deceleration);
}

void ScrollView::OnDisabled() {
    dragging = false;
    StopMovement();
}

void ScrollView::OnFrameEnd() {
    if (!content) return;
    // Pending layout may still change the content's size, which the steps below measure.
    layout::Flush();
    const float seconds = Time::UnscaledDelta();
    if (!dragging) {
        Coast(seconds);
    } else if (inertia) {
        const Vec2 current = (content->AnchoredPosition() - lastPosition) / seconds;
        velocity = Lerp(velocity, current, seconds * kSpeedResponse);
    }
    ReportChange();
}

void ScrollView::OnDragPrepared(const PointerEvent&) {
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!IsRunning() || !content) return;
    dragging = true;
    dragStart = Viewport().ScreenToLocal(event.position);
    contentStart = content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging || !IsRunning() || !content) return;
    // Counted from the start of the drag, so the band's resistance does not pile up from event to
    // event.
    Vec2 position = contentStart + Viewport().ScreenToLocal(event.position) - dragStart;
    const Vec2 correction = Correction(position - content->AnchoredPosition());
    position += correction;
    if (movement == Movement::Elastic) {
        // The correction points back into the view, so subtracting the band's share of it lets
        // that much of the overshoot remain.
        for (Axis axis : kAxes)
            position[axis] -= RubberBand(correction[axis], Viewport().Size()[axis]);
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging = false;
}

float ScrollView::Normalized(Axis axis) const {
    if (!content) return 0;
    const Rect bounds = ContentBounds();
    const float passed = Viewport().LocalRect().Min()[axis] - bounds.Min()[axis];
    const float hidden = bounds.Size()[axis] - Viewport().Size()[axis];
    if (hidden <= kTolerance) return passed > kTolerance ? 1 : 0;
    // A view from 0 to 500 over content from -300 to 800 has passed 300 of 600 hidden units, which
    // gives 0.5.
    return passed / hidden;
}

void ScrollView::SetNormalized(Axis axis, float value) {
    if (!content) return;
    layout::Flush();
    const Rect bounds = ContentBounds();
    const float hidden = bounds.Size()[axis] - Viewport().Size()[axis];
    const float shift = Viewport().LocalRect().Min()[axis] - value * hidden - bounds.Min()[axis];
    // Written as a negation so that NaN, which is never greater than anything, stops here too.
    if (!(std::abs(shift) > kTolerance)) return;
    content->SetAnchoredCoordinate(axis, content->AnchoredPosition()[axis] + shift);
    velocity[axis] = 0;
}

void ScrollView::SetNormalizedPosition(Vec2 value) {
    for (Axis axis : kAxes) SetNormalized(axis, value[axis]);
}

Rect ScrollView::ContentBounds() const {
    // Local poses are composed, not world ones: those are lost while a window is scaled to nothing.
    const Ref<SceneObject>& view = Viewport().Node();
    Vec2 min = content->LocalRect().Min();
    Vec2 max = content->LocalRect().Max();
    for (Ref<SceneObject> object = content->Node(); object && object != view;
         object = object->Parent()) {
        min = object->LocalPosition().XY() + min * object->LocalScale().XY();
        max = object->LocalPosition().XY() + max * object->LocalScale().XY();
    }
    for (Axis axis : kAxes) {
        // Short content is padded to the view's length by its pivot: 200 in a view of 500 with a
        // pivot of 1 gets all 300 on its low side, so it rests against the high edge.
        const float missing = std::max(0.f, Viewport().Size()[axis] - (max - min)[axis]);
        min[axis] -= missing * content->Pivot()[axis];
        max[axis] += missing * (1 - content->Pivot()[axis]);
    }
    return Rect::FromCorners(min, max);
}

Vec2 ScrollView::Correction(Vec2 shift) const {
    if (movement == Movement::Free) return {};
    const Rect bounds = ContentBounds();
    const Vec2 lowGap = bounds.Min() + shift - Viewport().LocalRect().Min();
    const Vec2 highGap = Viewport().LocalRect().Max() - bounds.Max() - shift;
    Vec2 correction;
    for (Axis axis : kAxes) {
        if (!Scrolls(axis)) continue;
        // The bounds are never shorter than the view, so at most one of the two gaps is positive.
        if (lowGap[axis] > kTolerance) correction[axis] = -lowGap[axis];
        if (highGap[axis] > kTolerance) correction[axis] = highGap[axis];
    }
    return correction;
}

void ScrollView::MoveContent(Vec2 position) {
    for (Axis axis : kAxes) {
        if (Scrolls(axis)) content->SetAnchoredCoordinate(axis, position[axis]);
    }
}

void ScrollView::Coast(float seconds) {
    const Vec2 correction = Correction();
    if (correction == Vec2() && velocity == Vec2()) return;
    Vec2 shift;
    for (Axis axis : kAxes) {
        float& speed = velocity[axis];
        if (movement == Movement::Elastic && correction[axis] != 0) {
            // The spring works on the distance from rest: 40 too far is a correction of -40, and
            // if the spring leaves 30, the content moves by -10.
            shift[axis] = correction[axis] + Spring(-correction[axis], speed, elasticity, seconds);
        } else {
            // Deceleration is the share of speed kept after a second, whatever the frame rate:
            // 0.25 over half a second keeps 0.5.
            speed *= std::pow(deceleration, seconds);
            if (!inertia || std::abs(speed) < kRestSpeed) speed = 0;
            shift[axis] = speed * seconds;
        }
    }
    // Clamped content is cut back to its end within the same step.
    if (movement == Movement::Clamped) shift += Correction(shift);
    MoveContent(content->AnchoredPosition() + shift);
}

void ScrollView::ReportChange() {
    const Rect bounds = ContentBounds();
    const Rect& view = Viewport().LocalRect();
    // A new content size or view also counts, as the normalized position depends on them.
    if (content->AnchoredPosition() == lastPosition && bounds == lastContent && view == lastView)
        return;
    lastPosition = content->AnchoredPosition();
    lastContent = bounds;
    lastView = view;
    onValueChanged(NormalizedPosition());
}
