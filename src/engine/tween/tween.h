#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/delegate.h"
#include "engine/math/color.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"

class TweenNode;

/// A handle to a change over time, or to a sequence of them. A tween starts by itself at the next
/// tween update and needs no handle to go on. Once it has ended or was killed, and while the handle
/// is empty, the handle tests false and every operation on it does nothing.
///
///     tween::Delay(0.5f, {this, &Door::Open});
///     pulse = tween::Scale(icon, 1.2f, 0.4f).Eased(Ease::InOutSine).Yoyo().Unscaled();
///     tween::Sequence().Append(tween::MoveY(hero, 5, 1)).Interval(2).Call({this, &Show::Land});
///
/// A callback keeps its owner alive, and runs even after that was destroyed.
class Tween {
public:
    static constexpr int kEndless = -1;

    Tween() = default;
    explicit Tween(Ref<TweenNode> node) : node(std::move(node)) {}

    explicit operator bool() const { return static_cast<bool>(node); }
    bool operator==(const Tween& other) const { return node == other.node; }

    // Set these before the tween starts, and before it goes into a sequence.

    /// The default is `Ease::OutQuad`. A sequence itself always runs evenly.
    Tween Eased(Ease ease) const;
    Tween Delayed(float seconds) const;
    /// Plays `count` times in all, each time from the start.
    Tween Loops(int count = kEndless) const;
    /// Plays `count` times in all, every second time backward.
    Tween Yoyo(int count = kEndless) const;
    /// Ignores the time scale, and so the pause. In a sequence, the sequence's clock counts.
    Tween Unscaled(bool unscaled = true) const;
    /// For `tween::Kill` and `tween::Complete`. The tween is killed when its target is destroyed.
    Tween Target(const Ref<Object>& target) const;
    Tween Id(std::string id) const;

    /// After each change that it makes.
    Tween OnUpdate(const Delegate<>& call) const;
    /// At the end of each loop.
    Tween OnStep(const Delegate<>& call) const;
    Tween OnComplete(const Delegate<>& call) const;

    // For sequences only, also while they play. A tween put into one belongs to it from then on.

    Tween Append(const Tween& child) const;
    /// Starts together with the step appended last.
    Tween Join(const Tween& child) const;
    Tween Insert(float atSeconds, const Tween& child) const;
    Tween Interval(float seconds) const;
    Tween Call(const Delegate<>& call) const;
    Tween CallAt(float atSeconds, const Delegate<>& call) const;

    /// With its delay and all its loops; 0 for a dead one.
    float Duration() const;
    void SetPaused(bool paused) const;
    /// Stops where it is, with no further callback.
    void Kill() const;
    /// Jumps to the end, making the calls on the way. An endless tween goes on.
    void Complete() const;

    /// `co_await tween` waits until it has ended or was killed.
    Routine operator co_await() const;

private:
    template <class Change>
    Tween With(Change change) const;
    template <class Change>
    Tween WithSequence(Change change) const;

    Ref<TweenNode> node;
};

/// Every tween reads its start value when its turn begins. Those of the interface are in
/// ui_tweens.h.
namespace tween {

Tween Sequence();
/// A sequence of an interval and a callback.
Tween Delay(float seconds, const Delegate<>& call);
/// The same without end.
Tween Every(float seconds, const Delegate<>& call);

Tween Value(float from, float to, float seconds, const Delegate<void(float)>& write);
Tween Value(const Delegate<float()>& read, float to, float seconds,
            const Delegate<void(float)>& write);

Tween Move(const Ref<SceneObject>& object, Vec3 to, float seconds);
Tween MoveX(const Ref<SceneObject>& object, float to, float seconds);
Tween MoveY(const Ref<SceneObject>& object, float to, float seconds);
Tween MoveZ(const Ref<SceneObject>& object, float to, float seconds);
Tween LocalMove(const Ref<SceneObject>& object, Vec3 to, float seconds);
Tween LocalMoveX(const Ref<SceneObject>& object, float to, float seconds);
Tween LocalMoveY(const Ref<SceneObject>& object, float to, float seconds);
Tween LocalMoveZ(const Ref<SceneObject>& object, float to, float seconds);
Tween Scale(const Ref<SceneObject>& object, Vec3 to, float seconds);
Tween Scale(const Ref<SceneObject>& object, float to, float seconds);
Tween ScaleX(const Ref<SceneObject>& object, float to, float seconds);
Tween ScaleY(const Ref<SceneObject>& object, float to, float seconds);
Tween ScaleZ(const Ref<SceneObject>& object, float to, float seconds);
/// To Euler angles, each the short way round.
Tween Rotate(const Ref<SceneObject>& object, Vec3 to, float seconds);
Tween LocalRotate(const Ref<SceneObject>& object, Vec3 to, float seconds);
/// By Euler angles about its own axes, which may be many turns.
Tween Spin(const Ref<SceneObject>& object, Vec3 degrees, float seconds);

// These leave the tweens inside a sequence alone: they end with it.
void Kill(const Ref<Object>& target);
void KillId(std::string_view id);
void KillAll();
void Complete(const Ref<Object>& target);
void ResumeAll();
bool IsTweening(const Ref<Object>& target);

/// Shows the eased share of a change, which may leave [0, 1].
using Stepper = std::function<void(float share)>;
/// Called when a tween's turn begins.
using Starter = std::function<Stepper()>;

/// What all tweens of a value are made with.
Tween Custom(float seconds, Starter starter);

/// A tween of any property of `target`. The two functions are called only while that is alive.
template <class Target, class T, class Read, class Write>
Tween Property(const Ref<Target>& target, Read read, Write write, T to, float seconds) {
    const auto start = [=]() -> Stepper {
        const T from = std::invoke(read, *target);
        return [=](float share) {
            std::invoke(write, *target, share == 1 ? to : from + (to - from) * share);
        };
    };
    return Custom(seconds, start).Target(target);
}

/// The same for one coordinate of a vector, leaving the others free to change meanwhile.
template <class Target, class Read, class Write>
Tween Coordinate(const Ref<Target>& target, Read read, Write write, int axis, float to,
                 float seconds) {
    const auto readOne = [=](Target& object) { return std::invoke(read, object)[axis]; };
    const auto writeOne = [=](Target& object, float value) {
        auto whole = std::invoke(read, object);
        whole[axis] = value;
        std::invoke(write, object, whole);
    };
    return Property(target, readOne, writeOne, to, seconds);
}

}  // namespace tween
