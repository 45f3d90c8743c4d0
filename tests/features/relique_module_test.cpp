/*
 * Checks how owned reliques turn into suit levels, attributes, combat power and red points, and
 * how draw pools follow the server's replies. Most tests push replies into the client by hand and
 * read the two modules' data; the last one enters the game and puts its requests to the server
 * code itself. The fixture swaps in four small linked tables, where chapters name suits and pools
 * and suits name their reliques, and then initialises both modules from them. A test that edits a
 * table afterwards has to initialise the module again.
 */
#include <gtest/gtest.h>

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "config/schema/all_game_cfg.h"
#include "core/env/build.h"
#include "features/reliques/relique_draw_module.h"
#include "features/reliques/relique_module.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "support/client/edit_tables.h"
#include "support/client/network_test.h"
#include "support/logged_errors.h"
#include "ui/frame/windows/red_point_module.h"

using namespace GameClient;

namespace {

class ReliqueModuleTest : public NetworkTest {
protected:
    ReliqueModuleTest() {
        EditTables([](cfg::TAllGameCfg& tables) {
            // Chapter 1 names pool 1001 twice on purpose, to show that a repeated pool is listed
            // once. Chapter 2 starts locked and asks for 2 stars, which suit 101 provides when it
            // is active at level 2.
            tables.reptRelique_Tab = {
                {.iID = 1, .sSuitID = "101", .sDrawIndex = "1001|1001", .iOpenFlag = 0},
                {.iID = 2, .sSuitID = "201", .iOpenFlag = 1, .iOpenStar = 2}};
            // The cells of sAttributes are split by "|" and line up with the levels in sSuitLv; a
            // cell of "0" adds nothing. Suit 101 needs both 10101 and 10102, while suit 201 is
            // complete with 20101 alone.
            tables.reptRelique_Suit = {{.iSuitID = 101,
                                        .sSuitLv = "1|2|3",
                                        .sAttributes = "12*Attack+5|0|12*Attack+1;10*88",
                                        .sSuitGroup = "10101|10102"},
                                       {.iSuitID = 201,
                                        .sSuitLv = "1",
                                        .sAttributes = "0",
                                        .sSuitGroup = "20101",
                                        .iHeroIcon = 1002}};
            // A relique's value is sProp plus sPropUp for each level above the first: 10101 at
            // level 4 gives 10 + 3 * 2.5 = 17.5. 20101 names two attributes but has one value.
            tables.reptRelique_Relique = {{.iID = 10101,
                                           .sBaseAttributes = "HPMax+x",
                                           .iLevelLimit = 5,
                                           .sProp = "10",
                                           .sPropUp = "2.5",
                                           .sLevelUp = "1|2|3|4"},
                                          {.iID = 10102,
                                           .sBaseAttributes = "Attack+x",
                                           .iLevelLimit = 5,
                                           .sProp = "1",
                                           .sPropUp = "1",
                                           .sLevelUp = "1|2|3|4"},
                                          {.iID = 20101,
                                           .sBaseAttributes = "Speed+x|Crit+x",
                                           .iLevelLimit = 5,
                                           .sProp = "1",
                                           .sPropUp = "1"}};
            tables.reptRelique_Draw = {
                {.iID = 1001, .iFreeCount = 1, .iLimitCount = 3, .sCost = "1;1;500"}};
        });
        // Runs after the tables are replaced, since both modules build their data from them.
        module.InitData();
        ReliqueDraw_Module::GetModule().InitData();
    }

    static TNatural Owned(int id, int level) { return {.iID = id, .iLvl = level}; }

    Relique_Module& module = Relique_Module::GetModule();
};

TEST_F(ReliqueModuleTest, SuitLevelFollowsItsWeakestRelique) {
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_ALL_NATURAL,
                                 {.reptNatural = {Owned(10101, 3)}});
    // The pointer is fetched once and read again after later replies, so the test also relies on
    // the module updating a suit in place and not replacing it.
    const ReliqueSuitVo* suit = Relique_Module::GetSingleSuitData(101);
    EXPECT_EQ(suit->state, ReliqueSuitState::WaitActive);
    EXPECT_EQ(suit->curLv, 0);

    // This reply names 10102 alone, yet 10101 keeps its level 3 from the reply before: owned
    // reliques are merged, not replaced. The suit takes the lower of 3 and 2.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_ALL_NATURAL,
                                 {.reptNatural = {Owned(10102, 2)}});
    EXPECT_EQ(suit->state, ReliqueSuitState::CanActive);
    EXPECT_EQ(suit->curLv, 2);
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_ALL_NATURAL,
                                 {.reptNatural = {Owned(10101, 7), Owned(10102, 7)}});
    // Both reliques claim level 7, but the suit's own levels end at 3, so it stops there.
    EXPECT_EQ(suit->curLv, 3);
    EXPECT_TRUE(Relique_Module::IsShowRedPoint());
}

