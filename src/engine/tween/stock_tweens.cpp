// The ready-made tweens of time, numbers and poses.

#include "base/numbers.h"
#include "engine/tween/tween.h"

namespace tween {
namespace {

using Node = const Ref<SceneObject>&;

enum Axis { kX, kY, kZ };

/// One of an object's vectors.
struct PosePart {
    Tween To(Node object, Vec3 to, float seconds) const {
        return Property(object, read, write, to, seconds);
    }
    // The whole vector is read afresh and written back at each step, so `MoveX` and `MoveY` can
    // run on one object together.
    Tween To(Node object, Axis axis, float to, float seconds) const {
        return Coordinate(object, read, write, axis, to, seconds);
    }

    Vec3 (SceneObject::*read)() const;
    void (SceneObject::*write)(Vec3);
};

constexpr PosePart kPosition{&SceneObject::Position, &SceneObject::SetPosition};
constexpr PosePart kLocalPosition{&SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
constexpr PosePart kScale{&SceneObject::LocalScale, &SceneObject::SetLocalScale};
constexpr PosePart kAngles{&SceneObject::EulerAngles, &SceneObject::SetEulerAngles};
constexpr PosePart kLocalAngles{&SceneObject::LocalEulerAngles, &SceneObject::SetLocalEulerAngles};

// The start angles are shifted once, when the tween begins; the goal is written as given.
Tween TurnTo(PosePart angles, Node object, Vec3 to, float seconds) {
    // Reading each angle as its equal nearest to the goal makes a plain tween take the short way.
    const auto readNearest = [=](SceneObject& turned) {
        Vec3 from = (turned.*angles.read)();
        // From 350 to 10 the difference is 20, so the tween starts at -10 and climbs to 10 instead
        // of falling through 340.
        for (int axis : {kX, kY, kZ}) from[axis] = to[axis] - num::DeltaAngle(from[axis], to[axis]);
        return from;
    };
    return Property(object, readNearest, angles.write, to, seconds);
}

}  // namespace

// The interval moves the sequence's end, and the call is then placed at that end. A negative time
// counts as 0.
Tween Delay(float seconds, const Delegate<>& call) {
    return Sequence().Interval(seconds).Call(call);
}

// Each new cycle clears the sequence's record of the call, so it is made again. A frame that spans
// several intervals makes it once for each.
Tween Every(float seconds, const Delegate<>& call) {
    return Delay(seconds, call).Loops();
}

Tween Value(float from, float to, float seconds, const Delegate<void(float)>& write) {
    // A reader that returns a constant lets the overload below do the work.
    return Value(Delegate<float()>::Unowned([=] { return from; }), to, seconds, write);
}

Tween Value(const Delegate<float()>& read, float to, float seconds,
            const Delegate<void(float)>& write) {
    // The results of `PinTarget` are stored in the starter, so they last as long as the tween
    // keeps it.
    return Custom(seconds, [=, reader = read.PinTarget(), writer = write.PinTarget()]() -> Stepper {
        // `from` is read once, when the tween's turn begins, and later loops reuse it.
        return [=, from = read()](float share) {
            // At share 1 the goal is written as given, free of rounding. Other shares are not
            // clamped, since back and elastic eases leave [0, 1].
            write(share == 1 ? to : num::LerpUnclamped(from, to, share));
        };
    });
}

Tween Move(Node object, Vec3 to, float seconds) {
    return kPosition.To(object, to, seconds);
}
Tween MoveX(Node object, float to, float seconds) {
    return kPosition.To(object, kX, to, seconds);
}
Tween MoveY(Node object, float to, float seconds) {
    return kPosition.To(object, kY, to, seconds);
}
Tween MoveZ(Node object, float to, float seconds) {
    return kPosition.To(object, kZ, to, seconds);
}

Tween LocalMove(Node object, Vec3 to, float seconds) {
    return kLocalPosition.To(object, to, seconds);
}
Tween LocalMoveX(Node object, float to, float seconds) {
    return kLocalPosition.To(object, kX, to, seconds);
}
Tween LocalMoveY(Node object, float to, float seconds) {
    return kLocalPosition.To(object, kY, to, seconds);
}
Tween LocalMoveZ(Node object, float to, float seconds) {
    return kLocalPosition.To(object, kZ, to, seconds);
}

Tween Scale(Node object, Vec3 to, float seconds) {
    return kScale.To(object, to, seconds);
}
Tween Scale(Node object, float to, float seconds) {
    return Scale(object, Vec3::One() * to, seconds);
}
Tween ScaleX(Node object, float to, float seconds) {
    return kScale.To(object, kX, to, seconds);
}
Tween ScaleY(Node object, float to, float seconds) {
    return kScale.To(object, kY, to, seconds);
}
Tween ScaleZ(Node object, float to, float seconds) {
    return kScale.To(object, kZ, to, seconds);
}

Tween Rotate(Node object, Vec3 to, float seconds) {
    return TurnTo(kAngles, object, to, seconds);
}
Tween LocalRotate(Node object, Vec3 to, float seconds) {
    return TurnTo(kLocalAngles, object, to, seconds);
}

Tween Spin(Node object, Vec3 degrees, float seconds) {
    const auto start = [=]() -> Stepper {
        return [=, from = object->LocalRotation()](float share) {
            // Each step is worked out from the starting rotation, so nothing accumulates. Scaling
            // the angles before making the quaternion keeps whole turns: 720 degrees at share 0.25
            // is half a turn.
            object->SetLocalRotation(from * Quat::Euler(degrees * share));
        };
    };
    // With the target set, `Pose` stops calling the stepper once the object is lost, so `object`
    // is not followed after that.
    return Custom(seconds, start).Target(object);
}

}  // namespace tween
