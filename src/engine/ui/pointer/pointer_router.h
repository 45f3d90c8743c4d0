#pragma once

#include "base/boot.h"
#include "engine/ui/pointer/pointer_handlers.h"

struct Touch;

/// Turns each frame's touches into calls of the pointer handlers, and keeps the focus.
class PointerRouter : public Singleton<PointerRouter> {
public:
    /// The topmost object whose graphic takes a hit there.
    static Ref<SceneObject> HitTest(Vec2 screenPoint);

    void Update();

    const Ref<SceneObject>& Focus() const { return focus; }
    void SetFocus(const Ref<SceneObject>& object);

    /// While false nothing can be pressed, and presses under way end without a click.
    bool enabled = true;
    /// How far a press moves before it is a drag, in screen pixels.
    int dragThreshold = 10;

private:
    struct Pointer {
        PointerEvent event;
        std::vector<Ref<SceneObject>> hovered;  // from the hit upward
        Ref<SceneObject> pressed;
        Ref<SceneObject> clicked;
        Ref<SceneObject> dragged;
    };

    void Route(const Touch& touch);
    void Press(Pointer& pointer);
    void Drag(Pointer& pointer) const;
    static void Hover(Pointer& pointer, const Ref<SceneObject>& hit);
    static void Release(Pointer& pointer);

    std::map<int, Pointer> pointers;
    Ref<SceneObject> focus;
};
