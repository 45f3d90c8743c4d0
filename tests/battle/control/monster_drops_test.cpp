/*
 * Checks how a monster's death and the server's reply to it become pickups in the room. A death is
 * recorded first and receives an index. A reply that names the same chapter, room and index then
 * finds that record, adds its drops to the battle data and starts a scatter, which lays the
 * pickups over the following frames. The record therefore has to exist before the reply arrives,
 * and a room change or a Dispose starts the numbering again.
 */
#include "battle/entity/entity_hero.h"
#include "battle/session/drops/food_base.h"
#include "battle/session/drops/monster_drop_manager.h"
#include "battle/session/game_battle_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/protocol/battle.h"
#include "support/client/battle_test.h"
#include "support/logged_errors.h"

namespace {

constexpr int kGold = 1;            // an item row
constexpr int kHazelBow = 1010101;  // an equipment row
constexpr int kNoSuchItem = 990999;

using MonsterDrops = BattleTest;

// Chapter and room are read from the running battle at the moment of the call, so a reply matches
// only deaths recorded in the room the hero is in now.
GameClient::TMonsterDieEventRsp Reply(int index, std::vector<GameClient::TDropItem> drops) {
    GameClient::TMonsterDieEventRsp reply;
    reply.ichapter = CGameBattleMgr::Instance().BattleData().ChapterStage();
    reply.iLevel = CGameBattleMgr::Instance().GetCurrentRoomID();
    reply.iIndex = index;
    reply.reptDropInfo = std::move(drops);
    return reply;
}

TEST_F(MonsterDrops, DeathsAreNumberedAndAReplyScattersItsDropsOnce) {
    CMonsterDropManager& drops = Battle().DropMgr();
    DieMonster first{.diePosition = {1, 0, 1}, .dropRadius = 1};
    DieMonster second{.diePosition = {-1, 0, 2}, .dropRadius = 1};
    // The manager writes the index back into the record it is given, which is why the deaths are
    // named variables.
    drops.RecordDieMonster(first);
    drops.RecordDieMonster(second);
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(second.index, 1);

    GameBattleData& data = Battle().BattleData();
    const size_t items = data.DropItemsServer.size();
    const size_t equips = data.DropEquipsServer.size();
    // This answers the second death while the first is still open: replies need not come in the
    // order of the deaths.
    const auto reply = Reply(
        1, {{.iType = 1, .iID = kGold, .iCount = 5}, {.iType = 3, .iID = kHazelBow, .iCount = 1}});
    drops.StartDrop(reply);
    EXPECT_EQ(data.DropItemsServer.size(), items + 1);
    EXPECT_EQ(data.DropEquipsServer.size(), equips + 1);
    EXPECT_EQ(drops.ScatterCount(), 1u);

    drops.StartDrop(reply);  // its record is gone
    EXPECT_EQ(drops.ScatterCount(), 1u);
    // Two pickups, at the first and fifth frames; the scatter ends four frames later.
    RunFrames(12);
    // The pickups come at frames 1 and 1 + 4 = 5 and the scatter ends at 5 + 4 = 9, so twelve
    // frames leave three to spare.
    EXPECT_EQ(drops.ScatterCount(), 0u);
    EndBattle();
}

TEST_F(MonsterDrops, AServerDropWithoutARowIsLoggedAndSkippedWhileTheOthersScatter) {
    CMonsterDropManager& drops = Battle().DropMgr();
    DieMonster death{.diePosition = {0, 0, 2}, .dropRadius = 1};
    drops.RecordDieMonster(death);
    const size_t items = Battle().BattleData().DropItemsServer.size();
    const size_t equips = Battle().BattleData().DropEquipsServer.size();
    // The three bad entries stand before the good one, so the last can only arrive if the loop
    // carries on past each of them.
    drops.StartDrop(Reply(death.index, {{.iType = 1, .iID = kNoSuchItem, .iCount = 1},
                                        {.iType = 3, .iID = kNoSuchItem, .iCount = 1},
                                        {.iType = 7, .iID = kGold, .iCount = 1},
                                        {.iType = 2, .iID = kGold, .iCount = 3}}));
    ExpectLoggedError("no row for the server's drop of type 1 and id 990999");
    ExpectLoggedError("no row for the server's drop of type 3 and id 990999");
    ExpectLoggedError("type = 7");
    // The one new item is the type 2 entry: types 1 and 2 both go to the item list, type 3 to the
    // equipment list.
    EXPECT_EQ(Battle().BattleData().DropItemsServer.size(), items + 1);
    EXPECT_EQ(Battle().BattleData().DropEquipsServer.size(), equips);
    EXPECT_EQ(drops.ScatterCount(), 1u);
    EndBattle();
}

TEST_F(MonsterDrops, AReplyForAnotherRoomOrAfterAResetFindsNothing) {
    CMonsterDropManager& drops = Battle().DropMgr();
    DieMonster death{.diePosition = {0, 0, 2}, .dropRadius = 1};
    drops.RecordDieMonster(death);
    auto elsewhere = Reply(death.index, {{.iType = 1, .iID = kGold, .iCount = 1}});
    // Chapter and index still match, so the room alone turns this reply away.
    elsewhere.iLevel += 1;
    drops.StartDrop(elsewhere);
    EXPECT_EQ(drops.ScatterCount(), 0u);

    drops.Dispose();
    drops.StartDrop(Reply(death.index, {{.iType = 1, .iID = kGold, .iCount = 1}}));
    EXPECT_EQ(drops.ScatterCount(), 0u);
    DieMonster next;
    drops.RecordDieMonster(next);
    EXPECT_EQ(next.index, 0);
    EndBattle();
}

TEST_F(MonsterDrops, DeathsAreNumberedAfreshInEachRoom) {
    CMonsterDropManager& drops = Battle().DropMgr();
    DieMonster first{.diePosition = {0, 0, 2}, .dropRadius = 1};
    DieMonster second = first;
    drops.RecordDieMonster(first);
    drops.RecordDieMonster(second);
    // The count must have moved on before the door; without a fresh start the next death would get
    // 2.
    ASSERT_EQ(second.index, 1);

    Battle().EnterDoor(true);
    RunFrames(3);
    ASSERT_EQ(Battle().GetCurrentRoomID(), 2);
    DieMonster next = first;
    drops.RecordDieMonster(next);
    EXPECT_EQ(next.index, 0);
    EndBattle();
}

int LivePickups() {
    int live = 0;
    for (const Ptr<SceneObject>& root : Scene::Instance().Roots())
        live += static_cast<int>(root->GetComponentsInChildren<CGameObjFoodBase>().size());
    return live;
}

TEST_F(MonsterDrops, AScatterLaysAPickupEveryFourthFrameAndEndsFourFramesAfterTheLast) {
    Hero()->SetPosition({4, 0, -6});  // out of reach
    Battle().DropMgr().StartDrop({0, 0, 2},
                                 std::vector(5, BattleDropObject(EGameObjFoodType::eGold, 1)), 1);
    std::vector<int> appeared;
    int ended = 0;
    for (int frame = 1; frame <= 24; ++frame) {
        // A pickup shows as a rise in the count over one frame. One collected in that same frame
        // would hide it, hence the distant hero.
        const int before = LivePickups();
        RunFrames();
        if (LivePickups() > before) appeared.push_back(frame);
        if (!ended && Battle().DropMgr().ScatterCount() == 0) ended = frame;
    }
    // Pickup n appears at frame 1 + 4(n - 1), so the fifth comes at 17 and the end at 17 + 4 = 21.
    EXPECT_EQ(appeared, (std::vector<int>{1, 5, 9, 13, 17}));
    EXPECT_EQ(ended, 21);
    EndBattle();
}

}  // namespace
