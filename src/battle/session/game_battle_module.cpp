/*
 * Carries a battle session's traffic with the server: requests leave through ProtoController, and
 * their answers come back to the handlers bound to the message IDs in OnCreate. A typical handler
 * logs the code, lets Refused show the text of a refusal and stop the handling, and otherwise
 * stores the answer, fires the callback left by the request and notifies the UI. A chapter battle
 * goes from its start through round results to the settlement, with revives, room events, event
 * tasks and fallen bodies running alongside; reward modes use messages of their own but share the
 * award callback slot with the normal settlement. Each callback slot holds one callback, so a new
 * request of the same kind replaces the one still waiting. Flags such as IsWaitReborn,
 * CanChooseEventOption and needDelayGameoverUI link separate exchanges, and have to be put back on
 * the failing paths too.
 */
#include "battle/session/game_battle_module.h"

#include <algorithm>

#include "base/log.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/lobby_links.h"
#include "battle/session/session_links.h"
#include "config/game/game_state.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "net/net_work_mgr.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

REGISTER_MODULE(GameBattle_Module);

namespace {

constexpr int kBoxSound = 3100043;
constexpr int kExtraLivesSkill = 9000196;
constexpr int kBodyGood = 10002;
constexpr int kBodyTileX = 5;
constexpr int kBodyTileY = 2;
// Added to a chapter number to get its key in mBodyInfoDic, whose keys are the iChapter values
// exactly as the server sends them: chapter 3 is looked up as 103.
constexpr int kChapterKeyOffset = 100;

GameBattleData& Data() {
    return CGameBattleMgr::Instance().BattleData();
}

// Serves the log only. The results are string literals, so the pointer stays valid, and a value
// outside the three cases gives "?".
const char* ReviveName(EN_REVIVE_TYPE type) {
    switch (type) {
        case EN_REVIVE_TYPE_AD: return "EN_REVIVE_TYPE_AD";
        case EN_REVIVE_TYPE_ITME: return "EN_REVIVE_TYPE_ITME";
        case EN_REVIVE_TYPE_DIAMON: return "EN_REVIVE_TYPE_DIAMON";
    }
    return "?";
}

/// The common rule: a refusal shows its text and ends the handling.
bool Refused(int iRet) {
    // Zero is the one success code; any other value, negative ones included, counts as a refusal
    // and shows its tip.
    if (iRet == 0) return false;
    ProtoErrorTip::ShowTips(iRet);
    return true;
}

/// Calls a stored callback once and forgets it.
template <class Callback, class... Args>
void CallOnce(Callback& callback, const Args&... args) {
    // The slot is emptied before the call, not after it. A callback that sends the same kind of
    // request stores a new callback in this slot, and clearing afterwards would wipe it.
    Callback taken = std::move(callback);
    callback = {};
    taken(args...);
}

int CurrentHeroId() {
    // Gives 0 when the lobby has no current hero ID, so callers need no check for a missing hero.
    return lobby_links::CurrentHero().id.value_or(0);
}

}  // namespace

