/*
 * Runs the shop's traffic with the server and the store SDK: requests go out through the senders,
 * and the replies, hooked up in OnCreate, fill moduleData and tell the windows by notification. A
 * money purchase goes in steps: BuyByMoney picks the channel's way, SendBuyByMoney asks for an
 * order, ParsePayGameOrderRsp hands it to the SDK, and OnSdkPayCallBack sends the receipt for
 * verification. That receipt is put in local storage before it is sent and cleared when the server
 * answers 0, so CheckToSendVerify can send it again in between.
 */
#include "features/shop/shopping_proxy.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/log.h"
#include "battle/session/battle_game.h"
#include "config/cdt_mgr.h"
#include "config/facades/item_tables.h"
#include "core/env/channel.h"
#include "core/storage/save_local_data.h"
#include "engine/device/preferences.h"
#include "engine/tween/tween.h"
#include "features/heroes/role_module.h"
#include "features/main/buy_vit.h"
#include "features/main/player_module.h"
#include "features/main/wallet_guide.h"
#include "features/shop/time_limit_welfare_module.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "login/sdk/track_manager.h"
#include "net/login_identity.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/popups/harvest_panel.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/red_point_module.h"

using namespace GameClient;
using FreeType = ShoppingUICtrl::FreeType;
namespace Shop = NotifyStrings::Mode_Shopping;

// The values here are the keys of BoxTypeMap, so the two maps chain: 201 leads to 204, and 204 to
// the silver box.
const std::map<int, int> ShoppingProxy::KeyToBox = {{201, 204}, {202, 205}, {203, 206}};
const std::map<int, EN_BOX_TYPE> ShoppingProxy::BoxTypeMap = {
    {204, EN_BOX_TYPE_SILVER}, {205, EN_BOX_TYPE_GOLD}, {206, EN_BOX_TYPE_PURPLE}};

