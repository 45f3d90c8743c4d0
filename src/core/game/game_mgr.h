#pragma once

#include "base/delegate.h"

class CommonGameObj;

/// The game's global state.
class CGameMgr {
public:
    /// Pushes or pops one pause. Pauses nest, and time stands still while any is left.
    static void SetPause(bool pause);
    static bool Paused();
    /// Hears each push (true) and pop (false), before it takes effect.
    static Event<bool>& OnGamePauseActions();

    /// Whether a battle is running.
    static bool IsInGame();
    static void SetInGame(bool gaming);

    static CommonGameObj& ObjNode();
};
