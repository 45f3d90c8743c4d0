#pragma once

#include "battle/session/battle_game.h"
#include "login/login_module.h"

/// How far the player has come, as the login keeps it: the furthest chapter reached, as its row
/// id, and the furthest room within it.
inline int FurthestChapterRow() {
    return 100 + CBattleGame::Stage_GetStage();
}

inline int FurthestLayer() {
    return Login_Module::GetModule().GetModuleData().GetMaxLevel();
}
