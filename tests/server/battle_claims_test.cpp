// A cheat's claims of what a battle felled and what a season reached, sent to a running server
// over its socket: the server pays what its own records of the run and the season allow.

#include <filesystem>
#include <map>
#include <numeric>
#include <pugixml.hpp>

#include "base/build_paths.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/account.h"
#include "net/protocol/battle.h"
#include "net/protocol/frame.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "net/protocol/soldier.h"
#include "net/protocol/task.h"
#include "server/features/battle.h"
#include "server/features/profile.h"
#include "server/features/room_census.h"
#include "server/features/soldiers.h"
#include "server/features/tasks.h"
#include "server/local_server.h"
#include "support/client/fair_rooms.h"
#include "support/client/server_test.h"
#include "support/raw_socket.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

/// A player of a running server, who logs in and enters the game over a socket of its own.
class SocketPlayer {
public:
    explicit SocketPlayer(uint16_t port) : socket(RawSocket::Connect(port)) {
        const TPlatLoginRsp login =
            Ask(msg::E_SVR_MSG_ID_PLAT_LOGIN,
                {.iLoginType = E_LOGIN_TYPE_DEVICE, .sUserID = "cheat", .sPasswd = "open sesame"});
        EXPECT_EQ(login.iRet, 0);
        uin = login.uUin;
        token = login.stTokenInfo;
        Enter();
    }

    /// Enters the game again, as the client does when it logs in again after a cut.
    void Enter() { EXPECT_EQ(Ask(msg::E_SVR_MSG_ENTER_GAME, {.stTokenInfo = token}).iRet, 0); }

    /// Sends a request and reads until its reply, past any push.
    template <class Request, class Reply>
    Reply Ask(const TypedMsgId<Request, Reply>& id,
              const std::type_identity_t<Request>& request = {}) {
        socket.Write(frame::Request(
            wire::Encode(TCSPackage{.iMsgID = id.number, .sMsgBody = wire::Encode(request)})));
        for (;;) {
            const std::string head = socket.Read(frame::kLengthSize);
            if (head.size() < frame::kLengthSize) {
                ADD_FAILURE() << "no reply to " << id.name;
                return {};
            }
            const auto envelope = wire::Decode<TSCPackage>(
                socket.Read(static_cast<size_t>(frame::ReadLength(head)) - frame::kLengthSize));
            if (envelope.eMsgType == E_MSG_TYPE_RESPONSE && envelope.iMsgID == id.number)
                return wire::Decode<Reply>(envelope.sMsgBody.value_or(""));
        }
    }

    uint32_t uin = 0;

private:
    RawSocket socket;
    wire::Optional<TTokenInfo> token;
};

class BattleClaims : public testing::Test {
protected:
    BattleClaims() {
        // Past the tutorial, with gems to spend.
        AsPlayer([](server::Call& call) {
            call.State<server::TProfileRecord>().reptFinishedStep.at(0) = 3;
            call.State<TBasic>().nDiamonds = 10'000;
            call.State<TBasic>().nVit = 1000;
        });
    }

    void AsPlayer(const std::function<void(server::Call&)>& action) {
        server.AsPlayer(player.uin, action);
    }
    template <class T>
    T Stored() {
        T copy;
        AsPlayer([&](server::Call& call) { copy = call.State<T>(); });
        return copy;
    }