void GameBattle_Module::OnCreate() {
    using Self = GameBattle_Module;
    // Answers are matched by message ID alone. Nothing ties one to the request that caused it, so
    // handlers take what they need to know about the request from module state, such as
    // roundOverReqLast or mSelectingEventType.
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_BATTLE_START,
                                     {this, &Self::ParseBattleStartRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_BATTLE_OVER,
                                     {this, &Self::ParseRoundOverRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_BATTLE_CANCEL,
                                     {this, &Self::ParseBattleCancelRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_BATTLE_REVIVE,
                                     {this, &Self::ParseBattleRebornRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_REVIVE,
                                     {this, &Self::ParseBattleRebornStateRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING,
                                     {this, &Self::ParseGameOverRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SELECT_STAGE,
                                     {this, &Self::ParseCurrencyStageRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_REQUEST_RANDOM_EVENT,
                                     {this, &Self::ParseRandomEventRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION,
                                     {this, &Self::ParseChooseEventOptionRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_HERO_DIE,
                                     {this, &Self::ParseBattle_HeroStateRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_BOX_AWARD, {this, &Self::ParseBoxAwardRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_MONSTER_DIE, {this, &Self::MonsterDieRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GET_TASK_INFO,
                                     {this, &Self::GetTaskInfoRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_REWARD_STAGE_INFO,
                                     {this, &Self::Parse_Reward_Mode_Info_Rsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_REWARD_STAGE_START,
                                     {this, &Self::Parse_BattleStart_Reward_Rsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_REWARD_STAGE_CHECK_POINT,
                                     {this, &Self::Parse_RoundOver_Reward_Rsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_REWARD_STAGE_CALC_AWARD,
                                     {this, &Self::Parse_GameOver_Reward_Rsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_TOUCH_BODY,
                                     {this, &Self::ParseTouchBodyRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GET_BODY_LIST,
                                     {this, &Self::ParseGetBodyListRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_FINISH_TASK,
                                     {this, &Self::ParseFinishTaskRsp});
}

void GameBattle_Module::NotifyReplayStart() {
    logging::Info("GameBattle_Module NotifyReplayStart");
}

void GameBattle_Module::NotifyConnectSuc() {
    logging::Info("GameBattle_Module NotifyConnectSuc");
    // A revive asked for over the lost connection has no answer to wait for, and waiting would
    // keep the revive buttons dead for good.
    IsWaitReborn = false;
}

void GameBattle_Module::NotifyReplayLoginSuc() {
    logging::Info("GameBattle_Module NotifyReplayLoginSuc");
}

// ---- The main road --------------------------------------------------------------------------

void GameBattle_Module::SendBattleStartReq(int nStage, int nLevel, StartCallback cb) {
    // Both flags allow something once per battle and are re-armed here: TaskCanTip for the
    // finished-task tip in FinishTaskClient, BodyCanCreate for the body placed by
    // CreateDeadBodyNearDoor.
    TaskCanTip = true;
    BodyCanCreate = true;
    // Asked for along with the start, so that CheckCreateDeadGood has body records to look up once
    // rooms are entered.
    SendGetBodyListReq();
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_BATTLE_START,
                             {.iStageLevel = nLevel, .iStage = nStage});
    _battleStartCB = std::move(cb);
    // Stays true until ParseBattleStartRsp takes it back, which it does for a refusal as well.
    startOut = true;
    logging::Info("SendBattleStartReq  nStage:{},nLevel:{}", nStage, nLevel);
}

void GameBattle_Module::ParseBattleStartRsp(const TStartBattleRsp& rsp) {
    logging::Info("ParseBattleStartRsp nStage:{}", rsp.iRet);
    startOut = false;
    // Every answer reaches the caller, with its code: the battle page stays in the lobby on a
    // refusal, as the server keeps no battle to play, pay or open a door in.
    session_links::SetMaxLevelWhileStartBattle(rsp.iBestStageLevel);
    _battleStartCB(rsp);
}

void GameBattle_Module::SendRoundOverReq(int nStage, int nLevel, int nResult,
                                         const std::string& sXml, RoundCallback roundOverCB) {
    // During the guide the round is reported as stage 1, level 1, whatever the caller passed. The
    // stored request and the log line below carry these replaced numbers too.
    if (session_links::IsInGuide()) nStage = nLevel = 1;
    _RoundOverCB = std::move(roundOverCB);
    const GameBattleData& data = Data();
    // HeroTempAttr supplies the base values; the skill points and the extremes of attack, skill
    // attack and hit are then overwritten with what this module and the battle data have gathered.
    THeroTempAttr attr = session_links::HeroTempAttr(false);
    attr.iSkillPoint = SkillPoint;
    attr.fMinAttack = data.GetMinAttack();
    attr.fMaxAttack = data.GetMaxAttack();
    attr.fMinSkillAttack = data.GetMinSkillAttack();
    attr.fMaxSkillAttack = data.GetMaxSkillAttack();
    attr.fMinHit = data.GetMinHit();
    attr.fMaxHit = data.GetMaxHit();
    TBattleOverReq request{.iStageLevel = nLevel,
                           .eGameResult = nResult,
                           .iStage = nStage,
                           .iUseTime = data.GetGameTime(),
                           .sRoomId = sXml,
                           .stTmpAttr = attr,
                           .reptCfgMapNames = session_links::UsedMapNames()};
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_BATTLE_OVER, request);
    // Kept for the answer: ParseRoundOverRsp reads eGameResult from this copy to learn whether the
    // round was won. SendGameOverReq clears it.
    moduleData.roundOverReqLast = request;
    logging::Info(
        "SendRoundOverReq nStage:{},nLevel:{},nResult:{},sXml:{},useTime:{},exp:{},lvl:{},"
        "hp:{}/{},skillPoint:{},attack:{}-{},skill:{}-{},hit:{}-{}",
        nStage, nLevel, nResult, sXml, request.iUseTime, attr.iExp, attr.nLvl, attr.iHp,
        attr.iMaxHp, attr.iSkillPoint, attr.fMinAttack, attr.fMaxAttack, attr.fMinSkillAttack,
        attr.fMaxSkillAttack, attr.fMinHit, attr.fMaxHit);
}

void GameBattle_Module::ParseRoundOverRsp(const TBattleOverRsp& rsp) {
    // Stands before the refusal check, so it runs for every answer to a round, accepted or not.
    session_links::EndGuide();
    logging::Info("ParseRoundOverRsp iRet:{},iStage:{},iStageLevel:{}", rsp.iRet, rsp.iStage,
                  rsp.iStageLevel);
    if (Refused(rsp.iRet)) return;
    if (rsp.stBodyInfo) {
        // A non-zero hero ID brings a body record to store. Zero means that the current hero's
        // body in that chapter is gone: with iChapter 103 and iHeroID 0, the entry of the lobby's
        // current hero under key 103 is emptied.
        if (rsp.stBodyInfo->iHeroID != 0)
            UpdateBodyInfoOne(*rsp.stBodyInfo);
        else
            DelBodyInfoOne(*rsp.stBodyInfo);
    }
    CallOnce(_RoundOverCB, rsp);
    // Only a positive chapter ID carries a box state; otherwise the states already held stay as
    // they are.
    if (rsp.iBoxChapterId > 0) moduleData.awardsState[rsp.iBoxChapterId] = rsp.eAwardState;
    // Revive counts are asked for again after a won round. If the callback above has already sent
    // the settlement, SendGameOverReq has cleared the stored request and this query is skipped.
    if (moduleData.roundOverReqLast &&
        moduleData.roundOverReqLast->eGameResult == E_GAME_RESULT_WIN) {
        SendBattleRebornStateReq();
        logging::Info("battle score enemy:{},hero:{},last:{}", rsp.fEnemyBattleScore,
                      rsp.fHeroBattleScore, rsp.fLastBattleScore);
    }
}

void GameBattle_Module::SendBattleCancelReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_BATTLE_CANCEL);
}

void GameBattle_Module::ParseBattleCancelRsp(const TCancelBattleRsp& rsp) {
    logging::Info("ParseBattleCancelRsp iRet:{}", rsp.iRet);
    // The result is not needed, as nothing follows either way; the call is here to show the
    // refusal's text.
    Refused(rsp.iRet);
}

void GameBattle_Module::SendBattle_HeroStateReq(int estate, int nStage, int nLevel) {
    // The three arguments serve this log line only; the message itself goes out without fields.
    logging::Info("【临时战斗数据】SendModify_BattleTemp_HeroState estate:{},nStage:{},nLevel:{}",
                  estate, nStage, nLevel);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_HERO_DIE);
}

void GameBattle_Module::ParseBattle_HeroStateRsp(const THeroDieEventRsp& rsp) {
    logging::Info("ParseBattle_HeroStateRsp iRet:{}", rsp.iRet);
    Refused(rsp.iRet);
}

void GameBattle_Module::SendGameOverReq(GameOverAction action, AwardCallback callback) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING, {.iNoUse = 0});
    logging::Info("SendGameOverReq");
    // From here on, a late round answer no longer counts as a won round in ParseRoundOverRsp, so
    // it does not query the revive state for a battle that is being settled.
    moduleData.roundOverReqLast.reset();
    _callbackGameOver = std::move(action);
    _callbackGameOver_Reward = std::move(callback);
}

void GameBattle_Module::ParseGameOverRsp(const TGameOverAwardClearingRsp& rsp) {
    // Sent before the code is looked at, so listeners hear that an answer has come even when it is
    // a refusal.
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_GAMEOVER_RSP);
    for (const TDropItem& item : rsp.reptShowAwardList)
        logging::Info("ParseGameOverRsp award type:{},id:{},count:{}", item.iType, item.iID,
                      item.iCount);
    logging::Info("ParseGameOverRsp iRet:{}", rsp.iRet);
    if (Refused(rsp.iRet)) {
        // The battle's own loop has stopped asking, and no settlement window comes unless a
        // finished task's window leads to it: the player, with the refusal's text on screen,
        // is taken back to the lobby rather than left in a battle that is over.
        if (_callbackGameOver && !needDelayGameoverUI) ReturnToLobby(this, 0);
        return;
    }
    GameBattleData& data = Data();
    // The reward multiplier's state is written before the callbacks below run, so a settlement
    // window opened by them reads the values of this answer and not those of the last battle.
    data.MultRewardUsedNum = rsp.iMultRewardCnt;
    data.IsShowGameOverMultReward = rsp.bMultReward;
    CUIFrame::SendNotification(NotifyStrings::MainUI::UpdateMultRewardUI);
    // Skill points belong to one battle. Without this reset the next battle would start with the
    // old ones, report them in SendRoundOverReq and offer their choices in CheckUseSkillPoint.
    SkillPoint = 0;
    // The action gets the whole answer first, and only then does the award callback get the list
    // of shown awards.
    CallOnce(_callbackGameOver, rsp);
    CallOnce(_callbackGameOver_Reward, rsp.reptShowAwardList);
    session_links::QueryAtlasProgress();
}

void GameBattle_Module::ShowLobby(int gold) {
    App_Panel::ShowWindow(PanelType::WindowID_Main);
    // With gold of 0 or less the lobby opens without the gold notification, which is what the
    // refusal path of ParseGameOverRsp asks for with its 0.
    if (gold >= 1) CUIFrame::SendNotification(NotifyStrings::MainUI::GetGold, gold);
}

void GameBattle_Module::ReturnToLobby(Object* owner, int gold) {
    // The gold is captured by value, so the callback does not depend on this call's arguments
    // however late the loading screen runs it. ShowLobby is static, so the lambda needs no module
    // pointer.
    App_Panel::ShowLoading({owner, [gold] { ShowLobby(gold); }}, {}, {},
                           BattleLoading_Module::LoadingType::eMiss);
}

void GameBattle_Module::SendCurrencyStageReq(int nCurStage, StageCallback selectCb) {
    SelectStageCB = std::move(selectCb);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SELECT_STAGE, {.iStage = nCurStage});
}

void GameBattle_Module::ParseCurrencyStageRsp(const TSelectStageRsp& rsp) {
    logging::Info("ParseCurrencyStageRsp nCurStage:{},iRet:{}", rsp.iStage, rsp.iRet);
    if (Refused(rsp.iRet)) return;
    // The callback receives the stage named in the answer, not the one that was asked for.
    CallOnce(SelectStageCB, rsp.iStage);
}

void GameBattle_Module::SendMonsterDieReq(int index, int stage, int layer, int monsterID) {
    ProtoController::sendMsg(
        msg::E_SVR_MSG_ID_MONSTER_DIE,
        {.iIndex = index, .ichapter = stage, .iLevel = layer, .iMonsterID = monsterID});
}

void GameBattle_Module::MonsterDieRsp(const TMonsterDieEventRsp& rsp) {
    logging::Info("MonsterDieRsp iRet:{},iIndex:{},drops:{}", rsp.iRet, rsp.iIndex,
                  rsp.reptDropInfo.size());
    if (Refused(rsp.iRet)) return;
    // On this path the drops come from the server's answer, so a refused kill drops nothing.
    CGameBattleMgr::Instance().StartDrop(rsp, false);
}

void GameBattle_Module::SendBoxAwardReq(int stageLevel) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_BOX_AWARD, {.iStageLevel = stageLevel});
}

void GameBattle_Module::ParseBoxAwardRsp(const TBoxAwardRsp& rsp) {
    // Does by hand what Refused does, because this error also gets a log line of its own.
    if (rsp.iRet != 0) {
        logging::Info("-----领取过关奖励错误， iRet= {}", rsp.iRet);
        ProtoErrorTip::ShowTips(rsp.iRet);
        return;
    }
    // Recorded before the notifications, so that UI code that reads awardsState while handling
    // them finds the box already taken.
    moduleData.awardsState[rsp.iStageLevel] = EN_AWARD_STATE_AWARD;
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_UI_UPDATE_AWARD);
    CUIFrame::SendNotification(NotifyStrings::Chapter_Reward::Chapter_Reward_UpdateData, rsp);
    SoundManager::Instance().PlayUI(kBoxSound);
}

// ---- Reward modes ---------------------------------------------------------------------------

void GameBattle_Module::Send_Reward_Mode_Info_Req() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_REWARD_STAGE_INFO);
}

void GameBattle_Module::Parse_Reward_Mode_Info_Rsp(const TQueryRewardStageInfoRsp& rsp) {
    logging::Info("Parse_Reward_Mode_Info_Rsp iRet:{}", rsp.iRet);
    if (Refused(rsp.iRet)) return;
    // An answer without game data stores an empty record instead of nothing. The dereference in
    // the next line relies on that, and the limited-time data is then initialised from an empty
    // list.
    moduleData.RewardGameData = rsp.stRewardGameData ? *rsp.stRewardGameData : TRewardGameData{};
    session_links::LimitTimeInitDataByServer(moduleData.RewardGameData->reptRewardPlayData);
    CUIFrame::SendNotification(NotifyStrings::MainUI::LimitTimeUpdate);
}

void GameBattle_Module::Send_BattleStart_Reward_req(int modeId, int iLevel,
                                                    RewardStartCallback rspCB) {
    logging::Info("Send_BattleStart_Reward_req modeId:{}", modeId);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_REWARD_STAGE_START,
                             {.iActivityID = modeId, .iLevel = iLevel});
    _Reward_Mode_Start_RspCallBack = std::move(rspCB);
}

void GameBattle_Module::Parse_BattleStart_Reward_Rsp(const TStartRewardStageRsp& rsp) {
    logging::Info("Parse_BattleStart_Reward_Rsp iRet:{}", rsp.iRet);
    if (Refused(rsp.iRet)) return;
    // The callback runs before the limited-time data takes in this answer, so it must use the
    // answer it is given and not count on that data being up to date.
    CallOnce(_Reward_Mode_Start_RspCallBack, rsp);
    session_links::LimitTimeUpdateData(rsp);
}

void GameBattle_Module::Send_RoundOver_Reward_req(int nGameResult,
                                                  RewardRoundCallback roundOverCB) {
    const GameBattleData& data = Data();
    // Unlike SendRoundOverReq, only the skill points are filled in afterwards; the extremes of
    // attack and hit stay as HeroTempAttr delivers them.
    THeroTempAttr attr = session_links::HeroTempAttr(true);
    attr.iSkillPoint = SkillPoint;
    TRewardStageCheckPointReq request{
        .iActivityID = data.MultiModeID(),
        .iLevel = CGameBattleMgr::Instance().GetCurrentRoomID(),
        .eGameResult = nGameResult,
        .iUseTime = static_cast<int>(CGameUpdater::TimeAlive() - session_links::BattleStartTime()),
        .sRoomId = session_links::CurrentMapID(),
        .stTmpAttr = attr,
        .reptAwardList = data.GetDropItems(),
        .reptCfgMapNames = session_links::UsedMapNames()};
    _RoundOver_RewardCB = std::move(roundOverCB);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_REWARD_STAGE_CHECK_POINT, request);
    logging::Info(
        "Send_RoundOver_Reward_req nModeId:{}, nLevel{}, nGameResult:{}, nUseTime{}, "
        "sRoomCfgId:{}",
        request.iActivityID, request.iLevel, nGameResult, request.iUseTime, request.sRoomId);
}

void GameBattle_Module::Parse_RoundOver_Reward_Rsp(const TRewardStageCheckPointRsp& rsp) {
    logging::Info("Parse_RoundOver_Reward_Rsp iRet:{}", rsp.iRet);
    if (Refused(rsp.iRet)) return;
    CallOnce(_RoundOver_RewardCB, rsp);
}

void GameBattle_Module::Send_GameOver_Reward_req(int nModeId, AwardCallback cb) {
    // SendGameOverReq uses this same slot, so whichever of the two settlements was requested last
    // owns the award callback.
    _callbackGameOver_Reward = std::move(cb);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_REWARD_STAGE_CALC_AWARD, {.iActivityID = nModeId});
    logging::Info("Send_GameOver_Reward_req nModeId:{}", nModeId);
}

void GameBattle_Module::Parse_GameOver_Reward_Rsp(const TRewardStageCalcAwardRsp& rsp) {
    logging::Info("Parse_GameOver_Reward_Rsp iRet:{}", rsp.iRet);
    if (Refused(rsp.iRet)) return;
    CallOnce(_callbackGameOver_Reward, rsp.reptShowAwardList);
    session_links::LimitTimeUpdateDataByReward(rsp);
}

// ---- Revives --------------------------------------------------------------------------------

void GameBattle_Module::SendBattleRebornStateReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_REVIVE);
}

