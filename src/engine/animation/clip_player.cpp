/*
 * Runs named clips by giving each a state at its first use and blending the states by weight. Play
 * and CrossFade only choose the current state and set up the fade. Each frame, Advance moves the
 * weights, then the playing states, and hands every state that has weight to the poser. `poseDue`
 * asks for one more pose after a change, even when nothing plays any longer.
 */
#include "engine/animation/clip_player.h"

REGISTER_COMPONENT(ClipPlayer);

namespace {

/// Keeps a clip of a whole number of frames from lasting one more through rounding.
constexpr float kRoundingSlack = 1e-4f;

}  // namespace

ClipState::ClipState(const NamedClips::Entry& entry)
    : wrap(entry.clip->WrapMode()), name(entry.name), clip(entry.clip) {}

// The end depends on the direction: the length going forward, 0 going backward. Only Once ends
// here, with its share set to exactly 1 or 0. Its weight stays, so the last pose can still take
// part in a fade.
void ClipState::Advance(float seconds) {
    const float step = seconds * speed;
    time += step;
    shownShare = clip->ShareAt(time, wrap);
    const bool atEnd = step > 0 ? time >= Length() - kRoundingSlack : time <= kRoundingSlack;
    if (wrap != Wrap::Once || step == 0 || !atEnd) return;
    shownShare = step > 0 ? 1 : 0;
    playing = false;
    time = 0;
}

// Rewinds only a state that was playing, so a time set beforehand on an idle one survives until it
// starts.
void ClipState::Stop() {
    if (std::exchange(playing, false)) time = 0;
    weight = 0;
}

void ClipPlayer::Describe(Fields& fields) {
    Animated::Describe(fields);
    fields("clips", clips).Cloned(automatic);
    fields.Shorthand("play", [this](const DataNode& node, FieldContext& context) {
        ReadField(automatic, node, context);
        if (!automatic.empty() && !Has(automatic)) node.Fail("there is no such clip to play");
    });
}

bool ClipPlayer::Has(std::string_view name) const {
    const NamedClips::Entry* entry = clips.Find(name);
    return entry && entry->clip;
}

float ClipPlayer::Length(std::string_view name) const {
    return Has(name) ? clips.Find(name)->clip->Length() : 0;
}

ClipState& ClipPlayer::State(std::string_view name) {
    for (ClipState& state : states) {
        if (state.name == name) return state;
    }
    if (!Has(name)) throw std::out_of_range(fmt::format("{} has no clip {}", Node()->Path(), name));
    // A deque does not move its elements as it grows at the end, which keeps `current` and the
    // references handed out valid.
    return states.emplace_back(*clips.Find(name));
}

bool ClipPlayer::Play(std::string_view name) {
    return CrossFade(name, 0);
}

bool ClipPlayer::Play() {
    if (clips.entries.empty()) return false;
    return Play(automatic.empty() ? clips.entries.front().name : automatic);
}

bool ClipPlayer::CrossFade(std::string_view name, float seconds) {
    if (!Has(name)) return false;
    current = &State(name);
    current->playing = true;
    fadeLeft = seconds;
    poseDue = true;
    // With no fade time this gives the new state full weight and stops the others at once.
    // Otherwise it moves no weight yet.
    Fade(0);
    return true;
}

void ClipPlayer::Stop() {
    for (ClipState& state : states) state.Stop();
    current = nullptr;
    fadeLeft = 0;
    poseDue = true;
}

bool ClipPlayer::IsPlaying() const {
    return std::any_of(states.begin(), states.end(), [](auto& state) { return state.playing; });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return std::any_of(states.begin(), states.end(),
                       [&](const ClipState& state) { return state.playing && state.name == name; });
}

void ClipPlayer::OnEnabled() {
    Animated::OnEnabled();
    if (!current) Play(automatic);
}

// With 0.3 left and steps of 0.1, the shares are 1/3, 1/2 and then 1, so the current weight rises
// evenly through 1/3 and 2/3 to 1.
void ClipPlayer::Fade(float seconds) {
    const bool over = fadeLeft <= seconds + kRoundingSlack;
    // Every weight covers the same share of its way, so they never come to more than 1.
    const float share = over ? 1 : seconds / fadeLeft;
    fadeLeft = over ? 0 : fadeLeft - seconds;
    for (ClipState& state : states) {
        state.weight += ((&state == current ? 1.0f : 0.0f) - state.weight) * share;
        if (over && &state != current) state.Stop();
    }
}

void ClipPlayer::Advance(float seconds) {
    // The flag is cleared first, whatever the other conditions say. When nothing changes, the
    // nodes keep the pose last written.
    if (!std::exchange(poseDue, false) && fadeLeft <= 0 && !IsPlaying()) return;
    Fade(seconds);
    for (ClipState& state : states) {
        if (state.playing) state.Advance(seconds);
        if (state.weight > 0) poser.Add(*Node(), state.clip, state.shownShare, state.weight);
    }
    poser.Apply();
}
