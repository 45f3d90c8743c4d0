/*
 * Keeps the client's copy of the captured soldiers, collection steps, atlas and offline awards,
 * and exchanges messages about them with the server. A Send method only sends; the answer comes
 * later to the Rsp handler registered under the same message id, which checks the return code
 * before it touches stored state. The getters read this copy and the config tables, so they are as
 * fresh as the last answer. LoadBeans has to list the collection steps before progress arrives,
 * because UpdateProgresses changes only steps already there. Some answers start the next query: a
 * catch asks for progress, and a claim asks for the new awards.
 */
#include "features/reliques/offline_award_module.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "battle/session/boss/boss_kill_director.h"
#include "battle/session/game_battle_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/soldier_tables.h"
#include "core/timing/time_util.h"
#include "features/heroes/role_module.h"
#include "features/reliques/progress_award_ui_ctrl.h"
#include "features/social/account_reset.h"
#include "features/social/server_clock.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/red_point_module.h"

using namespace GameClient;

namespace {

constexpr int kGoldItem = 1;
// This code and the two below are handled by name before ProtoErrorTip::Failed sees the return
// code.
constexpr int kDrawTimeError = 706;  // a claim before its time
constexpr int kCatchTimeOut = 707;
constexpr int kCatchRollFailed = 708;
constexpr int kNothingToClaimText = 1100000;  // also what the countdown says when tapped
constexpr float kToastTime = 1.5f;

// Builds the lists for the log lines; an empty list yields a fixed placeholder, so the log still
// shows that an answer came without entries.
template <class List, class Describe>
std::string ListOrEmpty(const List& list, std::string_view separator, Describe describe) {
    std::vector<std::string> pieces;
    for (const auto& entry : list) pieces.push_back(describe(entry));
    return pieces.empty() ? std::string("空的") : text::Join(pieces, separator);
}

// Items 1 and 7 with counts 50 and 2 become "1：50，7：2".
std::string Items(const std::vector<TItemInfo>& items) {
    return ListOrEmpty(items, "，", [](const TItemInfo& item) {
        return std::to_string(item.iItemId) + "：" + std::to_string(item.iItemCount);
    });
}

void ShowNothingToClaim() {
    FloatTipsManager::Instance().ShowImmediately(CommonText(kNothingToClaimText), {}, kToastTime);
}

// Hands the outcome of a catch to the battle, which learns of it only through this call: false for
// a failed roll, true once the soldiers are stored.
void ReportCatch(bool caught) {
    CGameBattleMgr::Instance().BossKillDirector().CatchResult(caught);
}

// The variable exists for its initializer, which registers the reset while the program's statics
// are set up. The module itself is looked up only when the reset runs.
[[maybe_unused]] const bool forgotten =
    AccountReset::Add([] { OfflineAwardModuleProxy::GetModule().Reset(); });

}  // namespace

// The steps are listed before the handlers are registered, so a progress answer finds something to
// update.
void OfflineAwardModuleProxy::OnCreate() {
    LoadBeans();
    RegisterProtocol();
}

// Handlers stay registered, so only data is renewed. Dropping DrawCallBack keeps a claim by the
// previous account from running its action for the next one. LoadBeans comes after the assignment,
// which empties the steps.
void OfflineAwardModuleProxy::Reset() {
    moduleData = ModuleData();
    DrawCallBack = nullptr;
    oldFight = 0;
    LoadBeans();
}

