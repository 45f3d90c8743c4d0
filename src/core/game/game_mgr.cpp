#include "core/game/game_mgr.h"

#include "base/boot.h"
#include "base/log.h"
#include "core/game/common_game_obj.h"
#include "engine/loop/time.h"

namespace {

struct State {
    int bPause = 0;  // not clamped: one pop too many swallows the next push
    Event<bool> onGamePauseActions;
    bool inGame = false;
};

}  // namespace

void CGameMgr::SetPause(bool pause) {
    if (pause) NOT_BUILT("ui/frame");  // FloatTipsManager::Destroy
    OnGamePauseActions()(pause);
    PerBoot<State>().bPause += pause ? 1 : -1;
    Time::SetScale(Paused() ? 0 : 1);
}

bool CGameMgr::Paused() {
    return PerBoot<State>().bPause > 0;
}

Event<bool>& CGameMgr::OnGamePauseActions() {
    return PerBoot<State>().onGamePauseActions;
}

bool CGameMgr::IsInGame() {
    return PerBoot<State>().inGame;
}

void CGameMgr::SetInGame(bool gaming) {
    PerBoot<State>().inGame = gaming;
}

CommonGameObj& CGameMgr::ObjNode() {
    return PerBoot<CommonGameObj>();
}
