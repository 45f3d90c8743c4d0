// Requests as a cheat sends them: the server pays what the rules allow the account at that moment,
// in amounts from its own tables, whatever the request names.

#include <atomic>
#include <filesystem>
#include <numeric>
#include <pugixml.hpp>
#include <random>
#include <ranges>

#include "base/build_paths.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "config/schema/shop.h"
#include "net/protocol/battle.h"
#include "net/protocol/payment.h"
#include "net/protocol/player.h"
#include "net/protocol/protobuf_msg_id.h"
#include "net/protocol/relique.h"
#include "net/protocol/reward_stage.h"
#include "net/protocol/shop.h"
#include "net/protocol/soldier.h"
#include "net/protocol/task.h"
#include "server/features/battle.h"
#include "server/features/chapter_layers.h"
#include "server/features/chapters.h"
#include "server/features/profile.h"
#include "server/features/reliques.h"
#include "server/features/sales.h"
#include "server/features/soldiers.h"
#include "server/features/store.h"
#include "server/features/store_orders.h"
#include "server/handlers.h"
#include "server/local_server.h"
#include "support/client/server_test.h"
#include "support/logged_errors.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

constexpr int kGoldRush = 10011;
constexpr int kDustStorm = 20011;
constexpr int kBossParade = 30011;
constexpr int kDust = 30101;
constexpr int kEmber = 40001;
constexpr int kGemsForMoney = 603;  // a pack of 1280 gems for $19.99
constexpr int kPackGems = 1280;

TDropItem Coins(int count) {
    return {.iType = 1, .iID = 1, .iCount = count};
}
TDropItem Item(int id, int count) {
    return {.iType = 2, .iID = id, .iCount = count};
}
TDropItem Skill(int id) {
    return {.iType = E_SERVER_ITEM_TYPE_SKILL, .iID = id, .iCount = 1};
}

class ForgedRequests : public ServerTest {
protected:
    ForgedRequests() {
        // At level 12 every dungeon is open, and the clock starts on a Sunday, when all three are.
        AsPlayer([](server::Call& call) {
            call.State<TBasic>().nLevel = 12;
            call.State<TBasic>().nDiamonds = 1000;
            call.State<server::TProfileRecord>().reptFinishedStep.at(0) = 3;
        });
    }
    TBasic Basic() { return Stored<TBasic>(); }
};

// At level 12 the gold rush gives 440 coins on entry and 4800 at most; the dust storm 4 dust on
// entry and 2 every 10 of its 60 seconds, 64 at most; the boss parade 4 embers on entry and 3 a
// kill, 54 at most.
TEST_F(ForgedRequests, ADungeonPaysOnlyWhatItsRunMayHaveBrought) {
    const struct {
        const char* what;
        int activity;
        int seconds;  // that the run lasts
        std::vector<TDropItem> claimed, paid;
    } runs[] = {
        {"a billion gems and coins",
         kGoldRush,
         100,
         {Coins(1'000'000'000), {.iType = 1, .iID = 2, .iCount = 1'000'000'000}},
         {Coins(4800)}},
        {"the most coins, three times over",
         kGoldRush,
         100,
         {Coins(4000), Coins(4000), Coins(4000)},
         {Coins(4800)}},
        {"less than the run may bring", kGoldRush, 100, {Coins(1000)}, {Coins(1000)}},
        {"dust for a whole run after 25 seconds",
         kDustStorm,
         25,
         {Item(kDust, 64), Coins(30)},
         {Item(kDust, 4 + 2 * 2), Coins(30)}},
        {"embers past the most, and gear",
         kBossParade,
         30,
         {Item(kEmber, 1000), {.iType = 3, .iID = 1101, .iCount = 5}, Item(kDust, 10)},
         {Item(kEmber, 54)}},
    };
    for (const auto& [what, activity, seconds, claimed, paid] : runs) {
        ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_START, {.iActivityID = activity}).iRet,
                  0)
            << what;
        const TBasic before = Basic();
        clock->Advance(seconds);
        ASSERT_EQ(
            player
                .Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CHECK_POINT, {.iActivityID = activity,
                                                                  .iLevel = 1,
                                                                  .eGameResult = E_GAME_RESULT_WIN,
                                                                  .reptAwardList = claimed})
                .iRet,
            0)
            << what;
        const TRewardStageCalcAwardRsp settled =
            player.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CALC_AWARD, {.iActivityID = activity});
        EXPECT_EQ(settled.reptShowAwardList, paid) << what;
        const TBasic after = Basic();
        EXPECT_EQ(after.nDiamonds, before.nDiamonds) << what;
        const int coins = paid.back().iType == 1 ? paid.back().iCount : 0;
        EXPECT_EQ(after.nCoins, before.nCoins + coins) << what;
        AsPlayer([](server::Call& call) { call.State<server::TChapterRecord>().reptDungeon = {}; });
    }
}

