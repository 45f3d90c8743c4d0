// A chapter played room by room: the monsters a map places, the door that their deaths open, the
// round result that the door sends, and the end of the battle after the last room.

#include "app/app_events.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/scene/scene.h"
#include "net/proto_controller.h"
#include "net/protocol/battle.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"
#include "ui/frame/mvc/ui_frame.h"

using namespace GameClient;

namespace {

constexpr float kDoorSeconds = 2;  // from the last death to the open door

/// Keeps the round results that the battle sends instead of sending them.
class RoundResults {
public:
    RoundResults() {
        ProtoController::sendProxy() = ProtoController::SendProxy::Unowned(
            [list = sent](const std::string& name, const std::string& body) {
                if (name == msg::E_SVR_MSG_ID_BATTLE_OVER.name)
                    list->push_back(wire::Decode<TBattleOverReq>(body));
            });
    }
    ~RoundResults() { ProtoController::sendProxy() = {}; }

    const std::vector<TBattleOverReq>& Sent() const { return *sent; }
    /// As the server accepts the round.
    static void Accept(int room) {
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_BATTLE_OVER,
                                     {.iRet = 0, .iStageLevel = room, .iStage = 1});
    }

private:
    std::shared_ptr<std::vector<TBattleOverReq>> sent =
        std::make_shared<std::vector<TBattleOverReq>>();
};

/// Counts the battle's ends, as the HUD hears them.
class GameOvers final : public KoMvc::QEMode::QelControlBase {
public:
    GameOvers() { SetControlerName("RoomFlowGameOvers"); }
    Names GetNotifyStr() const override { return {"BATTLE_GAMEOVER"}; }
    void Notify(const Notification&) override { ++heard; }

    int heard = 0;
};

/// As the application does when it is closed.
void Quit() {
    Scene::Instance().Broadcast([](Component& component) {
        if (auto* events = dynamic_cast<AppEvents*>(&component)) events->OnAppQuit();
    });
}

class RoomFlow : public BattleTest {
protected:
    static CreateRoomBase& Rooms() { return *Battle().CreateRoomInst(); }

    std::vector<Ref<CEntityMonster>> Monsters() const {
        std::vector<Ref<CEntityMonster>> found;
        for (const Ref<CEntityBase>& entity : Battle().Entity().GetEntities()) {
            if (const Ref<CEntityMonster> monster = entity.As<CEntityMonster>();
                monster && !monster->GetIsDead())
                found.push_back(monster);
        }
        return found;
    }

    /// Walks the hero up the middle of the room until it is in another room, or gives up.
    void WalkIntoTheDoor() {
        const int room = Battle().GetCurrentRoomID();
        const size_t sent = results.Sent().size();
        for (int step = 0;
             step < 120 && results.Sent().size() == sent && Battle().GetCurrentRoomID() == room;
             ++step) {
            Hero()->SelfMoveBy({0, 0, 0.25f});
            RunFrames();
        }
    }

    /// Walks through the door and into the next room, once the server has accepted the round.
    void GoThroughTheDoor() {
        const int room = Battle().GetCurrentRoomID();
        WalkIntoTheDoor();
        RoundResults::Accept(room);
        RunFrames();
    }

    /// Clears the arena and the hall, and goes through their doors into the boss room.
    void ReachTheBossRoom() {
        for (int room = 1; room <= 2; ++room) {
            for (const Ref<CEntityMonster>& monster : Monsters()) Kill(monster);
            RunSeconds(kDoorSeconds + 0.5f);
            GoThroughTheDoor();
            ASSERT_EQ(Battle().GetCurrentRoomID(), room + 1);
        }
    }

    RoundResults results;
};

