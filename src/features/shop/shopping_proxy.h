#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "config/row.h"
#include "config/schema/item.h"
#include "config/schema/shop.h"
#include "core/game/wallet_enum.h"
#include "features/shop/shopping_ui_ctrl.h"
#include "net/protocol/payment.h"
#include "net/protocol/shop.h"
#include "ui/frame/mvc/module.h"

/// The shop: the server's sale lists of every kind and its chests, every shop request and reply,
/// and the real-money orders handed to the channel's SDK.
class ShoppingProxy final : public FeatureModule<ShoppingProxy> {
public:
    static constexpr int freeAdItemID = 300;
    static constexpr const char* keyVerifyCharge = "keyVerifyCharge";
    static constexpr const char* spaceStr = "@";
    /// A sale's kinds of price (`iPriceType`): real money in the channel's store, the game's two
    /// currencies, and cents of a dollar.
    static constexpr int kPriceMoney = 1, kPriceGems = 2, kPriceGold = 3, kPriceCents = 4;
    /// A chest's key → the chest, and a chest → its kind.
    static const std::map<int, int> KeyToBox;
    static const std::map<int, GameClient::EN_BOX_TYPE> BoxTypeMap;

    struct FreeCountInfo {
        ShoppingUICtrl::FreeType type = ShoppingUICtrl::FreeType::eBoxes;
        int count = 0;
    };

    /// The real-money purchase under way.
    struct BuyingSaleItem {
        int saleID = 0;
        int itemID = 0;
    };

    class ModuleData {
    public:
        std::function<void()> querySaleOrderCB;  // runs once the asked order is still open
        int64_t shoppingBagCountDown = 0;        // when the limited packs' sold-out period ends
        int LeftFreshCount = 0;
        int LimtFreshPrice = 1;
        RowList<cfg::TPktItem> randomLst;  // what the chest being looked at may hold

        /// The sale type of the list in which each sale id was first seen.
        const std::map<int, int>& SaleIdToSaleType() const { return _saleIdToSaleType; }
        /// The newest list of each sale type that had items.
        const OrderedMap<int, std::vector<GameClient::TSaleItem>>& AllSaleItemList() const {
            return _allSaleItemList;
        }
        const OrderedMap<int, GameClient::TBoxItem>& BoxItemList() const { return _boxItemList; }
        /// The list of a sale type, or null.
        const std::vector<GameClient::TSaleItem>* SaleList(int saleType) const {
            return _allSaleItemList.Find(saleType);
        }
        std::vector<GameClient::TSaleItem>* MutableSaleList(int saleType) {
            return _allSaleItemList.Find(saleType);
        }
        bool HasSaleType(int saleType) const { return _allSaleItemList.Find(saleType) != nullptr; }
        /// Whether the chests' list has come since the login.
        bool HasBoxItemList() const { return _boxListArrived; }
        /// Whether a reply with every list has come since the login.
        bool HasAllLists() const { return _allListsArrived; }
        void NoteAllLists() { _allListsArrived = true; }

        void AddAllSaleItemList(const GameClient::TSaleItemList& list);
        void UpdateSaleItemList(int saleType, const std::vector<GameClient::TSaleItem>& itemList);
        void AddBoxItemList(const GameClient::TBoxItem& box);
        void ClearAllSaleItemLists() { _allSaleItemList.Clear(); }
        void ClearSaleItemList(int saleType) { _allSaleItemList.Remove(saleType); }
        void ClearBoxItemList() {
            _boxItemList.Clear();
            _boxListArrived = true;
        }
        void NoteSaleTypes(const GameClient::TSaleItemList& list);

    private:
        std::map<int, int> _saleIdToSaleType;
        OrderedMap<int, std::vector<GameClient::TSaleItem>> _allSaleItemList;
        OrderedMap<int, GameClient::TBoxItem> _boxItemList;
        bool _boxListArrived = false;
        bool _allListsArrived = false;
    };

    ModuleData& GetModuleData() { return moduleData; }

    std::map<ShoppingUICtrl::FreeType, int> mFreeCountDic;
    std::optional<BuyingSaleItem> BuyingItem;
    std::string PayMethod = "0";  // "1" WeChat, "2" Alipay, as the player picked

