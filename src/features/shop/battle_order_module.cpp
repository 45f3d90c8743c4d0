/*
 * Carries the battle pass between the server, the player's profile and the window. Requests go out
 * through static methods; the replies update the claim records and the season, then send
 * notifications on which the window redraws itself. The level is not taken from a reply but worked
 * out from the profile's medal experience and the season's rows, and stored back in the profile
 * for the window to read. What a claim will yield is worked out when the request is sent, because
 * the reply changes the records on which that depends.
 */
#include "features/shop/battle_order_module.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/facades/task_tables.h"
#include "features/main/player_module.h"
#include "features/main/wallet_guide.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"

using namespace GameClient;

namespace {

constexpr int kDiamondsShort = 205;

// The player's share of the pass, which the profile keeps.
int MedalExp() {
    return Player_Module::GetModule().nMedalExp();
}

bool HasPrivilege() {
    return Player_Module::GetModule().bHasMedalPrivilege();
}

// Worked out afresh from the experience, unlike the level stored in the profile, which is as old
// as the last StoreMedalLevel.
int MedalLevel() {
    return BattleOrder_Module::SetMedalLvl(MedalExp());
}

void StoreMedalLevel() {
    Player_Module::GetModule().nMedalLvl(MedalLevel());
}

// The pointer leads into the vector itself, so it must not be kept across a push_back or a new
// panel reply. Null means that the level has no record, which the callers take as nothing claimed.
const TMedalGetInfo* RecordOf(const std::vector<TMedalGetInfo>& records, int level) {
    const auto found = std::ranges::find(records, level, &TMedalGetInfo::iLevel);
    return found == records.end() ? nullptr : &*found;
}

const std::vector<TItemInfo>* AwardsOf(const OrderedMap<int, std::vector<TItemInfo>>& awards,
                                       int level) {
    return awards.Find(level);
}

}  // namespace

void BattleOrder_Module::OnCreate() {
    using Self = BattleOrder_Module;
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GET_MEDAL_PANEL,
                                     {this, &Self::GetMedalPanelRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GET_MEDAL_AWARD,
                                     {this, &Self::GetMedalAwardRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_UPGRADE_MEDAL_LEVEL,
                                     {this, &Self::UpgradeMedalLevelRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GET_MEDAL_EXP,
                                     {this, &Self::GetMedalExpRsp});
}

void BattleOrder_Module::SendGetMedalPanelReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GET_MEDAL_PANEL);
    logging::Info("【战令系统】 发送界面数据请求");
}

void BattleOrder_Module::SendGetMedalAwardReq(int level, int flag, bool getAll) {
    ModuleData& data = GetModule().moduleData;
    if (getAll) {
        // The list has to be built from the records as they stand before the reply marks the
        // levels as claimed.
        UpdateGetAllAwards();
    } else {
        const auto& table = CDTMgr::Instance().DT_Task_Medal_Level;
        const std::vector<TItemInfo>* awards = flag == 1   ? AwardsOf(table.medalExtraAwards, level)
                                               : flag == 0 ? AwardsOf(table.medalFreeAwards, level)
                                                           : nullptr;
        if (awards) data.curDrawAwards = *awards;
    }
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GET_MEDAL_AWARD,
                             {.bGetAll = getAll, .iGetLevel = level, .iGetFlag = flag});
    // Tells the window which of the two lists, getAllAwards or curDrawAwards, belongs to the
    // reply.
    data.bGetAll = getAll;
}

void BattleOrder_Module::SendUpgradeMedalLevelReq(int dstLevel) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_UPGRADE_MEDAL_LEVEL, {.iDstLevel = dstLevel});
}

void BattleOrder_Module::SendGetMedalExpReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GET_MEDAL_EXP);
}

void BattleOrder_Module::UpdateGetAllAwards() {
    ModuleData& data = GetModule().moduleData;
    const auto& table = CDTMgr::Instance().DT_Task_Medal_Level;
    const bool privileged = HasPrivilege();
    std::vector<TItemInfo> appended;
    const auto append = [&](const std::vector<TItemInfo>* awards) {
        if (awards) appended.insert(appended.end(), awards->begin(), awards->end());
    };
    // A level adds its free rewards unless they are recorded as claimed, and its privileged ones
    // under the same test if the player has the privilege.
    for (int level = 1, top = MedalLevel(); level <= top; ++level) {
        const TMedalGetInfo* record = RecordOf(data.medalGetInfos, level);
        if (!record || !record->bFreeFlag) append(AwardsOf(table.medalFreeAwards, level));
        if ((!record || !record->bMedalFlag) && privileged)
            append(AwardsOf(table.medalExtraAwards, level));
    }
    data.getAllAwards.Clear();
    // Equal ids are merged into one entry: 5 of an item from level 2 and 10 from level 4 become
    // 15. The type is that of the first one met.
    for (const TItemInfo& item : appended) {
        if (auto* entry = data.getAllAwards.Find(item.iItemId)) {
            entry->second += item.iItemCount;
        } else {
            data.getAllAwards.Add(item.iItemId, {item.iItemType, item.iItemCount});
        }
    }
}

