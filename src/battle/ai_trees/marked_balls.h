#pragma once

#include <memory>

#include "base/ptr.h"

class CEntityBase;

/// Waves of balls that fall where a mark has shown for a while: the first ball of a wave on the
/// boss's target while `tracingOnce` holds, the others at random over the room. The waves keep
/// their own clock, so they may outlive the tree; a ball due after the boss has fallen is not
/// thrown, and a mark already down still goes back.
struct MarkedBallWaves {
    const char* mark;  // the effect's path
    int bullet;
    int waves;
    float waveDelay;       // seconds between the waves
    int balls;             // of a wave
    float createOneDelay;  // seconds between the balls of a wave
    float warningDelay;    // seconds that a mark shows before its ball falls

    void Throw(const Ref<CEntityBase>& boss, const std::shared_ptr<bool>& tracingOnce) const;
};
