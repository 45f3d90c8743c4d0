#pragma once

#include "base/ptr.h"
#include "engine/math/vector.h"

class SceneObject;

/// One finger, from its press to its release. Positions are screen pixels from the bottom left.
struct PointerEvent {
    int id = 0;
    Vec2 position;
    Vec2 delta;  // since the last frame
    Vec2 pressPosition;
    /// It has passed the drag threshold, and there is something to drag.
    bool dragging = false;
    /// The topmost object under it now, and at the press.
    Ref<SceneObject> hit;
    Ref<SceneObject> pressHit;
};

// A component hears pointers by deriving from these as well. An event goes to the nearest object,
// from the hit upward, with a running component of its kind, and there to all of them.

/// Unlike the others, this reaches every object from the hit upward.
class HoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~HoverHandler() = default;
};

class PressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Comes wherever the pointer is released, or as soon as another object takes the drag.
    virtual void OnPointerUp(const PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

class ClickHandler {
public:
    /// A release over the pressed object, after its `OnPointerUp`.
    virtual void OnPointerClick(const PointerEvent&) = 0;

protected:
    ~ClickHandler() = default;
};

class DragHandler {
public:
    /// At the press, before it is known to be a drag.
    virtual void OnDragPrepared(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

/// See `PointerRouter::SetFocus`. A press anywhere else takes the focus away before it is handled.
class FocusHandler {
public:
    virtual void OnFocused() {}
    virtual void OnFocusLost() {}

protected:
    ~FocusHandler() = default;
};

/// Lets pointers through its object, and those under it, where it answers false.
class HitFilter {
public:
    virtual bool AcceptsHit(Vec2 screenPoint) = 0;

protected:
    ~HitFilter() = default;
};
