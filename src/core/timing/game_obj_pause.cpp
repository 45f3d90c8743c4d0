/*
 * Lets a frame through only when unpaused and with a positive time scale.
 */
#include "core/timing/game_obj_pause.h"

#include "core/game/game_mgr.h"
#include "engine/loop/time.h"

void CGameObjPause::OnFrame() {
    if (!CGameMgr::Paused() && Time::Scale() > 0) OnFrameUpdate();
}