void GameBattle_Module::SendBattleRebornReq(EN_REVIVE_TYPE type) {
    // Only one revive request may be out. Further presses are dropped silently until an answer or
    // a reconnect clears the flag.
    if (IsWaitReborn) return;
    IsWaitReborn = true;
    // A reconnect loses the answer; the module hears of it to take the wait back.
    NetWorkMgr::RegisterReconnection(Ref<RoDurir::IReconnection>(this));
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_BATTLE_REVIVE, {.eType = type});
    logging::Info("SendBattleReviveReq: {}", ReviveName(type));
}

void GameBattle_Module::ParseBattleRebornRsp(const TBattleReviveRsp& rsp) {
    // Cleared before the code is checked, so that the player can try again after a refused revive.
    IsWaitReborn = false;
    logging::Info("ParseBattleRebornRsp :{}", rsp.iRet);
    // The counts behind GetRebornTimes and its neighbours change only with the state answer, so an
    // accepted revive has to ask for it. The notification below goes out in both cases and does
    // not wait for the new counts, which are announced by BATTLE_MEDIATOR_REBORN_STATE.
    if (!Refused(rsp.iRet)) SendBattleRebornStateReq();
    CUIFrame::SendNotification(NotifyStrings::BattleRebornUI::BATTLE_MEDIATOR_REBORN, rsp);
}

