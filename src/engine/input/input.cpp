/*
 * Turns input fed at any moment into a state that holds still for a frame. The feeding methods
 * only fill queues; `BeginFrame` takes keystrokes and wheel whole, but pointer reports one by one
 * until one has to wait. Those behind it then wait too, even for other pointers, which keeps their
 * order.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

void Input::PressPointer(int id, Vec2 position) {
    fedPointers.push_back({TouchPhase::Began, id, position});
}

void Input::MovePointer(int id, Vec2 position) {
    fedPointers.push_back({TouchPhase::Moved, id, position});
}

void Input::ReleasePointer(int id, Vec2 position) {
    fedPointers.push_back({TouchPhase::Ended, id, position});
}

void Input::PressKey(Key key) {
    fedKeystrokes.emplace_back(key);
}

void Input::TypeText(std::string text) {
    fedKeystrokes.emplace_back(std::move(text));
}

void Input::TurnWheel(float notches) {
    fedWheel += notches;
}

void Input::BeginFrame() {
    keystrokes = std::exchange(fedKeystrokes, {});
    wheel = std::exchange(fedWheel, 0);

    // Ended touches have been seen for one frame by now. They go before new reports are applied,
    // so that their ids can begin again.
    std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    while (!fedPointers.empty() && Apply(fedPointers.front())) fedPointers.pop_front();
}

bool Input::Apply(const PointerReport& report) {
    const auto touch = std::ranges::find(touches, report.id, &Touch::id);
    if (touch == touches.end()) {
        if (report.phase == TouchPhase::Began && (multiTouch || touches.empty())) {
            touches.push_back({.id = report.id, .position = report.position, .delta = {}});
            pointerPosition = report.position;
        }
        // Used up although it changed nothing more; left in the queue it would block the others.
        return true;
    }
    // A press and release fed together show as Began in one frame and Ended in the next.
    if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended) return false;
    if (report.phase == TouchPhase::Began) {
        // Its release was lost, as when the window loses the mouse: end the old touch first.
        touch->phase = TouchPhase::Ended;
        // The press stays queued and begins a new touch in the next frame.
        return false;
    }
    // Adds up, since a frame may take several moves: 3 and then 4 pixels give 7.
    touch->delta += report.position - touch->position;
    touch->position = pointerPosition = report.position;
    touch->phase = report.phase;
    return true;
}

bool Input::AnyTouchBegan() const {
    return std::ranges::find(touches, TouchPhase::Began, &Touch::phase) != touches.end();
}

bool Input::WasPressed(Key key) const {
    return std::ranges::find(keystrokes, Keystroke(key)) != keystrokes.end();
}
