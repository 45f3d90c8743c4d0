/*
 * Moves tweens along their clocks. `Advance` adds a frame to `elapsed`, and `PlayTo` carries that
 * time through one or more cycles, which set a value through the stepper or play a sequence's
 * entries. A sequence drives its children with `PlayTo` going forward and `RewindTo` going back,
 * and of the two only `PlayTo` makes a tween's callbacks. Those may destroy the node, which is why
 * `IsDestroyed` is checked again after them.
 */
#include "engine/tween/tween_node.h"

#include <limits>

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();
// This is earlier than a start at 0, so posing here clears even a call placed at 0 and gives a
// tween of no length the share 0.
constexpr double kBeforeStart = -1;

/// A whole number of frames must reach a time that it equals but for rounding.
constexpr double kRoundingSlack = 1e-6;

}  // namespace

void TweenCall::operator()() const {
    logging::Guarded("Tween callback", call);
}

double TweenNode::Duration() const {
    // The delay counts once: a delay of 1 and three cycles of 2 make 7.
    return settings.loops < 0 ? kForever : settings.delay + CycleLength() * settings.loops;
}

void TweenNode::PlayTo(double time) {
    if (finished || IsDestroyed() || time < settings.delay) return;
    if (!std::exchange(begun, true)) Begin();
    // Exact for a caller that asks for the end, whatever the cycles add up to.
    const bool toEnd = time >= Duration();
    const double slack = toEnd ? kRoundingSlack : 0;
    while (PlayCycle(time - settings.delay - cycleStart + slack)) {
        settings.onStep();
        if (IsDestroyed()) return;
        if (cycle + 1 == settings.loops) {
            finished = true;
            // A nested tween stays alive, since its sequence may rewind it and play it again.
            if (!nested) Kill();
            settings.onComplete();
            return;
        }
        StartNextCycle();
        if (settings.loops < 0 && CycleLength() == 0) return;  // or it would never return
    }
}

bool TweenNode::PlayCycle(double time) {
    if (RunsBackward()) {
        // `Pose` makes no calls, so those placed in a sequence stay silent while it runs backward.
        Pose(std::max(CycleLength() - time, 0.0));
    } else {
        Play(std::max(time, 0.0));
    }
    if (!IsDestroyed()) settings.onUpdate();
    return !IsDestroyed() && time >= CycleLength();
}

void TweenNode::StartNextCycle() {
    cycleStart += CycleLength();
    ++cycle;
    // A forward cycle needs its calls cleared and its children rewound; a backward one starts from
    // the pose just reached.
    if (!RunsBackward()) Pose(kBeforeStart);
}

void TweenNode::RewindTo(double time) {
    if (!begun || IsDestroyed()) return;
    finished = time >= Duration();
    time -= settings.delay;
    const double length = CycleLength();
    cycle = time > 0 && length > 0 ? static_cast<int>(time / length) : 0;
    // At the very end the division gives one cycle too many: with length 1, 2 loops and time 2 it
    // gives 2, which is capped to 1.
    if (settings.loops > 0) cycle = std::min(cycle, settings.loops - 1);
    // The test avoids 0 times infinity, which is not a number, when an endless child makes the
    // length infinite.
    cycleStart = cycle > 0 ? cycle * length : 0;
    Pose(RunsBackward() ? length - (time - cycleStart) : time - cycleStart);
}

void TweenNode::Advance(double seconds) {
    if (HasLostTarget()) return Kill();
    if (settings.paused || seconds <= 0) return;
    elapsed += seconds;
    playing = true;
    // The slack is not added to `elapsed`, so it does not build up over the frames.
    PlayTo(elapsed + kRoundingSlack);
    playing = false;
}

void TweenNode::Complete() {
    if (nested || Duration() == kForever) return;
    elapsed = Duration();
    // Asked from one of its own callbacks, it completes at the next update.
    if (std::exchange(playing, true)) return;
    PlayTo(elapsed);
    playing = false;
}

ValueTween::ValueTween(float seconds, tween::Starter starter)
    : seconds(std::max(seconds, 0.0f)), starter(std::move(starter)) {}

