// The battle module's requests and the handling of their replies, without a server.

#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "net/proto_controller.h"
#include "support/client/core_test.h"
#include "support/client/sent_requests.h"
#include "support/logged_errors.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;
using RoundCallback = GameBattle_Module::RoundCallback;
using GameOverAction = GameBattle_Module::GameOverAction;
using AwardCallback = GameBattle_Module::AwardCallback;
using StartCallback = GameBattle_Module::StartCallback;

namespace {

// Plays the server's part: replies are handed straight to the controller, and the requests the
// module sends are recorded for counting. No reply comes unless a test feeds it, so a request
// stays open for as long as the test wants.
class BattleModule : public CoreTest {
protected:
    // Both types are deduced from the message id alone, since a braced list takes no part in
    // deduction. That is what lets a test write a reply as {.iRet = 0}.
    template <class Request, class Answer>
    static void Reply(const TypedMsgId<Request, Answer>& id, const Answer& reply) {
        ProtoController::simuRecvMsg(id, reply);
    }

    // Belongs to the boot the test began in; after Restart, fetch the module again with GetModule.
    GameBattle_Module& module = GameBattle_Module::GetModule();
    SentRequests sent;
};

// While one revival waits for its answer, a further request is dropped and not queued, so two
// calls send one message. The later request for an ad goes out only because the state reply ended
// the wait.
TEST_F(BattleModule, ARevivalIsAskedForOnceUntilItsAnswerComes) {
    module.SendBattleRebornReq(EN_REVIVE_TYPE_DIAMON);
    module.SendBattleRebornReq(EN_REVIVE_TYPE_DIAMON);
    EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_BATTLE_REVIVE).size(), 1u);
    // A state reply also lets the next request go.
    Reply(msg::E_SVR_MSG_ID_QUERY_REVIVE, {.iRoundReviveTimes = 1});
    module.SendBattleRebornReq(EN_REVIVE_TYPE_AD);
    EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_BATTLE_REVIVE).size(), 2u);
    EXPECT_TRUE(module.IsCanReborn());
    Reply(msg::E_SVR_MSG_ID_BATTLE_REVIVE, {.iRet = 0});
    EXPECT_FALSE(module.IsWaitReborn);
    EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_QUERY_REVIVE).size(), 1u);
}

// A refusal, iRet 1001, leaves the callback in place. The first accepted answer runs it and uses
// it up, so the second accepted one enters no further room and the count stays at 1. Only one
// round request goes out in all this.
TEST_F(BattleModule, ARefusedRoundKeepsTheDoorWaitingForTheNextAnswer) {
    int entered = 0;
    module.SendRoundOverReq(
        1, 2, E_GAME_RESULT_WIN, "map",
        RoundCallback::Unowned([&entered](const TBattleOverRsp&) { ++entered; }));
    Reply(msg::E_SVR_MSG_ID_BATTLE_OVER, {.iRet = 1001});
    EXPECT_EQ(entered, 0);
    Reply(msg::E_SVR_MSG_ID_BATTLE_OVER, {.iRet = 0, .iBoxChapterId = 101002, .eAwardState = 1});
    Reply(msg::E_SVR_MSG_ID_BATTLE_OVER, {.iRet = 0});
    EXPECT_EQ(entered, 1);
    // The award state is filed under the iBoxChapterId of the reply, not under the chapter and
    // level that were sent.
    EXPECT_EQ(module.GetModuleData().awardsState.At(101002), 1);
    // A won round asks for the revive state again.
    EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_QUERY_REVIVE).size(), 2u);
    const auto rounds = sent.Of(msg::E_SVR_MSG_ID_BATTLE_OVER);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].iStageLevel, 2);
    EXPECT_EQ(rounds[0].sRoomId, "map");
}