namespace {

// These are result codes compared with iRet. That 204 and 205 are also keys of BoxTypeMap has no
// meaning here.
constexpr int kGoldShort = 204;
constexpr int kDiamondsShort = 205;
constexpr int kPassCardSale = 100;
constexpr int kSkinItemType = 9;
// Verification results that lead to another attempt after kVerifyRetrySeconds;
// OnTPayVerifyGoogleRsp treats other non-zero results as final for that attempt.
constexpr int kVerifyRetry[] = {2900, 2901};
constexpr float kVerifyRetrySeconds = 7;
constexpr int kOpenPlatform = 6;
// Indexed directly by the sale type's value, so the order must follow the enum from
// EN_SALE_TYPE_ALL to EN_SALE_TYPE_ENCOURAGE, and a new type needs its name at the matching place.
constexpr const char* kSaleTypeNames[] = {
    "EN_SALE_TYPE_ALL",           "EN_SALE_TYPE_DISCOUNT", "EN_SALE_TYPE_BOX_KEY",
    "EN_SALE_TYPE_DAY_SELECTION", "EN_SALE_TYPE_HERO",     "EN_SALE_TYPE_SKIN",
    "EN_SALE_TYPE_DIAMON",        "EN_SALE_TYPE_GOLD",     "EN_SALE_TYPE_VIT",
    "EN_SALE_TYPE_LIMIT_ITEM",    "EN_SALE_TYPE_MYSTICAL", "EN_SALE_TYPE_CHAPTER",
    "EN_SALE_TYPE_ENCOURAGE"};

// Guards both the index into kSaleTypeNames and the types under which QuerySaleItemListRsp stores
// a list; a type added after EN_SALE_TYPE_ENCOURAGE is refused until the upper bound moves.
bool IsSaleType(int type) {
    return type >= EN_SALE_TYPE_ALL && type <= EN_SALE_TYPE_ENCOURAGE;
}

Channel CurrentChannel() {
    return ChannelState::Instance().s_channel;
}

std::string Uin() {
    return std::to_string(LoginIdentity::Instance().GetUin());
}

bool HasMedalPrivilege() {
    return Player_Module::GetModule().bHasMedalPrivilege();
}

bool IsGuest() {
    return Login_Module::GetModule().GetModuleData().IsGuest();
}

// There is one slot, so a new entry replaces the one before, and an empty string means that
// nothing is pending. Save follows at once so that the entry does not wait for some later save.
void StoreVerifyEntry(const std::string& entry) {
    SaveLocalData::SetString(ShoppingProxy::keyVerifyCharge, entry);
    SaveLocalData::Save();
}

/// The stored verification's three fields. The receipt comes last and may hold the separator
/// itself, so only the first two separators count.
std::optional<std::array<std::string, 3>> SplitVerifyEntry(std::string_view entry) {
    // The offsets of 1 here and below take the separator to be one character long; a longer one
    // would leave its tail at the front of the next field.
    const size_t first = entry.find(ShoppingProxy::spaceStr);
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = entry.find(ShoppingProxy::spaceStr, first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    return std::array{std::string(entry.substr(0, first)),
                      std::string(entry.substr(first + 1, second - first - 1)),
                      std::string(entry.substr(second + 1))};
}

}  // namespace

void ShoppingProxy::ModuleData::AddAllSaleItemList(const TSaleItemList& list) {
    // This type asks for every list at once and names none itself, so nothing is stored under it.
    if (list.eSaleType == EN_SALE_TYPE_ALL) return;
    // An empty list drops the type's entry instead of storing an empty one, so a lookup by that
    // type finds nothing rather than a list without offers.
    if (list.reptSaleItemList.empty()) {
        _allSaleItemList.Remove(list.eSaleType);
    } else {
        _allSaleItemList[list.eSaleType] = list.reptSaleItemList;
    }
}

// Unlike AddAllSaleItemList, this stores the list as it comes, even when it is empty, and checks
// no type.
void ShoppingProxy::ModuleData::UpdateSaleItemList(int saleType,
                                                   const std::vector<TSaleItem>& itemList) {
    _allSaleItemList[saleType] = itemList;
}

void ShoppingProxy::ModuleData::AddBoxItemList(const TBoxItem& box) {
    _boxItemList[box.eBoxType] = box;
}

// try_emplace keeps the first type noted for a sale id: if an offer turns up later in another
// list, the earlier answer stands.
void ShoppingProxy::ModuleData::NoteSaleTypes(const TSaleItemList& list) {
    for (const TSaleItem& item : list.reptSaleItemList)
        _saleIdToSaleType.try_emplace(item.iSaleId, list.eSaleType);
}

// Requests and replies share one message id, so each handler is registered under the id that its
// sender uses. A reply reaches this module only after its line here has run.
void ShoppingProxy::OnCreate() {
    using Self = ShoppingProxy;
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST,
                                     {this, &Self::QuerySaleItemListRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_BUY_SALE_ITEM,
                                     {this, &Self::BuySaleItemRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_USE_OPEN_BOX, {this, &Self::OpenBoxRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_BOX_STATE,
                                     {this, &Self::QueryBoxStateRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_BOX_ITEM_LIST,
                                     {this, &Self::QueryBoxItemListRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_PAY_ORDER,
                                     {this, &Self::ParsePayGameOrderRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_EXCHANGE_DIAMON,
                                     {this, &Self::ExchangeDiamonRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GET_CURRENCY, {this, &Self::GetCurrencyRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_ADD_SALE_ORDER_ID,
                                     {this, &Self::AddSaleOrderIdRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_SALE_ORDER,
                                     {this, &Self::QuerySaleOrderRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_FRESH_SALE_ITEM,
                                     {this, &Self::OnRefreshSaleItemRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY,
                                     {this, &Self::OnTPayVerifyGoogleRsp});
}

void ShoppingProxy::SendQuerySaleItemListReq(int saleType) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST,
                             {.eSaleType = EN_SALE_TYPE(saleType), .iFunctionVersion = 2});
}

void ShoppingProxy::SendBuySaleItemtReq(int saleID, int buyNum) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_BUY_SALE_ITEM,
                             {.iSaleId = saleID, .iBuyNum = buyNum});
}

void ShoppingProxy::SendOpenBoxReq(int boxType, int useDiscount, int tenTimes) {
    ProtoController::sendMsg(
        msg::E_SVR_MSG_ID_USE_OPEN_BOX,
        {.eBoxType = EN_BOX_TYPE(boxType), .iUseDiscount = useDiscount, .iUseType = tenTimes});
}

void ShoppingProxy::SendQueryBoxStateReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_BOX_STATE);
}

void ShoppingProxy::SendExchangeDiamonReq(int diamondCount) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_EXCHANGE_DIAMON, {.iDiamonNum = diamondCount});
}

void ShoppingProxy::SendAddSaleOrderIdReq(int saleid, const std::string& orderid) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_ADD_SALE_ORDER_ID,
                             {.iSaleId = saleid, .sOrderId = orderid});
    logging::Info("【订单】增加购买订单协议发送———— saleid= {}    orderid= {}", saleid, orderid);
}

// The callback sits in a single slot, so a second query before the first reply replaces the first
// one's callback. It is stored before the message goes out, so the reply finds it in place.
// QuerySaleOrderRsp calls it only when the order is neither being paid nor finished.
void ShoppingProxy::SendQuerySaleOrderReq(int saleid, std::function<void()> QuerySaleOrderCB) {
    GetModule().moduleData.querySaleOrderCB = std::move(QuerySaleOrderCB);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_SALE_ORDER, {.iSaleId = saleid});
}