void ValueTween::DropLinks() {
    TweenNode::DropLinks();
    starter = nullptr;
    stepper = nullptr;
}

void ValueTween::Begin() {
    if (!HasLostTarget()) logging::Guarded("Tween", [&] { stepper = starter(); });
}

void ValueTween::Pose(double time) {
    if (!stepper || HasLostTarget()) return;
    // A tween of no length has the share 0 before its start and 1 from there on.
    const double share = seconds > 0 ? time / seconds : time >= 0;
    logging::Guarded("Tween",
                     [&] { stepper(ease::Apply(settings.ease, static_cast<float>(share))); });
}

double SequenceTween::AppendStep(double seconds) {
    joinTime = end;
    end += std::max(seconds, 0.0);
    return joinTime;
}

void SequenceTween::Insert(double start, Ptr<TweenNode> child) {
    if (child == this || std::exchange(child->nested, true)) {
        throw std::logic_error("A tween can be in only one sequence, and not in itself");
    }
    // The child's length is taken now, so changing its delay or loops later does not move this
    // end.
    end = std::max(end, start + child->Duration());
    Add({.start = start, .child = std::move(child)});
}

void SequenceTween::Insert(double start, const Delegate<>& call) {
    end = std::max(end, start);
    Add({.start = start, .call = TweenCall(call)});
}

void SequenceTween::Add(Entry entry) {
    const auto later = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& other) { return other->start > entry.start; });
    // Equal starts keep their order of insertion. Each entry has its own heap block, so a
    // reference to one stays valid when the vector grows.
    entries.insert(later, std::make_unique<Entry>(std::move(entry)));
}

void SequenceTween::Kill() {
    TweenNode::Kill();
    for (const auto& entry : entries) {
        if (entry->child.Get()) entry->child->Kill();
    }
}

void SequenceTween::DropLinks() {
    TweenNode::DropLinks();
    for (const auto& entry : std::exchange(entries, {})) {
        if (entry->child.Get()) entry->child->DropLinks();
    }
}

// Stopping at each start and end keeps a long frame's calls in the order of their times.
void SequenceTween::Play(double time) {
    do {
        cursor = std::min(time, NextStop());
        PlayEntries();
    } while (cursor < time && cursor < end && !IsDestroyed());
}

double SequenceTween::NextStop() const {
    double stop = kForever;
    for (const auto& entry : entries) {
        // Entries are sorted by start, so none after this one can give an earlier stop.
        if (entry->start > cursor) return std::min(stop, entry->start);
        if (!entry->child.Get()) continue;
        const double childEnd = entry->start + entry->child->Duration();
        if (childEnd > cursor) stop = std::min(stop, childEnd);
    }
    return stop;
}

void SequenceTween::PlayEntries() {
    // By index, since a callback may add entries.
    for (size_t i = 0; i < entries.size() && entries[i]->start <= cursor && !IsDestroyed(); ++i) {
        Entry& entry = *entries[i];
        if (entry.child.Get()) {
            const double duration = entry.child->Duration();
            // Passing the exact duration makes the child finish, where the subtraction could round
            // to just below it.
            entry.child->PlayTo(cursor >= entry.start + duration ? duration : cursor - entry.start);
        } else if (!std::exchange(entry.called, true)) {
            entry.call();
        }
    }
}

void SequenceTween::Pose(double time) {
    cursor = time;
    // Latest first, so that of two tweens of one value the earlier has the last word.
    for (size_t i = entries.size(); i-- > 0;) {
        Entry& entry = *entries[i];
        // Calls later than `time` become due again, and those up to it count as made without being
        // made.
        entry.called = entry.start <= time;
        if (!entry.child.Get()) continue;
        // Rewinding a child that is finished and still past its end would write its final value
        // again, over that of other tweens.
        const bool untouched =
            entry.child->IsFinished() && time >= entry.start + entry.child->Duration();
        if (!untouched) entry.child->RewindTo(time - entry.start);
    }
}