// The refusal with code 7 runs neither callback and leaves the skill points at 2. The second reply
// names no iRet, which leaves it at 0 and counts as accepted: both callbacks run, the points are
// spent, and the flag for the multiplied reward passes into the battle data.
TEST_F(BattleModule, ARefusedSettlementKeepsItsCallbacksForTheNextAnswer) {
    int actions = 0;
    std::vector<TDropItem> shown;
    module.SkillPoint = 2;
    module.SendGameOverReq(
        GameOverAction::Unowned([&actions](const TGameOverAwardClearingRsp&) { ++actions; }),
        AwardCallback::Unowned([&shown](const std::vector<TDropItem>& list) { shown = list; }));
    Reply(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING, {.iRet = 7});
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(module.SkillPoint, 2);
    Reply(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING,
          {.reptShowAwardList = {{.iType = 1, .iID = 1, .iCount = 30}}, .bMultReward = true});
    EXPECT_EQ(actions, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(module.SkillPoint, 0);
    EXPECT_TRUE(CGameBattleMgr::Instance().BattleData().IsShowGameOverMultReward);
}

// The module passes every start answer on, a refusal with its code, for the caller to judge.
TEST_F(BattleModule, EveryStartAnswerReachesItsCallerWithItsCode) {
    // The callback outlives the first answer: one request is followed by two replies, and both
    // codes arrive. StartOut is true only between the request and the first answer, even if that
    // is a refusal.
    std::vector<int> codes;
    module.SendBattleStartReq(1, 0, StartCallback::Unowned([&codes](const TStartBattleRsp& rsp) {
                                  codes.push_back(rsp.iRet);
                              }));
    // Starting a battle also asks for the list of bodies.
    EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_GET_BODY_LIST).size(), 1u);
    EXPECT_TRUE(module.StartOut());
    Reply(msg::E_SVR_MSG_ID_BATTLE_START, {.iRet = 1005});
    EXPECT_FALSE(module.StartOut());
    Reply(msg::E_SVR_MSG_ID_BATTLE_START, {});
    EXPECT_EQ(codes, (std::vector<int>{1005, 0}));
}

// The second choice is dropped together with its callback; had that run as well, the count would
// be 11. Entries of the same id add up, 5 + 7 = 12 gold, and the entry with id 9 adds none.
TEST_F(BattleModule, OneOptionChoiceIsOutAtATime) {
    int answered = 0;
    module.SendChooseEventOptionReq(101003, EN_EVENT_TYPE_ANGEL, 5, 0,
                                    Delegate<>::Unowned([&answered] { ++answered; }));
    module.SendChooseEventOptionReq(101003, EN_EVENT_TYPE_ANGEL, 5, 1,
                                    Delegate<>::Unowned([&answered] { answered += 10; }));
    EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION).size(), 1u);
    Reply(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION,
          {.reptDropInfo = {
               {.iID = 1, .iCount = 5}, {.iID = 1, .iCount = 7}, {.iID = 9, .iCount = 3}}});
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(CGameBattleMgr::Instance().BattleData().GetGold(), 12);
    EXPECT_TRUE(GameBattle_Module::GetModule().CanChooseEventOption);
}

TEST_F(BattleModule, AChoiceLeftWaitingEndsWithItsBoot) {
    module.SendChooseEventOptionReq(101003, EN_EVENT_TYPE_ANGEL, 5, 0, {});
    // One property in the reply, even an empty one, is enough to set TrigAttr.
    Reply(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION, {.reptProperties = {{}}});
    module.SendChooseEventOptionReq(101003, EN_EVENT_TYPE_ANGEL, 5, 1, {});
    // Both flags must differ from their fresh state here, or the checks after Restart would prove
    // nothing.
    ASSERT_FALSE(module.CanChooseEventOption);
    ASSERT_TRUE(module.TrigAttr);
    Restart();
    const GameBattle_Module& next = GameBattle_Module::GetModule();
    EXPECT_TRUE(next.CanChooseEventOption) << "the next boot may choose at once";
    EXPECT_FALSE(next.TrigAttr);
}

// The last digits of iDeathPos are the room of death, and the body lies one room earlier: 1005
// puts it in room 4, 1002 in room 1. Room 1 has none before it, so 1001 keeps the body in room 1
// and not in room 0.
TEST_F(BattleModule, ABodyLiesInTheRoomBeforeTheRoomOfDeath) {
    CGameBattleMgr::Instance().BattleData().SetMode(EBattleModeType::eChapter);
    struct Case {
        int deathPos, room;
        bool placed;
    };
    const Case cases[] = {
        {1005, 4, true}, {1005, 5, false}, {1002, 1, true}, {1001, 1, true}, {1001, 0, false}};
    for (const Case& c : cases) {
        // Set anew for each case, so that no result depends on the case before.
        module.BodyCanCreate = true;
        module.UpdateBodyInfoOne({.iChapter = 101, .iHeroID = 1001, .iDeathPos = c.deathPos});
        EXPECT_EQ(module.CheckCreateDeadGood(1, 1001, c.room), c.placed) << c.deathPos << c.room;
    }
    module.UpdateBodyInfoOne({.iChapter = 101, .iHeroID = 1001, .iDeathPos = 1005});
    // Records and deletion use the chapter's table id, 101, while the lookups take the plain
    // chapter number, 1.
    module.DelBodyInfoOne(1 + 100, 1001);
    EXPECT_EQ(module.GetBodyInfoByChapterAndHero(1, 1001), nullptr);
}

}  // namespace
