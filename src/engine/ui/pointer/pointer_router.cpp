/*
 * Routes every touch of a frame through hovering, pressing, dragging and releasing, and calls the
 * handlers on the objects concerned. `Press` picks the objects that will hear the press, click and
 * drag, and these stay with the pointer until its release, wherever the finger moves. A drag can
 * take the press and the click away in between. Each pointer lives in the map from the start of
 * its touch to the end, while the focus is shared by all of them.
 */
#include "engine/ui/pointer/pointer_router.h"

#include "engine/input/input.h"
#include "engine/loop/frame_system.h"
#include "engine/ui/canvas.h"

namespace {

const FrameSystem routing{FramePhase::Input, [] {
                              Input::Instance().BeginFrame();
                              PointerRouter::Instance().Update();
                          }};

template <class Handler>
Handler* RunningAs(const Ptr<Component>& component) {
    return component->IsRunning() ? dynamic_cast<Handler*>(component.Get()) : nullptr;
}

// Climbs from the object itself to its ancestors, and ends as null if none of them has a running
// handler of this kind.
template <class Handler>
Ref<SceneObject> Nearest(Ref<SceneObject> object) {
    while (object && std::ranges::none_of(object->Components(), RunningAs<Handler>)) {
        object = object->Parent();
    }
    return object;
}

template <class Handler, class... Args>
void Send(const Ref<SceneObject>& object, void (Handler::*call)(const Args&...),
          const Args&... args) {
    if (!object) return;
    // A handler may add or remove components.
    for (const Ptr<Component>& component : std::vector(object->Components())) {
        // Whether a component runs is checked just before its call, so one that an earlier handler
        // has disabled is passed over.
        if (Handler* handler = RunningAs<Handler>(component)) {
            logging::Guarded(object->Name(), [&] { (handler->*call)(args...); });
        }
    }
}

// One refusal anywhere from the object up to its root is enough to reject it. `HitTest` then tries
// the next object at that point, so the hit falls through to what lies behind.
bool PassesFilters(Ref<SceneObject> object, Vec2 screenPoint) {
    for (; object; object = object->Parent()) {
        for (const Ptr<Component>& component : std::vector(object->Components())) {
            HitFilter* filter = RunningAs<HitFilter>(component);
            if (filter && !filter->AcceptsHit(screenPoint)) return false;
        }
    }
    return true;
}

}  // namespace

Ref<SceneObject> PointerRouter::HitTest(Vec2 screenPoint) {
    for (const Ref<SceneObject>& object : Canvas::ObjectsAt(screenPoint)) {
        if (object && PassesFilters(object, screenPoint)) return object;
    }
    return nullptr;
}

void PointerRouter::Update() {
    for (const Touch& touch : Input::Instance().Touches()) {
        // Checked for each touch, because a handler called for an earlier one may have switched
        // routing off.
        if (enabled) Route(touch);
    }
    if (enabled) return;
    // The map is emptied before any handler runs. Hovering over nothing first clears the hit, so
    // `Release` finds no click handler there and sends the up and end of drag without a click.
    for (auto& [id, pointer] : std::exchange(pointers, {})) {
        Hover(pointer, nullptr);
        Release(pointer);
    }
}

void PointerRouter::SetFocus(const Ref<SceneObject>& object) {
    if (focus == object) return;
    // The new focus is in place before the old object hears of its loss. If that handler moves the
    // focus on, the check below keeps this object from being told that it has a focus it no longer
    // holds.
    Send(std::exchange(focus, object), &FocusHandler::OnFocusLost);
    if (focus == object) Send(object, &FocusHandler::OnFocused);
}