// Each handler is tied to the id that the matching Send method uses, so a new request needs both
// its sender and an entry here.
void OfflineAwardModuleProxy::RegisterProtocol() {
    using Self = OfflineAwardModuleProxy;
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_ALL_SLAVE_SOLDIER,
                                     {this, &Self::QuerySoldierRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_CATCHE_SOLDIER,
                                     {this, &Self::CatchSoldierRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_OFFLINE_AWARD,
                                     {this, &Self::QueryAwardRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD,
                                     {this, &Self::DrawAwardRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_COLLECT_PROGRESS,
                                     {this, &Self::QueryProgressRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_DRAW_COLLECT_AWARD,
                                     {this, &Self::ColletAwardRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_CATCH_SOLDIER_STAGE,
                                     {this, &Self::CatchSoldierStageRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD,
                                     {this, &Self::DrawAtlasAwardRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_ATLAS_PROGRESS,
                                     {this, &Self::QueryAtlasProgressRsp});
}

void OfflineAwardModuleProxy::LoadBeans() {
    // Cleared first because the method is public and may run again; without this every step would
    // be listed twice.
    moduleData.progresses.clear();
    for (const auto& row : CDTMgr::Instance().DT_Soldier_Collect.GetAllItems())
        moduleData.progresses.push_back({.iProgress = row->iProgress, .iStatus = 0});
}

void OfflineAwardModuleProxy::SendQuerySoldierReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_ALL_SLAVE_SOLDIER);
}

void OfflineAwardModuleProxy::SendCatchSoldierReq(const std::optional<std::vector<int>>& soldiers,
                                                  int stage, int level, int useTime) {
    ModuleData& data = GetModule().moduleData;
    // Without a list the remembered soldiers stay as they are and the request carries no ids. An
    // empty list, by contrast, replaces what was remembered.
    if (soldiers) data.soldiers2Catch = *soldiers;
    const std::vector<int> ids = soldiers.value_or(std::vector<int>());
    logging::Info("【离线收益】捕捉士兵：{}，【离线收益】捕捉用时：{}", text::Join(ids, ", "),
                  useTime);
    ProtoController::sendMsg(
        msg::E_SVR_MSG_ID_CATCHE_SOLDIER,
        {.reptSoldierID = ids, .iStage = stage, .iLevel = level, .iUseTime = useTime});
}

void OfflineAwardModuleProxy::SendQueryAwardReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_OFFLINE_AWARD);
}

// `type` is a value of EN_DRAW_OFFLIEN_AWARD_TYPE: 1 for the normal claim, 2 for the one by
// advert.
void OfflineAwardModuleProxy::SendDrawAwardReq(int type) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD, {.iDrawType = type});
}

void OfflineAwardModuleProxy::SendQueryProgressReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_COLLECT_PROGRESS);
}

void OfflineAwardModuleProxy::SendColletProgressReq(int progress) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_DRAW_COLLECT_AWARD, {.iProgress = progress});
}

void OfflineAwardModuleProxy::SendCatchSoldierStageReq(int chapter) {
    logging::Info("【离线收益】查询捕捉怪物关卡信息章节ID = {}", chapter);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_CATCH_SOLDIER_STAGE, {.iChapter = chapter});
}

void OfflineAwardModuleProxy::SendQueryAtlasProgressReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_ATLAS_PROGRESS);
}

void OfflineAwardModuleProxy::SendDrawAtlasAwardReq(int chapter, std::function<void()> drawCB) {
    // Stored before the request goes out, so that the answer finds it. There is a single slot,
    // hence a second claim replaces the first one's action.
    GetModule().DrawCallBack = std::move(drawCB);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_DRAW_ATLAS_AWARD, {.iChapter = chapter});
}

bool OfflineAwardModuleProxy::CanGetOfflineAward() {
    // Server time is taken as the local clock plus DelaySeconds. With the next claim at 1000, a
    // local clock of 990 and a delay of 10, nothing is left and the claim is open; at a local 989
    // one second remains.
    const double left = static_cast<double>(TimeCanDraw() - TimeUtil::GetLocationTimeStamp()) -
                        static_cast<double>(ServerClock::DelaySeconds());
    return left <= 0;
}

bool OfflineAwardModuleProxy::IsSoldierCatched(int id) {
    return GetSoldierData(id) != nullptr;
}

// Goes by way of the attribute texts: the role module writes out the atlas attributes and then
// rates those texts, so the hero's other attributes don't enter the result.
int OfflineAwardModuleProxy::GetCurBattleCapacity(const Role_Module::Role* role) {
    std::vector<std::string> texts;
    Role_Module::GetAttributeAtlas(role, texts);
    return Role_Module::FightingOf(texts);
}

// The pointer leads into the stored vector, so it holds only until the list is replaced or grows:
// after QuerySoldierRsp, CatchSoldierRsp or Reset it has to be fetched again. Null means not
// captured.
const TSlaveSoldierItem* OfflineAwardModuleProxy::GetSoldierData(int soldierId) {
    const auto& soldiers = GetModule().moduleData.soldiers;
    const auto found = std::ranges::find(soldiers, soldierId, &TSlaveSoldierItem::iID);
    return found == soldiers.end() ? nullptr : &*found;
}

