// The battle module against the local server, over loopback.

#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "support/client/fair_rooms.h"
#include "support/client/network_test.h"

using namespace GameClient;

namespace {

using BattleRoundTrip = NetworkTest;

// Each request goes out through the client module and its callback only bumps a local; RunUntil
// then waits for that local, so no step begins before the server has answered the last.
TEST_F(BattleRoundTrip, ARunStartsPassesItsDoorsAndSettlesOnce) {
    EnterGame();
    GameBattle_Module& module = GameBattle_Module::GetModule();
    int started = 0;
    module.SendBattleStartReq(1, 0,
                              GameBattle_Module::StartCallback::Unowned(
                                  [&started](const TStartBattleRsp&) { ++started; }));
    ASSERT_TRUE(RunUntil([&] { return started == 1; }));

    for (int room = 1; room <= 2; ++room) {
        // The server side must have the room fought before its win is reported, so this comes
        // ahead of the request, for room 1 and then room 2.
        AsPlayer([room](server::Call& call) { FightRoomOffstage(call, room); });
        int passed = 0;
        module.SendRoundOverReq(1, room, E_GAME_RESULT_WIN, "map",
                                GameBattle_Module::RoundCallback::Unowned(
                                    [&passed](const TBattleOverRsp&) { ++passed; }));
        // The callback holds this turn's counter by reference, so the answer is awaited before the
        // turn ends.
        ASSERT_TRUE(RunUntil([&] { return passed == 1; })) << room;
    }
    ASSERT_TRUE(RunUntil([&] { return module.IsCanReborn(); }));

    std::vector<std::vector<TDropItem>> settled;
    for (int ask = 0; ask < 2; ++ask) {
        module.SendGameOverReq(
            {}, GameBattle_Module::AwardCallback::Unowned(
                    [&settled](const std::vector<TDropItem>& list) { settled.push_back(list); }));
        // Waits for one list after the first ask and two after the second, so both entries exist
        // when they are compared below.
        ASSERT_TRUE(RunUntil([&] { return settled.size() == static_cast<size_t>(ask + 1); }));
    }
    // A repeated settlement is answered with the same list, not an empty or a fresh one.
    EXPECT_EQ(settled[0], settled[1]);
    EXPECT_FALSE(settled[0].empty());
}

}  // namespace
