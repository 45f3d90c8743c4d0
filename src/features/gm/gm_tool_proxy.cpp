// The GM module's requests and replies (tools/gm_tool_proxy.h), which reach the lobby's modules.

#include "tools/gm_tool_proxy.h"

#include "base/log.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/hero_tables.h"
#include "config/facades/relique_tables.h"
#include "config/facades/soldier_tables.h"
#include "features/heroes/bag_item_module.h"
#include "features/heroes/equip/equip_module.h"
#include "features/main/player_module.h"
#include "features/reliques/offline_award_module.h"
#include "net/login_flags.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "net/protocol/gm.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/red_point_module.h"

REGISTER_MODULE(GMToolProxy);

using namespace GameClient;

namespace {

// Id of the text that `LoginCheck` shows as a tip.
constexpr int kNotLoggedIn = 1700187;
constexpr int kExperienceItem = 5;  // its count is experience
constexpr int kTiers = 6;
// Both tables are indexed by tier − 1: tier 4 opens stage 4 and aims at level 30. A tier added
// here needs an entry in each, and in `kLastGroup` in `TierReliques`.
constexpr int kTierStage[kTiers] = {1, 2, 3, 4, 5, 6};
constexpr int kTierLevel[kTiers] = {1, 10, 19, 30, 40, 50};
/// One piece for each of the six parts: weapon, gloves, armour, belt and a ring on each hand.
constexpr int kEquipPartKinds[] = {101, 102, 103, 104, 105, 105};
// Used for each relique of the one-key unlock, whatever the tier.
constexpr int kReliqueLevel = 3;
/// The currencies and dust of every tier, 100000 each.
constexpr int kTierItems[] = {1, 2, 30101, 30102, 30103};
constexpr int kTierItemCount = 100000;

/// The reliques of a group: group × 100 + 1 to + count.
void AppendGroup(std::vector<int>& ids, int group, int count) {
    // Group 103 with a count of 5 appends 10301 to 10305.
    for (int n = 1; n <= count; ++n) ids.push_back(group * 100 + n);
}

/// Each tier from the third takes the third's reliques and those of its own groups of 200. Of
/// these, only the reliques that the table holds are asked for, since the server refuses others.
std::vector<int> TierReliques(int tier) {
    // Before the table check, tier 1 gathers 3 ids, tier 2 gathers 8 and tier 3 gathers 18.
    std::vector<int> ids;
    AppendGroup(ids, 101, 3);
    if (tier >= 2) AppendGroup(ids, 102, 5);
    if (tier >= 3) {
        AppendGroup(ids, 103, 5);
        AppendGroup(ids, 104, 5);
    }
    // A last group of 0 leaves the loop without a pass, which is how tiers 1 to 3 get nothing
    // here. Tier 4 takes groups 201 and 202, tier 5 takes 201 to 205 and tier 6 takes 201 to 208,
    // five ids each, so that tier 6 has 18 + 40 = 58 candidates.
    constexpr int kLastGroup[kTiers] = {0, 0, 0, 202, 205, 208};
    for (int group = 201; group <= kLastGroup[tier - 1]; ++group) AppendGroup(ids, group, 5);
    std::erase_if(ids,
                  [](int id) { return !CDTMgr::Instance().DT_Relique_Relique.GetItemByID(id); });
    return ids;
}

/// The experience still wanting to the target level, less what the current level holds already.
int64_t ExperienceTo(int target) {
    // From level 3 to a target of 10 it adds the seven steps of levels 3 to 9, then takes off the
    // experience already gained within level 3. The result can fall to zero or below when that
    // experience covers the sum, so callers must test it before asking for a count.
    const Player_Module& player = Player_Module::GetModule();
    const int level = player.nLevel();
    if (level >= target) return 0;
    int64_t needed = 0;
    for (int l = level; l < target; ++l) needed += CDTMgr::Instance().DT_Character_Level.GetExp(l);
    return needed - player.nExp();
}

}  // namespace

