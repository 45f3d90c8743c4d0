// Real-money sales: the orders that the server makes for the store, and the sale that a completed
// order hands out, once.

#include "server/features/store.h"

#include <algorithm>
#include <string>

#include "base/parse.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/payment.h"
#include "net/protocol/shop.h"
#include "server/features/chapter_packs.h"
#include "server/features/charges.h"
#include "server/features/privilege_cards.h"
#include "server/features/sales.h"
#include "server/features/store_orders.h"
#include "server/handlers.h"
#include "server/local_server.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

/// Orders kept, the newest; an older one can no longer be completed.
constexpr size_t kKeptOrders = 32;

TStoreOrder* FindOrder(Call& call, std::string_view orderId) {
    auto& orders = call.State<TStoreOrders>().reptOrder;
    const auto found = std::ranges::find(orders, orderId, &TStoreOrder::sOrderId);
    return found == orders.end() ? nullptr : &*found;
}

/// An order for one piece of a real-money sale, at the price that the sale's row names; the
/// price in the request is the client's and not read.
TPayOrderRsp PayOrder(Call& call, const TPayOrderReq& request) {
    const auto& row = RequireSale(call, request.iBuyItemID);
    Require(SoldForMoney(row), E_SVR_RET_PAY_ORDER_FAIL);
    // A fund's card is held once: a second one would be paid for and give nothing.
    Require(
        row.iItemType != E_SERVER_ITEM_TYPE_MEDAL_PRIVILEGE || !HoldsFundCard(call, row.iItemId),
        E_SVR_RET_PAY_ORDER_FAIL);
    // A chapter's pack is sold only while it is shown; an order made then is honoured even if
    // the pack's run ends before the store is paid.
    Require(!IsChapterPack(row) || ChapterPackOnSale(call, row), E_SVR_RET_PAY_ORDER_FAIL);
    TStoreOrders& orders = call.State<TStoreOrders>();
    ++orders.iMade;
    const std::string id = std::to_string(call.Uin()) + "-" + std::to_string(orders.iMade);
    orders.reptOrder.push_back(
        {.sOrderId = id, .iSaleId = row.iID, .eState = EN_SALE_ORDER_STATE_PAYING});
    if (orders.reptOrder.size() > kKeptOrders) orders.reptOrder.erase(orders.reptOrder.begin());
    return {.iPlatType = request.iPlatType,
            .iPayMode = request.iPayMode,
            .iBuyItemID = row.iID,
            .iPayCount = row.iSaleMoney,
            .sOrderId = id};
}

/// The state of the newest order for the sale; without one it is open to buy.
TQuerySaleOrderRsp QuerySaleOrder(Call& call, const TQuerySaleOrderReq& request) {
    const auto& orders = call.State<TStoreOrders>().reptOrder;
    const auto newest =
        std::ranges::find(orders.rbegin(), orders.rend(), request.iSaleId, &TStoreOrder::iSaleId);
    return {.eOrderState = newest == orders.rend() ? EN_SALE_ORDER_STATE_NORMAL
                                                   : EN_SALE_ORDER_STATE(newest->eState)};
}

/// A store's receipt, which names the order that it paid. The goods come with the store's own
/// word that the order is paid, never with a receipt, so a receipt sent again, after a restart or
/// twice, hands out nothing: it is accepted once its order is complete, and asked again while the
/// store has still to say so.
TPayVerifyGoogleRsp VerifyReceipt(Call& call, const TPayVerifyGoogleReq& request) {
    const TStoreOrder* order = FindOrder(call, request.sJson);
    Require(order != nullptr, E_SVR_RET_PAY_VERIFY_FAIL);
    Require(std::to_string(order->iSaleId) == request.sProductId, E_SVR_RET_PAY_VERIFY_FAIL);
    Require(order->eState == EN_SALE_ORDER_STATE_FINISH, E_SVR_RET_CALL_SVR_TIME_OUT);
    return {.sOderId = order->sOrderId};
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_PAY_ORDER, PayOrder),
    Serve(msg::E_SVR_MSG_ID_QUERY_SALE_ORDER, QuerySaleOrder),
    Serve(msg::E_SVR_MSG_ID_GOOGLEPAY_VERIFY, VerifyReceipt),
};

}  // namespace

uint32_t OrderOwner(std::string_view orderId) {
    const size_t dash = orderId.find('-');
    if (dash == std::string_view::npos) return 0;
    return parse::TryUInt(orderId.substr(0, dash)).value_or(0);
}

bool CompleteStoreOrder(Call& call, std::string_view orderId) {
    TStoreOrder* order = FindOrder(call, orderId);
    if (!order || order->eState != EN_SALE_ORDER_STATE_PAYING) return false;
    order->eState = EN_SALE_ORDER_STATE_FINISH;
    const auto& row = RequireSale(call, order->iSaleId);
    Sell(call, row, 1);
    CountCharge(call);
    // The client asks for the sale's list again when it hears of the purchase.
    call.Notify(NotifyType_Charge, {.iItemID = row.iID, .iItemCnt = 1});
    return true;
}

bool CompleteStoreOrder(LocalServer& server, std::string_view orderId) {
    const uint32_t uin = OrderOwner(orderId);
    if (uin == 0) return false;
    bool completed = false;
    server.AsPlayer(uin, [&](Call& call) { completed = CompleteStoreOrder(call, orderId); });
    return completed;
}

}  // namespace server