TEST_F(ForgedRequests, ADungeonRoomFollowsTheLastOneReported) {
    ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_START, {.iActivityID = kBossParade}).iRet,
              0);
    const auto report = [&](int room) {
        return player
            .Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_CHECK_POINT,
                 {.iActivityID = kBossParade, .iLevel = room, .eGameResult = E_GAME_RESULT_WIN})
            .iRet;
    };
    EXPECT_EQ(report(3), E_SVR_RET_NOT_IN_THIS_STAGE_LEVEL);
    EXPECT_EQ(
        player.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_START, {.iActivityID = kBossParade, .iLevel = 3})
            .iLevel,
        1);
    EXPECT_EQ(report(1), 0);
    EXPECT_EQ(report(1), 0);  // told again, as after a lost answer
    EXPECT_EQ(report(2), 0);
    EXPECT_EQ(report(1), E_SVR_RET_NOT_IN_THIS_STAGE_LEVEL);
    EXPECT_EQ(report(3), 0);
    EXPECT_EQ(report(4), E_SVR_RET_NOT_IN_THIS_STAGE_LEVEL);  // the parade has three rooms
}

// The gold rush opens from level 6 on Mondays, Wednesdays, Fridays and Sundays, the dust storm
// from level 8 on Tuesdays, Thursdays, Saturdays and Sundays; the game's day begins at 5 in the
// morning of its zone, eight hours ahead of UTC. The clock starts on Sunday at 23:06 there.
TEST_F(ForgedRequests, ADungeonStartsOnlyOnItsDaysAndFromItsLevel) {
    const auto start = [&](int activity) {
        const int code =
            player.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_START, {.iActivityID = activity}).iRet;
        AsPlayer([](server::Call& call) { call.State<server::TChapterRecord>().reptDungeon = {}; });
        return code;
    };
    AsPlayer([](server::Call& call) { call.State<TBasic>().nLevel = 7; });
    EXPECT_EQ(start(kGoldRush), 0);
    EXPECT_EQ(start(kDustStorm), E_SVR_RET_LEVEL_NOT_ENOUGH);
    AsPlayer([](server::Call& call) { call.State<TBasic>().nLevel = 12; });
    clock->Advance(4 * 3600);  // Monday 3:06, still Sunday's game day
    EXPECT_EQ(start(kDustStorm), 0);
    clock->Advance(2 * 3600);  // Monday 5:06
    EXPECT_EQ(start(kDustStorm), E_SVR_RET_ACTIVITY_ERR_DAY);
    EXPECT_EQ(start(kGoldRush), 0);
}

class ForgedKills : public ForgedRequests {
protected:
    ForgedKills() { EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStage = 1}).iRet, 0); }
    std::vector<TDropItem> Kill(int index, int room, int monster = kMonster) {
        return player
            .Ask(msg::E_SVR_MSG_ID_MONSTER_DIE,
                 {.iIndex = index, .ichapter = 1, .iLevel = room, .iMonsterID = monster})
            .reptDropInfo;
    }
    int SettledGold() {
        const TGameOverAwardClearingRsp settled =
            player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING);
        for (const TDropItem& award : settled.reptShowAwardList)
            if (award.iType == 1 && award.iID == 1) return award.iCount;
        return 0;
    }
    int Fall(int room) {
        return player
            .Ask(msg::E_SVR_MSG_ID_BATTLE_OVER,
                 {.iStageLevel = room, .eGameResult = E_GAME_RESULT_FAIL, .iStage = 1})
            .iRet;
    }
    static constexpr int kMonster = 101101;  // 3 coins
};

// Chapter 1's rooms drop a piece of gear for 3 kills in 100, and its boss rooms for 15.
TEST_F(ForgedKills, OneKillToldAThousandTimesCountsOnce) {
    size_t drops = Kill(0, 1).size();
    for (int told = 1; told < 1000; ++told) drops += Kill(0, 1).size();
    EXPECT_LE(drops, 1u);
    EXPECT_EQ(Stored<server::TBattleRun>().reptDrops.size(), drops);
    ASSERT_EQ(Fall(1), 0);
    // The chapter's own 20 and the coins of the one kill.
    EXPECT_EQ(SettledGold(), 20 + 3);
}

