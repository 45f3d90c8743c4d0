#pragma once

#include <cstdint>
#include <string>

#include "base/delegate.h"

class CommonGameObj;
class SceneObject;

/// The game's global state: the screen's metrics, pausing, and whether a battle is on.
class CGameMgr {
public:
    enum class EGameState { Main, Gaming, Pause, Over };

    static constexpr int DesignWidth = 720;
    static constexpr int DesignHeight = 1280;

    /// At boot, and again after the tables were updated.
    static void Reset();
    static CommonGameObj& ObjNode();

    /// Pushes or pops one pause. Pauses nest, and time stands still while any is left.
    static void SetPause(bool pause);
    static bool Paused();
    /// Hears each push (true) and pop (false), before it takes effect.
    static Event<bool>& OnGamePauseActions();

    /// Whether a battle is running.
    static bool IsInGame();
    static void SetInGame(bool gaming);
    static EGameState GetGameState();
    /// `Gaming` starts the battle manager's game, and `Over` ends it.
    static void SetGameState(EGameState state);

    /// Makes the logical screen `DesignWidth` wide, and as high as the real one's shape asks.
    static void MeasureScreen();
    static int ScreenWidth();
    static int ScreenHeight();
    /// Height over width.
    static float ScreenRatio();
    /// Shorter than the design's 16:9, as a 3:4 screen is.
    static bool IsShortScreen();
    /// The logical size over the design size.
    static float WidthScale();
    static float HeightScale();
    /// What a layout of the design height shrinks by to fit the width of a tall screen.
    static float WidthScaleAll();

    static int QualityID();
    static void SetQualityID(int id);
    /// Draws at the width of the chosen quality.
    static void UpdateResolution();
    /// False when that is more than the logical size, which then serves instead.
    static bool SetResolution(int res);
    /// Does nothing when the width is that of the last call.
    static void SetResolution(int width, int height);
    static void ResetMaxResolution();

    /// From the battle's effect pool; empty outside a battle.
    static Ref<SceneObject> EffectGet(const std::string& key);
    /// Back to that pool. Outside a battle the object is destroyed.
    static void EffectCache(const Ref<SceneObject>& effect);

    /// Integers exclude the maximum; floats include it.
    static int Random(int min, int max);
    static float Random(float min, float max);
    static int64_t Random(int64_t min, int64_t max);
};