void ShoppingProxy::SendQueryBoxItemListReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_BOX_ITEM_LIST);
}

void ShoppingProxy::SendRefreshSaleItemReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_FRESH_SALE_ITEM,
                             {.iSaleType = EN_SALE_TYPE_DAY_SELECTION});
    logging::Info("SendRefreshSaleItemReq type: {}", static_cast<int>(EN_SALE_TYPE_DAY_SELECTION));
}

// The token is taken from the login reply if there is one; without a login the request still goes
// out, with its token left at the default.
void ShoppingProxy::SendGetCurrencyReq() {
    TGetCurrencyReq request;
    if (const auto& login = LoginIdentity::Instance().LoginRsp())
        request.stTokenInfo = login->stTokenInfo;
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GET_CURRENCY, request);
}

void ShoppingProxy::BuyByMoney(int saleID, int itemID, const std::string& name) {
    const std::string sale = std::to_string(saleID);
    BuyByMoney(saleID, itemID,
               PurchaseLogs{.start = name + " 购买 saleID => " + sale,
                            .global = "【qel】zorvan特权卡，调用sdk.Pay，itemId = " + sale +
                                      "，rebateId = 0",
                            .chinaOfficial = name + " 官方渠道购买android",
                            .chinaOther = name + " 非官方渠道购买, saleID = " + sale});
}

// Decides by channel whether an order is requested at once. The official China build first shows
// the charge window; the other cases go on to SendBuyByMoney, which makes its own checks of the
// channel and the guest. PayMethod is reset to "0" beforehand on every path, so a choice left from
// an earlier purchase does not carry over.
void ShoppingProxy::BuyByMoney(int saleID, int itemID, const PurchaseLogs& logs) {
    const Channel channel = CurrentChannel();
    logging::Info("{}", logs.start);
    GetModule().PayMethod = "0";
    switch (channel) {
        // The desktop pays real money through its stand-in for a store, for an order as the
        // channels make one, so that nothing is had for a tap.
        case Channel::eDefault: break;
        case Channel::Global: logging::Info("{}", logs.global); break;
        case Channel::China:
            if (SDKManager::Instance().IsOfficial()) {
                logging::Info("{}", logs.chinaOfficial);
                // No order is requested on this path. The sale is noted before the window opens,
                // so that it can be read from there.
                GetModule().BuyingItem = BuyingSaleItem{saleID, itemID};
                App_Panel::ShowWindow(WindowID_ChargeSelect);
                return;
            }
            logging::Info("{}", logs.chinaOther);
            break;
    }
    SendBuyByMoney(saleID, itemID);
}

// Asks the server for an order; no money moves yet. Guests on the global channel are turned away
// with a tip, and Huawei guests on the China channel are stopped as well, while other China guests
// may go on. A channel without a case of its own gets no order. The payment itself starts in
// ParsePayGameOrderRsp, when the order comes back.
void ShoppingProxy::SendBuyByMoney(int saleID, int itemID) {
    logging::Info("[ShoppingProxy] SendBuyByMoney, saleID => {} / itemID => {}", saleID, itemID);
    switch (CurrentChannel()) {
        case Channel::eDefault: break;
        case Channel::Global:
            if (IsGuest()) {
                FloatTipsManager::Instance().Show(CommonText(200090));
                return;
            }
            break;
        case Channel::China:
            if (IsGuest() && SDKManager::Instance().IsHuaWei()) {
                logging::Info(
                    "[ShoppingProxy] SendBuyByMoney 华为匿名登录 游客充值进入关联账号界面");
                return;
            }
            break;
        default: return;
    }
    // Noted only after the checks above, so a refused purchase does not replace the sale noted
    // before.
    GetModule().BuyingItem = BuyingSaleItem{saleID, itemID};
    const auto sale = CDT_Item::GetSaleItemByID(saleID);
    // The amount comes from the sale table and not from the caller; a sale id without a row is
    // sent with 0.
    SendPayGameOrderReq(kOpenPlatform, 0, saleID, sale ? sale->iSaleMoney : 0);
}

void ShoppingProxy::SendPayGameOrderReq(int iPlatType, int iPayMode, int saleId, int payCount) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_PAY_ORDER, {.iPlatType = iPlatType,
                                                           .iPayMode = iPayMode,
                                                           .iBuyItemID = saleId,
                                                           .iPayCount = payCount});
    logging::Info("[ShoppingProxy] SendPayGameOrderReq, saleID => {},payCount:{}", saleId,
                  payCount);
}

// A failed payment is only logged. On success the SDK's payID takes the place of the sale id, both
// in the verification request and in the stored entry.
void ShoppingProxy::OnSdkPayCallBack(bool suc, const std::string& payID, const std::string&,
                                     const std::string& transactionID, const std::string& receipt) {
    logging::Info("OnSdkPayCallBack :{},payID:{}", ToText(suc), payID);
    if (suc) SendTPayVerifyGoogleReq(payID, transactionID, receipt);
}