    int Start(int chapter) {
        return player.Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStage = chapter}).iRet;
    }
    int Kill(int chapter, int room, int index, int monster) {
        return static_cast<int>(
            player
                .Ask(msg::E_SVR_MSG_ID_MONSTER_DIE,
                     {.iIndex = index, .ichapter = chapter, .iLevel = room, .iMonsterID = monster})
                .reptDropInfo.size());
    }
    int Door(int chapter, int room, const std::string& map) {
        return player
            .Ask(msg::E_SVR_MSG_ID_BATTLE_OVER, {.iStageLevel = room,
                                                 .eGameResult = E_GAME_RESULT_WIN,
                                                 .iStage = chapter,
                                                 .sRoomId = map})
            .iRet;
    }
    int Fall(int chapter, int room) {
        return player
            .Ask(msg::E_SVR_MSG_ID_BATTLE_OVER,
                 {.iStageLevel = room, .eGameResult = E_GAME_RESULT_FAIL, .iStage = chapter})
            .iRet;
    }
    int Catch(int room, const std::vector<int>& bosses, int clientSeconds = 10) {
        return player
            .Ask(msg::E_SVR_MSG_ID_CATCHE_SOLDIER,
                 {.reptSoldierID = bosses, .iStage = 1, .iLevel = room, .iUseTime = clientSeconds})
            .iRet;
    }
    /// Tells of the kills that clear the room in a fair fight, the first `skipped` left out.
    void FightRoom(int chapter, int room, size_t skipped = 0) {
        std::vector<int> monsters;
        AsPlayer([&](server::Call& call) { monsters = RoomMonsters(call, chapter, room); });
        for (size_t k = skipped; k < monsters.size(); ++k)
            Kill(chapter, room, static_cast<int>(k), monsters[k]);
    }
    size_t Caught() { return Stored<server::TSoldierRecords>().reptSoldier.size(); }
    int SettledGold() {
        for (const TDropItem& award :
             player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING).reptShowAwardList)
            if (award.iType == 1 && award.iID == 1) return award.iCount;
        return 0;
    }
    int64_t Now() const { return clock->UnixSeconds(); }

    const std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    server::LocalServer server{TestServerOptions(clock)};
    SocketPlayer player{server.Port()};
};

// Chapter 1's seven bosses, of which the maps place the first four, one in each fifth room.
const std::vector<int> kChapterOneBosses = {101401, 101402, 101403, 101404, 101405, 101406, 101407};
constexpr int kFirstBoss = 101401;
constexpr char kFirstBossMap[] = "Level_B_1_101401";

// Rooms 1 to 4 won, and room 5 reported won with nothing felled, which its door refuses: no boss is
// caught there, however often the catch is asked for, and neither the collection nor the atlas
// opens.
TEST_F(BattleClaims, ABossThatNoKillFelledIsNeverCaught) {
    ASSERT_EQ(Start(1), 0);
    for (int room = 1; room <= 4; ++room) {
        FightRoom(1, room);
        clock->Advance(kFairRoomSeconds);
        ASSERT_EQ(Door(1, room, fmt::format("Level_M_1_0{}01", room)), 0);
    }
    clock->Advance(kFairRoomSeconds);
    EXPECT_EQ(Door(1, 5, kFirstBossMap), E_SVR_RET_STAGE_LEVEL_ERR);
    for (int attempt = 0; attempt < 20; ++attempt) {
        EXPECT_EQ(Catch(5, kChapterOneBosses), E_SVR_RET_FAILED);
        EXPECT_EQ(Catch(5, {kFirstBoss}), E_SVR_RET_FAILED);
    }
    EXPECT_EQ(Caught(), 0u);
    const auto steps = player.Ask(msg::E_SVR_MSG_ID_QUERY_COLLECT_PROGRESS).reptCollectInfo;
    EXPECT_TRUE(std::ranges::none_of(steps, [](const auto& step) { return step.iStatus != 0; }));
    const auto atlas = player.Ask(msg::E_SVR_MSG_ID_QUERY_ATLAS_PROGRESS).reptSoldierAtlasInfo;
    ASSERT_FALSE(atlas.empty());
    EXPECT_EQ(
        player.Ask(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD, {.iChapter = atlas.front().iChapter}).iRet,
        E_SVR_RET_SLAVE_ATLAS_NOT_FINISH);
}