// The gate of the requests that return a bool: without a login it shows a tip, and the request
// gives back false with nothing sent. A request that does not call it leaves the check to its
// caller.
bool GMToolProxy::LoginCheck() {
    if (LoginFlags::Instance().IsLogined) return true;
    FloatTipsManager::Instance().Show(CommonText(kNotLoggedIn));
    return false;
}

void GMToolProxy::OnCreate() {
    using Self = GMToolProxy;
    // A reply comes back under the id of its request, so each pair shares one constant.
    // `E_SVR_MSG_ID_ADD_NATURAL` and `E_SVR_MSG_ID_STRING_GM` are sent below but get no callback
    // here.
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT, {this, &Self::AddItemRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_CLEAR_BAG, {this, &Self::ClearBagRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SET_STAGE, {this, &Self::SetStageRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_ADD_OFFLINE_TM,
                                     {this, &Self::AddOfflineTimeRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GM_ADD_SOLIDER,
                                     {this, &Self::CatchSoldierRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GM_CHANGE_SVR_TM,
                                     {this, &Self::ChangeTimeRsp});
}

// Carries more than equipment: the one-key unlock sends experience, currencies and dust through it
// too, since they all go out as an item id and a count. True means that the request was sent, not
// that the server granted it; a refusal arrives later in `AddItemRsp`.
bool GMToolProxy::SendAddEquipReq(int itemId, int count) {
    if (!LoginCheck()) return false;
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT,
                             {.iItemID = itemId, .iItemCount = count});
    return true;
}

bool GMToolProxy::SendClearBagReq() {
    if (!LoginCheck()) return false;
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_CLEAR_BAG, {.iReserve = 0});
    return true;
}

bool GMToolProxy::SendAddNaturalSkillReq(int id, int lv) {
    if (!LoginCheck()) return false;
    logging::Info("【GM工具】请求增加天赋技能 E_SVR_MSG_ID_ADD_NATURAL:{} {}", id, lv);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_ADD_NATURAL, {.iID = id, .iLvl = lv});
    return true;
}

bool GMToolProxy::SendUnlockStage(int stage) {
    if (!LoginCheck()) return false;
    logging::Info("【GM工具】解锁指定章 E_SVR_MSG_ID_SET_STAGE:{}", stage);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SET_STAGE, {.iStageId = stage});
    return true;
}

bool GMToolProxy::SendAddOfflineTimeReq(int time) {
    if (!LoginCheck()) return false;
    logging::Info("【GM工具】请求修改离线收益时间 E_SVR_MSG_ID_ADD_OFFLINE_TM:{}", time);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_ADD_OFFLINE_TM, {.lOfflineTm = time});
    return true;
}

void GMToolProxy::SendGMCatchSoldierReq(const std::vector<int>& ids) {
    // The wanted ids are kept in the offline award module before the request leaves, so they are
    // in place by the time the reply comes. There is no login check here: the console's
    // `CatchSoldier` command makes it first, before this list is overwritten.
    OfflineAwardModuleProxy::GetModule().GetModuleData().soldiers2Catch = ids;
    std::vector<std::string> shown;
    for (const int id : ids) shown.push_back(std::to_string(id));
    logging::Info("【离线收益】捕捉士兵：{}", text::Join(shown, ", "));
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GM_ADD_SOLIDER, {.reptSoldierID = ids});
}

void GMToolProxy::SendChangeTimeReq(const std::string& text) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GM_CHANGE_SVR_TM, {.sTime = text});
}

void GMToolProxy::SendStringDefineGMReq(const std::string& text) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_STRING_GM, {.sGM = text});
}