// Sends the receipt and keeps a copy for another try. The transaction id goes into the stored
// entry but not into the request, which carries the product id and the receipt.
void ShoppingProxy::SendTPayVerifyGoogleReq(const std::string& saleID,
                                            const std::string& transactionID,
                                            const std::string& receiptJson) {
    const TPayVerifyGoogleReq request{.sProductId = saleID,
                                      .sToken = "token",
                                      .sAccessToken = "accesstoken",
                                      .sJson = receiptJson};
    logging::Info("SendTPayVerifyGoogleReq sProductId :{}", saleID);
    // Stored before sending: if the game closes or the connection drops before the answer, the
    // receipt is still there for CheckToSendVerify. With the order turned round, a stop between
    // the two steps would lose it.
    StoreVerifyEntry(saleID + spaceStr + transactionID + spaceStr + receiptJson);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY, request);
}

// Sends a pending verification again, or does nothing when the slot is empty. It goes through
// SendTPayVerifyGoogleReq, which writes the same three fields back, so the entry stays until the
// server accepts it.
void ShoppingProxy::CheckToSendVerify() {
    const std::string entry = SaveLocalData::GetString(keyVerifyCharge);
    if (entry.empty()) return;
    const auto fields = SplitVerifyEntry(entry);
    if (!fields) {
        // An entry that cannot be split would fail the same way on each later check, so it is
        // dropped.
        StoreVerifyEntry("");
        logging::Error("CheckToSendVerify params num error");
        return;
    }
    logging::Info("CheckToSendVerify:{}", (*fields)[0]);
    SendTPayVerifyGoogleReq((*fields)[0], (*fields)[1], (*fields)[2]);
}

// Tells the section that shows the given type to redraw. These notifications carry no data, so the
// list must be in moduleData before the call; types without a case here are passed over silently.
void ShoppingProxy::UpdateByType(int type) {
    switch (type) {
        case EN_SALE_TYPE_DAY_SELECTION:
            CUIFrame::SendNotification(Shop::Update_Day_Selection);
            break;
        case EN_SALE_TYPE_DIAMON: CUIFrame::SendNotification(Shop::Update_Diamond); break;
        case EN_SALE_TYPE_GOLD: CUIFrame::SendNotification(Shop::Update_Gold); break;
        case EN_SALE_TYPE_LIMIT_ITEM: CUIFrame::SendNotification(Shop::Update_Limit_Item); break;
        case EN_SALE_TYPE_CHAPTER: CUIFrame::SendNotification(Shop::Update_AdSlot_Chapter); break;
        default: break;
    }
}

// Takes one type's list out of a reply that may hold several, and leaves the others unread. If the
// type is missing, neither the data nor the windows change. Limited items take a path of their own
// because their countdown has to be kept too and their notification carries the list itself.
void ShoppingProxy::TakeListOfType(const TQuerySaleItemListRsp& rsp, int type) {
    const auto found = std::ranges::find(rsp.reptSaleItemList, type, &TSaleItemList::eSaleType);
    if (found == rsp.reptSaleItemList.end()) return;
    moduleData.AddAllSaleItemList(*found);
    if (type != EN_SALE_TYPE_LIMIT_ITEM) {
        UpdateByType(type);
        return;
    }
    moduleData.shoppingBagCountDown = found->lCountDown;
    CUIFrame::SendNotification(Shop::Update_Limit_Item, found->reptSaleItemList);
}

void ShoppingProxy::UpdateLimitItemInOpenedPanel(const TQuerySaleItemListRsp& rsp) {
    TakeListOfType(rsp, EN_SALE_TYPE_LIMIT_ITEM);
}

void ShoppingProxy::UpdateDiamondInOpenedPanel(const TQuerySaleItemListRsp& rsp) {
    TakeListOfType(rsp, EN_SALE_TYPE_DIAMON);
}

void ShoppingProxy::UpdateGoldInOpenedPanel(const TQuerySaleItemListRsp& rsp) {
    TakeListOfType(rsp, EN_SALE_TYPE_GOLD);
}

// Differs from its three neighbours: it stores nothing and hands the whole reply to the receivers.
void ShoppingProxy::UpdateDaySelectionInOpenedPanel(const TQuerySaleItemListRsp& rsp) {
    CUIFrame::SendNotification(Shop::Update_Day_Selection, rsp);
}

// A type outside the known range comes back as its number, so a log line can name it without
// reading past the table.
std::string ShoppingProxy::SaleTypeName(int type) {
    return IsSaleType(type) ? kSaleTypeNames[type] : std::to_string(type);
}