// A boss felled once is tried once, in its room or in the one just cleared, with the chapter's
// other bosses or alone: what the dice said then, they say to every catch asked for after it.
TEST_F(BattleClaims, AFelledBossIsTriedOnceAKill) {
    for (int run = 0; run < 12 && Caught() == 0; ++run) {
        ASSERT_EQ(Start(1), 0);
        AsPlayer([](server::Call& call) { call.State<server::TBattleRun>().iRoom = 4; });
        Kill(1, 5, 0, kFirstBoss);
        // Every other run asks once the boss's room is cleared.
        if (run % 2 == 1) {
            clock->Advance(kFairRoomSeconds);
            ASSERT_EQ(Door(1, 5, kFirstBossMap), 0);
        }
        // The others were never felled.
        EXPECT_EQ(Catch(5, kChapterOneBosses), E_SVR_RET_FAILED);
        const int first = Catch(5, {kFirstBoss});
        ASSERT_TRUE(first == 0 || first == E_SVR_RET_SLAVE_RANDOM_FAIL) << first;
        const int again = first == 0 ? E_SVR_RET_SLAVE_SOLDIER_EXIST : E_SVR_RET_SLAVE_RANDOM_FAIL;
        for (int told = 0; told < 10; ++told) {
            EXPECT_EQ(Catch(5, {kFirstBoss}), again);
        }
        EXPECT_EQ(Caught(), first == 0 ? 1u : 0u);
        // The next battle fells the boss afresh.
        ASSERT_EQ(Fall(1, 6), 0);
        player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
    }
    EXPECT_EQ(Caught(), 1u);
}

// Levels bought in one season are claimed in that season: the next starts its experience afresh,
// where its first level lies, and the Gold Pass with it.
TEST_F(BattleClaims, ANewPassSeasonStartsItsExperienceAfresh) {
    constexpr int kBought = 5;
    const auto claimAll = [&] {
        const TGetMedalAwardRsp claimed =
            player.Ask(msg::E_SVR_MSG_ID_GET_MEDAL_AWARD, {.bGetAll = true});
        EXPECT_EQ(claimed.iRet, 0);
        return std::ranges::count_if(claimed.reptGetInfo,
                                     [](const TMedalGetInfo& level) { return level.bFreeFlag; });
    };
    const TGetMedalPanelRsp first = player.Ask(msg::E_SVR_MSG_ID_GET_MEDAL_PANEL);
    ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_UPGRADE_MEDAL_LEVEL, {.iDstLevel = kBought}).iRet, 0);
    EXPECT_EQ(claimAll(), kBought);
    const int exp = Stored<TBasic>().iMedalExp;
    EXPECT_GT(exp, 0);

    clock->Advance(28 * 86400);
    const TGetMedalPanelRsp next = player.Ask(msg::E_SVR_MSG_ID_GET_MEDAL_PANEL);
    ASSERT_NE(next.iSeasonID, first.iSeasonID);
    EXPECT_TRUE(next.bIsNewSeason);
    EXPECT_TRUE(next.reptGetInfo.empty());
    EXPECT_EQ(Stored<TBasic>().iMedalExp, 0);
    EXPECT_EQ(claimAll(), 1);
    // Levels bought in a season not yet opened count in that season.
    clock->Advance(28 * 86400);
    ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_UPGRADE_MEDAL_LEVEL, {.iDstLevel = 3}).iRet, 0);
    EXPECT_EQ(claimAll(), 3);
}

