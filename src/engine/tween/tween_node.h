#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tween.h"

/// A callback that keeps its owner alive, and whose failure is logged and goes no further.
class TweenCall {
public:
    TweenCall() = default;
    explicit TweenCall(const Delegate<>& call) : call(call), owner(call.PinTarget()) {}

    void operator()() const;

private:
    Delegate<> call;
    Pin owner;
};

/// What a `Tween` handle stands for: something that plays over time, in cycles. Times are seconds,
/// in double precision so that an endless loop keeps its beat.
class TweenNode : public Object {
public:
    struct Settings {
        double delay = 0;
        int loops = 1;  // endless when negative
        bool yoyo = false;
        Ease ease = Ease::OutQuad;
        bool unscaled = false;
        bool paused = false;
        std::string id;
        std::optional<Ref<Object>> target;
        TweenCall onUpdate, onStep, onComplete;
    };

    /// The delay and all cycles; infinite when endless.
    double Duration() const;
    bool IsFinished() const { return finished; }
    bool HasLostTarget() const { return settings.target && !*settings.target; }

    /// Plays on to `time` after its turn began, making every call on the way.
    void PlayTo(double time);
    /// Shows an earlier moment without any call, so that what lies after it can play again. A
    /// negative time is before the start.
    void RewindTo(double time);

    /// For a node that no sequence holds: it keeps its own time, and is killed when it ends.
    void Advance(double seconds);
    void Complete();
    virtual void Kill() { MarkDestroyed(); }
    /// Lets go of owners and targets, since a handle may keep a killed node for long. Never from
    /// inside one of its calls.
    virtual void DropLinks() { settings = {}; }

    Settings settings;
    bool nested = false;

protected:
    virtual double CycleLength() const = 0;
    virtual void Begin() {}
    /// Moves forward within a cycle. `time` may lie past its end.
    virtual void Play(double time) = 0;
    /// Shows a moment of a cycle without any call.
    virtual void Pose(double time) = 0;

private:
    bool RunsBackward() const { return settings.yoyo && cycle % 2 == 1; }
    /// Returns whether the cycle reached its end.
    bool PlayCycle(double time);
    void StartNextCycle();

    double elapsed = 0;
    double cycleStart = 0;
    int cycle = 0;
    bool begun = false;
    bool finished = false;
    bool playing = false;
};

/// Takes one value from where it finds it to where it should end.
class ValueTween final : public TweenNode {
public:
    ValueTween(float seconds, tween::Starter starter);

    void DropLinks() override;

private:
    double CycleLength() const override { return seconds; }
    void Begin() override;
    void Play(double time) override { Pose(time); }
    void Pose(double time) override;

    double seconds;
    tween::Starter starter;
    tween::Stepper stepper;
};

/// Tweens and callbacks laid out on one time line.
class SequenceTween final : public TweenNode {
public:
    double End() const { return end; }
    /// Where the latest appended step starts.
    double JoinTime() const { return joinTime; }

    /// Opens a step at the end, for `Insert` to fill and later ones to join. Returns its start.
    double AppendStep(double seconds);
    void Insert(double start, Ptr<TweenNode> child);
    void Insert(double start, const Delegate<>& call);

    void Kill() override;
    void DropLinks() override;

private:
    struct Entry {
        double start = 0;
        Ptr<TweenNode> child;  // empty for a callback
        TweenCall call;
        bool called = false;
    };

    double CycleLength() const override { return end; }
    void Play(double time) override;
    void Pose(double time) override;

    void Add(Entry entry);
    /// The first moment after the cursor at which an entry starts or ends.
    double NextStop() const;
    void PlayEntries();

    std::vector<std::unique_ptr<Entry>> entries;  // by start, then as added
    double end = 0;
    double joinTime = 0;
    double cursor = -1;
};
