/*
 * Follows the preload mark through a run of calls, each starting from the mark the one before it
 * left, so their order matters.
 */
#include "assets/pools/effect_manager.h"
#include "battle/session/battle_pre_load.h"
#include "battle/session/game_battle_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"

namespace {

using Preload = CoreTest;

TEST_F(Preload, ARoomIsDoneOnceUntilTheMarkIsCleared) {
    EditTables([](cfg::TAllGameCfg& tables) {
        tables.reptPreload_load = {{.iRoomID = 2}, {.iRoomID = 3}};
    });
    CBattlePreLoad::PreLoad(3);
    EXPECT_EQ(CBattlePreLoad::Mark(), 3);
    CBattlePreLoad::PreLoadAll(2);
    EXPECT_EQ(CBattlePreLoad::Mark(), 3);
    // Unlike PreLoadAll(2) above, this moves the mark from 3 down to 2.
    CBattlePreLoad::PreLoad(2);
    EXPECT_EQ(CBattlePreLoad::Mark(), 2);
    // Room 7 has no row in the table set above, and the mark ends at -1.
    CBattlePreLoad::PreLoad(7);
    EXPECT_EQ(CBattlePreLoad::Mark(), -1);
}

}  // namespace