/// The monsters that each map of each room of chapter 1 places, all its levels together, as its
/// file has them.
using PlacedOnMaps = std::map<std::string, std::map<int, int>>;
std::vector<PlacedOnMaps> ChapterOneMaps(server::Call& call) {
    const std::filesystem::path folder =
        std::filesystem::path(build_paths::ContentDir()) / "assets/Resource/map/Cfg/eChapter/main1";
    std::vector<PlacedOnMaps> rooms;
    for (const auto& layer : call.Tables().reptStage_Level_chapter1) {
        PlacedOnMaps& maps = rooms.emplace_back();
        for (const std::string& name : text::Split(layer.sRoomIDs, '|', text::Empties::Drop)) {
            pugi::xml_document map;
            if (!map.load_file((folder / (text::Trim(name) + ".xml")).c_str())) continue;
            auto& placed = maps[text::Trim(name)];
            for (const pugi::xml_node level : map.child("root").children("level"))
                for (const std::string& item :
                     text::SplitAny(level.child("items").text().get(), ",\n")) {
                    const int id = parse::TryInt(text::TrimView(item)).value_or(0);
                    if (id >= 100000 && id % 1000 >= 100 && id % 1000 < 500) ++placed[id];
                }
        }
    }
    return rooms;
}

// Chapter 1 told of as a cheat tells it: in every room, each monster as often as any of the room's
// maps places it, 139 kills in all. The room plays one map, so it counts only what one map holds:
// no more kills than the fullest map of each room places, 111 in all.
TEST_F(BattleClaims, ARoomCountsTheKillsOfOneOfItsMaps) {
    std::vector<PlacedOnMaps> rooms;
    AsPlayer([&](server::Call& call) { rooms = ChapterOneMaps(call); });
    ASSERT_EQ(rooms.size(), 20u);
    ASSERT_EQ(Start(1), 0);
    int counted = 0;
    int fullest = 0;
    int told = 0;
    for (int room = 1; room <= std::ssize(rooms); ++room) {
        const auto& maps = rooms[static_cast<size_t>(room - 1)];
        std::map<int, int> most;
        int fullestMap = 0;
        for (const auto& [name, placed] : maps) {
            for (const auto& [id, count] : placed) most[id] = std::max(most[id], count);
            fullestMap = std::max(fullestMap, std::accumulate(placed.begin(), placed.end(), 0,
                                                              [](int sum, const auto& monster) {
                                                                  return sum + monster.second;
                                                              }));
        }
        int index = 0;
        for (const auto& [id, count] : most)
            for (int kill = 0; kill < count; ++kill) Kill(1, room, index++, id);
        const server::TBattleRun run = Stored<server::TBattleRun>();
        counted += std::ssize(run.reptRoomKills);
        fullest += fullestMap;
        told += index;
        clock->Advance(kFairRoomSeconds);
        ASSERT_EQ(Door(1, room, maps.begin()->first), 0);
    }
    EXPECT_LE(counted, fullest);
    EXPECT_LT(counted, told);
}

// Chapter 2's last boss calls two burrowers at a time, and waits a second and a half before it
// calls again: summons told of faster than that count for nothing, and a fair fight's all count.
TEST_F(BattleClaims, SummonsCountAsFastAsTheirSummonerCalls) {
    constexpr int kBoss = 102401;
    constexpr int kBurrower = 102301;
    constexpr int kLastRoom = 20;
    AsPlayer([](server::Call& call) { call.State<TBasic>().nMaxChapter = 102; });
    const auto playLastRoom = [&](int summons, double secondsApart) {
        EXPECT_EQ(Start(2), 0);
        AsPlayer([this](server::Call& call) {
            server::TBattleRun& run = call.State<server::TBattleRun>();
            run.iRoom = kLastRoom - 1;
            run.lRoomStart = Now();
        });
        int drops = 0;
        for (int index = 0; index < summons; ++index) {
            drops += Kill(2, kLastRoom, index, kBurrower);
            clock->Advance(secondsApart);
        }
        drops += Kill(2, kLastRoom, summons, kBoss);
        const auto counted = std::ssize(Stored<server::TBattleRun>().reptRoomKills);
        EXPECT_EQ(Fall(2, kLastRoom), 0);
        SettledGold();
        return std::pair{counted, drops};
    };
    // 999 summons and the boss in 0.8 s: the first call's two, and the boss.
    const auto [rushed, rushedDrops] = playLastRoom(999, 0.0008);
    EXPECT_EQ(rushed, 3);
    // Two summons every 3 s for two minutes, a call for every other chance that the boss has.
    const auto [fair, fairDrops] = playLastRoom(80, 1.5);
    EXPECT_EQ(fair, 81);
    EXPECT_LT(rushedDrops, fairDrops);
}

