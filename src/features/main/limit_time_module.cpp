/*
 * Turns the server's reward records into a list of dungeons, each with one entry state, and keeps
 * one of them selected. InitDataByServer rebuilds the list from the records and the config tables;
 * a start reply or a new player level then changes entries in place and lets
 * UpdateCurrentBattleType move a selection that has no free attempt left. The weekday has to be
 * set before the records arrive, because the states are worked out from it at that moment. Changes
 * reach the views as notifications.
 */
#include "features/main/limit_time_module.h"

#include <algorithm>

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/stage_tables.h"
#include "config/facades/task_tables.h"
#include "config/schema/stage.h"
#include "config/schema/task.h"
#include "config/schema/tuning.h"
#include "core/env/build.h"
#include "core/timing/date_time.h"
#include "features/main/player_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

REGISTER_MODULE(LimitTime_Module);

namespace {

using GameClient::TRewardPlayData;

constexpr int kFirstDungeon = 20001;
constexpr int kLastDungeon = 20003;
constexpr int kFunctionLock = 11;
constexpr int kNoMode = 10000;

bool HasFreeTry(const LimitTimeVo& vo) {
    return vo.serverData && vo.serverData->iFreeTimes >= 1;
}

int BattleTypeOf(int activityId) {
    return CDTMgr::Instance().DT_Stage_Multi_Mode.GetBattleModeById(activityId);
}

// Counts whole days since 1970-01-01, a Thursday, and shifts them so that Sunday is 0. Day 0 gives
// (0 + 7 + 4) % 7 = 4, and day 3 gives 14 % 7 = 0, a Sunday. The added 7 keeps the result in range
// for days before 1970.
int LocalWeekday() {
    constexpr int kThursday = 4;  // 1970-01-01
    const int64_t days = DateTime::Now().Date().Ticks() / TimeSpan(std::chrono::days(1)).Ticks();
    return static_cast<int>((days % 7 + 7 + kThursday) % 7);
}

}  // namespace

std::string LimitTimeVo::GetName() const {
    // The last digit of the battle type picks the row: 20001 reads row 10011 and 20003 reads row
    // 30011.
    const auto row = CDTMgr::Instance().DT_Stage_Multi_Mode.GetItemByID((id % 10) * 10000 + 11);
    return row ? row->sName : std::string();
}

void LimitTimeVo::UpdateData(LimitTimeState newState, const TRewardPlayData& data) {
    serverData = data;
    if (state != LimitTimeState::LockState) state = newState;
}

void LimitTime_Module::SetCurrentBattleType(int id) {
    if (id == 0) return;
    moduleData.currentBattleType = id;
    CUIFrame::SendNotification(NotifyStrings::MainUI::LimitTimeStartBtnUpdate);
}

// The pointer leads into limitTimeDic, so it is good only until InitDataByServer clears or refills
// the list. Copy the entry to keep it longer.
LimitTimeVo* LimitTime_Module::GetLimitTimeVoSingle(int id) {
    const auto found = std::ranges::find(moduleData.limitTimeDic, id, &LimitTimeVo::id);
    return found == moduleData.limitTimeDic.end() ? nullptr : &*found;
}

std::vector<LimitTimeVo> LimitTime_Module::GetLimitTimeVoList() const {
    std::vector<LimitTimeVo> list = moduleData.limitTimeDic;
    std::ranges::stable_sort(list, {}, &LimitTimeVo::id);
    return list;
}

int LimitTime_Module::GetCurDay() {
    // The local weekday is stored on the first read and not worked out again, so it stays the same
    // past midnight until SetCurDay replaces it.
    if (moduleData.curDay == -1) moduleData.curDay = LocalWeekday();
    return moduleData.curDay;
}

void LimitTime_Module::SetCurDay(int day) {
    if (day != -1) moduleData.curDay = day;
}

bool LimitTime_Module::IsShowRedPoint() const {
    return std::ranges::any_of(moduleData.limitTimeDic, [](const LimitTimeVo& vo) {
        return vo.state == LimitTimeState::OpenState;
    });
}

int LimitTime_Module::GetBattleModeTypeById(int id) {
    const auto row = CDTMgr::Instance().DT_Stage_Multi_Mode.GetItemByID(id);
    return row ? row->iType : kNoMode;
}

void LimitTime_Module::InitDataByServer(const std::vector<TRewardPlayData>& records) {
    moduleData.limitTimeDic.clear();
    const int day = GetCurDay();
    if (records.empty()) {
        logging::Error("限时副本资源数据为空");
        return;
    }
    const int level = Player_Module::GetModule().nLevel();
    for (const TRewardPlayData& record : records) {
        const int type = BattleTypeOf(record.iActivityID);
        if (type < kFirstDungeon || type > kLastDungeon)
            logging::Error("限时副本的入口类型出错id：{} iActivityID:{}", type, record.iActivityID);
        // The first record of a battle type wins; a later one of the same type is dropped, which
        // keeps the ids in the list unique.
        if (GetLimitTimeVoSingle(type)) continue;
        const auto global = DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, type);
        const std::optional<int> unlock = global ? parse::TryInt(global->sParam3) : std::nullopt;
        if (!unlock) {
            logging::Error("解锁等级或者日期数据出错");
            continue;
        }
        LimitTimeVo vo{.id = type, .serverData = record, .UnlockLevel = *unlock};
        for (const std::string& part : text::Split(global->sParam2, '|'))
            vo.validDay.push_back(parse::TryInt(part).value_or(0));
        // The first reason that applies becomes the state, so the order matters. With unlock level
        // 15 and player level 12, a closed weekday gives TimeNoOpen; on an open day the result is
        // LevelNoAchieve, even if no free attempt is left.
        if (std::ranges::count(vo.validDay, day) == 0)
            vo.state = LimitTimeState::TimeNoOpen;
        else if (*unlock == 0)
            vo.state = LimitTimeState::LockState;
        else if (level < *unlock)
            vo.state = LimitTimeState::LevelNoAchieve;
        else if (record.iFreeTimes < 1)
            vo.state = LimitTimeState::NoLeftBattleNum;
        else
            vo.state = LimitTimeState::OpenState;
        moduleData.limitTimeDic.push_back(std::move(vo));
    }
    // The choice needs the finished list, so it comes after the loop. The notification follows it,
    // and its receivers find both the list and the selection up to date.
    InitCurrentBattleType();
    CUIFrame::SendNotification(NotifyStrings::MainUI::FreshToggleLockState);
}

