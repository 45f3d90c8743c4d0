// A boss caught in its room as a player catches it, then the camp: its jail, the archive, the
// atlas that it completes, and what the camp makes in the hour after, claimed once, all of it
// still there once the server and the client have started again.

#include <fstream>

#include "base/format.h"
#include "base/text.h"
#include "base/wire/wire.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "config/schema/all_game_cfg.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"
#include "features/reliques/offline_award_module.h"
#include "net/protocol/hero.h"
#include "net/protocol/player.h"
#include "net/protocol/soldier.h"
#include "server/call.h"
#include "server/features/heroes.h"
#include "server/features/soldiers.h"
#include "server/tables.h"
#include "support/client/edit_tables.h"
#include "support/client/lobby_battle.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

constexpr int kBrickTitan = 101401;  // the Meadows' big boss, of room 5
constexpr int kMeadowsAtlas = 101;
/// The Meadows' other bosses, caught before.
constexpr int kCaughtBefore[] = {101402, 101403, 101404, 101405, 101406, 101407};
constexpr const char* kFactory = "ScrollView/Viewport/Content/Factory/";
constexpr const char* kJail = "Jails/SoldierJail(Clone)/";

class SoldierCatchTest : public LobbyBattleTest {
protected:
    /// The Meadows' big boss waits in the first room past the landing, where it is the fifth.
    static void BossRoomFirst(cfg::TAllGameCfg& tables) {
        std::swap(tables.reptStage_Level_chapter1.at(0), tables.reptStage_Level_chapter1.at(4));
    }

    /// Starts the server and the client again, the server on the same change of its tables, and
    /// changes the client's.
    void PlayTheBossRoomFirst() {
        auto tables = *server::LoadTables({});
        BossRoomFirst(tables);
        serverTables = dataFolder.Path() + "/boss_first.bytes";
        std::ofstream(serverTables, std::ios::binary) << wire::Encode(tables);
        const uint16_t port = server->Port();
        server.reset();
        StartServer(port);
        RestartClient();
        EditTables(BossRoomFirst);
    }

    /// Past the tutorial, with the Meadows' other bosses in camp, whose production has just been
    /// claimed, and a hero whose worn skin makes it strong enough to fell the boss in its time.
    static void ReadyForTheBigBoss(server::Call& call) {
        PassTutorial(call);
        call.State<TBasic>().nLevel = 10;
        call.State<TBasic>().nVit = 60;
        auto& soldiers = call.State<server::TSoldierRecords>();
        for (const int id : kCaughtBefore)
            soldiers.reptSoldier.push_back({.iID = id, .lCatchTM = call.Now() - 86400});
        soldiers.lLastDrawAwardTM = call.Now();
        const TProperty strength[] = {
            {.sPropName = "Attack", .iPropValue = 1500, .oper = E_PROPERTIES_OPER_ADD},
            {.sPropName = "HPMax", .iPropValue = 20000, .oper = E_PROPERTIES_OPER_ADD},
        };
        auto& heroes = call.State<server::THeroRecords>();
        for (THeroInfo& hero : heroes.reptHero) {
            const auto skin = std::ranges::find(heroes.reptSkin, hero.iSkinId, &TSkinInfo::iSkinID);
            auto& worn = hero.iSkinId != 0 && skin != heroes.reptSkin.end()
                             ? skin->reptWearProperties
                             : hero.reptWearProperties;
            worn.insert(worn.end(), std::begin(strength), std::end(strength));
        }
    }

    /// Plays battles until the boss is caught: each is fought until the server has answered the
    /// catch and the boss's scene has ended, and left for the lobby.
    void CatchTheBigBoss() {
        const Inbox catches(msg::E_SVR_MSG_ID_CATCHE_SOLDIER);
        for (int battle = 0; battle < 3 && !OfflineAwardModuleProxy::IsSoldierCatched(kBrickTitan);
             ++battle) {
            StartFromLobby();
            const size_t asked = catches.Count();
            ASSERT_TRUE(FightUntil([&] { return catches.Count() > asked; }, 120))
                << "no catch in battle " << battle;
            ASSERT_TRUE(FightUntil(
                [] {
                    const auto& room = Battle().CreateRoomInst();
                    return room && room->IsDoorOpen();
                },
                30))
                << "the boss's scene never ended";
            Picture::Take().Save(fmt::format("soldier_catch_{}", battle));
            ASSERT_TRUE(GoHome());
        }
    }

    static std::string TextAt(PanelType id, std::string_view path) {
        return Find(id, path)->GetComponent<Text>()->GetText();
    }

    /// Drags the camp's page until the jail can be tapped, as a short screen needs.
    void BringTheJailIntoView(std::string_view part) {
        const Ref<SceneObject> target = Find(WindowID_Main, std::string(kJail).append(part));
        for (int drag = 0; drag < 3 && !finger.CanTap(target); ++drag) {
            finger.Drag(Find(WindowID_Main, "CatchSoldierUIPanel(Clone)/" + std::string(kFactory)),
                        {0, 300});
            RunSeconds(1);
        }
    }

    static bool AtlasActive() {
        for (const auto& atlas : Stored_Atlas()) {
            if (atlas.iChapter == kMeadowsAtlas) return atlas.bActive;
        }
        return false;
    }
    static const std::vector<TSoldierAtlasInfo>& Stored_Atlas() {
        return OfflineAwardModuleProxy::GetModule().GetModuleData().soldierAtlasInfo;
    }
};