// The item table's name wins; the name sent with the offer serves when the item has no row or its
// name there is empty.
std::string ShoppingProxy::SaleName(const TSaleItem& sale) {
    const auto item = CDTMgr::Instance().DT_Item.GetItemByID(sale.iItemId);
    return item && !item->sName.empty() ? item->sName : sale.sName;
}

// Lists what a bought pack holds. The sale id finds the pack's item row, and that row's iID finds
// its contents. No window opens if the pack is unknown or if none of its contents yields an entry.
void ShoppingProxy::ShowPackReceipt(int saleId) {
    constexpr int kItemAward = 1, kEquipAward = 3, kFirstEquipId = 100000;
    constexpr int kBoughtText = 400025, kButton = 200001;  // "You got {0}", "OK"
    CDTMgr& tables = CDTMgr::Instance();
    const auto pack = tables.DT_Item.GetAllItems().Find(&cfg::TItem::iSaleId, saleId);
    if (!pack) return;
    std::vector<HarvestItem> entries;
    for (const auto& content : tables.DT_PktItem.GetAllItemsByID(pack->iID)) {
        // The id alone decides the award type: 99999 counts as an item, 100000 and above as
        // equipment.
        const int type = content->iItemId >= kFirstEquipId ? kEquipAward : kItemAward;
        if (auto entry =
                HarvestPanel_Module::CreateHarvestItem(type, content->iItemId, content->iItemNum))
            entries.push_back(std::move(*entry));
    }
    if (entries.empty()) return;
    App_Panel::ShowHarvestWindowUI(Format(CommonText(kBoughtText), pack->sName),
                                   CommonText(kButton), std::move(entries), {});
}

// Turns a price into the text of a button. Real money is first mapped by TierDollars and, on the
// IsVerBT build, multiplied by PayDiscount; a price in cents is divided, so 250 becomes 2.5 behind
// a dollar sign; other types show the bare number.
std::string ShoppingProxy::GetPriceString(int pricetype, float price) {
    std::string result;
    float used = price;  // what the log names: the capped count for real money, before discount
    if (pricetype == kPriceMoney) {
        used = static_cast<float>(CDT_Item::TierDollars(price));
        const float shown = SDKManager::Instance().IsVerBT ? used * SDKManager::PayDiscount : used;
        result = Format(CommonText(1900023), ToText(shown));
    } else if (pricetype == kPriceCents) {
        result = "$" + ToText(price / 100);
    } else {
        result = ToText(price);
    }
    logging::Info("GetPriceString type:{},num:{},ret:{}", pricetype, ToText(used), result);
    return result;
}

// Names the wallet that pays for a price type. Nothing is returned for types not paid in gems or
// gold, such as real money, so callers have to handle the empty case.
std::optional<WalletEnum> ShoppingProxy::PriceCurrency(int priceType) {
    switch (priceType) {
        case kPriceGems: return WalletEnum::Diamond;
        case kPriceGold: return WalletEnum::Gold;
        default: return std::nullopt;
    }
}

// Works out the hints for things not yet looked at. The counters lie in the preferences under
// names ending in the player's uin, so accounts on one device do not share them. A player with the
// medal privilege gets no battle order notice from here.
void ShoppingProxy::PostFreeCounts() {
    const std::string uin = Uin();
    Preferences& preferences = Preferences::Instance();
    if (!HasMedalPrivilege()) {
        const int seen = preferences.GetInt("AdSlot_BattleOrder_Redpoint_" + uin, 0);
        // A counter of 0, also the default when none is stored, gives a flag of 1; from 1 upwards
        // the flag is 0.
        const int flag = seen < 1 ? 1 : 0;
        mFreeCountDic[FreeType::eBattleOrder] = flag;
        CUIFrame::SendNotification(Shop::UpdateFreeCount,
                                   FreeCountInfo{FreeType::eBattleOrder, flag});
    }
    if (const auto* chapterPacks = moduleData.SaleList(EN_SALE_TYPE_CHAPTER)) {
        // Counts the packs whose own counter is still below 1: of three packs with one already
        // seen, 2 is posted.
        const auto count = std::ranges::count_if(*chapterPacks, [&](const TSaleItem& item) {
            return preferences.GetInt("AdSlot_" + std::to_string(item.iSaleId) + "_Redpoint_" + uin,
                                      0) < 1;
        });
        CUIFrame::SendNotification(Shop::UpdateFreeCount,
                                   FreeCountInfo{FreeType::eChapterOpen, static_cast<int>(count)});
    }
}