void LimitTime_Module::InitCurrentBattleType() {
    const auto first = [&](LimitTimeState state) -> const LimitTimeVo* {
        const auto found = std::ranges::find(moduleData.limitTimeDic, state, &LimitTimeVo::state);
        return found == moduleData.limitTimeDic.end() ? nullptr : &*found;
    };
    // A reference, so the tests further down see what SetCurrentBattleType has just written.
    int& current = moduleData.currentBattleType;
    if (current != 0) {
        const LimitTimeVo* selected = GetLimitTimeVoSingle(current);
        if (selected && HasFreeTry(*selected) &&
            (selected->state == LimitTimeState::OpenState ||
             selected->state == LimitTimeState::NoLeftBattleNum))
            return;
    }
    // A selection without a free attempt gives way to the first open dungeon in the order of the
    // records. If 20001 is used up and 20003 is open, the selection moves to 20003.
    if (const LimitTimeVo* open = first(LimitTimeState::OpenState)) {
        SetCurrentBattleType(open->id);
        return;
    }
    // With nothing open, an earlier selection stays as it is. Only an empty selection falls back
    // to a dungeon without free attempts, so that the page still has one to show.
    if (current != 0) return;
    if (const LimitTimeVo* spent = first(LimitTimeState::NoLeftBattleNum))
        SetCurrentBattleType(spent->id);
    if (current == 0 && RoDurir::Build::IsDev()) logging::Info("资源副本找不到默认项：{}", current);
}

void LimitTime_Module::UpdateCurrentBattleType() {
    const LimitTimeVo* selected = GetLimitTimeVoSingle(moduleData.currentBattleType);
    if (selected && HasFreeTry(*selected)) return;
    InitCurrentBattleType();
}

void LimitTime_Module::UpdateData(const GameClient::TStartRewardStageRsp& reply) {
    LimitTimeVo* vo = GetLimitTimeVoSingle(BattleTypeOf(reply.iActivityID));
    if (!vo || !vo->serverData) return;
    vo->serverData = TRewardPlayData{.iActivityID = reply.iActivityID,
                                     .iLevel = reply.iLevel,
                                     .iPayTimes = reply.iPayTimes,
                                     .iFreeTimes = reply.iFreeTimes};
    // Only an open dungeon changes state here; one that is closed for another reason keeps that
    // reason. The selection is checked afterwards because this may have been its last free
    // attempt.
    if (reply.iFreeTimes < 1 && vo->state == LimitTimeState::OpenState)
        vo->state = LimitTimeState::NoLeftBattleNum;
    UpdateCurrentBattleType();
}

void LimitTime_Module::UpdateDataByReward(const GameClient::TRewardStageCalcAwardRsp& reply) {
    if (!reply.stRewardGameData) return;
    for (const TRewardPlayData& record : reply.stRewardGameData->reptRewardPlayData) {
        LimitTimeVo* vo = GetLimitTimeVoSingle(BattleTypeOf(record.iActivityID));
        if (!vo) continue;
        if (!vo->serverData) return;
        // Only the activity id is taken over; the attempt counts in the stored record stay as they
        // are.
        vo->serverData->iActivityID = record.iActivityID;
    }
}

void LimitTime_Module::UpdateDateByLevel() {
    const auto lock = CDTMgr::Instance().DT_SystemLock.GetItemByID(kFunctionLock);
    const int level = Player_Module::GetModule().nLevel();
    if (!lock || level < lock->iLvl) return;
    // No list has been built yet, so the records are requested, and InitDataByServer will judge
    // the level when they arrive.
    if (moduleData.limitTimeDic.empty()) {
        GameBattle_Module::GetModule().Send_Reward_Mode_Info_Req();
        return;
    }
    for (LimitTimeVo& vo : moduleData.limitTimeDic) {
        // Only dungeons held back by the level can change here. With UnlockLevel 15, reaching
        // level 15 opens the entry if it has a free attempt and otherwise marks it
        // NoLeftBattleNum.
        if (vo.state != LimitTimeState::LevelNoAchieve || level < vo.UnlockLevel) continue;
        vo.state = HasFreeTry(vo) ? LimitTimeState::OpenState : LimitTimeState::NoLeftBattleNum;
    }
    UpdateCurrentBattleType();
    CUIFrame::SendNotification(NotifyStrings::MainUI::LimitTimeUpdate);
}

// Asks for fresh records instead of editing the states, since this module compares the weekday
// with validDay only in InitDataByServer.
void LimitTime_Module::UpdateDateByDayTime() {
    GameBattle_Module::GetModule().Send_Reward_Mode_Info_Req();
}
