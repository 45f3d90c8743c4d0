#pragma once

#include <map>
#include <optional>

#include "engine/animation/animated.h"

/// The states of an `Animator`. It starts in the first:
///
///     states: {Normal: null, Squash: clips/squash}    # null: the rest pose
///     next: {Squash: Normal}                          # where a state leads when its clip ends
class AnimatorGraph final : public Asset {
public:
    /// Throws `ContentError`.
    static Ptr<AnimatorGraph> Read(const DataNode& node, FieldContext& context);

    const NamedClips& States() const { return states; }
    /// Empty for a state that stays.
    std::string_view Next(std::string_view state) const;

private:
    NamedClips states;
    std::map<std::string, std::string, std::less<>> next;
};

/// Is in one state of a graph at a time, and plays that state's clip. Once disabled it starts over.
class Animator final : public Animated {
public:
    void Describe(Fields& fields) override;

    const Ptr<AnimatorGraph>& Graph() const { return graph; }
    /// Starts over in the new graph.
    void SetGraph(Ptr<AnimatorGraph> value);
    /// Gives a state another clip, in this animator only.
    void OverrideClip(std::string state, Ptr<Clip> clip);

    /// Enters a state, unless its clip is playing already. An unknown one is only a warning.
    void Play(std::string_view state);
    /// Enters a state at a share of its clip's length, or goes there.
    void Play(std::string_view state, float normalizedTime);

    /// Empty until it runs or is told to play.
    const std::string& CurrentState() const { return current; }
    /// It counts on past 1.
    float NormalizedTime() const { return progress; }

    /// At 0 the pose follows `Play` alone.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    void OnEnabled() override;
    void OnDisabled() override { current.clear(); }

    /// The number by which a state or parameter name is known to the animation system: the same
    /// for the same text in every run.
    static int StringToHash(std::string_view name);

    /// With the state's name. Starting over leaves a state without an exit.
    Event<const std::string&> stateEntered{this};
    Event<const std::string&> stateExited{this};

private:
    void Advance(float seconds) override;
    void EnterFirstState();
    void Enter(std::string state, float normalizedTime);
    Ptr<Clip> CurrentClip() const;

    Ptr<AnimatorGraph> graph;
    NamedClips overrides;
    float speed = 1;

    std::string current;
    float progress = 0;
    std::optional<float> shownShare;  // empty when the pose is due whatever the share
};