void GameBattle_Module::ParseBattleRebornStateRsp(const TQueryReviveStatusRsp& rsp) {
    IsWaitReborn = false;
    logging::Info("ParseBattleRebornStateRsp iRet:{},times:{},ad:{},count:{}", rsp.iRet,
                  rsp.iRoundReviveTimes, rsp.iAdTimes, rsp.iReviveCnt);
    if (Refused(rsp.iRet)) return;
    moduleData.rebornState = rsp;
    CUIFrame::SendNotification(NotifyStrings::BattleRebornUI::BATTLE_MEDIATOR_REBORN_STATE);
}

bool GameBattle_Module::IsCanReborn() const {
    // Only the revives left for the round decide; ad revives are not looked at. With
    // iRoundReviveTimes 0 and iAdTimes 2 the result is false, as it is before any state has
    // arrived.
    return moduleData.rebornState && moduleData.rebornState->iRoundReviveTimes > 0;
}

int GameBattle_Module::GetRebornTimes() const {
    // Until the first accepted state answer there is nothing stored, and this getter and the two
    // after it report 0.
    return moduleData.rebornState ? moduleData.rebornState->iRoundReviveTimes : 0;
}

int GameBattle_Module::GetAdRebornTimes() const {
    return moduleData.rebornState ? moduleData.rebornState->iAdTimes : 0;
}