bool BattleOrder_Module::JudgeCanGetAll() {
    const auto& records = GetModule().moduleData.medalGetInfos;
    const int level = MedalLevel();
    const bool privileged = HasPrivilege();
    if (records.empty()) return true;
    if (static_cast<int>(records.size()) < level && !privileged) return true;
    for (int i = 1, n = std::max(level, 1); i <= n; ++i) {
        const TMedalGetInfo* record = RecordOf(records, i);
        if (!record) return true;
        // With the privilege a level is finished once both flags are set; a free reward taken with
        // the other still open answers true.
        if (privileged) {
            if (!record->bMedalFlag || !record->bFreeFlag) return true;
        } else if (record->bFreeFlag) {
            return false;
        }
    }
    return false;
}

// Each row covers the experience from its own iExp up to just below the next row's, and the last
// row has no upper end, so the rows must come in rising order. With steps of 0, 100 and 250, both
// 100 and 249 give the second row's level and 250 the third's. Experience below the first row, or
// no known season, gives 0.
int BattleOrder_Module::SetMedalLvl(int exp) {
    const int season = GetModule().moduleData.curSeason;
    if (season <= 0) return 0;
    const auto rows = CDTMgr::Instance().DT_Task_Medal_Level.GetAllItems().Where(
        &cfg::TTask_Medal_Level::iSeason, season);
    int level = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        const bool last = k + 1 == rows.size();
        if (last ? exp >= rows[k]->iExp : rows[k]->iExp <= exp && exp < rows[k + 1]->iExp)
            level = rows[k]->iLevel;
    }
    return level;
}

// A reply of 3600 seconds that came at 12:00 leaves 3000 at 12:10.
int64_t BattleOrder_Module::SeasonSecondsLeft() const {
    return std::max<int64_t>((moduleData.seasonEnd - DateTime::Now()).WholeSeconds(), 0);
}

void BattleOrder_Module::GetMedalPanelRsp(const TGetMedalPanelRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    logging::Info("【战令系统】 GetMedalPanelRsp, 是否拥有特权= {}",
                  ToText(rsp.bHasMedalPrivilege));
    moduleData.medalGetInfos = rsp.reptGetInfo;
    // The new season is stored before the reward tables are set up and before StoreMedalLevel,
    // which picks its rows by curSeason. Clearing bCrossSeasonReq lets the new season's countdown
    // ask for the panel again when it runs out.
    if (moduleData.curSeason < 1 || moduleData.curSeason != rsp.iSeasonID) {
        bCrossSeasonReq = false;
        moduleData.curSeason = rsp.iSeasonID;
        CDTMgr::Instance().DT_Task_Medal_Level.InitAwardsDic();
    }
    // The flag is only raised here; a later reply without it does not take it back, and the window
    // lowers it when it plays the notice.
    if (rsp.bIsNewSeason) {
        moduleData.bIsNewSeaon = true;
        FuncGuideTip_Module::GetModule().UpdateBattleOrderFunGuideData();
    }
    moduleData.seasonEndTime = rsp.iSeasonEndTime;
    moduleData.seasonEnd = DateTime::Now().AddSeconds(static_cast<double>(rsp.iSeasonEndTime));
    // Stored before the notifications, because the window reads the level from the profile.
    StoreMedalLevel();
    CUIFrame::SendNotification(NotifyStrings::Mode_BattleOrder::UpdateUI);
    CUIFrame::SendNotification(NotifyStrings::Mode_BattleOrder::UpdateRedPoint);
}

void BattleOrder_Module::GetMedalAwardRsp(const TGetMedalAwardRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    if (rsp.reptGetInfo.empty()) {
        FloatTipsManager::Instance().Show("当前无奖励可领取");
    } else {
        // The reply's records are merged by level into those held, so levels that it does not name
        // keep their flags.
        for (const TMedalGetInfo& info : rsp.reptGetInfo) {
            const auto found =
                std::ranges::find(moduleData.medalGetInfos, info.iLevel, &TMedalGetInfo::iLevel);
            if (found != moduleData.medalGetInfos.end()) {
                found->bFreeFlag = info.bFreeFlag;
                found->bMedalFlag = info.bMedalFlag;
            } else {
                moduleData.medalGetInfos.push_back(info);
            }
        }
    }
    CUIFrame::SendNotification(NotifyStrings::Mode_BattleOrder::UpdateAwardAfterDraw, rsp);
    CUIFrame::SendNotification(NotifyStrings::Mode_BattleOrder::UpdateRedPoint);
}

void BattleOrder_Module::UpgradeMedalLevelRsp(const TUpgradeMedalLevelRsp& rsp) {
    // Caught ahead of the general error check, so that this code leads to the offer of diamonds
    // and not to the error handling.
    if (rsp.iRet == kDiamondsShort) {
        WalletGuide_Control::PopWindowOneToBuyDiamond();
        return;
    }
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    CUIFrame::SendNotification(NotifyStrings::Mode_BattleOrder::UpdateAfterUpgrade);
    CUIFrame::SendNotification(NotifyStrings::Mode_BattleOrder::UpdateRedPoint);
}

void BattleOrder_Module::GetMedalExpRsp(const TGetMedalExpRsp& rsp) {
    ProtoErrorTip::Failed(rsp.iRet);
}

REGISTER_MODULE(BattleOrder_Module);