// A game that logs in again in the middle of a room plays on there after a cut, numbering its
// kills on, or plays the room again from its start after a restart, numbering them from the first
// again, in whatever order they fall: either way the room pays as if it had been played through.
// A cheat who tells the room seven times over under new numbers is paid what the room holds,
// whether he tells it in one go or after each of six entries: his gold, his drops and his
// achievement's kills grow no further for the entries.
TEST_F(BattleClaims, EntriesInTheMiddleOfARoomPayItsKillsOnce) {
    // 101101 twice, 101102, 101103 and 101104 on one of its maps, and no map holds 101103 twice.
    constexpr int kRoom = 3;
    struct Case {
        const char* name;
        const char* paysAs;
        std::vector<size_t> before;  // the room's kills told before the first entry
        int entries;
        bool numberedOn;            // the kills after an entry take new numbers
        std::vector<size_t> after;  // those told after each entry
        int tellings = 1;           // of those, after each entry, or at once without one
    };
    std::vector<int> monsters;
    AsPlayer([&](server::Call& call) { monsters = RoomMonsters(call, 1, kRoom); });
    ASSERT_EQ(monsters.size(), 5u);
    const std::vector<size_t> all = {0, 1, 2, 3, 4};
    const auto hunted = [&] {
        const auto tasks = Stored<server::TTaskRecords>().reptTask;
        const auto found = std::ranges::find(tasks, 10001, &TTaskCommonData::ID);
        return found == tasks.end() ? 0 : found->iTargetProcess;
    };
    struct Paid {
        int gold = 0;
        size_t rolled = 0;
        int hunted = 0;
    };
    std::map<std::string, Paid> paid;
    // The first clear of the room pays more than the rest, which are measured against the second.
    for (const auto& [name, paysAs, before, entries, numberedOn, after, tellings] : {
             Case{"first clear", "", {}, 0, true, all},
             Case{"fair", "", {}, 0, true, all},
             Case{"cut", "fair", {0, 1}, 1, true, {2, 3, 4}},
             Case{"restart", "fair", {0, 1}, 1, false, all},
             Case{"restart in another order", "fair", {4, 3}, 1, false, {3, 4, 2, 1, 0}},
             Case{"greedy", "", {}, 0, true, all, 7},
             Case{"cheat", "greedy", {}, 6, true, all},
         }) {
        ASSERT_EQ(Start(1), 0) << name;
        AsPlayer([this](server::Call& call) {
            server::TBattleRun& run = call.State<server::TBattleRun>();
            run.iRoom = kRoom - 1;
            run.lRoomStart = run.lRoomFirstStart = Now();
        });
        const int huntedBefore = hunted();
        int index = 0;
        for (const size_t k : before) Kill(1, kRoom, index++, monsters[k]);
        for (int entry = 0; entry < std::max(entries, 1); ++entry) {
            if (entries > 0) player.Enter();
            if (!numberedOn) index = 0;
            for (int telling = 0; telling < tellings; ++telling)
                for (const size_t k : after) Kill(1, kRoom, index++, monsters[k]);
        }
        Paid& got = paid[name];
        got.rolled = Stored<server::TBattleRun>().reptRoomKillDrops.size();
        got.hunted = hunted() - huntedBefore;
        clock->Advance(kFairRoomSeconds);
        ASSERT_EQ(Door(1, kRoom, ""), 0) << name;
        ASSERT_EQ(Fall(1, kRoom + 1), 0);
        got.gold = SettledGold();
        if (*paysAs == 0) continue;
        EXPECT_EQ(got.gold, paid[paysAs].gold) << name;
        EXPECT_EQ(got.rolled, paid[paysAs].rolled) << name;
        EXPECT_LE(got.hunted, paid[paysAs].hunted) << name;
    }
    EXPECT_EQ(paid["fair"].hunted, std::ssize(monsters));
}