TEST_F(ForgedKills, KillsInAnotherRoomDropNothing) {
    size_t drops = 0;
    for (int index = 0; index < 300; ++index)
        drops += Kill(index, 5).size() + Kill(index, 0).size();
    EXPECT_EQ(drops, 0u);
    EXPECT_TRUE(Stored<server::TBattleRun>().reptDrops.empty());
    // The room being played still counts its own kills.
    EXPECT_EQ(Stored<server::TBattleRun>().reptRoomKills.size(), 0u);
    Kill(0, 1);
    EXPECT_EQ(Stored<server::TBattleRun>().reptRoomKills.size(), 1u);
}

/// Counts what the server logs of kills that it counted for nothing.
class RefusalCount {
public:
    int operator()() const { return count; }

private:
    std::atomic<int> count = 0;
    const logging::Listener listener{[this](logging::Level level, std::string_view line) {
        if (level == logging::Level::Warning && line.find("counts for nothing") != line.npos)
            ++count;
    }};
};

// Room 1 holds at most four of its 3-coin monsters and two of the others, whichever of its maps
// it plays; chapter 1's 40-coin boss stands in room 5 alone. A kill that the room cannot hold
// pays nothing, drops nothing, and is told of once a room.
TEST_F(ForgedKills, ARoomPaysOnlyForTheMonstersThatItCanHold) {
    const RefusalCount refusals;
    size_t drops = 0;
    for (int index = 0; index < 1000; ++index) drops += Kill(index, 1, 101401).size();
    for (int index = 1000 - 10; index < 1000; ++index) drops += Kill(index, 1, 999999).size();
    EXPECT_EQ(drops, 0u);
    EXPECT_EQ(refusals(), 1);
    for (int index = 0; index < 100; ++index) Kill(index, 1);
    EXPECT_EQ(Stored<server::TBattleRun>().reptRoomKills.size(), 4u);
    EXPECT_EQ(refusals(), 1);
    ASSERT_EQ(Fall(1), 0);
    EXPECT_EQ(SettledGold(), 20 + 4 * 3);

    // In its own room the boss counts, once.
    ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStage = 1}).iRet, 0);
    AsPlayer([](server::Call& call) { call.State<server::TBattleRun>().iRoom = 4; });
    for (int index = 0; index < 50; ++index) Kill(index, 5, 101401);
    const server::TBattleRun run = Stored<server::TBattleRun>();
    EXPECT_EQ(run.reptRoomKills.size(), 1u);
    EXPECT_EQ(std::accumulate(run.reptRoomKillGold.begin(), run.reptRoomKillGold.end(), 0), 40);
    EXPECT_EQ(refusals(), 2);
}

// Every room of chapters 1 to 8, on each map that it may play: a fair run reports a kill of each
// monster that the map places, in all its levels, and each counts.
TEST_F(ForgedKills, EveryMonsterThatARoomsMapsPlaceCounts) {
    const std::filesystem::path maps =
        std::filesystem::path(build_paths::ContentDir()) / "assets/Resource/map/Cfg/eChapter";
    const RefusalCount refusals;
    int played = 0;
    for (int chapter = 1; chapter <= 8; ++chapter) {
        int style = 0;
        std::vector<std::vector<std::string>> rooms;
        AsPlayer([&](server::Call& call) {
            const auto* row =
                server::FindRow(call.Tables().reptStage_Level_stagechapter, 100 + chapter);
            ASSERT_NE(row, nullptr) << chapter;
            style = row->iTiledID;
            rooms = server::WithLayers(call, chapter, rooms, [](const auto& layers) {
                std::vector<std::vector<std::string>> names;
                for (const auto& layer : layers) {
                    names.emplace_back();
                    for (const std::string& name :
                         text::Split(layer.sRoomIDs + "|" + layer.sRoomIDs1, '|'))
                        if (!text::Trim(name).empty()) names.back().push_back(text::Trim(name));
                }
                return names;
            });
        });
        for (int room = 1; room <= std::ssize(rooms); ++room) {
            for (const std::string& name : rooms[room - 1]) {
                const std::filesystem::path file =
                    maps / fmt::format("main{}", style) / (name + ".xml");
                pugi::xml_document map;
                if (!map.load_file(file.c_str())) continue;
                AsPlayer([&](server::Call& call) {
                    call.State<server::TBattleRun>() = {
                        .iState = 1, .iChapter = chapter, .iRoom = room - 1};
                });
                int index = 0;
                for (const pugi::xml_node level : map.child("root").children("level")) {
                    for (const std::string& cell :
                         text::SplitAny(level.child("items").text().get(), ",\n")) {
                        const int id = parse::TryInt(text::TrimView(cell)).value_or(0);
                        if (id < 100000 || id % 1000 < 100 || id % 1000 >= 500) continue;
                        player.Ask(msg::E_SVR_MSG_ID_MONSTER_DIE, {.iIndex = index++,
                                                                   .ichapter = chapter,
                                                                   .iLevel = room,
                                                                   .iMonsterID = id});
                    }
                }
                EXPECT_EQ(std::ssize(Stored<server::TBattleRun>().reptRoomKills), index) << name;
                ++played;
            }
        }
    }
    EXPECT_EQ(refusals(), 0);
    // Every chapter has its maps here, twenty rooms each.
    EXPECT_GE(played, 160);
}