Row<cfg::TSoldier_slave> OfflineAwardModuleProxy::GetSoldierBean(int soldierId) {
    return CDTMgr::Instance().DT_Soldier_Slave.GetItemByID(soldierId);
}

int OfflineAwardModuleProxy::GetSoldierStage(int soldierId) {
    const auto row = CDTMgr::Instance().DT_Character_Char.GetItemByID(soldierId);
    if (!row) {
        logging::Error("【怪物捕捉】找不到指定id = {}的怪物", soldierId);
        return -1;
    }
    // Takes the two digits above the last three of the id: 1234567 / 1000 = 1234, and 1234 % 100 =
    // 34.
    return row->iID / 1000 % 100;
}

// Goes by iLvl of the soldier table, which this module uses as the chapter number. A captured
// soldier without a row there is passed over.
int OfflineAwardModuleProxy::GetHighestStrength() {
    int highest = -1;
    for (const TSlaveSoldierItem& soldier : GetModule().moduleData.soldiers) {
        if (const auto bean = GetSoldierBean(soldier.iID)) highest = std::max(highest, bean->iLvl);
    }
    return highest;
}

// 0 is not yet earned, 1 ready to claim and 2 claimed; -1 means that no such step is listed.
int OfflineAwardModuleProxy::GetProgressState(int progressId) {
    const auto& progresses = GetModule().moduleData.progresses;
    const auto found = std::ranges::find(progresses, progressId, &TSoldierCollectInfo::iProgress);
    return found == progresses.end() ? -1 : found->iStatus;
}

bool OfflineAwardModuleProxy::CanGetProgressAward() {
    return std::ranges::any_of(GetModule().moduleData.progresses,
                               [](const TSoldierCollectInfo& info) { return info.iStatus == 1; });
}

// With three soldiers in a chapter and two of them captured, the third one's id comes back. With
// two still free, or none, the result is 0: `free` then holds merely the last one found, which is
// why the count decides.
int OfflineAwardModuleProxy::GetUniqueSurviver(int idChapter) {
    int free = 0;
    int freeCount = 0;
    for (const auto& row : CDTMgr::Instance().DT_Soldier_Slave.GetAllItems()) {
        if (row->iLvl != idChapter || IsSoldierCatched(row->iID)) continue;
        free = row->iID;
        ++freeCount;
    }
    return freeCount == 1 ? free : 0;
}

// Merges by step number: steps that the answer leaves out keep their status, and numbers that
// aren't listed are ignored. The list thus keeps the table's steps and their order.
void OfflineAwardModuleProxy::UpdateProgresses(const std::vector<TSoldierCollectInfo>& progresses) {
    for (const TSoldierCollectInfo& given : progresses) {
        const auto found = std::ranges::find(moduleData.progresses, given.iProgress,
                                             &TSoldierCollectInfo::iProgress);
        if (found != moduleData.progresses.end()) found->iStatus = given.iStatus;
    }
}

void OfflineAwardModuleProxy::QuerySoldierRsp(const TQueryAllSlaveSoldierRsp& rsp) {
    logging::Info("【离线收益】查询所有士兵：{}",
                  ListOrEmpty(rsp.reptSlaveSoldierItemList, "，",
                              [](const TSlaveSoldierItem& s) { return std::to_string(s.iID); }));
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // An empty answer leaves the stored soldiers untouched; a filled one replaces the whole list.
    if (!rsp.reptSlaveSoldierItemList.empty()) moduleData.soldiers = rsp.reptSlaveSoldierItemList;
}

