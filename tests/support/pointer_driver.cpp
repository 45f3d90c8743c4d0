/*
 * Plays a finger and a keyboard by feeding events to the input singleton and running a frame after
 * each one. A press on a target first searches for a screen point whose hit test leads to that
 * target, and throws with a reason when there is none; a press at a bare point skips that search.
 * The last pointer position is kept between calls, so moves and the release carry on from where
 * the press left it.
 */
#include "support/pointer_driver.h"

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/pointer/pointer_router.h"

namespace {

constexpr int kButtonDelayFrames = 2;
constexpr int kRestFrames = 25;

// `share` is a fraction of the object's bounds, from {0, 0} at their minimum corner to {1, 1} at
// their maximum. An object without a `UiRect` gives its own position whatever the share is.
Vec2 ScreenPointIn(const SceneObject& object, Vec2 share) {
    const UiRect* area = UiRect::Find(object);
    if (!area) return Canvas::WorldToScreen(object.Position().XY());
    const Rect bounds = area->WorldBounds();
    return Canvas::WorldToScreen(bounds.Min() + bounds.Size() * share);
}

Vec2 MiddleOf(const SceneObject& object) {
    return ScreenPointIn(object, {0.5f, 0.5f});
}

bool IsOnScreen(Vec2 point) {
    return Rect::FromCorners({}, Screen::Size()).Contains(point);
}

bool HandlesPresses(const SceneObject& object) {
    return object.GetComponent<PressHandler>() || object.GetComponent<ClickHandler>();
}

/// With `exclusively`, a control inside the target must not take the press instead.
bool Reaches(Ref<SceneObject> hit, const Ref<SceneObject>& target, bool exclusively) {
    // Climbs from the hit towards the root until it meets the target. Running out of parents, or
    // starting from no hit, leaves null and so false. The target's own handlers are not checked,
    // because the loop ends on reaching it.
    for (; hit && hit != target; hit = hit->Parent()) {
        if (exclusively && HandlesPresses(*hit)) return false;
    }
    return static_cast<bool>(hit);
}

// Tries a grid of 25 points, the centre first and then along the middle row: (0.5, 0.5), (0.25,
// 0.5), (0.75, 0.5) and so on. The shares 0.05 and 0.95 find a target of which only a rim is left
// uncovered.
std::optional<Vec2> FindExposedPoint(const Ref<SceneObject>& target, bool exclusively) {
    constexpr float kShares[] = {0.5f, 0.25f, 0.75f, 0.05f, 0.95f};
    for (float y : kShares) {
        for (float x : kShares) {
            const Vec2 point = ScreenPointIn(*target, {x, y});
            if (IsOnScreen(point) && Reaches(PointerRouter::HitTest(point), target, exclusively)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

// A target that handles presses must get the press itself, so a point on a button inside it does
// not count. For a plain target, such a point will do.
std::optional<Vec2> FindPressPoint(const Ref<SceneObject>& target) {
    return FindExposedPoint(target, HandlesPresses(*target));
}

}  // namespace

PointerDriver::Target::Target(std::string path)
    : object(SceneObject::FindInScene(path)), name(std::move(path)) {}

PointerDriver::Target::Target(const Ref<SceneObject>& object)
    : object(object), name(object ? object->Path() : "(none)") {}

PointerDriver::PointerDriver(std::function<void()> runFrame, int pointerId)
    : runFrame(std::move(runFrame)), id(pointerId) {}

void PointerDriver::Tap(const Target& target) {
    Press(target);
    Release();
    RunFrames(kButtonDelayFrames);
}

void PointerDriver::TapAt(Vec2 screenPoint) {
    PressAt(screenPoint);
    Release();
    RunFrames(kButtonDelayFrames);
}

std::string PointerDriver::Obstacle(const Target& target) const {
    if (!target.object || !target.object->ActiveInHierarchy())
        return "there is no such active object";
    if (!PointerRouter::Instance().enabled) return "input is switched off";
    if (FindPressPoint(target.object)) return {};
    const Vec2 middle = MiddleOf(*target.object);
    if (!IsOnScreen(middle))
        return fmt::format("it is off the screen, at ({}, {})", middle.x, middle.y);
    // No point of the grid worked, but only the middle is explained here, as one clear reason is
    // enough for the message.
    const Ref<SceneObject> hit = PointerRouter::HitTest(middle);
    if (!hit) return "nothing takes a hit there";
    if (target.object->IsUnder(hit)) return "it takes no hit, which goes through to " + hit->Path();
    return "the hit goes to " + hit->Path();
}

void PointerDriver::Press(const Target& target) {
    const std::string obstacle = Obstacle(target);
    if (!obstacle.empty())
        throw std::runtime_error("Cannot press " + target.name + ": " + obstacle);
    // An empty obstacle means that this same search has just succeeded, and no frame has run
    // since, so there is a value.
    PressAt(FindPressPoint(target.object).value());
}

void PointerDriver::PressAt(Vec2 screenPoint) {
    position = screenPoint;
    Input::Instance().PressPointer(id, position);
    runFrame();
}

void PointerDriver::MoveTo(Vec2 screenPoint, int frames) {
    const Vec2 start = position;
    for (int frame = 1; frame <= frames; ++frame) {
        // Each step is measured from the start, not from the step before, so rounding does not add
        // up. Four frames give the fractions 0.25, 0.5, 0.75 and 1; with no frames the pointer
        // stays put.
        position = Lerp(start, screenPoint, static_cast<float>(frame) / static_cast<float>(frames));
        Input::Instance().MovePointer(id, position);
        runFrame();
    }
}

void PointerDriver::Release() {
    Input::Instance().ReleasePointer(id, position);
    runFrame();
}

void PointerDriver::Swipe(const Target& target, Vec2 offset, int frames) {
    // A drag may begin on a control inside the target, so the search is not exclusive here. When
    // it finds nothing, `Press` is left to throw with the reason.
    const auto exposed = target.object ? FindExposedPoint(target.object, false) : std::nullopt;
    exposed ? PressAt(*exposed) : Press(target);
    MoveBy(offset, frames);
    Release();
}

void PointerDriver::Drag(const Target& target, Vec2 offset) {
    const auto exposed = target.object ? FindExposedPoint(target.object, false) : std::nullopt;
    exposed ? PressAt(*exposed) : Press(target);
    const Vec2 direction = offset.Normalized();
    // This step goes one past the threshold to start the drag and is not part of the distance that
    // a list follows. With a threshold of 10 and an offset of (0, 100), the finger moves 11, then
    // 99 in four steps, then 1: the list follows the last 100.
    MoveBy(direction * static_cast<float>(PointerRouter::Instance().dragThreshold + 1));
    // The last step is a short one, for those who take it for the speed of a swipe.
    MoveBy(offset - direction, 4);
    MoveBy(direction);
    RunFrames(kRestFrames);
    Release();
}

void PointerDriver::ScrollTo(const Target& target) {
    const auto list = target.object ? target.object->GetComponentInParents<ScrollView>() : nullptr;
    if (!list) throw std::runtime_error("Cannot scroll to " + target.name + ": it is in no list");
    // The content moves with the finger, so the drag is the way from the target's middle to the
    // viewport's. Axes that the list does not scroll are dropped below, and a target already in
    // place needs no drag, which would have no direction.
    Vec2 offset = MiddleOf(*list->Viewport().Node()) - MiddleOf(*target.object);
    for (Axis axis : kAxes) {
        if (!list->Scrolls(axis)) offset[axis] = 0;
    }
    if (offset == Vec2()) return;
    Drag(list, offset);
    RunFrames(kRestFrames);
}

void PointerDriver::Type(std::string text) {
    Input::Instance().TypeText(std::move(text));
    runFrame();
}

void PointerDriver::PressKey(Key key) {
    Input::Instance().PressKey(key);
    runFrame();
}

void PointerDriver::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) runFrame();
}