// A battle taken up at the next entry plays its room again from the start, numbering its kills
// from the first: those count as far as the room holds them, and once each. Room 1 holds four of
// its 3-coin monsters and two of the 3-coin 101102.
TEST_F(ForgedKills, ARoomPlayedAgainAfterAnEntryCountsItsKillsAfresh) {
    const RefusalCount refusals;
    for (int index = 0; index < 4; ++index) Kill(index, 1);
    player.Enter(login);
    Kill(0, 1, 101102);
    Kill(1, 1, 101102);
    for (int index = 2; index < 6; ++index) Kill(index, 1);
    Kill(0, 1, 101102);
    EXPECT_EQ(Stored<server::TBattleRun>().reptRoomKills.size(), 6u);
    EXPECT_EQ(refusals(), 0);
    Kill(6, 1);
    EXPECT_EQ(refusals(), 1);
    ASSERT_EQ(Fall(1), 0);
    // The room's coins as its second play left them.
    EXPECT_EQ(SettledGold(), 20 + 6 * 3);
}

// The room played again after an entry drops at each index what its first play dropped there, and
// the settlement pays that once; a kill that the first play did not reach rolls its own drops.
// Chapter 1's last boss splits into fifteen pieces in all, each of which drops more often than not.
TEST_F(ForgedKills, ARoomPlayedAgainAfterAnEntryPaysItsDropsOnce) {
    std::vector<int> pieces = {101404, 101302, 101302};
    pieces.insert(pieces.end(), 4, 101303);
    pieces.insert(pieces.end(), 8, 101304);
    // Plays the chapter's last room until the hero falls there, after `before` kills and an entry
    // when `before` is not 0; what each kill of the last play dropped, and the settlement.
    const auto playLastRoom = [&](int before) {
        AsPlayer([](server::Call& call) { call.State<server::TBattleRun>().iRoom = 19; });
        std::vector<std::vector<TDropItem>> drops;
        for (int index = 0; index < before; ++index)
            drops.push_back(Kill(index, 20, pieces[index]));
        if (before > 0) player.Enter(login);
        std::vector<TDropItem> dropped;
        for (int index = 0; index < std::ssize(pieces); ++index) {
            const std::vector<TDropItem> kill = Kill(index, 20, pieces[index]);
            EXPECT_TRUE(index >= before || kill == drops[index]) << index;
            dropped.insert(dropped.end(), kill.begin(), kill.end());
        }
        // Else the replay would have no drops of the first play to repeat.
        EXPECT_TRUE(before == 0 ||
                    std::ranges::any_of(drops, [](const auto& kill) { return !kill.empty(); }));
        EXPECT_EQ(Stored<server::TBattleRun>().reptDrops, dropped);
        EXPECT_EQ(Fall(20), 0);
        return std::pair{dropped, player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING)};
    };
    const auto [dropped, settled] = playLastRoom(3);
    // The gear and the lenses are listed after the coins, and the experience after them.
    ASSERT_FALSE(dropped.empty());
    ASSERT_EQ(settled.reptShowAwardList.size(), dropped.size() + 2);
    EXPECT_TRUE(std::ranges::equal(
        settled.reptShowAwardList | std::views::drop(1) | std::views::take(dropped.size()),
        dropped));
    ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStage = 1}).iRet, 0);
    // The coins, those of one play of the room.
    const auto once = playLastRoom(0).second;
    EXPECT_EQ(settled.reptShowAwardList.front(), once.reptShowAwardList.front());
}