void OfflineAwardModuleProxy::CatchSoldierRsp(const TCatchSoldierRsp& rsp) {
    logging::Info("【离线收益】捕捉士兵iRet = {}", rsp.iRet);
    // A failed roll is an ordinary outcome of the battle, so it is reported there and kept away
    // from the general error handling.
    if (rsp.iRet == kCatchRollFailed) {
        ReportCatch(false);
        return;
    }
    // A timeout ends here before Failed is asked about it. Neither case changes the soldiers or
    // reports to the battle.
    if (rsp.iRet == kCatchTimeOut || ProtoErrorTip::Failed(rsp.iRet)) return;

    auto& soldiers = moduleData.soldiers;
    // The answer to a catch brings just the new soldiers, so they are appended, while
    // QuerySoldierRsp replaces the list. This comes before the notification, so listeners already
    // find them through GetSoldierData.
    soldiers.insert(soldiers.end(), rsp.reptSlaveSoldierItemList.begin(),
                    rsp.reptSlaveSoldierItemList.end());
    // Captures can move the collection steps on, and their status comes from the server rather
    // than being worked out here.
    SendQueryProgressReq();
    CUIFrame::SendNotification(NotifyStrings::Mode_OfflineAward::Catch_Soldier_Rsp);
    // The chapters of the newly caught soldiers, newest first, repeats kept.
    std::vector<int> chapters;
    for (const TSlaveSoldierItem& soldier : rsp.reptSlaveSoldierItemList) {
        if (const auto bean = GetSoldierBean(soldier.iID)) chapters.push_back(bean->iLvl);
    }
    // The red point's data is a list of chapters. With 2, 2 stored and a soldier of chapter 3
    // caught, it becomes 3, 2, 2. If it holds no such list, the new chapters stand alone.
    const AnyValue before = RedPoint_Module::RedPointData(RedPointType::CatchNewSoldier);
    if (const auto* earlier = before.If<std::vector<int>>())
        chapters.insert(chapters.end(), earlier->begin(), earlier->end());
    RedPoint_Module::SetRedPoint(RedPointType::CatchNewSoldier, chapters);
    ReportCatch(true);
}

void OfflineAwardModuleProxy::QueryAwardRsp(const TQueryOfflineAwardRsp& rsp) {
    const int64_t now = TimeUtil::GetLocationTimeStamp();
    logging::Info("【离线收益】查询到离线收益奖励物品有：{}", Items(rsp.reptItemInfo));
    logging::Info("【离线收益】可领取时间戳：{}，当前时间戳：{}，距离下次领取离线收益时间还有：{}",
                  rsp.lNextDrawAwardTM, now,
                  TimeUtil::ConvertSecsToTime(rsp.lNextDrawAwardTM - now));
    logging::Info("【离线收益】上次领取时间戳：{}", rsp.lLastDrawAwardTM);
    // The lines above log the answer even when it failed; stored times and awards change only past
    // this check.
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    moduleData.timeMachine = rsp.lLastDrawAwardTM;
    moduleData.timeCanDraw = rsp.lNextDrawAwardTM;
    // An answer without items is kept as absent, not as an empty list. Code reading `awards` has
    // to check for a value first.
    moduleData.awards = rsp.reptItemInfo.empty() ? std::nullopt : std::optional(rsp.reptItemInfo);
    CUIFrame::SendNotification(NotifyStrings::Mode_OfflineAward::Query_Award_Rsp, rsp);
}

void OfflineAwardModuleProxy::DrawAwardRsp(const TDrawOfflineAwardRsp& rsp) {
    logging::Info("【离线收益】领取离线收益iRet = {}", rsp.iRet);
    // The server's refusal of an early claim gets the same toast as an empty award, and the stored
    // times stay as they were.
    if (rsp.iRet == kDrawTimeError) {
        ShowNothingToClaim();
        return;
    }
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // Both times are stored before the branch, since the red point below is worked out from
    // timeCanDraw.
    moduleData.timeMachine = rsp.lLastDrawAwardTM;
    moduleData.timeCanDraw = rsp.lNextDrawAwardTM;
    if (rsp.reptItemInfo.empty()) {
        logging::Info("【离线收益】【领取】奖励列表为空");
        ShowNothingToClaim();
    } else {
        CUIFrame::SendNotification(NotifyStrings::Mode_OfflineAward::Draw_Award_Rsp,
                                   rsp.reptItemInfo);
        // The stored awards are still those from before the claim; this query brings the new ones.
        SendQueryAwardReq();
    }
    // An empty claim moves the next claim on as well, so the mark follows it either way.
    RedPoint_Module::SetRedPoint(RedPointType::CanGetOfflineAward,
                                 CanGetOfflineAward() ? AnyValue(true) : AnyValue());
}

