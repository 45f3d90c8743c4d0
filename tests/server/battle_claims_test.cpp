// A cheat's claims of what a battle felled and what a season reached, sent to a running server
// over its socket: the server pays what its own records of the run and the season allow.

#include <numeric>

#include "net/protocol/account.h"
#include "net/protocol/battle.h"
#include "net/protocol/frame.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "net/protocol/soldier.h"
#include "net/protocol/task.h"
#include "server/features/battle.h"
#include "server/features/profile.h"
#include "server/features/soldiers.h"
#include "server/local_server.h"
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
        EXPECT_EQ(Ask(msg::E_SVR_MSG_ENTER_GAME, {.stTokenInfo = login.stTokenInfo}).iRet, 0);
    }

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
    int Catch(int room, const std::vector<int>& bosses) {
        return player
            .Ask(msg::E_SVR_MSG_ID_CATCHE_SOLDIER,
                 {.reptSoldierID = bosses, .iStage = 1, .iLevel = room, .iUseTime = 10})
            .iRet;
    }
    size_t Caught() { return Stored<server::TSoldierRecords>().reptSoldier.size(); }

    const std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    server::LocalServer server{TestServerOptions(clock)};
    SocketPlayer player{server.Port()};
};

// Chapter 1's seven bosses, of which the maps place the first four, one in each fifth room.
const std::vector<int> kChapterOneBosses = {101401, 101402, 101403, 101404, 101405, 101406, 101407};
constexpr int kFirstBoss = 101401;
constexpr char kFirstBossMap[] = "Level_B_1_101401";

// Rooms 1 to 5 reported won, with nothing felled: no boss is caught in the room just cleared,
// however often the catch is asked for, and neither the collection nor the atlas opens.
TEST_F(BattleClaims, ABossThatNoKillFelledIsNeverCaught) {
    ASSERT_EQ(Start(1), 0);
    for (int room = 1; room <= 4; ++room)
        ASSERT_EQ(Door(1, room, fmt::format("Level_M_1_0{}01", room)), 0);
    ASSERT_EQ(Door(1, 5, kFirstBossMap), 0);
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

}  // namespace