// The boss room's closing scene pays the last boss's coins again in a room that the chapter's
// row makes a boss room, whatever map the door names: room 1 named a boss map pays its kills once,
// and room 5 named nothing pays its boss twice.
TEST_F(BattleClaims, ABossRoomIsTheRowsNotTheDoorsName) {
    struct Case {
        int room;
        int monster;
        const char* map;
        int coins;
    };
    for (const auto& [room, monster, map, coins] :
         {Case{1, 101101, kFirstBossMap, 3}, Case{5, kFirstBoss, "", 40 + 40},
          Case{1, 101101, "Level_M_1_0101", 3}}) {
        ASSERT_EQ(Start(1), 0);
        // The rest of the room fell before a cut, and counts for its door but not for its coins.
        AsPlayer([room](server::Call& call) {
            server::TBattleRun& run = call.State<server::TBattleRun>();
            run.iRoom = room - 1;
            run.reptRoomEarlierKills = RoomMonsters(call, 1, room);
        });
        Kill(1, room, 0, monster);
        clock->Advance(kFairRoomSeconds);
        ASSERT_EQ(Door(1, room, map), 0);
        EXPECT_EQ(Stored<server::TBattleRun>().iKillGold, coins) << room << " " << map;
        ASSERT_EQ(Fall(1, room + 1), 0);
        SettledGold();
    }
}

// A boss is caught by the time that the server's own clock gives its fall, from the room's first
// start, whatever the client says: room 5 of chapter 1 catches within 60 s. A game that logs in
// again in the middle of the fight plays on, and its clock runs on.
TEST_F(BattleClaims, ACatchIsTimedByTheServersClock) {
    struct Case {
        double fallsAt;
        int clientSeconds;
        bool enteredAgain;
        bool afterTheDoor;
        bool inTime;
    };
    for (const auto& [fallsAt, clientSeconds, enteredAgain, afterTheDoor, inTime] : {
             Case{65, 1, false, false, false},
             Case{65, 1, false, true, false},
             Case{65, 1, true, false, false},
             Case{50, 50, true, true, true},
             Case{59.5, 1, false, false, true},
         }) {
        std::map<int, int> codes;
        for (int run = 0; run < 12; ++run) {
            AsPlayer([](server::Call& call) { call.State<server::TSoldierRecords>() = {}; });
            ASSERT_EQ(Start(1), 0);
            AsPlayer([](server::Call& call) { call.State<server::TBattleRun>().iRoom = 4; });
            clock->Advance(fallsAt / 2);
            if (enteredAgain) player.Enter();
            clock->Advance(fallsAt / 2);
            Kill(1, 5, 0, kFirstBoss);
            if (afterTheDoor) {
                clock->Advance(kFairRoomSeconds);
                ASSERT_EQ(Door(1, 5, kFirstBossMap), 0);
            }
            ++codes[Catch(5, {kFirstBoss}, clientSeconds)];
            ASSERT_EQ(Fall(1, 6), 0);
            player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
        }
        if (inTime) {
            EXPECT_GT(codes[0], 0) << fallsAt;
            EXPECT_EQ(codes[0] + codes[E_SVR_RET_SLAVE_RANDOM_FAIL], 12) << fallsAt;
        } else {
            EXPECT_EQ(codes[E_SVR_RET_SLAVE_TIME_OUT], 12) << fallsAt;
        }
    }
}