void OfflineAwardModuleProxy::QueryProgressRsp(const TQueryCollectProgressRsp& rsp) {
    logging::Info("【离线收益】查询收集进度：{}",
                  ListOrEmpty(rsp.reptCollectInfo, "，", [](const TSoldierCollectInfo& info) {
                      return std::to_string(info.iProgress) + " " + std::to_string(info.iStatus);
                  }));
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // The steps come from the table, so this only sets the statuses that the server reports.
    UpdateProgresses(rsp.reptCollectInfo);
}

void OfflineAwardModuleProxy::ColletAwardRsp(const TDrawCollectAwardRsp& rsp) {
    logging::Info("【离线收益】领取进度奖励iRet = {}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    auto& progresses = moduleData.progresses;
    const auto found =
        std::ranges::find(progresses, rsp.iProgress, &TSoldierCollectInfo::iProgress);
    // The claimed step is marked here without another query, so CanGetProgressAward stops counting
    // it at once. Unlike UpdateProgresses, this adds a step that isn't listed.
    if (found != progresses.end()) {
        found->iStatus = 2;
    } else {
        progresses.push_back({.iProgress = rsp.iProgress, .iStatus = 2});
    }
    // Only the first gold entry is looked at, and a zero count sends nothing.
    const auto gold = std::ranges::find(rsp.reptItemInfo, kGoldItem, &TItemInfo::iItemId);
    if (gold != rsp.reptItemInfo.end() && gold->iItemCount > 0)
        CUIFrame::SendNotification(NotifyStrings::MainUI::GetGold, gold->iItemCount);
    CUIFrame::SendNotification(NotifyStrings::Mode_OfflineAward::UpdateData);
    // Set before the window is shown, so the step and the claimed state are in place when it
    // opens.
    ProgressAwardUICtrl::Statics() = {.s_progress = rsp.iProgress, .haveGotReward = true};
    App_Panel::ShowWindow(WindowID_ProgressAward);
}

void OfflineAwardModuleProxy::CatchSoldierStageRsp(const TQueryCatchSoldierStageRsp& rsp) {
    logging::Info(
        "【离线收益】查询捕捉怪物关卡信息iRet = {}【离线收益】捕捉过怪物的关卡{}", rsp.iRet,
        ListOrEmpty(rsp.reptCatchSoldier, ", ", [](int id) { return std::to_string(id); }));
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    for (const int stage : rsp.reptCatchSoldier) {
        // Merged without repeats, since chapters are queried one at a time and may be asked for
        // again: 3, 5 stored and 5, 7 received give 3, 5, 7.
        if (std::ranges::find(moduleData.catchSoldierStages, stage) ==
            moduleData.catchSoldierStages.end())
            moduleData.catchSoldierStages.push_back(stage);
    }
}

void OfflineAwardModuleProxy::DrawAtlasAwardRsp(const TDrawAtlasAwardRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    if (!rsp.reptProperties.empty()) {
        // The atlas bonus applies to every hero, so the same properties go to each role that has
        // data; the others are passed over.
        for (const auto& [id, role] : Role_Module::GetModule().GetModuleData().roles) {
            if (role.Data()) Role_Module::UpdateAtlasAttribute(id, rsp.reptProperties);
        }
    }
    // The slot is emptied before the call, so the action runs once, and an action that starts
    // another claim can store its own callback without losing it. After a failed claim the action
    // stays stored until a later claim or Reset replaces it.
    if (const auto callback = std::exchange(DrawCallBack, nullptr)) callback();
    // The claim's answer is not used to change the stored atlas progress, so it is asked for
    // again.
    SendQueryAtlasProgressReq();
}

void OfflineAwardModuleProxy::QueryAtlasProgressRsp(const TQueryAtlasProgressRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // As with the soldiers, an empty answer keeps the earlier atlas data, and a filled one
    // replaces all of it.
    if (!rsp.reptSoldierAtlasInfo.empty()) moduleData.soldierAtlasInfo = rsp.reptSoldierAtlasInfo;
}

REGISTER_MODULE(OfflineAwardModuleProxy);
