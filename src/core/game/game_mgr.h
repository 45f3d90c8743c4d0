#pragma once

#include "base/delegate.h"

class CommonGameObj;
class SceneObject;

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

    /// From the battle's effect pool; empty outside a battle.
    static Ref<SceneObject> EffectGet(const std::string& key);
    /// Back to that pool. Outside a battle the object is destroyed.
    static void EffectCache(const Ref<SceneObject>& effect);
};