// A kill counts toward the task giver's task and the monsters defeated once for its index in the
// room, however often the room is played again after an entry: room 1 played to four kills, an
// entry, and the room played again to six, two of them past the first play, counts six kills.
TEST_F(ForgedKills, ARoomPlayedAgainAfterAnEntryCountsItsKillsTowardTasksOnce) {
    const int giver =
        player.Ask(msg::E_SVR_MSG_ID_REQUEST_RANDOM_EVENT, {.eEventType = EN_EVENT_TYPE_TASK})
            .iEventID;
    ASSERT_NE(giver, 0);
    player.Ask(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION,
               {.eEventType = EN_EVENT_TYPE_TASK, .iEventId = giver, .iChooseOption = 0});
    // The kills that the giver's task and the monsters defeated have counted.
    const auto counted = [&] {
        const auto tasks = [&](int type) {
            return player.Ask(msg::E_SVR_MSG_ID_GET_TASK_INFO, {.iTaskType = type})
                .vecChangedTaskData;
        };
        const auto given = tasks(E_TASK_TYPE_EVENT);
        const auto achievements = tasks(E_TASK_TYPE_ACHIEVEMENT);
        const auto hunter = std::ranges::find(achievements, 10001, &TTaskCommonData::ID);
        EXPECT_EQ(given.size(), 1u);
        EXPECT_NE(hunter, achievements.end());
        return std::pair{given.empty() ? -1 : given.front().iTargetProcess,
                         hunter == achievements.end() ? -1 : hunter->iTargetProcess};
    };
    const auto [task, hunted] = counted();
    for (int index = 0; index < 4; ++index) Kill(index, 1);
    player.Enter(login);
    Kill(0, 1, 101102);
    Kill(1, 1, 101102);
    for (int index = 2; index < 6; ++index) Kill(index, 1);
    EXPECT_EQ(counted(), std::pair(task + 6, hunted + 6));
}

// What monsters bring counts as well, as far as they can bring it: chapter 1's last boss splits
// in two as it dies, each piece in two again, and again; the boss of room 15 raises two helpers.
// One more of each is told of once a room, and counts for nothing.
TEST_F(ForgedKills, APieceOrAHelperCountsAsFarAsItsMonsterCanBringIt) {
    const RefusalCount refusals;
    const struct {
        int room;
        std::vector<std::pair<int, int>> kills;  // each monster, and the most of it
    } cases[] = {
        {20, {{101404, 1}, {101302, 2}, {101303, 4}, {101304, 8}}},
        {15, {{101403, 1}, {101301, 2}}},
        // Room 4's two slimes split into a piece each, which no soldier row holds: the client
        // names such a monster 0.
        {4, {{101106, 2}, {0, 2}}},
    };
    for (const auto& [room, kills] : cases) {
        AsPlayer([room](server::Call& call) {
            call.State<server::TBattleRun>() = {.iState = 1, .iChapter = 1, .iRoom = room - 1};
        });
        int index = 0;
        for (const auto& [monster, most] : kills)
            for (int kill = 0; kill <= most; ++kill) Kill(index++, room, monster);
        int counted = 0;
        for (const auto& [monster, most] : kills) counted += most;
        EXPECT_EQ(std::ssize(Stored<server::TBattleRun>().reptRoomKills), counted) << room;
    }
    EXPECT_EQ(refusals(), 3);
}

// Chapter 1's boss of room 5 may be caught; a catch names the room being played or the one just
// cleared, of the battle under way, and the chapter's own soldiers.
TEST_F(ForgedKills, ASoldierIsCaughtOnlyInItsChaptersBattleAndRoom) {
    const auto catchAt = [&](int chapter, int room, std::vector<int> soldiers = {101401}) {
        return player
            .Ask(msg::E_SVR_MSG_ID_CATCHE_SOLDIER,
                 {.reptSoldierID = soldiers, .iStage = chapter, .iLevel = room, .iUseTime = 10})
            .iRet;
    };
    AsPlayer([](server::Call& call) { call.State<server::TBattleRun>().iRoom = 4; });
    EXPECT_EQ(catchAt(2, 5), E_SVR_RET_NOT_IN_BATTLE);
    EXPECT_EQ(catchAt(1, 6), E_SVR_RET_NOT_IN_THIS_STAGE_LEVEL);
    EXPECT_EQ(catchAt(1, 3), E_SVR_RET_NOT_IN_THIS_STAGE_LEVEL);
    EXPECT_EQ(catchAt(1, 5, {101401, 101401}), E_SVR_RET_SLAVE_SOLDIER_EXIST);
    EXPECT_NE(catchAt(1, 5), E_SVR_RET_NOT_IN_THIS_STAGE_LEVEL);
    ASSERT_EQ(Fall(5), 0);
    ASSERT_GT(SettledGold(), 0);
    AsPlayer([](server::Call& call) { call.State<server::TSoldierRecords>().reptSoldier = {}; });
    EXPECT_EQ(catchAt(1, 5), E_SVR_RET_NOT_IN_BATTLE);
    EXPECT_TRUE(Stored<server::TSoldierRecords>().reptSoldier.empty());
}