int GameBattle_Module::GetReviveCnts() const {
    return moduleData.rebornState ? moduleData.rebornState->iReviveCnt : 0;
}

void GameBattle_Module::SendSynRelifeNum(int num) {
    logging::Info("[battle] SendSynRelifeNum num => {}", num);
    // The attribute takes its value as text, so a num of 2 is passed as "2". This method sends no
    // message itself.
    session_links::SetSkillAttribute(kExtraLivesSkill, std::to_string(num));
}

bool GameBattle_Module::UIPause() {
    return App_Panel::UIPause();
}

void GameBattle_Module::ClearCachePanels() {
    App_Panel::ClearCachePanels();
}

// ---- Room events ----------------------------------------------------------------------------

void GameBattle_Module::SendRequestRandomEventReq(int iRoomId, int eEventType) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_REQUEST_RANDOM_EVENT,
                             {.iRoomId = iRoomId, .eEventType = eEventType});
    logging::Info("SendRequestRandomEventReq iRoomId : {}, eEventType : {}", iRoomId, eEventType);
}

void GameBattle_Module::ParseRandomEventRsp(const TRequestRandomEventRsp& rsp) {
    logging::Info("ParseRandomEventRsp iRet:{},iEventID:{},iChooseOption:{}", rsp.iRet,
                  rsp.iEventID, rsp.iChooseOption);
    // Fired before the refusal check, so whoever waits for the event's answer is released on a
    // refusal too.
    CallOnce(mEventOverCb);
    if (Refused(rsp.iRet)) return;
    // Has to be stored before the window opens, because GetEventID and GetTurnOption read the
    // event from here. A refused answer leaves the previous event in place.
    moduleData.randEventRsp = rsp;
    App_Panel::ShowWindow(moduleData.EventWindowID);
}

