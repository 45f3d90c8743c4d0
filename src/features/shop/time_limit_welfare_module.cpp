/*
 * Keeps the client's copy of the first-charge state, the collected daily rewards and the
 * encouragement offers, and answers from it what the entry button and the window may show. Static
 * senders ask the server; replies come back through the callbacks bound in OnCreate, pass an error
 * check, change moduleData and in most cases notify the views to read it again. The Check methods
 * work from the stored state at the time of the call, so their answers change as offers run out.
 */
#include "features/shop/time_limit_welfare_module.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "config/data_table_mgr.h"
#include "config/schema/shop.h"
#include "core/env/build.h"
#include "core/timing/time_util.h"
#include "features/shop/shopping_proxy.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

using namespace GameClient;

namespace {

bool Has(const std::vector<int>& days, int day) {
    return std::ranges::find(days, day) != days.end();
}

bool HasOffers(const std::optional<TQuerySaleItemListRsp>& reply) {
    return reply && !reply->reptSaleItemList.empty();
}

}  // namespace

void TimeLimitWelfare_Module::OnCreate() {
    using Self = TimeLimitWelfare_Module;
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SC_ACT_GET, {this, &Self::SCGetRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SC_ACT_INFO, {this, &Self::SCInfoRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SCSR_ACT_INFO, {this, &Self::SCSRJLInfoRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SCSR_ACT_GET, {this, &Self::SCSRJLGetRsp});
    // A state other than CAN_GET keeps the red point off until a reply says otherwise.
    moduleData.scState = E_SC_ACT_FLAG_FINISH;
}

void TimeLimitWelfare_Module::SendSCInfoReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SC_ACT_INFO);
}

void TimeLimitWelfare_Module::SendSCGetReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SC_ACT_GET);
}

void TimeLimitWelfare_Module::SendSCSRJLInfoReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SCSR_ACT_INFO);
}

void TimeLimitWelfare_Module::SendSCSRJLGetReq(int day) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SCSR_ACT_GET, {.iDay = day});
}

void TimeLimitWelfare_Module::SCGetRsp(const TSCGetRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    moduleData.scState = E_SC_ACT_FLAG(rsp.iSCFlag);
}

void TimeLimitWelfare_Module::SCInfoRsp(const TSCInfoRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    moduleData.scState = E_SC_ACT_FLAG(rsp.iSCFlag);
    CUIFrame::SendNotification(NotifyStrings::MainUI::Update_FirstCharge_Btn);
}

void TimeLimitWelfare_Module::SCSRJLInfoRsp(const TSCSRJLInfoRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    moduleData.iDay = rsp.iDay;
    // An empty list is kept as nullopt, so "nothing collected" has one form here, which the red
    // point check reads as a reward waiting.
    moduleData.daysGetList =
        rsp.reptGetList.empty() ? std::nullopt : std::optional(rsp.reptGetList);
    moduleData.bShowPanel = rsp.bShowPanel;
    CUIFrame::SendNotification(NotifyStrings::MainUI::Update_FirstCharge_Btn);
}

void TimeLimitWelfare_Module::SCSRJLGetRsp(const TSCSRJLGetRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // value_or copies the old list before emplace destroys it, or gives an empty one where nothing
    // was collected yet; `days` then refers to the stored list.
    std::vector<int>& days =
        moduleData.daysGetList.emplace(moduleData.daysGetList.value_or(std::vector<int>()));
    days.push_back(rsp.iDay);
    // The day is stored before either notification goes out, so a view that redraws finds it
    // collected.
    CUIFrame::SendNotification(NotifyStrings::MainUI::Update_FirstCharge_Btn);
    CUIFrame::SendNotification(NotifyStrings::TimeLimitWelfare::FirstCharge_ShowHarvest, rsp);
}

void TimeLimitWelfare_Module::OnGetChapterSaleItemList(const TQuerySaleItemListRsp& rsp) {
    if (RoDurir::Build::govVersion() || rsp.eSaleType != EN_SALE_TYPE_ENCOURAGE) return;
    const std::string separator(43, '>');
    for (const TSaleItemList& list : rsp.reptSaleItemList) {
        if (list.reptSaleItemList.empty()) continue;
        logging::Info("{}", separator);
        logging::Info("TimeLimitWelfare_Module _encourageList eSaleType ={}",
                      ShoppingProxy::SaleTypeName(list.eSaleType));
        for (const TSaleItem& item : list.reptSaleItemList) {
            logging::Info("item.saleID = {} item.itemID = {} item.isaleEndTime = {}", item.iSaleId,
                          item.iItemId, item.lSaleEndTime);
        }
        logging::Info("{}", separator);
    }
    // The whole reply replaces the last one, so counts raised by OnBuySaleItemRsp give way to the
    // server's.
    moduleData.EncourageSaleItemListRsp = rsp;
    CUIFrame::SendNotification(NotifyStrings::MainUI::Update_FirstCharge_Btn);
}

