// The GM console's requests: only a server with its development switch takes them, and only from
// a player who has entered the game.

#include "config/schema/all_game_cfg.h"
#include "net/protocol/gm.h"
#include "net/protocol/player.h"
#include "net/protocol/soldier.h"
#include "server/features/bag.h"
#include "server/features/equipment.h"
#include "server/features/reliques.h"
#include "server/features/soldiers.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

// Gold and experience change numbers in the profile, dust is counted in the bag, and each bow
// becomes an equipment record.
constexpr int kGold = 1;
constexpr int kExperience = 5;
constexpr int kRelique = 10101;  // its limit is level 5
constexpr int kSoldier = 101401;
constexpr int kDust = 30101;
constexpr int kBow = 1010101;

/// The code of any GM reply: every one holds it first, but the offline time's holds it second.
int CodeOf(int32_t id, const std::string& body) {
    if (id == msg::E_SVR_MSG_ID_ADD_OFFLINE_TM.number)
        return wire::Decode<TGMAddOfflineTmRsp>(body).iRet;
    // One reply type serves for the others because only the leading code is read. An empty body
    // yields 0, which the tests take for success.
    return body.empty() ? 0 : wire::Decode<TGMClearBagRsp>(body).iRet;
}

// Holds the body already encoded, so that requests of different types fit in one list and go out
// through AskRaw.
struct Sample {
    int32_t id;
    std::string body;
};

/// One well-formed request of each.
std::vector<Sample> EveryRequest() {
    // An entered player gets code 0 for each of these when the switch is on, so a refusal in the
    // tests comes from the switch or the session and not from the content.
    return {
        {msg::E_SVR_MSG_ID_ADD_ITEM_COUNT.number,
         wire::Encode(TGMAddItemReq{.iItemID = kGold, .iItemCount = 10})},
        {msg::E_SVR_MSG_ID_CLEAR_BAG.number, wire::Encode(TGMClearBagReq{})},
        {msg::E_SVR_MSG_ID_ADD_NATURAL.number,
         wire::Encode(TGMAddNaturalSkillReq{.iID = kRelique, .iLvl = 3})},
        {msg::E_SVR_MSG_ID_SET_STAGE.number, wire::Encode(TSetStageReq{.iStageId = 2})},
        {msg::E_SVR_MSG_ID_ADD_OFFLINE_TM.number,
         wire::Encode(TGMAddOfflineTmReq{.lOfflineTm = 60})},
        {msg::E_SVR_MSG_ID_GM_ADD_SOLIDER.number,
         wire::Encode(TGMAddSoldierReq{.reptSoldierID = {kSoldier}})},
        {msg::E_SVR_MSG_ID_GM_CHANGE_SVR_TM.number,
         wire::Encode(TGMChangeTimeReq{.sTime = "2030-01-02 03:04:05"})},
        {msg::E_SVR_MSG_ID_STRING_GM.number, wire::Encode(TStringDefineGMReq{.sGM = "help"})},
    };
}

server::Options WithSwitch(std::shared_ptr<Clock> clock) {
    server::Options options = TestServerOptions(std::move(clock));
    options.gmCommands = true;
    return options;
}

/// A server with its development switch on, and a player who has entered it.
class GmCommands : public testing::Test {
protected:
    template <class T>
    T Stored() {
        // The copy is made inside the call, so the caller gets a value that later requests do not
        // change; tests compare one taken before with one taken after.
        T copy;
        game.AsPlayer(login.uUin, [&](server::Call& call) { copy = call.State<T>(); });
        return copy;
    }

    // Members are built in the order declared, and each needs those above it: the server takes the
    // clock, the peer takes the server, and the entry takes the login's token. Reordering them
    // would use a member before it exists.
    const std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    server::Game game{WithSwitch(clock)};
    Peer player{game};
    TPlatLoginRsp login = player.LogIn();
    TEnterGameRsp entry = player.Enter(login);
};

