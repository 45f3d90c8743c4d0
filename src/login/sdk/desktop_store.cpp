#include "login/sdk/desktop_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "base/boot.h"
#include "base/log.h"
#include "base/parse.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/schema/shop.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kNotPaid = 1900075;

struct State {
    DesktopStore::Settle settle;
    std::optional<SDKBase::PrePayArgs> pending;
};

State& Store() {
    return PerBoot<State>();
}

/// Takes the order off the sheet before closing it, so that the closing cancels nothing more.
std::optional<SDKBase::PrePayArgs> TakeOrder() {
    std::optional<SDKBase::PrePayArgs> order = std::exchange(Store().pending, std::nullopt);
    App_Panel::CloseWindow(WindowID_StoreSheet);
    return order;
}

}  // namespace

void DesktopStore::SetSettle(Settle settle) {
    Store().settle = std::move(settle);
}

void DesktopStore::PrePay(const SDKBase::PrePayArgs& order) {
    logging::Info("[DesktopStore] PrePay goodsId = {}", order.goodsId);
    Store().pending = order;
    App_Panel::ShowWindow(WindowID_StoreSheet);
}

const std::optional<SDKBase::PrePayArgs>& DesktopStore::Pending() {
    return Store().pending;
}

void DesktopStore::Buy() {
    const std::optional<SDKBase::PrePayArgs> order = TakeOrder();
    if (!order) return;
    const Settle& settle = Store().settle;
    const bool paid = settle && settle(order->cpOrderId);
    logging::Info("[DesktopStore] pay result: {}, goodsId = {}", paid ? "paid" : "not paid",
                  order->goodsId);
    if (!paid) FloatTipsManager::Instance().Show(CommonText(kNotPaid));
}

void DesktopStore::Cancel() {
    if (const std::optional<SDKBase::PrePayArgs> order = TakeOrder())
        logging::Info("[DesktopStore] pay result: cancelled, goodsId = {}", order->goodsId);
}

int DesktopStore::Cents(const SDKBase::PrePayArgs& order) {
    constexpr int kTierPrice = 1, kCentsADollar = 100;
    const auto sale = CDT_Item::GetSaleItemByID(parse::TryInt(order.goodsId).value_or(0));
    if (sale && sale->iPriceType == kTierPrice)
        return CDT_Item::TierDollars(static_cast<float>(order.amount)) * kCentsADollar;
    return order.amount;
}

std::string DesktopStore::PriceText(int cents) {
    const int shown = std::max(cents, 0);
    return fmt::format("${}.{:02}", shown / 100, shown % 100);
}