TEST_F(ForgedRequests, OnlyAChapterThatWasReachedCanBePlayed) {
    const auto start = [&](int chapter) {
        return player.Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStage = chapter}).iRet;
    };
    EXPECT_EQ(start(2), E_SVR_RET_STAGE_CHAPTER_ERR);
    EXPECT_EQ(Stored<server::TBattleRun>().iChapter, 0);
    // A number that no chapter has finds no row, however large or small.
    for (const int chapter : {0, -1, INT32_MAX, INT32_MAX - 99, INT32_MIN}) {
        EXPECT_EQ(start(chapter), E_SVR_RET_GET_CFG_FAIL) << chapter;
        EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SELECT_STAGE, {.iStage = chapter}).iRet,
                  E_SVR_RET_STAGE_NOT_FOUND)
            << chapter;
    }
    AsPlayer([](server::Call& call) { call.State<TBasic>().nMaxChapter = 102; });
    EXPECT_EQ(start(2), 0);
    EXPECT_EQ(start(1), 0);
}

// Every request that a player may send, its fields filled with what a cheat would try: the
// extremes of a number, ids of the tables, texts in nested messages. Each is answered, refused or
// found malformed, and none makes a handler fail or do what the sanitizers catch.
TEST_F(ForgedRequests, EveryHandlerAnswersForgedFieldsWithoutFault) {
    std::mt19937 random(7);
    const int64_t values[] = {0,   1,      2,         -1,         99,          100,
                              101, 1001,   kGoldRush, kDustStorm, kBossParade, 601,
                              603, 101101, 101401,    INT32_MAX,  INT32_MIN,   1'000'000'000};
    const auto value = [&] { return values[random() % std::size(values)]; };
    const auto body = [&] {
        wire::Writer message;
        for (int field = static_cast<int>(random() % 6); field > 0; --field) {
            const uint32_t tag = 1 + random() % 10;
            switch (random() % 4) {
                case 0: {
                    wire::Writer nested;
                    for (int inner = 0; inner < 3; ++inner) {
                        if (random() % 3 == 0)
                            nested.Write(1 + random() % 5, std::string(random() % 300, 'a'));
                        else
                            nested.Write(1 + random() % 5, static_cast<int32_t>(value()));
                    }
                    message.Write(tag, nested.Take());
                    break;
                }
                case 1: message.Write(tag, value() * int64_t{3'000'000'000}); break;
                default: message.Write(tag, static_cast<int32_t>(value())); break;
            }
        }
        return message.Take();
    };
    int probed = 0;
    for (const int id : std::views::keys(ProtobufMsgID::MsgIDEnum())) {
        if (!server::FindHandler(id) || id == msg::E_SVR_MSG_ID_LOGOUT.number ||
            id == msg::E_SVR_MSG_ENTER_GAME.number)
            continue;
        ++probed;
        for (int request = 0; request < 500; ++request) {
            // Now and then a battle and a dungeon are under way, as the handlers of a run want.
            if (request % 100 == 0) {
                player.Ask(msg::E_SVR_MSG_ID_BATTLE_START, TStartBattleReq{.iStage = 1});
                player.Ask(msg::E_SVR_MSG_ID_REWARD_STAGE_START,
                           TStartRewardStageReq{.iActivityID = kGoldRush});
            }
            try {
                player.AskRaw(id, body());
            } catch (const server::MalformedRequest&) {
            }
        }
        for (const std::string& error : TakeLoggedErrors()) ADD_FAILURE() << id << ": " << error;
    }
    EXPECT_GT(probed, 90);
}

// A room's event is rolled by the server; a task is taken only from the giver that it rolled.
TEST_F(ForgedKills, OnlyTheGiverThatTheRoomRolledGivesItsTask) {
    const auto choose = [&](int giver) {
        player.Ask(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION,
                   {.eEventType = EN_EVENT_TYPE_TASK, .iEventId = giver, .iChooseOption = 0});
        return player.Ask(msg::E_SVR_MSG_ID_GET_TASK_INFO, {.iTaskType = E_TASK_TYPE_EVENT})
            .vecChangedTaskData.size();
    };
    EXPECT_EQ(choose(301), 0u);
    const int rolled =
        player.Ask(msg::E_SVR_MSG_ID_REQUEST_RANDOM_EVENT, {.eEventType = EN_EVENT_TYPE_TASK})
            .iEventID;
    ASSERT_NE(rolled, 0);
    EXPECT_EQ(choose(rolled + 1), 0u);
    EXPECT_EQ(choose(rolled), 1u);
}

// The Gloam Pedlar's bargain costs its price in the hero's properties, as the server's table
// writes it, and gives its skill; only the Pedlar that the room rolled bargains.
TEST_F(ForgedKills, APedlarsBargainCarriesItsPriceAndItsSkill) {
    const auto choose = [&](int pedlar, int option) {
        return player.Ask(
            msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION,
            {.eEventType = EN_EVENT_TYPE_DEMON, .iEventId = pedlar, .iChooseOption = option});
    };
    EXPECT_TRUE(choose(101, 0).reptProperties.empty());
    const int rolled =
        player.Ask(msg::E_SVR_MSG_ID_REQUEST_RANDOM_EVENT, {.eEventType = EN_EVENT_TYPE_DEMON})
            .iEventID;
    ASSERT_EQ(rolled, 101);
    const struct {
        int option;
        TProperty price;
        TDropItem skill;
    } bargains[] = {
        {0,
         {.sPropName = "HPMax%", .iPropValue = 15, .oper = E_PROPERTIES_OPER_DEL},
         Skill(1000004)},
        {1,
         {.sPropName = "MoveSpeed%", .iPropValue = 10, .oper = E_PROPERTIES_OPER_DEL},
         Skill(1000001)},
    };
    for (const auto& bargain : bargains) {
        const TChooseEventOptionRsp reply = choose(rolled, bargain.option);
        EXPECT_EQ(reply.iRet, 0);
        EXPECT_EQ(reply.reptProperties, std::vector{bargain.price}) << bargain.option;
        EXPECT_EQ(reply.reptDropInfo, std::vector{bargain.skill}) << bargain.option;
    }
    EXPECT_TRUE(choose(rolled, 2).reptProperties.empty());
    EXPECT_TRUE(choose(rolled, -1).reptDropInfo.empty());
}

// A copy of an owned relique costs its row's relique coins, taken from the player's own.
TEST_F(ForgedRequests, ARelicCopyCostsItsCoins) {
    constexpr int kAcornCharm = 10101;
    const auto buy = [&] {
        return player.Ask(msg::E_SVR_MSG_ID_BUY_NATURAL, {.iID = kAcornCharm}).iRet;
    };
    int cost = 0;
    AsPlayer([&](server::Call& call) {
        const auto* row = server::FindRow(call.Tables().reptRelique_Relique, kAcornCharm);
        ASSERT_NE(row, nullptr);
        cost = row->iBuyBase;
        call.State<TBasic>().iReliqueCoin = 2 * cost - 1;
    });
    ASSERT_GT(cost, 0);
    EXPECT_EQ(buy(), E_SVR_RET_FAILED) << "not owned yet";
    AsPlayer([](server::Call& call) {
        call.State<server::TReliqueRecords>().reptNatural = {{.iID = kAcornCharm, .iLvl = 1}};
    });
    EXPECT_EQ(buy(), 0);
    EXPECT_EQ(Basic().iReliqueCoin, cost - 1);
    EXPECT_EQ(buy(), E_SVR_RET_YWB_NOT_ENOUGH);
    EXPECT_EQ(Basic().iReliqueCoin, cost - 1);
}

class RealMoney : public ForgedRequests {
protected:
    TPayOrderRsp Order(int sale = kGemsForMoney) {
        return player.Ask(msg::E_SVR_MSG_ID_PAY_ORDER,
                          {.iPlatType = 6, .iBuyItemID = sale, .iPayCount = 1});
    }
    bool Complete(const std::string& order) {
        bool completed = false;
        AsPlayer([&](server::Call& call) { completed = server::CompleteStoreOrder(call, order); });
        return completed;
    }
    int Buy(int sale = kGemsForMoney) {
        return player.Ask(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, {.iSaleId = sale, .iBuyNum = 1}).iRet;
    }
    EN_SALE_ORDER_STATE OrderState() {
        return player.Ask(msg::E_SVR_MSG_ID_QUERY_SALE_ORDER, {.iSaleId = kGemsForMoney})
            .eOrderState;
    }
};

TEST_F(RealMoney, ASaleIsNeverGrantedWithoutAnOrderThatTheStoreCompleted) {
    for (int request = 0; request < 60; ++request) ASSERT_EQ(Buy(), E_SVR_RET_PAY_ORDER_FAIL);
    EXPECT_EQ(OrderState(), EN_SALE_ORDER_STATE_NORMAL);
    // Orders are made at the table's price, but only for sales that the store takes money for.
    for (int request = 0; request < 60; ++request) {
        const TPayOrderRsp order = Order();
        ASSERT_EQ(order.iRet, 0);
        EXPECT_EQ(order.iBuyItemID, kGemsForMoney);
        EXPECT_EQ(order.iPayCount, 1999);
        EXPECT_FALSE(order.sOrderId.empty());
    }
    EXPECT_EQ(Order(701).iRet, E_SVR_RET_PAY_ORDER_FAIL);
    EXPECT_EQ(Order(9999).iRet, E_SVR_RET_GET_CFG_FAIL);
    EXPECT_EQ(OrderState(), EN_SALE_ORDER_STATE_PAYING);
    for (const std::string& forged :
         std::vector<std::string>{"", "1-1", std::to_string(login.uUin) + "-999"})
        EXPECT_FALSE(Complete(forged)) << forged;
    EXPECT_EQ(Basic().nDiamonds, 1000u);
}

TEST_F(RealMoney, ACompletedOrderGrantsItsSaleOnce) {
    const std::string order = Order().sOrderId;
    EXPECT_EQ(server::OrderOwner(order), login.uUin);
    player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
    ASSERT_TRUE(Complete(order));
    EXPECT_EQ(Basic().nDiamonds, 1000u + kPackGems);
    bool toldOfTheSale = false;
    for (const TDataNotify& push : player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE))
        for (const TDataNotifyGroup& group : push.reptDataGroup)
            for (const TDataNotifyItem& item : group.reptDataItem)
                toldOfTheSale |=
                    group.eNotifyType == NotifyType_Charge && item.iItemID == kGemsForMoney;
    EXPECT_TRUE(toldOfTheSale);
    EXPECT_EQ(OrderState(), EN_SALE_ORDER_STATE_FINISH);

    for (int request = 0; request < 60; ++request) {
        EXPECT_FALSE(Complete(order));
        EXPECT_EQ(Buy(), E_SVR_RET_PAY_ORDER_FAIL);
    }
    EXPECT_EQ(Basic().nDiamonds, 1000u + kPackGems);

    // Another player's order is not this player's to complete.
    Peer other(game);
    other.Enter(other.LogIn("other"));
    const std::string theirs =
        other.Ask(msg::E_SVR_MSG_ID_PAY_ORDER, {.iBuyItemID = kGemsForMoney}).sOrderId;
    EXPECT_FALSE(Complete(theirs));
    EXPECT_EQ(Basic().nDiamonds, 1000u + kPackGems);
}

// A sale priced in a currency that the shop does not know is refused, and not given away.
TEST_F(RealMoney, ASaleOfAnUnknownPriceTypeIsRefused) {
    for (const int type : {0, 5, -1}) {
        const QELGameDataConfig::TSaleItem sale{
            .iID = 9001, .iItemId = 2, .iPriceType = type, .iSaleMoney = 100, .iItemType = 1};
        AsPlayer([&](server::Call& call) {
            EXPECT_THROW(server::Sell(call, sale, 1), server::Refusal) << type;
        });
    }
    EXPECT_EQ(Basic().nDiamonds, 1000u);
}

TEST(StoreOrders, TheStoreCompletesAnOrderOnARunningServer) {
    server::LocalServer running(TestServerOptions(std::make_shared<SimulatedClock>()));
    constexpr uint32_t kPlayer = 77;
    running.AsPlayer(kPlayer, [](server::Call& call) {
        call.State<server::TStoreOrders>().reptOrder = {
            {.sOrderId = "77-1", .iSaleId = 601, .eState = EN_SALE_ORDER_STATE_PAYING}};
    });
    EXPECT_FALSE(server::CompleteStoreOrder(running, "78-1"));
    EXPECT_FALSE(server::CompleteStoreOrder(running, "order"));
    EXPECT_TRUE(server::CompleteStoreOrder(running, "77-1"));
    EXPECT_FALSE(server::CompleteStoreOrder(running, "77-1"));
    uint32_t gems = 0;
    running.AsPlayer(kPlayer, [&](server::Call& call) { gems = call.State<TBasic>().nDiamonds; });
    EXPECT_EQ(gems, 60u);
}

}  // namespace