    // Requests.
    static void SendQuerySaleItemListReq(int saleType);
    static void SendBuySaleItemtReq(int saleID, int buyNum);
    static void SendOpenBoxReq(int boxType, int useDiscount, int tenTimes);
    static void SendQueryBoxStateReq();
    static void SendExchangeDiamonReq(int diamondCount);
    static void SendAddSaleOrderIdReq(int saleid, const std::string& orderid);
    static void SendQuerySaleOrderReq(int saleid, std::function<void()> QuerySaleOrderCB);
    static void SendQueryBoxItemListReq();
    static void SendRefreshSaleItemReq();
    static void SendGetCurrencyReq();

    // Real money.
    /// What the purchase decision logs on each channel; a section names its own lines.
    struct PurchaseLogs {
        std::string start;          // "{name} 购买 saleID => {sale}"
        std::string global;         // on the global channel
        std::string chinaOfficial;  // on the official build of the China channel
        std::string chinaOther;     // on the China channel's other builds
    };
    static void BuyByMoney(int saleID, int itemID, const std::string& name);
    static void BuyByMoney(int saleID, int itemID, const PurchaseLogs& logs);
    static void SendBuyByMoney(int saleID, int itemID);
    static void SendPayGameOrderReq(int iPlatType, int iPayMode, int saleId, int payCount);
    static void OnSdkPayCallBack(bool suc, const std::string& payID, const std::string& orderInfo,
                                 const std::string& transactionID, const std::string& receipt);
    static void SendTPayVerifyGoogleReq(const std::string& saleID, const std::string& transactionID,
                                        const std::string& receiptJson);
    /// Sends the verification that is still waiting in storage, if any.
    static void CheckToSendVerify();

    static void UpdateByType(int type);
    void UpdateLimitItemInOpenedPanel(const GameClient::TQuerySaleItemListRsp& rsp);
    void UpdateDiamondInOpenedPanel(const GameClient::TQuerySaleItemListRsp& rsp);
    void UpdateGoldInOpenedPanel(const GameClient::TQuerySaleItemListRsp& rsp);
    void UpdateDaySelectionInOpenedPanel(const GameClient::TQuerySaleItemListRsp& rsp);
    static std::string GetPriceString(int pricetype, float price);
    /// What the player reads a sale as: its item's name in the player's language, or the
    /// server's name for an item that the tables lack.
    static std::string SaleName(const GameClient::TSaleItem& sale);
    /// Shows what a bought pack gave, in the reward window; nothing for a sale of no pack.
    static void ShowPackReceipt(int saleId);
    /// "EN_SALE_TYPE_GOLD" and the like; a value outside the kinds as its number.
    static std::string SaleTypeName(int type);
    /// The game's currency that a sale with this kind of price is paid in; none for real money.
    static std::optional<WalletEnum> PriceCurrency(int priceType);

    // Replies.
    void QuerySaleItemListRsp(const GameClient::TQuerySaleItemListRsp& rsp);
    void BuySaleItemRsp(const GameClient::TBuySaleItemRsp& rsp);
    void OpenBoxRsp(const GameClient::TOpenBoxRsp& rsp);
    void QueryBoxStateRsp(const GameClient::TQueryBoxStateRsp& rsp);
    void QueryBoxItemListRsp(const GameClient::TQueryBoxItemListRsp& rsp);
    void ParsePayGameOrderRsp(const GameClient::TPayOrderRsp& rsp);
    void ExchangeDiamonRsp(const GameClient::TExchangeDiamonRsp& rsp);
    void GetCurrencyRsp(const GameClient::TGetCurrencyRsp& rsp);
    void AddSaleOrderIdRsp(const GameClient::TAddSaleOrderIdRsp& rsp);
    void QuerySaleOrderRsp(const GameClient::TQuerySaleOrderRsp& rsp);
    void OnRefreshSaleItemRsp(const GameClient::TFreshSaleItemRsp& rsp);
    void OnTPayVerifyGoogleRsp(const GameClient::TPayVerifyGoogleRsp& rsp);

private:
    void OnCreate() override;
    void PostFreeCounts();
    void TakeListOfType(const GameClient::TQuerySaleItemListRsp& rsp, int type);

    ModuleData moduleData;
};