void GameBattle_Module::SendChooseEventOptionReq(int iRoomId, int eEventType, int iEventId,
                                                 int iChooseOption, Delegate<> cb) {
    logging::Info("SendChooseEventOptionReq iRoomId:{},eEventType:{},iEventId:{},iChooseOption:{}",
                  iRoomId, eEventType, iEventId, iChooseOption);
    // One choice at a time: while an answer is outstanding, a second choice is dropped together
    // with its callback, which is neither stored nor called. The check comes first so that a
    // dropped call leaves CurEventID and the remembered event type untouched.
    if (!CanChooseEventOption) {
        logging::Info(
            "[BattleProxy] SendChooseEventOptionReq CanChooseEventOption == false return");
        return;
    }
    CurEventID = iEventId;
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION,
                             {.iRoomId = iRoomId,
                              .eEventType = eEventType,
                              .iEventId = iEventId,
                              .iChooseOption = iChooseOption});
    mEventRspCb = std::move(cb);
    // Remembered so that ParseChooseEventOptionRsp knows which event window to close if the choice
    // is refused.
    mSelectingEventType = eEventType;
    CanChooseEventOption = false;
}

void GameBattle_Module::ParseChooseEventOptionRsp(const TChooseEventOptionRsp& rsp) {
    logging::Info("ParseChooseEventOptionRsp iRet:{}", rsp.iRet);
    if (Refused(rsp.iRet)) {
        switch (mSelectingEventType) {
            case EN_EVENT_TYPE_TASK: App_Panel::CloseWindow(PanelType::WindowID_EventTask); break;
            case EN_EVENT_TYPE_DEMON: App_Panel::CloseWindow(PanelType::WindowID_EventNpc); break;
            case EN_EVENT_TYPE_ANGEL: App_Panel::CloseWindow(PanelType::WindowID_EventFire); break;
            default: break;
        }
        // Dropped without being called, so the callback of a refused choice cannot fire on a later
        // answer.
        mEventRspCb = {};
    } else {
        // Only drops with ID 1 are credited as gold here. For drops of ID 1 with count 50 and ID 7
        // with count 2, the battle's gold grows by 50 and the second drop is passed over.
        for (const TDropItem& drop : rsp.reptDropInfo)
            if (drop.iID == 1) Data().AddGold(static_cast<float>(drop.iCount), true);
        // Set before the callback, which can then tell whether the choice changed any properties.
        TrigAttr = !rsp.reptProperties.empty();
        CallOnce(mEventRspCb);
    }
    // Reopened after the callback has run. A callback that sends another choice straight away
    // still finds the gate shut, and that choice is dropped.
    CanChooseEventOption = true;
}

int GameBattle_Module::GetEventID() const {
    // Returns -1 when no event is stored, and GetTurnOption does the same.
    return moduleData.randEventRsp ? moduleData.randEventRsp->iEventID : -1;
}

int GameBattle_Module::GetTurnOption() const {
    return moduleData.randEventRsp ? moduleData.randEventRsp->iChooseOption : -1;
}

void GameBattle_Module::ShowEventPanel(int iEventID, int iChooseOption, int iEventState,
                                       int iEventType) {
    logging::Info("ShowEventPanel iEventID:{},iChooseOption:{},iEventState:{},iEventType:{}",
                  iEventID, iChooseOption, iEventState, iEventType);
    // Only state 1 opens a panel; any other state leaves the stored event as it was.
    if (iEventState != 1) return;
    // Builds locally the answer that a random event request would have brought, so the windows
    // opened below find their event through the same getters. It is stored even when the event
    // type has no window in the switch.
    moduleData.randEventRsp =
        TRequestRandomEventRsp{.iRet = 0, .iEventID = iEventID, .iChooseOption = iChooseOption};
    switch (iEventType) {
        case EN_EVENT_TYPE_DEMON: App_Panel::ShowWindow(PanelType::WindowID_EventNpc); break;
        case EN_EVENT_TYPE_TURN: App_Panel::ShowWindow(PanelType::WindowID_GameTurnTable); break;
        case EN_EVENT_TYPE_ANGEL: App_Panel::ShowWindow(PanelType::WindowID_EventFire); break;
        default: break;
    }
}

// ---- Event tasks ----------------------------------------------------------------------------

void GameBattle_Module::SendGetTaskInfoReq(int tasktype) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GET_TASK_INFO, {.iTaskType = tasktype});
}

void GameBattle_Module::SendFinishTaskReq(int taskID, int taskType) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_FINISH_TASK,
                             {.iTaskID = taskID, .iTaskType = taskType});
}

void GameBattle_Module::GetTaskInfoRsp(const TGetTaskInfoRsp& rsp) {
    logging::Info("GetTaskInfoRsp iRet:{},iTaskType:{}", rsp.iRet, rsp.iTaskType);
    if (Refused(rsp.iRet)) return;
    // This answer is shared by several kinds of task. Achievements are handed on, and event tasks
    // count only in a chapter battle; anything else leaves the held list alone.
    if (rsp.iTaskType == kAchievementTaskType) {
        session_links::OnGetAchievementInfoRsp(rsp);
        return;
    }
    if (rsp.iTaskType != kEventTaskType || !Data().IsChapter()) return;
    EventTaskData = rsp.vecChangedTaskData;
    // An accepted but empty list means there is no event task: the task display is hidden, and the
    // flag is raised before the check that may create the task's NPC.
    if (EventTaskData.empty()) {
        CUIFrame::SendNotification(NotifyStrings::BattleUI::EVENT_TASK_SET_SHOW, false);
        BattleInCreateTaskFlag = true;
        session_links::CheckCreateTaskNpc();
        return;
    }
    // The first entry stands for the whole list here, in GetCurEventTaskID and in
    // CheckFinishEventTask.
    const int state = EventTaskData.front().iTaskState;
    // Only the first list is examined for this. A task that is already finished then sets
    // FirstRcvTaskFinish, which keeps the display hidden on later lists and stops
    // CheckFinishEventTask from showing the finished tip.
    if (FirstRecvTaskFlag) {
        FirstRecvTaskFlag = false;
        if (state == E_TASK_STATE_FINISHED) FirstRcvTaskFinish = true;
    }
    // Hidden once the task is past finished, or if it was finished from the first list on. A task
    // that reaches finished during play still gets an update, so its completion can be seen.
    if (state > E_TASK_STATE_FINISHED || FirstRcvTaskFinish)
        CUIFrame::SendNotification(NotifyStrings::BattleUI::EVENT_TASK_SET_SHOW, false);
    else
        CUIFrame::SendNotification(NotifyStrings::BattleUI::EVENT_TASK_UPDATE);
}

