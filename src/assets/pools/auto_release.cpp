/*
 * Counts down each frame and gives the object up at zero or below: effects go to the effect cache
 * by game time, sounds to their callback, or else to destruction, by unscaled time.
 */
#include "assets/pools/auto_release.h"

#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/loop/time.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(AutoRelease);
REGISTER_COMPONENT(AutoRelease_Snd);

void AutoRelease::Describe(Fields& fields) {
    fields("DespawnTime", DespawnTime);
}

void AutoRelease::OnEnabled() {
    bStart = true;
    pDespawnTime = DespawnTime;
}

void AutoRelease::OnFrame() {
    if (!bStart) return;
    pDespawnTime -= CGameUpdater::DeltaTime();
    if (pDespawnTime > 0) return;
    // Cleared so that an object that stays enabled is handed back only once.
    bStart = false;
    CGameMgr::EffectCache(Node());
}

void AutoRelease::SetDespawnTime(float value) {
    DespawnTime = pDespawnTime = value;
}

void AutoRelease_Snd::Describe(Fields& fields) {
    fields("DespawnTime", DespawnTime);
}

void AutoRelease_Snd::OnFrame() {
    if (!pDespawnTime) return;
    *pDespawnTime -= Time::UnscaledDelta();
    if (*pDespawnTime > 0) return;
    // The count ends before the callback runs, so a callback may start a new one with
    // SetDespawnTime().
    pDespawnTime.reset();
    if (!callback) return Node()->Destroy();
    for (const int step : {0, 1}) callback(Node()->Name(), sounddata, step);
}

void AutoRelease_Snd::SetDespawnTime(float time) {
    pDespawnTime = DespawnTime = time;
}