TEST_F(RoomFlow, TheDoorSendsTheRoundAndTheNextRoomIsBuiltOnceTheServerAccepts) {
    ASSERT_EQ(Battle().GetCurrentRoomID(), 1);
    EXPECT_EQ(Rooms().GetCurrentRoomMapID(), kArena);
    EXPECT_TRUE(Rooms().IsDoorOpen()) << "an empty room opens at once";

    WalkIntoTheDoor();
    ASSERT_EQ(results.Sent().size(), 1u);
    const TBattleOverReq& round = results.Sent()[0];
    EXPECT_EQ(round.iStage, 1);
    EXPECT_EQ(round.iStageLevel, 1);
    EXPECT_EQ(round.eGameResult, E_GAME_RESULT_WIN);
    EXPECT_EQ(round.sRoomId, kArena);
    // The hall behind the door is drawn already, but a battle resumed here draws it afresh.
    EXPECT_EQ(round.reptCfgMapNames, std::vector<std::string>{kArena});
    RunFrames(10);
    EXPECT_EQ(Battle().GetCurrentRoomID(), 1) << "the door waits for the server";

    RoundResults::Accept(1);
    RunFrames();
    ASSERT_EQ(Battle().GetCurrentRoomID(), 2);
    EXPECT_EQ(Rooms().GetCurrentRoomMapID(), kHall);
    // The hero enters at the near end: 15 rows put it 8.5 from the middle.
    EXPECT_NEAR(Hero()->Position().z, -8.5f, 0.01f);
    EXPECT_EQ(Battle().BattleData().ChapterLevel(), 1);
}

TEST_F(RoomFlow, TheMonstersOfTheMapHoldTheDoorUntilTheLastDies) {
    GoThroughTheDoor();
    ASSERT_EQ(Battle().GetCurrentRoomID(), 2);

    // Where the map puts them: cells (3, 4) and (7, 4) of the 15 rows.
    std::vector<Ref<CEntityMonster>> monsters = Monsters();
    ASSERT_EQ(monsters.size(), 2u);
    for (const Ref<CEntityMonster>& monster : monsters) {
        EXPECT_NEAR(std::abs(monster->Position().x), 2, 0.01f);
        EXPECT_NEAR(monster->Position().z, (7 - 4) * 1.23f, 0.01f);
    }
    EXPECT_FALSE(Rooms().IsDoorOpen());

    Kill(monsters[0]);
    RunSeconds(kDoorSeconds + 1);
    EXPECT_FALSE(Rooms().IsDoorOpen()) << "one is left";

    Kill(monsters[1]);
    RunSeconds(kDoorSeconds - 0.5f);
    EXPECT_FALSE(Rooms().IsDoorOpen()) << "the door opens a while after";
    RunSeconds(1);
    EXPECT_TRUE(Rooms().IsDoorOpen());

    WalkIntoTheDoor();
    ASSERT_EQ(results.Sent().size(), 2u);
    EXPECT_EQ(results.Sent()[1].iStageLevel, 2);
}

TEST_F(RoomFlow, TheLastRoomsBossEndsTheBattleWithItsResult) {
    const Ptr<GameOvers> gameOvers = New<GameOvers>();
    CUIFrame::CreateControl(gameOvers);
    ASSERT_NO_FATAL_FAILURE(ReachTheBossRoom());
    EXPECT_EQ(Rooms().GetCurRoomType(), ERoomType::eBoss);
    const std::vector<Ref<CEntityMonster>> bosses = Monsters();
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_FALSE(Rooms().IsDoorOpen());

    // The boss-kill scene plays first, then the battle ends.
    Kill(bosses[0]);
    ASSERT_TRUE(RunUntil([this] { return results.Sent().size() == 3; }, 20));
    EXPECT_EQ(results.Sent()[2].iStageLevel, 3);
    EXPECT_EQ(results.Sent()[2].sRoomId, kBossMap);
    EXPECT_TRUE(Battle().BattleData().IsWinTheGame);
    EXPECT_EQ(gameOvers->heard, 1);
    CUIFrame::DeleteControl("RoomFlowGameOvers");
    EXPECT_FALSE(Rooms().IsDoorOpen()) << "the last room has no door to open";
}

TEST_F(RoomFlow, ARoomWhoseTemplateIsMissingIsLoggedAndLeftUnbuilt) {
    // A map style that has no rooms.
    EditTables([](cfg::TAllGameCfg& tables) {
        for (auto& chapter : tables.reptStage_Level_stagechapter) chapter.sStyleSequence = "0909";
    });
    GoThroughTheDoor();
    ExpectLoggedError("CreateMap_090902.prefab] is invalid");
    EXPECT_EQ(Battle().GetCurrentRoomID(), 2);
    EXPECT_FALSE(Rooms().currentMap());
    EXPECT_TRUE(Monsters().empty()) << "nothing of its map was made";
    EXPECT_FALSE(Rooms().IsDoorOpen());
}

