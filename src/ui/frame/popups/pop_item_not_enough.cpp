/*
 * Fills the shortage pop-up from one stored request and acts on its two buttons. ResetModuleData
 * has to store the request before the window opens, because OnOpen takes no arguments and reads it
 * from the module. OnBuy and OnCloseButton read the same request again when pressed. The balance
 * only colours the total here; it does not hold back the purchase.
 */
#include "ui/frame/popups/pop_item_not_enough.h"

#include "base/format.h"
#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "config/schema/item.h"
#include "config/schema/shop.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "ui/frame/game/frame_links.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_MODULE(Pop_ItemNotEnough_Module);
REGISTER_PLAIN_CONTROL(Pop_ItemNotEnough_Control);
REGISTER_COMPONENT(Pop_ItemNotEnough_Panel);

namespace {

constexpr int kNotEnoughText = 1700244;  // follows the item's name
constexpr int kNeededText = 1700245;     // {0} the name, {1} how many are missing, {2} the name

enum PriceType { kDiamondPrice = 2, kGoldPrice = 3 };

// Searches by the item sold, while BuySaleItem wants the row's own iID. The result is empty when
// no sale row has the item.
Row<cfg::TSaleItem> SaleOf(int itemID) {
    return DataTableMgr::Instance().GetAllSaleItem().Find(&cfg::TSaleItem::iItemId, itemID);
}

int64_t Owned(WalletEnum currency) {
    return frame_links::OwnedCurrency(static_cast<int>(currency));
}

}  // namespace

void Pop_ItemNotEnough_Module::ResetModuleData(int itemID, int needCount, bool showclosebutton,
                                               Delegate<> callback, Delegate<> closeCallBack) {
    // Replaces the whole request, so the callbacks of an earlier one are dropped without being
    // run.
    moduleData = {itemID, needCount, showclosebutton, std::move(callback),
                  std::move(closeCallBack)};
}

void Pop_ItemNotEnough_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Text_Title", Text_Title)("Text_GetWays", Text_GetWays);
    fields("Text_Content", Text_Content)("Text_Sure", Text_Sure);
    fields("Image_BuyIcon", Image_BuyIcon)("Button_Sure", Button_Sure)("Button_Close",
                                                                       Button_Close);
}

void Pop_ItemNotEnough_Panel::OnInitialize() {
    Button_Sure->onClick = Delegate<>(this, &Pop_ItemNotEnough_Panel::OnBuy);
    Button_Close->onClick = Delegate<>(this, &Pop_ItemNotEnough_Panel::OnCloseButton);
}

void Pop_ItemNotEnough_Panel::OnOpen() {
    const Pop_ItemNotEnough_Module::ModuleData& request =
        Pop_ItemNotEnough_Module::GetModule().GetModuleData();
    // Set before the early return, so the close button follows the request even when a row is
    // missing.
    Button_Close->Node()->SetActive(request.showclosebutton);

    const Row<cfg::TSaleItem> sale = SaleOf(request.itemID);
    const Row<cfg::TItem> item = CDTMgr::Instance().DT_Item.GetItemByID(request.itemID);
    if (!sale || !item) return;  // the texts stay as they were

    Text_Title->SetText(item->sName + CommonText(kNotEnoughText));
    Text_Content->SetText(
        Format(CommonText(kNeededText), item->sName, request.needCount, item->sName));
    Text_GetWays->SetText(CommonText(item->iReapTips));

    int64_t owned = 0;
    if (sale->iPriceType == kGoldPrice || sale->iPriceType == kDiamondPrice) {
        const WalletEnum currency =
            sale->iPriceType == kGoldPrice ? WalletEnum::Gold : WalletEnum::Diamond;
        Image_BuyIcon->SetSprite(CGameSpriteMgr::GetUICommonCurrency(currency));
        owned = Owned(currency);
    }
    // Widened to 64 bits before the multiplication. For 3 items at 50 the total is 150: owning 120
    // shows it red, owning exactly 150 shows it green. With another price type owned stays 0, so a
    // positive total is red.
    const int64_t total = int64_t{request.needCount} * sale->iSaleMoney;
    Text_Sure->SetText(
        Format(owned < total ? "<color=red>{0}</color>" : "<color=green>{0}</color>", total));
}

void Pop_ItemNotEnough_Panel::OnBuy() {
    // A copy, since the callback may store a new request in the module while this one is still in
    // use.
    const Pop_ItemNotEnough_Module::ModuleData request =
        Pop_ItemNotEnough_Module::GetModule().GetModuleData();
    // Closed first, so that a callback which opens this window again does not have it closed
    // afterwards.
    App_Panel::CloseWindow(WindowID_PopItemNotEnough);
    if (const Row<cfg::TSaleItem> sale = SaleOf(request.itemID)) {
        frame_links::BuySaleItem(sale->iID, request.needCount);
    } else {
        logging::Info("售卖物品id为{}的商品不存在", request.itemID);
    }
    request.callback();
}

void Pop_ItemNotEnough_Panel::OnCloseButton() {
    App_Panel::CloseWindow(WindowID_PopItemNotEnough);
    // The exchange empties the stored delegate before it runs, so a second press finds nothing to
    // run.
    std::exchange(Pop_ItemNotEnough_Module::GetModule().GetModuleData().closeCallBack, {})();
}