// Handles both the reply with all lists and the reply for one type; rsp.eSaleType tells which was
// asked for, list.eSaleType what each list holds. Every list of a known type is stored first, then
// energy and hero offers get their extra steps. A single-type reply ends with that section's
// redraw, while a full one goes on to the free counts.
void ShoppingProxy::QuerySaleItemListRsp(const TQuerySaleItemListRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    if (!rsp.reptSaleItemList.empty()) {
        for (const TSaleItemList& list : rsp.reptSaleItemList)
            logging::Info("【商城数据请求】 EN_SALE_TYPE= {}", SaleTypeName(list.eSaleType));
        for (const TSaleItemList& list : rsp.reptSaleItemList) {
            // Lists of a type outside the enum are not kept, so SaleTypeName and lookups by type
            // do not meet them in the stored data.
            if (IsSaleType(list.eSaleType)) {
                moduleData.AddAllSaleItemList(list);
                moduleData.NoteSaleTypes(list);
            }
            if (list.eSaleType == EN_SALE_TYPE_VIT && !list.reptSaleItemList.empty()) {
                const TSaleItem& offer = list.reptSaleItemList.front();
                BuyVit_Module& vitality = BuyVit_Module::GetModule();
                // BuySaleItemRsp compares a purchase with this sale id to recognise bought energy,
                // so it has to follow the offer that the server sent last. Only the first offer of
                // the list is used.
                vitality.GetModuleData().vitSaleID = offer.iSaleId;
                vitality.GetModuleData().vitItemID = offer.iItemId;
                vitality.InitUpPrices(offer.reptUpPrice, offer.iLimitBuyNum);
                // An energy window opened before the list came redraws its offer.
                CUIFrame::SendNotification(NotifyStrings::VitResume::UpdateData);
            }
            if (list.eSaleType == EN_SALE_TYPE_HERO) {
                moduleData.AddAllSaleItemList(list);
                CUIFrame::SendNotification(Shop::Update_Shop_Role);
            }
            // The refresh count, its price and the packs' countdown are taken from a full reply
            // only. In a reply for a single type they are left as they are: OnRefreshSaleItemRsp
            // sets the first two after a refresh, and TakeListOfType the countdown.
            if (rsp.eSaleType == EN_SALE_TYPE_ALL) {
                if (list.eSaleType == EN_SALE_TYPE_DAY_SELECTION) {
                    moduleData.LeftFreshCount = list.leftFreshCount;
                    moduleData.LimtFreshPrice = list.iFreshPrice;
                }
                if (list.eSaleType == EN_SALE_TYPE_LIMIT_ITEM)
                    moduleData.shoppingBagCountDown = list.lCountDown;
            }
        }
        if (rsp.eSaleType == EN_SALE_TYPE_ENCOURAGE)
            TimeLimitWelfare_Module::GetModule().OnGetChapterSaleItemList(rsp);
    }
    // Reached even when the reply holds no lists, so the section is told to redraw in that case
    // too.
    if (rsp.eSaleType != EN_SALE_TYPE_ALL) {
        UpdateByType(rsp.eSaleType);
        return;
    }
    moduleData.NoteAllLists();
    // Runs after the lists are stored, because it counts the chapter packs out of moduleData.
    PostFreeCounts();
}

// Sorts the answer to a purchase by what was bought, and the order of the tests matters. Shortages
// and failures leave first; the pass card has its own notification and ends there; purchases with
// items refresh their list and show a tip; energy ends with its own notice; whatever is left plays
// the shop's animation.
void ShoppingProxy::BuySaleItemRsp(const TBuySaleItemRsp& rsp) {
    // The two shortages are tested before the general failure check, which would otherwise end the
    // method before the player is led to the matching wallet window.
    if (rsp.iRet == kDiamondsShort) {
        WalletGuide_Control::PopWindowOneToBuyDiamond();
        return;
    }
    if (rsp.iRet == kGoldShort) {
        WalletGuide_Control::PopWindowOneToBuyGoldForSale(rsp.iSaleId);
        return;
    }
    if (ProtoErrorTip::Failed(rsp.iRet)) return;

    TimeLimitWelfare_Module& welfare = TimeLimitWelfare_Module::GetModule();
    // This does not end the method: a welfare purchase is passed on and then goes through the
    // steps below like any other.
    if (rsp.iSaleId == welfare.GetModuleData().CurrentBuyItemSaleID) welfare.OnBuySaleItemRsp(rsp);
    if (rsp.iSaleId == kPassCardSale) {
        CUIFrame::SendNotification(NotifyStrings::Mode_BattleOrder::UpdateAfterBuyVIP);
        return;
    }
    if (!rsp.reptItemInfo.empty()) {
        for (const TItemInfo& item : rsp.reptItemInfo) {
            if (item.iItemType == kSkinItemType) Role_Module::SendQueryAllSkinListReq();
        }
        // Points into the lists in moduleData, so it is good only while they stay unchanged. The
        // name is copied out before the list is requested again, and the pointer is not used after
        // that.
        const TSaleItem* bought = nullptr;
        int boughtType = 0;
        for (const auto& [type, list] : moduleData.AllSaleItemList()) {
            const auto found = std::ranges::find(list, rsp.iSaleId, &TSaleItem::iSaleId);
            if (found != list.end()) {
                bought = &*found;
                boughtType = type;
                break;
            }
        }
        // Items for a sale that is in none of the stored lists end here, without tip, energy
        // notice or animation.
        if (!bought) return;
        const std::string name = SaleName(*bought);
        // Asks only for the list in which the offer was found, so that its state after the
        // purchase comes from the server and is not worked out here.
        SendQuerySaleItemListReq(boughtType);
        // The words fit a pack paid for and a free pick alike.
        constexpr int kBoughtText = 400025;  // "You got {0}"
        FloatTipsManager::Instance().Show(Format(CommonText(kBoughtText), name));
    }
    BuyVit_Module::ModuleData& vitality = BuyVit_Module::GetModule().GetModuleData();
    if (rsp.iSaleId == vitality.vitSaleID) {
        CUIFrame::SendNotification(NotifyStrings::VitResume::BuyVit_Success);
        // The test keeps the count from dropping below zero. The success notice has already gone
        // out, so a receiver that reads the count during that call sees the value from before the
        // purchase.
        if (vitality.leftBuyNum > 0) --vitality.leftBuyNum;
        return;
    }
    CUIFrame::SendNotification(Shop::Play_Buy_Animation, rsp);
}