TEST_F(ReliqueModuleTest, ActivatedSuitsAddTheirLevelsAndOpenTheNextChapter) {
    // The server lists suit 101 as activated; its level is the lower of 4 and 2, so 2.
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_QUERY_ALL_NATURAL,
        {.reptSuitID = {101}, .reptNatural = {Owned(10101, 4), Owned(10102, 2)}});
    EXPECT_FALSE(Relique_Module::GetChapterData(2)->isLock);

    const Relique_Module::AttributeMap all = Relique_Module::AddAllAttribute();
    EXPECT_FLOAT_EQ(*all.Find("HPMax"), 17.5f);
    // Relique 10102 at level 2 gives 1 + 1 = 2. The suit adds the cells of its levels up to the
    // current one, here 5 from level 1 and nothing from level 2.
    EXPECT_FLOAT_EQ(*all.Find("Attack"), 2 + 5);  // the level-2 cell is "0"
    EXPECT_EQ(Relique_Module::GetAllActiveSuitId(), std::vector{101});

    // The combat power counts each attribute alone, its value rounded up as a modifier.
    const auto power = [](const char* text) {
        // A fresh set for each text keeps one attribute from affecting the power of another.
        const Ptr<CAttributeBase> set = New<CAttributeBase>();
        set->Excute(text);
        return Fighting::CalculateFighting(*set, 0);
    };
    // Guards the comparison below, which would also hold if every power came out as zero.
    EXPECT_GT(power("Attack + 7"), 0);
    EXPECT_EQ(Relique_Module::GetCurBattleCapacity(), power("HPMax + 18") + power("Attack + 7"));
    ASSERT_TRUE(Relique_Module::IsShowRedPoint());
    module.SetRedPointState();
    EXPECT_FALSE(RedPoint_Module::RedPointData(RedPointType::CanExploreNormal).IsNone());
}

TEST_F(ReliqueModuleTest, SuitForAnotherHeroAddsOnlyItsReliques) {
    // Owning 20101 completes the suit and the server reports it as activated, so the empty results
    // below are not due to a missing relique.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_ALL_NATURAL,
                                 {.reptSuitID = {201}, .reptNatural = {Owned(20101, 1)}});
    EXPECT_TRUE(Relique_Module::GetAllActiveSuitId().empty());
    // Its relique's cells differ in length, so it adds nothing either, and its chapter is locked.
    EXPECT_TRUE(
        Relique_Module::AddSuitAttribute(*Relique_Module::GetSingleSuitData(201), true).empty());
}

TEST_F(ReliqueModuleTest, PoolsFollowTheServerAndAPriceWithoutThreePartsIsNone) {
    EditTables([](cfg::TAllGameCfg& tables) { tables.reptRelique_Draw[0].sCost = "1;1"; });
    // The fixture has already loaded the full price, so the shortened one takes effect only after
    // another InitData.
    ReliqueDraw_Module::GetModule().InitData();
    // The error is expected in a development build alone, so the expectation depends on the build.
    if (RoDurir::Build::IsDev()) ExpectLoggedError("随机库cost字段出错");
    ReliqueDrawVo* pool = ReliqueDraw_Module::GetSingleDrawData(1001);
    ASSERT_TRUE(pool);
    EXPECT_EQ(ReliqueDraw_Module::GetDrawData(1).size(), 1u);
    // A price with two parts instead of three is dropped whole: the amount stays 0 and the pool
    // does not count as drawable.
    EXPECT_EQ(pool->consumeNum, 0);
    EXPECT_FALSE(ReliqueDraw_Module::IsCanDrawState());

    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_DRAW_NATURAL,
        {.iDrawID = 1001, .stNatural = {Owned(10101, 1), Owned(10102, 1)}, .iTimes = 2});
    // The second reply replaces the first: one relique is left in the list, and the count of draws
    // is 1, not 2 + 1 = 3.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_DRAW_NATURAL,
                                 {.iDrawID = 1001, .stNatural = {Owned(10102, 2)}, .iTimes = 1});
    ASSERT_EQ(pool->ReliqueVoList.size(), 1u);
    EXPECT_EQ(pool->reliqueVo().id, 10102);
    EXPECT_EQ(pool->drawTimes, 1);
    EXPECT_EQ(Relique_Module::GetSingleReliqueVoData(10102)->curLv,
              0);  // the draw itself owns nothing
}

TEST_F(ReliqueModuleTest, ServerDrawsOwnRelicsAndActivatesFullSuits) {
    EnterGame();
    // Changes the player's record on the server side, before the client sends its query.
    AsPlayer([](server::Call& call) { call.State<TBasic>().nLevel = 10; });
    Relique_Module::SendQueryReliqueReq();
    // The reply is not there at once; these frames give it time to arrive.
    RunFrames(5);
    // The pool grants one free draw, so this one succeeds without gold and leaves no free draws.
    const TDrawNaturalRsp first =
        Ask(msg::E_SVR_MSG_ID_DRAW_NATURAL, {.iTabID = 1, .iDrawID = 1001});
    ASSERT_EQ(first.iRet, 0);
    EXPECT_EQ(first.iFreeTimes, 0);
    // The next draw costs 500 gold, which the player has not.
    EXPECT_EQ(Ask(msg::E_SVR_MSG_ID_DRAW_NATURAL, {.iTabID = 1, .iDrawID = 1001}).iRet, 204);
    // Suit 101 needs two different reliques, and a single draw has succeeded so far, so the server
    // has to refuse.
    EXPECT_NE(Ask(msg::E_SVR_MSG_ID_ACTIVATE_NATURAL, {.iTabID = 1, .iSuitID = 101}).iRet, 0);
}

}  // namespace