// What the door of a room waits for, on whichever of its maps asks least: one of a map's levels in
// chapter 2, whose variants they are, and in chapter 1's waves its opening level and the waves that
// follow, or the opening alone once an entry took the room up again; no kills in an event room;
// and the time of the door's opening and of the boss's scene, the last room ending at its scene.
TEST_F(BattleClaims, AFairFightsLeastFollowsTheRoomsMaps) {
    struct Case {
        int chapter;
        int room;
        bool takenUp;
        server::RoomClearing least;
    };
    for (const auto& [chapter, room, takenUp, least] : {
             Case{1, 3, false, {.kills = 5, .milliseconds = 2000}},
             Case{1, 3, true, {.kills = 3, .milliseconds = 2000}},
             Case{2, 3, false, {.kills = 2, .milliseconds = 2000}},
             Case{1, 7, false, {.kills = 0, .milliseconds = 0}},
             Case{1, 5, false, {.kills = 1, .milliseconds = 5000}},
             Case{1, 20, false, {.kills = 1, .milliseconds = 3000}},
             Case{1, 21, false, {}},
         }) {
        AsPlayer([&](server::Call& call) {
            const server::RoomClearing found = server::LeastClearing(call, chapter, room, takenUp);
            EXPECT_EQ(found.kills, least.kills) << chapter << " " << room << " " << takenUp;
            EXPECT_EQ(found.milliseconds, least.milliseconds) << chapter << " " << room;
        });
    }
}

// A room's door opens on its kills and its time, not on the client's word. A new account that
// reports every room of chapter 1 won and kills nothing wins nothing, and neither does one that
// leaves a kill out, that clears the room faster than its door can open, or that ends the chapter
// on its last boss's helpers and not on the boss. A cut and a new entry in the middle of a room
// keep its kills and its clock.
TEST_F(BattleClaims, ADoorOpensOnlyOnAFairFight) {
    ASSERT_EQ(Start(1), 0);
    EXPECT_EQ(Door(1, 1, ""), E_SVR_RET_STAGE_LEVEL_ERR);
    for (int room = 2; room <= 20; ++room) EXPECT_NE(Door(1, room, ""), 0);
    EXPECT_EQ(Stored<server::TBattleRun>().iRoom, 0);

    FightRoom(1, 1, 1);
    clock->Advance(kFairRoomSeconds);
    EXPECT_EQ(Door(1, 1, ""), E_SVR_RET_STAGE_LEVEL_ERR);
    FightRoom(1, 1);
    EXPECT_EQ(Door(1, 1, ""), 0);
    FightRoom(1, 2);
    clock->Advance(0.5);
    EXPECT_EQ(Door(1, 2, ""), E_SVR_RET_STAGE_LEVEL_ERR);
    player.Enter();
    clock->Advance(2);
    EXPECT_EQ(Door(1, 2, ""), 0);
    EXPECT_EQ(Stored<server::TBattleRun>().iRoom, 2);
    EXPECT_EQ(Stored<TBasic>().nMaxChapter, 101);
    ASSERT_EQ(Fall(1, 3), 0);
    player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);

    // Chapter 2's last boss calls two burrowers at once.
    constexpr int kBoss = 102401;
    constexpr int kBurrower = 102301;
    AsPlayer([](server::Call& call) { call.State<TBasic>().nMaxChapter = 102; });
    ASSERT_EQ(Start(2), 0);
    AsPlayer([](server::Call& call) { call.State<server::TBattleRun>().iRoom = 19; });
    Kill(2, 20, 0, kBurrower);
    Kill(2, 20, 1, kBurrower);
    clock->Advance(kFairRoomSeconds);
    EXPECT_EQ(Door(2, 20, "Level_B_2_102401"), E_SVR_RET_STAGE_LEVEL_ERR);
    EXPECT_EQ(Stored<TBasic>().nMaxChapter, 102);
    Kill(2, 20, 2, kBoss);
    clock->Advance(kFairRoomSeconds);
    EXPECT_EQ(Door(2, 20, "Level_B_2_102401"), 0);
    EXPECT_TRUE(Stored<server::TBattleRun>().bWin);
    EXPECT_EQ(Stored<TBasic>().nMaxChapter, 103);
}

}  // namespace