void TimeLimitWelfare_Module::OnBuySaleItemRsp(int saleID) {
    if (!moduleData.EncourageSaleItemListRsp) return;
    for (TSaleItemList& list : moduleData.EncourageSaleItemListRsp->reptSaleItemList) {
        for (TSaleItem& item : list.reptSaleItemList) {
            // Raised in the stored reply, so that the checks and cards follow the purchase without
            // asking for the list again.
            if (item.iSaleId == saleID) ++item.iBuyNum;
        }
    }
    CUIFrame::SendNotification(NotifyStrings::TimeLimitWelfare::OnBuySaleItemSuccessed);
    CUIFrame::SendNotification(NotifyStrings::MainUI::Update_FirstCharge_Btn);
}

void TimeLimitWelfare_Module::CountMaxDay() {
    // -1 means not counted yet; once a row has raised it, later calls return here. With an empty
    // table it stays -1.
    if (moduleData.maxDay >= 0) return;
    for (const auto& row : DataTableMgr::Instance().GetAllSCJL())
        moduleData.maxDay = std::max(moduleData.maxDay, row->iDay);
}

bool TimeLimitWelfare_Module::CheckCanShowFirstCharge() {
    CountMaxDay();
    const auto& got = moduleData.daysGetList;
    // Hides the entry once the run is over and all days from 1 to maxDay are collected. With
    // maxDay 3 and days {1, 3}, day 2 is missing and bShowPanel decides; with {1, 2, 3} the loop
    // reaches day 4 and the answer is false.
    if (moduleData.iDay >= moduleData.maxDay && got && !got->empty()) {
        for (int day = 1;; ++day) {
            if (day > moduleData.maxDay) return false;
            if (!Has(*got, day)) return moduleData.bShowPanel;
        }
    }
    return moduleData.bShowPanel;
}

bool TimeLimitWelfare_Module::CheckCanShowFirstChargeRedPoint() {
    CountMaxDay();
    if (moduleData.scState != E_SC_ACT_FLAG_CAN_GET) return false;
    if (!moduleData.daysGetList) return true;
    // Days past the table are not tried. With iDay 5, maxDay 3 and {1, 2} collected, the loop
    // stops at day 3 and gives true.
    const int last = std::min(moduleData.iDay, moduleData.maxDay);
    if (last <= 0) return false;
    for (int day = 1; day <= last; ++day) {
        if (!Has(*moduleData.daysGetList, day)) return true;
    }
    return false;
}

bool TimeLimitWelfare_Module::CheckCanShowSpecialOffer() const {
    if (RoDurir::Build::govVersion() || !HasOffers(moduleData.EncourageSaleItemListRsp))
        return false;
    const int64_t now = TimeUtil::GetLocationTimeStamp();
    for (const TSaleItemList& list : moduleData.EncourageSaleItemListRsp->reptSaleItemList) {
        for (const TSaleItem& item : list.reptSaleItemList) {
            // One purchase rules an offer out here, whatever its limit.
            if (item.lSaleEndTime > now && item.iBuyNum == 0) return true;
        }
    }
    return false;
}

// Serves as the countdown and, when above 0, as the red point. Offers ending in 300 and 120
// seconds give 120; expired or fully bought ones are passed over.
int TimeLimitWelfare_Module::CheckSpecialOfferCountTimeTime() const {
    if (!HasOffers(moduleData.EncourageSaleItemListRsp)) return 0;
    const int64_t now = TimeUtil::GetLocationTimeStamp();
    const auto sales = DataTableMgr::Instance().GetAllSaleItem();
    std::optional<int64_t> soonest;
    for (const TSaleItemList& list : moduleData.EncourageSaleItemListRsp->reptSaleItemList) {
        for (const TSaleItem& item : list.reptSaleItemList) {
            if (item.lSaleEndTime <= now) continue;
            // An offer without a row of its own has no limit to stay below.
            const auto row = sales.Find(&cfg::TSaleItem::iID, item.iSaleId);
            if (!row || item.iBuyNum >= row->iLimitBuyNum) continue;
            const int64_t left = item.lSaleEndTime - now;
            if (left > 0 && (!soonest || left < *soonest)) soonest = left;
        }
    }
    return static_cast<int>(soonest.value_or(0));
}

REGISTER_MODULE(TimeLimitWelfare_Module);
