#pragma once

#include <optional>
#include <vector>

#include "net/protocol/activity.h"
#include "net/protocol/shop.h"
#include "ui/frame/mvc/module.h"

/// The first charge with its run of daily rewards, and the special offers of the shop's
/// encouragement list, which share one entry button and one window.
class TimeLimitWelfare_Module final : public FeatureModule<TimeLimitWelfare_Module> {
public:
    struct ModuleData {
        GameClient::E_SC_ACT_FLAG scState = GameClient::E_SC_ACT_FLAG_FINISH;
        int iDay = 0;     // the day of the daily rewards reached, from 1
        int maxDay = -1;  // the last day of the table, once counted
        std::optional<std::vector<int>> daysGetList;  // the days collected
        bool bShowPanel = false;
        int CurrentBuyItemSaleID = 0;  // the offer that the offer tab last asked to buy
        std::optional<GameClient::TQuerySaleItemListRsp> EncourageSaleItemListRsp;
    };

    ModuleData& GetModuleData() { return moduleData; }

    static void SendSCInfoReq();
    static void SendSCGetReq();
    static void SendSCSRJLInfoReq();
    static void SendSCSRJLGetReq(int day);

    /// Takes a sale-list reply of the encouragement type.
    void OnGetChapterSaleItemList(const GameClient::TQuerySaleItemListRsp& rsp);
    void OnBuySaleItemRsp(const GameClient::TBuySaleItemRsp& rsp) { OnBuySaleItemRsp(rsp.iSaleId); }
    /// Counts one more purchase on every offer of that sale id.
    void OnBuySaleItemRsp(int saleID);

    bool CheckCanShowFirstCharge();
    bool CheckCanShowFirstChargeRedPoint();
    bool CheckCanShowSpecialOffer() const;
    bool CheckCanShowSpecialOfferRedPoint() const { return CheckSpecialOfferCountTimeTime() > 0; }
    /// The seconds left of the soonest offer that can still be bought, or 0.
    int CheckSpecialOfferCountTimeTime() const;

    void SCGetRsp(const GameClient::TSCGetRsp& rsp);
    void SCInfoRsp(const GameClient::TSCInfoRsp& rsp);
    void SCSRJLInfoRsp(const GameClient::TSCSRJLInfoRsp& rsp);
    void SCSRJLGetRsp(const GameClient::TSCSRJLGetRsp& rsp);

private:
    void OnCreate() override;
    void CountMaxDay();

    ModuleData moduleData;
};