int GameBattle_Module::GetCurEventTaskID() const {
    return EventTaskData.empty() ? 0 : EventTaskData.front().ID;
}

void GameBattle_Module::UpdateTaskInfoList(const std::vector<RouterClient::TTaskNotify>& notices) {
    if (EventTaskData.empty()) return;
    // Only the first notice of the event task type is used; later ones of the same type are not
    // read.
    const auto notice =
        std::ranges::find(notices, kEventTaskType, &RouterClient::TTaskNotify::iTaskType);
    if (notice == notices.end()) return;
    // Held tasks are overwritten in place by ID and none are added: with task 11 held and a notice
    // for 11 and 12, 11 is renewed and 12 is ignored. The update is announced even if nothing
    // matched.
    for (const RouterClient::TTaskCommonData& task : notice->reptTaskData)
        for (RouterClient::TTaskCommonData& held : EventTaskData)
            if (held.ID == task.ID) held = task;
    CUIFrame::SendNotification(NotifyStrings::BattleUI::EVENT_TASK_UPDATE);
}

void GameBattle_Module::CheckFinishEventTask(bool bSend) {
    // Each settlement attempt decides again whether the settlement window waits for the task's
    // window: a finish request lost with the connection, for a task that the server has since
    // finished, would otherwise leave it waiting for a window that never comes.
    if (bSend && CanFinishTask) needDelayGameoverUI = false;
    // CanFinishTask is down once a finish has been accepted in battle, which keeps the same task
    // from being claimed a second time.
    if (!CanFinishTask || EventTaskData.empty()) return;
    if (EventTaskData.front().iTaskState != E_TASK_STATE_FINISHED) return;
    if (bSend) {
        // Raised before the request goes out, so that a settlement answer arriving first already
        // knows of the wait: ParseGameOverRsp then leaves the return to the lobby to the task's
        // window.
        needDelayGameoverUI = true;
        SendFinishTaskReq(EventTaskData.front().ID, kEventTaskType);
    } else if (!FirstRcvTaskFinish) {
        FinishTaskClient();
    }
}

void GameBattle_Module::FinishTaskClient() {
    // Callers may check again and again while the task stays finished; the tip shows once, until
    // SendBattleStartReq re-arms the flag.
    if (!TaskCanTip) return;
    TaskCanTip = false;
    CUIFrame::SendNotification(NotifyStrings::BattleUI::EVENT_BREAK_BESTGRADE, -2);
    CUIFrame::SendNotification(NotifyStrings::BattleUI::EVENT_TASK_SET_SHOW, false);
}

void GameBattle_Module::ParseFinishTaskRsp(const TFinishTaskRsp& rsp) {
    logging::Info("ParseFinishTaskRsp iRet:{},iTaskType:{}", rsp.iRet, rsp.iTaskType);
    if (Refused(rsp.iRet) || rsp.iTaskType != kEventTaskType) {
        // No task window comes of this answer, so a settlement that waits for one would wait
        // for good, its battle over and the player unable to leave it.
        needDelayGameoverUI = false;
        return;
    }
    // The claim is closed and the award type set before the window opens, so the window finds both
    // in their final state.
    CanFinishTask = false;
    TaskAwardType = EventTaskAwardType::Finish;
    App_Panel::ShowWindow(PanelType::WindowID_EventTaskFinish);
    if (App_Panel::SceneState() != EGameSceneState::eBattle) {
        // A battle settled from the lobby claims its quest there, where the quest's window does
        // not open: nothing is to wait for it, or a level reached by the settlement and the next
        // battle's settlement window would wait for a window that never comes.
        needDelayGameoverUI = false;
        CanFinishTask = true;
    }
    // The held task keeps its old finished state until a new list arrives, so the list is asked
    // for again.
    SendGetTaskInfoReq(kEventTaskType);
}

void GameBattle_Module::CheckUseSkillPoint() {
    logging::Info("[GameBattle_Module] CheckUseSkillPoint, SkillPoint => {}", SkillPoint);
    // Opens one skill choice per point, so 3 points ask for the window three times, each after the
    // choice was reset to the award kind. The points are not used up here.
    for (int i = 0; i < SkillPoint; ++i) {
        session_links::ResetSkillChoice(session_links::SkillChoice::eAward);
        App_Panel::ShowWindow(PanelType::WindowID_ChooseSkill);
    }
}

// ---- Fallen bodies --------------------------------------------------------------------------

