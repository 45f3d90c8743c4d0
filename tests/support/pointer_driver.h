#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

/// A finger and a keyboard for tests. All that it does goes through the real input and routing,
/// and runs the frames that it takes. What a player could not do throws `std::runtime_error`.
class PointerDriver {
public:
    /// An object, or the path of an active one anywhere in the scene.
    struct Target {
        Target(const char* path) : Target(std::string(path)) {}
        Target(std::string path);
        Target(const Ref<SceneObject>& object);
        template <std::derived_from<Component> T>
        Target(const Ref<T>& component) : Target(component->Node()) {}

        Ref<SceneObject> object;
        std::string name;
    };

    explicit PointerDriver(std::function<void()> runFrame, int pointerId = 0);

    /// Presses and releases, and waits the two frames after which a button acts.
    void Tap(const Target& target);
    void TapAt(Vec2 screenPoint);
    /// Why a tap could not reach it; empty when it can.
    std::string Obstacle(const Target& target) const;
    bool CanTap(const Target& target) const { return Obstacle(target).empty(); }

    /// In its middle, or where it shows if the middle is covered.
    void Press(const Target& target);
    void PressAt(Vec2 screenPoint);
    /// In equal steps, one a frame.
    void MoveTo(Vec2 screenPoint, int frames = 1);
    void MoveBy(Vec2 offset, int frames = 1) { MoveTo(position + offset, frames); }
    void Release();

    /// Drags and lets go in mid-movement, so that a list glides on. A list does not follow the
    /// first step, which only starts the drag.
    void Swipe(const Target& target, Vec2 offset, int frames = 5);
    /// Drags what follows the finger by exactly `offset`, and comes to rest before letting go.
    void Drag(const Target& target, Vec2 offset);
    /// Drags the scroll view around `target` until that is in the middle, or the list ends.
    void ScrollTo(const Target& target);

    void Type(std::string text);
    void PressKey(Key key);

private:
    void RunFrames(int count);

    std::function<void()> runFrame;
    int id;
    Vec2 position;
};