void PointerRouter::Route(const Touch& touch) {
    // A touch that began while routing was disabled has no pointer, and is ignored until it ends.
    if (touch.phase != TouchPhase::Began && !pointers.contains(touch.id)) return;
    Pointer& pointer = pointers[touch.id];
    pointer.event.id = touch.id;
    pointer.event.position = touch.position;
    pointer.event.delta = touch.delta;
    // Comes before the press, which takes its targets from the hit stored here.
    Hover(pointer, HitTest(touch.position));

    if (touch.phase == TouchPhase::Began) Press(pointer);
    if (touch.delta != Vec2()) Drag(pointer);
    if (touch.phase == TouchPhase::Ended) {
        // Goes before the hover is cleared, since a click is decided by the hit at the release.
        Release(pointer);
        Hover(pointer, nullptr);
        pointers.erase(touch.id);
    }
}

// Only the difference between the old and new chains is told, exits first. Moving between two
// children of one panel sends an exit to the first and an enter to the second, while the panel
// hears nothing.
void PointerRouter::Hover(Pointer& pointer, const Ref<SceneObject>& hit) {
    pointer.event.hit = hit;
    std::vector<Ref<SceneObject>> now;
    for (Ref<SceneObject> object = hit; object; object = object->Parent()) now.push_back(object);
    const std::vector<Ref<SceneObject>> before = std::exchange(pointer.hovered, now);

    const auto tellEachOf = [&](const auto& objects, const auto& except, auto call) {
        for (const Ref<SceneObject>& object : objects) {
            if (std::ranges::find(except, object) == except.end())
                Send(object, call, pointer.event);
        }
    };
    tellEachOf(before, now, &HoverHandler::OnPointerExit);
    tellEachOf(now, before, &HoverHandler::OnPointerEnter);
}

void PointerRouter::Press(Pointer& pointer) {
    PointerEvent& event = pointer.event;
    event.pressPosition = event.position;
    event.pressHit = event.hit;
    if (Nearest<FocusHandler>(event.hit) != focus) SetFocus(nullptr);

    pointer.pressed = Nearest<PressHandler>(event.hit);
    pointer.clicked = Nearest<ClickHandler>(event.hit);
    pointer.dragged = Nearest<DragHandler>(event.hit);
    // What takes the press keeps the click from its ancestors.
    if (pointer.pressed && pointer.clicked && !pointer.clicked->IsUnder(pointer.pressed)) {
        pointer.clicked = nullptr;
    }
    Send(pointer.pressed, &PressHandler::OnPointerDown, event);
    Send(pointer.dragged, &DragHandler::OnDragPrepared, event);
}

void PointerRouter::Drag(Pointer& pointer) const {
    PointerEvent& event = pointer.event;
    if (!pointer.dragged) return;
    if (!event.dragging) {
        // Measured from the press and not from the last frame, so a slow drag counts too. At a
        // threshold of 10, a move of 6 across and 8 up is exactly 10 away and starts the drag.
        if (Distance(event.position, event.pressPosition) < static_cast<float>(dragThreshold))
            return;
        event.dragging = true;
        Send(pointer.dragged, &DragHandler::OnBeginDrag, event);
        // When a list takes the drag from a button inside it, the button gets its up event now and
        // no click later. An object that handles both the drag and the click can still be clicked
        // at the release.
        if (pointer.clicked != pointer.dragged) pointer.clicked = nullptr;
        if (pointer.pressed != pointer.dragged) {
            Send(std::exchange(pointer.pressed, nullptr), &PressHandler::OnPointerUp, event);
        }
    }
    Send(pointer.dragged, &DragHandler::OnDrag, event);
}

void PointerRouter::Release(Pointer& pointer) {
    const PointerEvent& event = pointer.event;
    Send(pointer.pressed, &PressHandler::OnPointerUp, event);
    // Compares handlers and not hits, so pressing a button's label and releasing on its icon still
    // counts as a click.
    if (pointer.clicked == Nearest<ClickHandler>(event.hit)) {
        Send(pointer.clicked, &ClickHandler::OnPointerClick, event);
    }
    if (event.dragging) Send(pointer.dragged, &DragHandler::OnEndDrag, event);
}
