#pragma once

#include "engine/scene/component.h"

/// Hands its object back to the effect pool after a delay of game time, counted anew each time that
/// it is enabled.
class AutoRelease final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnabled() override;
    void OnFrame() override;

    /// Also sets the time left, but starts no count that has ended.
    void SetDespawnTime(float value);

private:
    float DespawnTime = 2;
    float pDespawnTime = 0;  // the time left
    bool bStart = false;
};

/// Ends a sound's object after a delay that ignores the time scale.
class AutoRelease_Snd final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnabled() override { SetDespawnTime(DespawnTime); }
    void OnFrame() override;

    /// Starts the count.
    void SetDespawnTime(float time);

    /// With one, the object is left to it: it gets the object's name, `sounddata`, and 0, then 1.
    Delegate<void(const std::string&, const Ptr<Object>&, int)> callback;
    Ptr<Object> sounddata;

private:
    float DespawnTime = 2;
    std::optional<float> pDespawnTime;  // the time left, while it counts
};