void GameBattle_Module::SendGetBodyListReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GET_BODY_LIST);
}

void GameBattle_Module::ParseGetBodyListRsp(const TGetBodyListRsp& rsp) {
    logging::Info("ParseGetBodyListRsp iRet:{},count:{}", rsp.iRet, rsp.reptBodyInfo.size());
    if (Refused(rsp.iRet)) return;
    SetBodyInfoList(rsp.reptBodyInfo);
    CUIFrame::SendNotification(NotifyStrings::MainUI::Get_Body_Rsp);
}

void GameBattle_Module::SetBodyInfoList(std::vector<TBodyInfo> list) {
    mBodyInfoList = std::move(list);
    UpdateBodyInfo();
}

void GameBattle_Module::UpdateBodyInfo() {
    // Merges the list into the lookup table. If two records share chapter and hero, the later one
    // wins, and entries that the list does not mention stay.
    for (const TBodyInfo& info : mBodyInfoList) UpdateBodyInfoOne(info);
}

void GameBattle_Module::UpdateBodyInfoOne(const TBodyInfo& info) {
    mBodyInfoDic[info.iChapter][info.iHeroID] = info;
}

void GameBattle_Module::DelBodyInfoOne(const TBodyInfo& info) {
    // The record's own hero ID is not used, since the round answer sends 0 there to mean removal;
    // the current hero is taken from the lobby instead.
    DelBodyInfoOne(info.iChapter, CurrentHeroId());
}

void GameBattle_Module::DelBodyInfoOne(int chapterID, int heroID) {
    // The chapter here is the stored key, such as 103, with no offset added, unlike in
    // GetBodyInfoByChapterAndHero. An unknown chapter or hero is quietly ignored.
    const auto chapter = mBodyInfoDic.find(chapterID);
    if (chapter == mBodyInfoDic.end()) return;
    const auto hero = chapter->second.find(heroID);
    // The entry is emptied and not erased, so finding a hero's key does not prove that a body
    // exists; readers must check the value as well.
    if (hero != chapter->second.end()) hero->second.reset();
}

const TBodyInfo* GameBattle_Module::GetBodyInfoByChapterAndHero(int chapterID, int heroID) const {
    const auto chapter = mBodyInfoDic.find(chapterID + kChapterKeyOffset);
    if (chapter == mBodyInfoDic.end()) return nullptr;
    const auto hero = chapter->second.find(heroID);
    if (hero == chapter->second.end() || !hero->second) return nullptr;
    // Points into the table itself. A later update or removal of this record changes or ends what
    // the pointer refers to, so it should be used at once and not kept.
    return &*hero->second;
}

bool GameBattle_Module::CheckCreateDeadGood(int stage, int heroID, int curRoomID) {
    logging::Info("[GameBattle_Module] CheckCreateDeadGood, stage = {}, heroID = {}, room = {}",
                  stage, heroID, curRoomID);
    if (!Data().IsChapter() || curRoomID <= 0) return false;
    const TBodyInfo* record = GetBodyInfoByChapterAndHero(stage, heroID);
    if (!record) return false;
    // The last three digits of the death position give the room, and the body lies one room
    // earlier, but never before room 1: position 103007 gives 7 and matches room 6, while 103001
    // gives 1 and matches room 1.
    const int lastDeadPos = record->iDeathPos % 1000;
    if (std::max(1, lastDeadPos - 1) != curRoomID) return false;
    CreateDeadBodyNearDoor(*record);
    // True means that this is the room of the body. It is also returned when BodyCanCreate was
    // already used up and nothing new was placed.
    return true;
}

void GameBattle_Module::CreateDeadBodyNearDoor(const TBodyInfo& bodyInfo) {
    if (!BodyCanCreate) return;
    session_links::CreateBody(kBodyGood, kBodyTileX, kBodyTileY, bodyInfo);
    // Closes the gate for the rest of the battle, so entering the same room again does not place a
    // second body.
    BodyCanCreate = false;
    // The delayed notification captures nothing, so it does not depend on the module or the record
    // still being there when it fires.
    session_links::After(0.5f, [] {
        CUIFrame::SendNotification(NotifyStrings::BattleUI::EVENT_BREAK_BESTGRADE, -1);
    });
}

void GameBattle_Module::SendTouchBody(int stageLevel) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_TOUCH_BODY, {.iStageLevel = stageLevel});
}

void GameBattle_Module::ParseTouchBodyRsp(const TTouchBodyRsp& rsp) {
    logging::Info("ParseTouchBodyRsp iRet:{}", rsp.iRet);
    // A refusal closes the window with BodyCollected left down and keeps the body's record, so the
    // body still counts as uncollected.
    if (Refused(rsp.iRet)) {
        App_Panel::CloseWindow(PanelType::WindowID_EventBody);
        TouchingBodyInfo.reset();
        return;
    }
    if (rsp.stBodyInfo) DelBodyInfoOne(*rsp.stBodyInfo);
    // Up only while the window closes, so that code run by the closing can tell a collected body
    // from a refused one. It must be lowered again, or the next closing would pass for a
    // collection.
    BodyCollected = true;
    App_Panel::CloseWindow(PanelType::WindowID_EventBody);
    BodyCollected = false;
    TouchingBodyInfo.reset();
    // Runs last, when the record, the flag and the touched body are all cleared, so the callback
    // starts from a finished state.
    CallOnce(mBodyOverCb);
}