// Adds nothing to ServerTest but a suite name of its own.
class GmCommandsWithoutSwitch : public ServerTest {};

}  // namespace

TEST_F(GmCommandsWithoutSwitch, EveryRequestIsRefusedAndChangesNothing) {
    // Coins and chapter are compared because the gold and stage samples write to them.
    const TBasic before = Stored<TBasic>();
    for (const Sample& request : EveryRequest()) {
        EXPECT_EQ(CodeOf(request.id, player.AskRaw(request.id, request.body)),
                  E_SVR_RET_NOT_GM_RIGHT)
            << request.id;
    }
    EXPECT_EQ(Stored<TBasic>().nCoins, before.nCoins);
    EXPECT_EQ(Stored<TBasic>().nMaxChapter, before.nMaxChapter);
}

TEST_F(GmCommands, EveryRequestWantsAPlayerWhoHasEnteredTheGame) {
    Peer stranger(game);
    stranger.LogIn("stranger");  // logged in, but not entered
    for (const Sample& request : EveryRequest()) {
        EXPECT_EQ(CodeOf(request.id, stranger.AskRaw(request.id, request.body)),
                  E_SVR_RET_NO_SESSION)
            << request.id;
    }
    // The same requests now succeed for the entered player, so the refusals above were for want of
    // a session.
    for (const Sample& request : EveryRequest())
        EXPECT_EQ(CodeOf(request.id, player.AskRaw(request.id, request.body)), 0) << request.id;
}

TEST_F(GmCommands, ItemsGoWhereTheirKindBelongsAndExperienceClimbsLevels) {
    const TBasic before = Stored<TBasic>();
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT, {.iItemID = kGold, .iItemCount = 500})
                  .iItemCount,
              500);
    player.Ask(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT, {.iItemID = kDust, .iItemCount = 7});
    EXPECT_EQ(Stored<TBasic>().nCoins, before.nCoins + 500);
    // How far the level climbs depends on the configuration, so the test asks only for a higher
    // one.
    player.Ask(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT, {.iItemID = kExperience, .iItemCount = 100000});
    const TBasic after = Stored<TBasic>();
    EXPECT_GT(after.nLevel, before.nLevel);
    // Dust is the single record: the gold and experience given beside it went to the profile and
    // left nothing in the bag.
    ASSERT_EQ(Stored<server::TBagRecords>().reptItem.size(), 1u);
    EXPECT_EQ(Stored<server::TBagRecords>().reptItem[0].iItemCount, 7);

    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_CLEAR_BAG).iRet, 0);
    EXPECT_TRUE(Stored<server::TBagRecords>().reptItem.empty());

    // Each piece is a record of its own, so a count of pieces is bounded before any is made.
    const size_t pieces = Stored<server::TEquipmentRecords>().reptPiece.size();
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT, {.iItemID = kBow, .iItemCount = 3}).iRet,
              0);
    EXPECT_EQ(Stored<server::TEquipmentRecords>().reptPiece.size(), pieces + 3);
    // An unknown item, a negative count and a count of pieces past the bound. The checks after the
    // loop show that none of them was carried out in part.
    for (const TGMAddItemReq refused : {TGMAddItemReq{.iItemID = 424242, .iItemCount = 1},
                                        TGMAddItemReq{.iItemID = kGold, .iItemCount = -5},
                                        TGMAddItemReq{.iItemID = kBow, .iItemCount = INT32_MAX}}) {
        EXPECT_NE(player.Ask(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT, refused).iRet, 0);
    }
    EXPECT_EQ(Stored<TBasic>().nCoins, after.nCoins);
    EXPECT_EQ(Stored<server::TEquipmentRecords>().reptPiece.size(), pieces + 3);
}

