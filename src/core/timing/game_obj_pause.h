#pragma once

#include "engine/scene/component.h"

/// The base of components whose per-frame work stops while the game is paused or time stands still.
class CGameObjPause : public Component {
public:
    void OnFrame() final;

protected:
    virtual void OnFrameUpdate() {}
};