// A shortage of gems gets a notification of its own, so the shop can answer it, and is therefore
// tested before the general failure check. After a success the box list is asked for again, as
// this reply does not update the stored boxes.
void ShoppingProxy::OpenBoxRsp(const TOpenBoxRsp& rsp) {
    if (rsp.iRet == kDiamondsShort) {
        CUIFrame::SendNotification(Shop::Open_Box_Diamond_NotEnough);
        return;
    }
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    SendQueryBoxItemListReq();
    CUIFrame::SendNotification(Shop::Open_Box_Open, rsp);
    TrackManager::TrackOpenChest(rsp.eBoxType, CBattleGame::Stage_GetStage());
}

void ShoppingProxy::QueryBoxStateRsp(const TQueryBoxStateRsp& rsp) {
    if (rsp.iRet != 0) logging::Info("//////////QueryBoxStateRsp ERROR {}", rsp.iRet);
    ProtoErrorTip::Failed(rsp.iRet);
}

void ShoppingProxy::QueryBoxItemListRsp(const TQueryBoxItemListRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // Emptied first so that a box missing from the new reply does not linger from the old one. A
    // failed reply has already left above and keeps the old boxes.
    moduleData.ClearBoxItemList();
    int free = 0;
    for (const TBoxItem& box : rsp.reptBoxItemList) {
        moduleData.AddBoxItemList(box);
        // Free openings are summed over the boxes: 1, 0 and 2 make 3. The same total goes to the
        // shop's counter and to the red point, so the two agree.
        free += box.iFreeTimes;
    }
    CUIFrame::SendNotification(Shop::Update_Box_State);
    const FreeCountInfo count{FreeType::eBoxes, free};
    CUIFrame::SendNotification(Shop::UpdateFreeCount, count);
    RedPoint_Module::SetRedPoint(RedPointType::ShoppingFreeElements, count);
}

// Carries a fresh order over to the SDK, which does the paying. The server's order id, callback
// address and pay parameters are passed on as they came; the product name comes from the item
// table and the level from the login reply. An unknown sale id does not stop the payment: it goes
// on under the default name.
void ShoppingProxy::ParsePayGameOrderRsp(const TPayOrderRsp& rsp) {
    logging::Info(
        "[ShoppingProxy] ParsePayGameOrderRsp=> "
        "iBuyItemID:{},sOrderId:{},iPayCount:{},sNotifyUrl:{}",
        rsp.iBuyItemID, rsp.sOrderId, rsp.iPayCount, rsp.sNotifyUrl);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    const auto item =
        CDTMgr::Instance().DT_Item.GetAllItems().Find(&cfg::TItem::iSaleId, rsp.iBuyItemID);
    // The -1 serves the log lines alone and is not passed to the SDK.
    const int itemID = item ? item->iID : -1;
    if (!item)
        logging::Info("[ShoppingProxy] 找不到saleid：{} 相对应的itemid！！！", rsp.iBuyItemID);
    logging::Info("[ShoppingProxy] ParsePayGameOrderRsp iSaleID => {} / itemID=> {},orderID:{}",
                  rsp.iBuyItemID, itemID, rsp.sOrderId);
    std::string productName = "钻石1";
    if (item) {
        productName = item->sName;
    } else {
        logging::Info("[ShoppingProxy] get item error => no item row of id {}", itemID);
    }
    logging::Info("[ShoppingProxy] ParsePayGameOrderRsp sProductName => {}", productName);
    const auto& entered = Login_Module::GetModule().GetModuleData().EnterGameRsp();
    // Each link has to be there before the level may be read; if one is missing, the level is sent
    // as "1".
    const bool hasLevel = entered && entered->stAccountInfo && entered->stAccountInfo->stBasic;
    SDKManager::Instance().PrePay({
        .goodsId = std::to_string(rsp.iBuyItemID),
        .goodsDesc = productName,
        .cpOrderId = rsp.sOrderId,
        .callbackUrl = rsp.sNotifyUrl,
        .extraParams = rsp.sPayParam,
        .amount = rsp.iPayCount,
        .serverName = "",
        .serverId = std::to_string(LoginIdentity::Instance().GetZoneId()),
        .roleName = Uin(),
        .roleId = Uin(),
        .vipLevel = "1",
        .roleLevel = hasLevel ? std::to_string(entered->stAccountInfo->stBasic->nLevel) : "1",
    });
    logging::Info("[ShoppingProxy] after call prepay");
    // On the official build BuyByMoney opened this window for choosing how to pay; with the
    // payment handed over, it is closed here.
    if (SDKManager::Instance().IsOfficial()) {
        logging::Info("[ShoppingProxy] after call prepay close chargeselect");
        App_Panel::CloseWindow(WindowID_ChargeSelect);
    }
}