TEST_F(GmCommands, AStageOpensItsChapterAndNeverClosesOne) {
    // Stage 4 opens chapter 104, that is 100 + 4. Stage 2 would mean 102, which is lower, so the
    // next request leaves 104 in place.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_SET_STAGE, {.iStageId = 4}).iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nMaxChapter, 104);
    player.Ask(msg::E_SVR_MSG_ID_SET_STAGE, {.iStageId = 2});
    EXPECT_EQ(Stored<TBasic>().nMaxChapter, 104);
    // Adding 100 to INT32_MAX would overflow an int, so the range has to be checked on the number
    // as it was sent.
    for (const int chapter : {0, 99, INT32_MAX})
        EXPECT_NE(player.Ask(msg::E_SVR_MSG_ID_SET_STAGE, {.iStageId = chapter}).iRet, 0);
}

TEST_F(GmCommands, ReliquesAndSoldiersAreGivenOnceWithinTheirRows) {
    // The level asked for, 99, is cut to the row's limit of 5 and not refused; the reply and the
    // record both show the cut value.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_ADD_NATURAL, {.iID = kRelique, .iLvl = 99}).iLvl, 5);
    const auto reliques = Stored<server::TReliqueRecords>().reptNatural;
    ASSERT_EQ(reliques.size(), 1u);
    EXPECT_EQ(reliques[0].iLvl, 5);
    EXPECT_NE(player.Ask(msg::E_SVR_MSG_ID_ADD_NATURAL, {.iID = 1, .iLvl = 1}).iRet, 0);

    const TGMAddSoldierRsp caught =
        player.Ask(msg::E_SVR_MSG_ID_GM_ADD_SOLIDER, {.reptSoldierID = {kSoldier}});
    ASSERT_EQ(caught.reptSlaveSoldierItemList.size(), 1u);
    EXPECT_EQ(caught.reptSlaveSoldierItemList[0].iID, kSoldier);
    // A soldier already held is refused with a code of its own, and the list of records stays at
    // one.
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GM_ADD_SOLIDER, {.reptSoldierID = {kSoldier}}).iRet,
              E_SVR_RET_SLAVE_SOLDIER_EXIST);
    EXPECT_EQ(Stored<server::TSoldierRecords>().reptSoldier.size(), 1u);
}

TEST_F(GmCommands, TheClockMovesToTheTimeGivenAndOfflineTimeCountsBack) {
    // Offline time leaves the clock alone and moves the stored time of the last draw back: 3600
    // seconds make it 3600 smaller.
    const int64_t lastDraw = Stored<server::TSoldierRecords>().lLastDrawAwardTM;
    player.Ask(msg::E_SVR_MSG_ID_ADD_OFFLINE_TM, {.lOfflineTm = 3600});
    EXPECT_EQ(Stored<server::TSoldierRecords>().lLastDrawAwardTM, lastDraw - 3600);

    // No time of day, a month 13, text after a complete time, and nothing at all. The third would
    // pass a parser that stops once it has all its fields.
    for (const char* wrong : {"2019-09-01", "2019-13-01 05:00:00", "2019-09-01 05:00:00 x", ""}) {
        EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_GM_CHANGE_SVR_TM, {.sTime = wrong}).iRet,
                  E_SVR_RET_GM_TIME_FORMAT_WRONG)
            << wrong;
    }
    static constexpr int64_t kSeptemberFirst = 1567314000;  // 2019-09-01 05:00:00 UTC
    // The text is read as UTC. Read in a zone two hours ahead, it would give a number smaller by
    // 7200.
    player.Ask(msg::E_SVR_MSG_ID_GM_CHANGE_SVR_TM, {.sTime = "2019-09-01 05:00:00"});
    game.AsPlayer(login.uUin, [](server::Call& call) { EXPECT_EQ(call.Now(), kSeptemberFirst); });
    // After the change, time runs on from the new value with the clock; it is not frozen there.
    clock->Advance(10);
    game.AsPlayer(login.uUin,
                  [](server::Call& call) { EXPECT_EQ(call.Now(), kSeptemberFirst + 10); });
}
