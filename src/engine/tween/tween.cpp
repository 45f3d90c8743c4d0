/*
 * Forwards the operations of a handle to the node it refers to. Settings go through `With` and
 * sequence steps through `WithSequence`; both skip a dead handle and return the handle, so that
 * calls chain. They are const because they change the shared node and not the handle, so copies of
 * a handle see the change too.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_node.h"

namespace {

// The node is taken by value because the coroutine outlives the call. A tween inside a sequence
// finishes without being killed, so `IsFinished` is tested too.
Routine UntilOver(Ref<TweenNode> node) {
    while (node && !node->IsFinished()) co_await NextFrame();
}

}  // namespace

template <class Change>
Tween Tween::With(Change change) const {
    if (node) change(node->settings);
    return *this;
}

template <class Change>
Tween Tween::WithSequence(Change change) const {
    // Tested first, so that a dead handle is ignored while a live tween that is no sequence
    // throws.
    if (!node) return *this;
    const Ref<SequenceTween> sequence = node.As<SequenceTween>();
    if (!sequence) throw std::logic_error("Only a sequence has steps");
    change(*sequence);
    return *this;
}

Tween Tween::Eased(Ease ease) const {
    return With([&](auto& settings) { settings.ease = ease; });
}

Tween Tween::Delayed(float seconds) const {
    return With([&](auto& settings) { settings.delay = std::max(seconds, 0.0f); });
}

Tween Tween::Loops(int count) const {
    // `PlayTo` ends when the cycle number plus 1 equals `loops`, which 0 would never meet.
    return With([&](auto& settings) { settings.loops = count == 0 ? 1 : count; });
}

Tween Tween::Yoyo(int count) const {
    return Loops(count).With([](auto& settings) { settings.yoyo = true; });
}

Tween Tween::Unscaled(bool unscaled) const {
    return With([&](auto& settings) { settings.unscaled = unscaled; });
}

Tween Tween::Target(const Ref<Object>& target) const {
    return With([&](auto& settings) { settings.target = target; });
}

Tween Tween::Id(std::string id) const {
    return With([&](auto& settings) { settings.id = std::move(id); });
}

Tween Tween::OnUpdate(const Delegate<>& call) const {
    return With([&](auto& settings) { settings.onUpdate = TweenCall(call); });
}

Tween Tween::OnStep(const Delegate<>& call) const {
    return With([&](auto& settings) { settings.onStep = TweenCall(call); });
}

Tween Tween::OnComplete(const Delegate<>& call) const {
    return With([&](auto& settings) { settings.onComplete = TweenCall(call); });
}

Tween Tween::Append(const Tween& child) const {
    return WithSequence([&](SequenceTween& sequence) {
        // `AppendStep(0)` gives the current end, and `Insert` then moves the end past the child.
        // After appending 1 second and joining 2, the next append starts at 2.
        if (child) sequence.Insert(sequence.AppendStep(0), child.node.Lock());
    });
}

Tween Tween::Join(const Tween& child) const {
    return WithSequence([&](SequenceTween& sequence) {
        if (child) sequence.Insert(sequence.JoinTime(), child.node.Lock());
    });
}

Tween Tween::Insert(float atSeconds, const Tween& child) const {
    return WithSequence([&](SequenceTween& sequence) {
        // This leaves the join time alone, so a later `Join` still starts with the step appended
        // last.
        if (child) sequence.Insert(std::max(atSeconds, 0.0f), child.node.Lock());
    });
}

Tween Tween::Interval(float seconds) const {
    return WithSequence([&](SequenceTween& sequence) { sequence.AppendStep(seconds); });
}

Tween Tween::Call(const Delegate<>& call) const {
    return WithSequence(
        [&](SequenceTween& sequence) { sequence.Insert(sequence.AppendStep(0), call); });
}

Tween Tween::CallAt(float atSeconds, const Delegate<>& call) const {
    return WithSequence(
        [&](SequenceTween& sequence) { sequence.Insert(std::max(atSeconds, 0.0f), call); });
}

float Tween::Duration() const {
    return node ? static_cast<float>(node->Duration()) : 0;
}

void Tween::SetPaused(bool paused) const {
    // `Advance` checks this flag but `PlayTo` does not, so a sequence still plays a paused child.
    With([&](auto& settings) { settings.paused = paused; });
}

void Tween::Kill() const {
    if (node) node->Kill();
}

void Tween::Complete() const {
    // Locked for the whole call, since completing kills the node and runs callbacks.
    if (node) node.Lock()->Complete();
}

Routine Tween::operator co_await() const {
    return UntilOver(node);
}
