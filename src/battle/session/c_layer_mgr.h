#pragma once

#include "engine/physics/layers.h"

/// The battle's collision layers, and the masks made of them.
class CLayerMgr {
public:
    /// Which walls stop a bullet.
    enum class BulletLayer { eAll, eOnlyOut, eNone };

    static LayerMask GetBullet(BulletLayer kind);
};
