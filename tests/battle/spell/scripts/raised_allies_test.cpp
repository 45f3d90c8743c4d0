// Raise Ally: a kill may raise a wisp for the hero, which walks to the nearest monster and shoots
// it, until its time is up or the hero moves on.

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/satellites/entity_body_base.h"
#include "battle/session/battle_game.h"
#include "battle/session/rooms/room_info.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"

namespace {

constexpr int kRaiseAlly = 1011204;   // one kill in three, for 10 s
constexpr int kAlwaysRaise = 990611;  // every kill, for 10 s
constexpr int kWispCap = 10;

class RaisedAllies : public BattleTest {
protected:
    // Start::Later holds the battle back so that the extra skill row is in the tables before
    // StartBattle reads them.
    RaisedAllies() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            // The row names script 1011204, the one kRaiseAlly is about, but brings its own
            // arguments: a weight of 100 takes chance out of the tests that need a wisp from a
            // given kill.
            tables.reptSkill_skill.push_back(
                {.iSkillID = kAlwaysRaise, .sArgs = "CallID + 1801|Time + 10000|Weight + 100"});
            tables.reptSkill_skill.back().sEffects = "1011204";
        });
        StartBattle();
    }

    // Searches the battle node's tree afresh, so the result is a snapshot: call it again after a
    // kill, a removal or a room change.
    static std::vector<Ref<CEntityBodyBase>> Wisps() {
        return CGameMgr::ObjNode().m_Battle()->GetComponentsInChildren<CEntityBodyBase>();
    }

    void EnterRoom(int id) {
        CRoomInfo room;
        room.RoomID = id;
        Battle().Action_OnGotoNextRoom(room);
        RunFrames();
    }

    void KillAt(float x, float z) {
        Kill(Spawn(kDummy, x, z));
        RunFrames();
    }
};

TEST_F(RaisedAllies, AboutOneKillInThreeRaisesAWisp) {
    Hero()->LearnSkill(kRaiseAlly);
    int raised = 0;
    constexpr int kBatches = 16;
    constexpr int kPerBatch = 5;
    // Five kills a batch stay below the cap of ten, and the room change empties the field, so the
    // cap cannot hold the total down.
    for (int batch = 0; batch < kBatches; ++batch) {
        for (int kill = 0; kill < kPerBatch; ++kill) KillAt(static_cast<float>(kill) - 2, 5);
        raised += static_cast<int>(Wisps().size());
        EnterRoom(2);
        ASSERT_TRUE(Wisps().empty()) << "a room change takes them all";
    }
    // 30 % of 80 kills is 24.
    EXPECT_GE(raised, 12);
    // The bounds lie 12 either side of the expected 24. With 80 independent kills at 30 % the
    // standard deviation is about 4.1, so chance alone seldom leaves this range.
    EXPECT_LE(raised, 36);
    EndBattle();
}

TEST_F(RaisedAllies, NoMoreThanTenWispsAtOnceAndASlotComesBackWhenOneGoes) {
    Hero()->LearnSkill(kAlwaysRaise);
    // Twelve kills, two past the cap, laid out in rows of five: kill 11 falls at x = 11 % 5 - 2 =
    // -1 and z = 4 + 11 / 5 = 6.
    for (int kill = 0; kill < kWispCap + 2; ++kill)
        KillAt(static_cast<float>(kill % 5) - 2, 4 + static_cast<float>(kill / 5));
    auto wisps = Wisps();
    ASSERT_EQ(wisps.size(), static_cast<size_t>(kWispCap));
    for (const Ref<CEntityBodyBase>& wisp : wisps) {
        EXPECT_EQ(wisp->Type(), EEntityType::PartBody);
        EXPECT_TRUE(CBattleGame::IsSameTeam(wisp, Hero()));
    }
    CEntityManager::Current().RemovePartBody(wisps.front(), false);
    RunFrames();
    EXPECT_EQ(Wisps().size(), static_cast<size_t>(kWispCap - 1));
    // The thirteenth kill still raises a wisp, so the cap counts those present and not those
    // raised so far.
    KillAt(0, 8);
    EXPECT_EQ(Wisps().size(), static_cast<size_t>(kWispCap));
    EndBattle();
}

TEST_F(RaisedAllies, AWispGoesWhenItsTimeIsUpOrTheHeroMovesOn) {
    Hero()->LearnSkill(kAlwaysRaise);
    KillAt(0, 4);
    ASSERT_EQ(Wisps().size(), 1u);
    // 9.5 s and then 0.8 s more put the two checks on either side of the 10 s life.
    RunSeconds(9.5f);
    EXPECT_EQ(Wisps().size(), 1u);
    RunSeconds(0.8f);
    EXPECT_TRUE(Wisps().empty()) << "10 s of life";

    // This wisp is a few frames old when the room changes, so its time cannot be what ends it.
    KillAt(0, 4);
    ASSERT_EQ(Wisps().size(), 1u);
    EnterRoom(2);
    EXPECT_TRUE(Wisps().empty());
    EndBattle();
}

TEST_F(RaisedAllies, AWispWalksToTheNearestMonsterAndShootsIt) {
    Hero()->LearnSkill(kAlwaysRaise);
    // The target stands about 13 units from the place of the kill, which leaves the wisp a clear
    // distance to close.
    const Ref<CEntityMonster> target = Spawn(kDummy, 4, 7);
    KillAt(-3, -4);
    ASSERT_EQ(Wisps().size(), 1u);
    const Ref<CEntityBodyBase> wisp = Wisps().front();
    const float before = (wisp->Position() - target->Position()).Length();
    const int64_t heroHealth = Hero()->DataEntity->CurrentHP;
    RunSeconds(4);
    EXPECT_LT((wisp->Position() - target->Position()).Length(), before - 1);
    EXPECT_LT(target->DataEntity->CurrentHP, kDummyHealth) << "it shoots the monster";
    EXPECT_EQ(Hero()->DataEntity->CurrentHP, heroHealth) << "and never the hero";
    EndBattle();
}

}  // namespace