void GMToolProxy::OnOneKeyUnLock(int tier) {
    // Also turns away the 0 that the console passes for a parameter that is not a number. Past
    // this line the tier is 1 to 6, which the table lookups here and in `TierReliques` rely on.
    if (tier < 1 || tier > kTiers) return;
    const int index = tier - 1;
    // Each part of the unlock is a request of its own, sent without waiting for the one before.
    // The experience is worked out from the level that the client holds at this moment.
    SendUnlockStage(kTierStage[index]);
    // The sum is taken in 64 bits and the request's count is an int: a sum beyond it, from a
    // table of large steps, asks for the largest count rather than wrapping round to a negative
    // one that the server would refuse or take away.
    if (const int64_t needed = ExperienceTo(kTierLevel[index]); needed > 0)
        SendAddEquipReq(kExperienceItem, static_cast<int>(std::min<int64_t>(needed, INT32_MAX)));
    // One request for each relique, so tier 6 may send up to 58 of them.
    for (const int relique : TierReliques(tier)) SendAddNaturalSkillReq(relique, kReliqueLevel);
    // The tier's pieces are of its own quality.
    for (const int kind : kEquipPartKinds) SendAddEquipReq(EquipId(kind, tier), 1);
    for (const int item : kTierItems) SendAddEquipReq(item, kTierItemCount);
}

void GMToolProxy::OnOneKeyMelt() {
    // Copies the records of the pieces held, passing over those without data, and sells them in a
    // single request. With nothing to sell no request is sent.
    std::vector<TEquipmentItem> records;
    for (const Ptr<Equip_Module::Equip>& equip : Equip_Module::GetModule().GetModuleData().Equips) {
        if (equip->Data()) records.push_back(*equip->Data());
    }
    if (!records.empty()) Equip_Module::SendSaleEquipReq(records);
}

void GMToolProxy::AddItemRsp(const TGMAddItemRsp& rsp) {
    // A success needs no work here; a refusal shows the tip for its code.
    if (rsp.iRet != 0) ProtoErrorTip::ShowTips(rsp.iRet);
}

void GMToolProxy::ClearBagRsp(const TGMClearBagRsp& rsp) {
    logging::Info("【GM工具】收到清空背包响应：{}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // The local bag is emptied only after the server has agreed, and before the notification, so
    // that windows redrawing on it read the emptied bag. The red point is checked last for the
    // same reason.
    BagItem_Module::GetModule().ClearItems();
    CUIFrame::SendNotification(NotifyStrings::Mode_BagItem::UpdateData);
    Equip_Module::CheckHeroUpgradeRedPoint();
}

void GMToolProxy::SetStageRsp(const TSetStageRsp& rsp) {
    logging::Info("【GM工具】解锁指定章：{}", rsp.iRet);
    if (rsp.iRet != 0) ProtoErrorTip::ShowTips(rsp.iRet);
}

void GMToolProxy::AddOfflineTimeRsp(const TGMAddOfflineTmRsp& rsp) {
    logging::Info("【GM工具】收到修改离线收益时间响应：{}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // The reply's own content is not used for the new state: the award and the progress are both
    // asked for again.
    OfflineAwardModuleProxy::SendQueryAwardReq();
    OfflineAwardModuleProxy::SendQueryProgressReq();
}

void GMToolProxy::CatchSoldierRsp(const TGMAddSoldierRsp& rsp) {
    logging::Info("【离线收益】捕捉士兵iRet = {}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // The caught soldiers are added to those already held, not put in their place. This comes
    // before the notification, so that its listeners find them in the list.
    auto& soldiers = OfflineAwardModuleProxy::GetModule().GetModuleData().soldiers;
    soldiers.insert(soldiers.end(), rsp.reptSlaveSoldierItemList.begin(),
                    rsp.reptSlaveSoldierItemList.end());
    OfflineAwardModuleProxy::SendQueryProgressReq();
    CUIFrame::SendNotification(NotifyStrings::Mode_OfflineAward::Catch_Soldier_Rsp);
    std::vector<int> cageLevels;
    for (const TSlaveSoldierItem& soldier : rsp.reptSlaveSoldierItemList) {
        // A soldier without a row in the table adds no cage level, though it stays in the list
        // above. Two soldiers of the same level add that level twice.
        if (const auto row = CDTMgr::Instance().DT_Soldier_Slave.GetItemByID(soldier.iID))
            cageLevels.push_back(row->iLvl);
    }
    RedPoint_Module::SetRedPoint(RedPointType::CatchNewSoldier, cageLevels);
}

void GMToolProxy::ChangeTimeRsp(const TGMChangeTimeRsp& rsp) {
    if (rsp.iRet != 0) ProtoErrorTip::ShowTips(rsp.iRet);
}
