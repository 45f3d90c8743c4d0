// The lobby's answers to what the login hands it and asks of it (login/login_links.h).

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/facades/task_tables.h"
#include "features/heroes/bag_item_module.h"
#include "features/heroes/equip/equip_module.h"
#include "features/heroes/role_module.h"
#include "features/main/limit_time_module.h"
#include "features/main/player_module.h"
#include "features/reliques/offline_award_module.h"
#include "features/reliques/relique_draw_module.h"
#include "features/reliques/relique_module.h"
#include "features/shop/battle_order_module.h"
#include "features/shop/fund_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/shop/sign_in_module.h"
#include "features/shop/time_limit_welfare_module.h"
#include "features/social/account_reset.h"
#include "features/social/fault_guide/fault_guide_module.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "features/social/guide/guide_manager.h"
#include "features/social/server_clock.h"
#include "login/login_links.h"
#include "ui/frame/windows/red_point_module.h"

using namespace GameClient;

namespace {

/// The entry's phase and heroes, each with what it wears, for the hero module.
void EnterHeroes(const TEnterGameRsp& reply) {
    Role_Module& roles = Role_Module::GetModule();
    // The phase is set from the reply before the roles are replaced at the end of this function.
    roles.SetPhase(reply);
    std::string heroesLine = "【角色系统】查询到角色：\n";
    std::vector<Role_Module::Role> heroes;
    for (const THeroInfo& hero : reply.reptHeroInfo) {
        // Collected for the log line only; the hero's equipment reaches the role through SetData.
        std::vector<int> worn;
        for (const TEquipmentItem& item : hero.reptEquipmentItem) worn.push_back(item.nEquipID);
        // A hero 3 wearing pieces 11 and 12 is logged as "id = 3，穿戴着装备：11，12"; one wearing nothing
        // shows "空的" in place of the list.
        heroesLine += fmt::format("id = {}，穿戴着装备：{}\n", hero.iRoleID,
                                  worn.empty() ? std::string("空的") : text::Join(worn, "，"));
        Role_Module::Role role;
        role.SetData(hero);
        heroes.push_back(std::move(role));
    }
    logging::Info("【角色系统】当前角色id = {}", reply.iCurHeroID);
    logging::Info("{}", heroesLine);
    // The roles are handed over in one call after the loop, so the module never sees a half-built
    // list. A reply without heroes passes an empty one.
    roles.UpdateRoles(heroes);
}

/// The entry's furnace, slot levels and pool of pieces, in place of an earlier account's.
void EnterEquipment(const TEnterGameRsp& reply) {
    Equip_Module& equips = Equip_Module::GetModule();
    equips.InitSmeltData(reply.iSmeltLvl, reply.iSmeltExp);
    std::string equipLine = "【装备系统】收到装备池中的装备：";
    for (size_t i = 0; i < reply.reptEquipmentItem.size(); ++i) {
        const TEquipmentItem& item = reply.reptEquipmentItem[i];
        // The separator goes before every piece but the first: piece 5 at level 2 and piece 7 at
        // level 1 are logged as "5:2，7:1".
        equipLine += fmt::format("{}{}:{}", i == 0 ? "" : "，", item.nEquipID, item.nLevel);
    }
    if (reply.reptEquipmentItem.empty()) equipLine += "空的";
    logging::Info("{}", equipLine);
    // The slot levels are stored before the pieces are filled in.
    Equip_Module::UpdateAllEquipGridLevelEnterGame(reply.reptEquipGridInfo);
    // The clearing must come before the update. Without it, pieces of an account entered earlier
    // could stay in the pool, and in the opposite order the new pieces would be lost.
    equips.ClearEquips();
    equips.UpdateEquips(reply.reptEquipmentItem);
}

// Spreads the reply to entering the game over the lobby's modules. The account comes first, then
// the heroes, the relics and the equipment, so a step may rely on those before it. Parts of the
// reply that are optional are tested, and a missing one leaves its module's earlier value in
// place.
void EnterLobby(const TEnterGameRsp& reply) {
    Player_Module& player = Player_Module::GetModule();
    if (reply.stAccountInfo) {
        player.SetAccountInfo(*reply.stAccountInfo);
        // Called after the account is stored, so that a listener reading the player module finds
        // the new values. The callback is optional.
        if (player.keyChangeCallback) player.keyChangeCallback();
    }
    EnterHeroes(reply);
    // Both levels can be absent and are tested from the outside in; the coin is left alone if
    // either is missing.
    if (reply.stAccountInfo && reply.stAccountInfo->stBasic) {
        player.nReliqueCoin(reply.stAccountInfo->stBasic->iReliqueCoin);
    }
    // Both relic modules are initialised before the query is sent, so the reply is applied on top
    // of fresh data and is not wiped by the initialisation.
    Relique_Module::GetModule().InitData();
    ReliqueDraw_Module::GetModule().InitData();
    Relique_Module::SendQueryReliqueReq();

    EnterEquipment(reply);
    OfflineAwardModuleProxy::GetModule().GetModuleData().timeCanDraw = reply.lNextDrawAwardTM;
}

// Asks the server for what the entry reply does not bring. The calls return nothing that is
// examined here, so no request waits for the result of another, and this function ending does not
// mean that the data has arrived.
void QueryLobby() {
    BagItem_Module::SendGetItemReq();
    OfflineAwardModuleProxy::SendQuerySoldierReq();
    OfflineAwardModuleProxy::SendQueryAwardReq();
    OfflineAwardModuleProxy::SendQueryProgressReq();
    OfflineAwardModuleProxy::SendQueryAtlasProgressReq();
    ShoppingProxy::SendQuerySaleItemListReq(EN_SALE_TYPE_ALL);
    SignIn_Module::SendSignActPanelReq();
    constexpr int kRewardStageLock = 11;
    const auto lock = CDTMgr::Instance().DT_SystemLock.GetItemByID(kRewardStageLock);
    // The reward stage is asked for only once the player's level reaches the one in the lock row.
    // If iLvl is 10, level 9 sends nothing and level 10 sends the request; a missing row counts as
    // locked. The level is read at this moment, so a player who reaches it later is not covered by
    // this call.
    if (lock && Player_Module::GetModule().nLevel() >= lock->iLvl) {
        GameBattle_Module::GetModule().Send_Reward_Mode_Info_Req();
    }
    BattleOrder_Module::SendGetMedalPanelReq();
    TimeLimitWelfare_Module::SendSCInfoReq();
    TimeLimitWelfare_Module::SendSCSRJLInfoReq();
    RedPoint_Module::InitializeData();
    Role_Module::SendQueryAllSkinListReq();
    Fund_Module::SendDailyFundPanelReq();
    // The second round is asked for only when its card is pushed (Player_Module).
    Fund_Module::SendGrowFundPanelReq(1);
}

// SetServerDay only stores the weekday, unlike ChangeServerDay below, which also refreshes what
// depends on it.
const bool enterAnswered =
    login_links::SetServerDay.Answer(
        [](int weekday) { LimitTime_Module::GetModule().SetCurDay(weekday); }) &&
    login_links::SetServerDelay.Answer(&ServerClock::SetDelaySeconds) &&
    login_links::EnterLobby.Answer(&EnterLobby) &&
    login_links::ResendPurchaseVerify.Answer(&ShoppingProxy::CheckToSendVerify) &&
    login_links::EnterGuideSteps.Answer([](const std::vector<int>& steps) {
        FuncGuideTip_Module::GetModule().UpdateDataLogin(steps);
    }) &&
    login_links::ResetFaultGuide.Answer([] { FaultGuide_Module::GetModule().InitData(); }) &&
    login_links::SetFirstClearAward.Answer([](bool firstClearAward) {
        // Sets the flag alone, without the InitData that ResetFaultGuide runs. A reset should
        // therefore come before this call if both are used.
        FaultGuide_Module::GetModule().GetModuleData().isFirstClearAward = firstClearAward;
    });

const bool loginAnswered =
    login_links::QueryPlayer.Answer([] {
        Player_Module::SendQueryUserInfoReq();
        Equip_Module::SendQueryEquipmentGridLvlReq();
    }) &&
    login_links::QueryLobby.Answer(&QueryLobby) &&
    login_links::RenewPlayerBasic.Answer([](const TQueryUserBaseInfoRsp& reply) {
        // The reference is to the stored account, so the assignment below changes it in place.
        // Only the basic part is replaced, and only when an account is held and the reply carries
        // one; the rest of the account is kept.
        if (auto& live = Player_Module::GetModule().GetModuleData().AccountInfo;
            live && reply.stBasicInfo)
            live->stBasic = reply.stBasicInfo;
    });

const bool dayAnswered = login_links::ChangeServerDay.Answer([](int weekday) {
    // The new day has to be stored before the update, which would otherwise work from the day just
    // ended.
    LimitTime_Module::GetModule().SetCurDay(weekday);
    LimitTime_Module::GetModule().UpdateDateByDayTime();
}) && login_links::ResetSignInToday.Answer([] {
    // Clears only the local mark that today's reward was taken; no request is sent from here.
    SignIn_Module::GetModule().GetModuleData().bGotToday = false;
}) && login_links::QueryVitalityOffers.Answer([] {
    // Asks for the vitality offers alone, while QueryLobby asks for every type of sale.
    ShoppingProxy::SendQuerySaleItemListReq(EN_SALE_TYPE_VIT);
});

// NeedGuide reads the guide's own decision, and StartGuide merely raises the isInGuide flag.
const bool guideAnswered =
    login_links::NeedGuide.Answer([] { return GuideManager::Instance().GetNeedGuide(); }) &&
    login_links::StartGuide.Answer([] { GuideManager::Instance().isInGuide = true; }) &&
    login_links::ForgetAccount.Answer([] {
        // The guide is reset before the wider account reset runs, so the latter starts with the
        // guide already cleared.
        GuideManager::Instance().Reset();
        AccountReset::Run();
    });

}  // namespace