// Success needs no step here. Lack of gems opens the window for buying them, and other failures go
// to the general tip.
void ShoppingProxy::ExchangeDiamonRsp(const TExchangeDiamonRsp& rsp) {
    if (rsp.iRet == kDiamondsShort) {
        WalletGuide_Control::PopWindowOneToBuyDiamond();
        return;
    }
    ProtoErrorTip::Failed(rsp.iRet);
}

void ShoppingProxy::GetCurrencyRsp(const TGetCurrencyRsp& rsp) {
    logging::Info("【充值】收到充值回包iRet = {}，id = {}，数量 = {}", rsp.iRet, rsp.iItemID,
                  rsp.iCount);
    ProtoErrorTip::Failed(rsp.iRet);
}

void ShoppingProxy::AddSaleOrderIdRsp(const TAddSaleOrderIdRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    logging::Info("新的订单已添加, saleID= {}",
                  BuyingItem ? std::to_string(BuyingItem->saleID) : std::string());
}

void ShoppingProxy::QuerySaleOrderRsp(const TQuerySaleOrderRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    if (rsp.eOrderState == EN_SALE_ORDER_STATE_PAYING) {
        logging::Info("订单状态为付费中");
    } else if (rsp.eOrderState == EN_SALE_ORDER_STATE_FINISH) {
        logging::Info("订单状态为完成");
    } else if (const auto callback = std::exchange(moduleData.querySaleOrderCB, nullptr)) {
        callback();
    }
}

void ShoppingProxy::OnRefreshSaleItemRsp(const TFreshSaleItemRsp& rsp) {
    logging::Info("OnRefreshSaleItemRsp ret: {}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    const TSaleItemList list = rsp.stSaleItem.value_or(TSaleItemList());
    moduleData.UpdateSaleItemList(list.eSaleType, list.reptSaleItemList);
    // The packs' sold-out time is theirs alone: the daily selection's refresh carries none, and
    // taking its zero or its own end would empty or hold the packs' section.
    moduleData.LeftFreshCount = list.leftFreshCount;
    moduleData.LimtFreshPrice = list.iFreshPrice;
    // Sent after the list, the count and the price are in place, since it carries no data and its
    // receivers have to read them from moduleData.
    CUIFrame::SendNotification(Shop::Update_Day_Selection);
}

// Settles the stored receipt. Results 2900 and 2901 lead to another try 7 seconds later, repeated
// for as long as the server answers so; 0 clears the entry. Other results show a tip and leave the
// entry stored, so a later CheckToSendVerify sends it again.
void ShoppingProxy::OnTPayVerifyGoogleRsp(const TPayVerifyGoogleRsp& rsp) {
    logging::Info("OnTPayVerifyGoogleRsp :{}", rsp.iRet);
    if (std::ranges::find(kVerifyRetry, rsp.iRet) != std::end(kVerifyRetry)) {
        // The delayed call takes nothing from this reply and reads the stored entry anew: if
        // another payment has replaced it by then, that one is sent, and if it has been cleared,
        // nothing happens.
        tween::Delay(kVerifyRetrySeconds, {this, [] { CheckToSendVerify(); }});
        return;
    }
    if (rsp.iRet == 0) {
        StoreVerifyEntry("");
        return;
    }
    ProtoErrorTip::showTipsFloat(rsp.iRet);
}

REGISTER_MODULE(ShoppingProxy);