TEST_F(SoldierCatchTest, ABossCaughtInItsRoomJoinsItsJailCompletesItsAtlasAndWorksForAnHour) {
    PlayTheBossRoomFirst();
    EnterLobby(ReadyForTheBigBoss);
    CatchTheBigBoss();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(OfflineAwardModuleProxy::IsSoldierCatched(kBrickTitan));
    EXPECT_EQ(Stored<server::TSoldierRecords>().reptSoldier.size(), 7u);

    // Its jail: the chapter's seven in camp, the boss in the big cage.
    TapWhenFree(WindowID_Main, "TabbarDown/Toggle");
    ASSERT_TRUE(RunUntil([] { return ShowsText("Monsters caught: 7/45"); }));
    ASSERT_TRUE(RunUntil([] { return ShowsText("7/7"); }));
    RunSeconds(1);  // the lobby's pages finish sliding
    BringTheJailIntoView("Statement/BtnActive");
    Picture::Take().Save("soldier_catch_camp");
    finger.Tap(Find(WindowID_Main, std::string(kJail) + "Statement/BtnActive"));
    ASSERT_TRUE(RunUntil(AtlasActive)) << "the atlas was not activated";
    EXPECT_EQ(Stored<server::TSoldierRecords>().reptAtlasActive, std::vector<int>{kMeadowsAtlas});
    RunSeconds(2);
    EXPECT_FALSE(Find(WindowID_Main, std::string(kJail) + "Statement")
                     ->Find("BtnActive")
                     ->ActiveInHierarchy());

    BringTheJailIntoView("PipeBackground");
    finger.Tap(Find(WindowID_Main, std::string(kJail) + "PipeBackground"));
    ASSERT_TRUE(AwaitWindow(WindowID_SoldierCage));
    finger.Tap(Find(WindowID_SoldierCage, "BigBossCage/SoldierCage(Clone)/BtnMask"));
    ASSERT_TRUE(AwaitWindow(WindowID_SoldierDetail));
    EXPECT_EQ(TextAt(WindowID_SoldierDetail, "Detail/Name"), "Brick Titan");
    finger.Tap(Find(WindowID_SoldierDetail, "Detail/BtnClose"));
    ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_SoldierDetail); }));
    finger.Tap(Find(WindowID_SoldierCage, "Title/BtnClose"));
    ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_SoldierCage); }));

    // The archive, which no button of the camp opens, shows it caught, with what it makes.
    App_Panel::ShowWindow(WindowID_OfflineAwardArchive);
    ASSERT_TRUE(AwaitWindow(WindowID_OfflineAwardArchive));
    RunFrames(20);
    EXPECT_EQ(TextAt(WindowID_OfflineAwardArchive, "Background/Detail/Name"), "Brick Titan");
    EXPECT_TRUE(
        Find(WindowID_OfflineAwardArchive, "Background/Detail/Unlock")->ActiveInHierarchy());
    Picture::Take().Save("soldier_catch_archive");
    const Ref<SceneObject> close = Find(WindowID_OfflineAwardArchive, "Background/BtnClose");
    ASSERT_TRUE(finger.CanTap(close)) << finger.Obstacle(close);
    finger.Tap(close);
    ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_OfflineAwardArchive); }));

    // An hour on, the seven have made their hour's gold, which is claimed once.
    for (int step = 0; step < 720; ++step) {
        clock->Advance(5);
        RunFrames(1);
    }
    int hourly = 0;
    AsPlayer([&](server::Call& call) {
        for (const auto& row : call.Tables().reptSoldier_Award)
            if (row.iCnt == 7) hourly = std::stoi(text::Split(row.sEfficiency1, ';').at(2));
    });
    ASSERT_GT(hourly, 0);
    const int64_t coins = Stored<TBasic>().nCoins;
    ASSERT_TRUE(RunUntil([] { return OfflineAwardModuleProxy::CanGetOfflineAward(); }));
    TapWhenFree(WindowID_Main, std::string(kFactory) + "btn_getAward");
    ASSERT_TRUE(AwaitWindow(WindowID_DrawOfflineAward));
    EXPECT_EQ(Stored<TBasic>().nCoins, coins + hourly);
    finger.Tap(Find(WindowID_DrawOfflineAward, "Background/BtnSure"));
    ASSERT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_DrawOfflineAward); }));
    ASSERT_TRUE(RunUntil([] { return ShowsText("Ready in"); }));
    TapWhenFree(WindowID_Main, std::string(kFactory) + "btn_canNotGetAward");
    RunSeconds(1);
    EXPECT_EQ(Stored<TBasic>().nCoins, coins + hourly);

    // The server and the game start again: all of it is still there, and nothing more to claim.
    const uint16_t port = server->Port();
    server.reset();
    StartServer(port);
    RestartClient();
    EnterLobby();
    TapWhenFree(WindowID_Main, "TabbarDown/Toggle");
    ASSERT_TRUE(RunUntil([] { return ShowsText("Monsters caught: 7/45"); }));
    EXPECT_TRUE(OfflineAwardModuleProxy::IsSoldierCatched(kBrickTitan));
    EXPECT_TRUE(RunUntil(AtlasActive));
    EXPECT_TRUE(RunUntil([] { return ShowsText("Ready in"); }));
    EXPECT_FALSE(OfflineAwardModuleProxy::CanGetOfflineAward());
    EXPECT_EQ(Stored<TBasic>().nCoins, coins + hourly);
    Picture::Take().Save("soldier_catch_after_restart");
}

}  // namespace