TEST_F(RoomFlow, RoomsLeftBehindAreKeptForTheBattleAndGoWithIt) {
    GoThroughTheDoor();
    const Ref<SceneObject> cache = CGameMgr::ObjNode().MapCacheNode();
    ASSERT_EQ(cache->Children().size(), 1u) << "the start room, hidden; room 2 reuses room 1";
    EXPECT_FALSE(cache->Children()[0]->ActiveSelf());
    const Ref<SceneObject> kept = cache->Children()[0];
    EndBattle();
    EXPECT_FALSE(kept) << "destroyed";
}

TEST_F(RoomFlow, HitsTakenInABossRoomLowerTheDemonsChanceDownToItsFloor) {
    Hero()->ChangeHPMust(nullptr, -1);
    EXPECT_EQ(Rooms().EventRatio(), 100) << "not in a boss room";
    ASSERT_NO_FATAL_FAILURE(ReachTheBossRoom());
    ASSERT_EQ(Rooms().GetCurRoomType(), ERoomType::eBoss);
    EXPECT_EQ(Rooms().EventRatio(), 100);
    Hero()->ChangeHPMust(nullptr, -1);
    EXPECT_EQ(Rooms().EventRatio(), 95) << "config 61 takes off 5 a hit";
    Hero()->ChangeHPMust(nullptr, 1);
    EXPECT_EQ(Rooms().EventRatio(), 95) << "a heal changes nothing";
    for (int hit = 0; hit < 30; ++hit) Hero()->ChangeHPMust(nullptr, -1);
    EXPECT_EQ(Rooms().EventRatio(), 20) << "config 60 is the floor";
}

// Were two of the hero's colliders to meet the door, it would load the next room twice, and in
// the last room end the battle twice.
TEST_F(RoomFlow, TheDoorMeetsOnlyOneOfTheHerosColliders) {
    const Ref<SceneObject> door = Rooms().currentMap()->Find("Collider/door");
    ASSERT_TRUE(door);
    const LayerMask meets = layers::SensedBy(door->Layer());
    std::vector<std::string> met;
    for (const Ref<Collider>& collider :
         Hero()->Node()->GetComponentsInChildren<Collider>(Search::IncludeInactive)) {
        if (meets & layers::Mask(collider->Node()->Layer()))
            met.push_back(collider->Node()->Name());
    }
    EXPECT_EQ(met.size(), 1u) << ::testing::PrintToString(met);

    // Walking through it sends one round and enters one room.
    WalkIntoTheDoor();
    RunSeconds(2);
    EXPECT_EQ(results.Sent().size(), 1u);
    RoundResults::Accept(1);
    RunSeconds(1);
    EXPECT_EQ(Battle().GetCurrentRoomID(), 2);
}

// Nothing of a battle's first room is kept to resume, so quitting there loses the round; a quit
// later leaves the run with the server.
class Quitting : public BattleTest {
protected:
    Quitting() : BattleTest(Start::Later) {}
    RoundResults results;
};

TEST_F(Quitting, InTheFirstRoomLosesItsRound) {
    GameBattleData& data = Battle().BattleData();
    data.SetMode(EBattleModeType::eChapter);
    data.StoreChapterStage(1);
    Battle().Init();
    CGameMgr::SetGameState(CGameMgr::EGameState::Gaming);
    ASSERT_TRUE(RunUntil([] { return Battle().IsRunning() && Hero(); }, 10));
    ASSERT_EQ(Battle().GetCurrentRoomID(), 0);

    Quit();
    ASSERT_EQ(results.Sent().size(), 1u);
    const TBattleOverReq& round = results.Sent()[0];
    EXPECT_EQ(round.eGameResult, E_GAME_RESULT_FAIL);
    EXPECT_EQ(round.iStage, 1);
    EXPECT_EQ(round.iStageLevel, data.ChapterLevel());
    EXPECT_EQ(round.sRoomId, Battle().CreateRoomInst()->GetCurrentRoomMapID());

    CGameMgr::SetGameState(CGameMgr::EGameState::Pause);
    Quit();
    EXPECT_EQ(results.Sent().size(), 1u) << "only while the game runs";
}

TEST_F(Quitting, AfterTheFirstRoomLeavesTheRunToResume) {
    StartBattle();
    ASSERT_EQ(Battle().GetCurrentRoomID(), 1);
    Quit();
    EXPECT_TRUE(results.Sent().empty());
}

}  // namespace
