#pragma once

#include <deque>

#include "engine/animation/animated.h"

/// How one of a player's clips runs. It is rewound whenever it stops, and not when it starts: to
/// play it backward, set its time to its length and a negative speed first.
class ClipState {
public:
    explicit ClipState(const NamedClips::Entry& entry);

    float Length() const { return clip->Length(); }
    float NormalizedTime() const { return time / Length(); }
    void SetNormalizedTime(float share) { time = share * Length(); }

    float time = 0;
    float speed = 1;
    Wrap wrap;

private:
    friend class ClipPlayer;

    void Advance(float seconds);
    void Stop();

    std::string name;
    Ptr<Clip> clip;
    float weight = 0;
    float shownShare = 0;  // outlasts the rewinding of a clip that ended
    bool playing = false;
};

/// Plays named clips on the tree below its object, one at a time or fading into each other:
///
///     ClipPlayer: {clips: {Idle: clips/bob, Run: {length: 0.5, tracks: ...}}, play: Idle}
///
/// The clip named by `play` starts whenever the player is enabled with nothing playing.
class ClipPlayer final : public Animated {
public:
    static constexpr float kDefaultFade = 0.3f;

    void Describe(Fields& fields) override;

    bool Has(std::string_view name) const;
    /// 0 for a clip that it lacks.
    float Length(std::string_view name) const;
    /// Throws for a clip that it lacks.
    ClipState& State(std::string_view name);

    /// Stops the others. A clip that is playing goes on. False for a clip that it lacks.
    bool Play(std::string_view name);
    /// The clip named by `play`, or else the first.
    bool Play();
    bool CrossFade(std::string_view name, float seconds = kDefaultFade);
    /// The rest pose shows at its next frame. Being disabled stops it too.
    void Stop();

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    void OnEnabled() override;
    void OnDisabled() override { Stop(); }

private:
    void Advance(float seconds) override;
    void Fade(float seconds);

    NamedClips clips;
    std::string automatic;

    std::deque<ClipState> states;  // of the clips used so far
    ClipState* current = nullptr;  // one of `states`
    float fadeLeft = 0;
    bool poseDue = false;
};
