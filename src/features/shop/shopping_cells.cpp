/*
 * Builds the shop's offer cells from a template and turns a tap into a purchase step. InitializeUI
 * stores the offer and asks the subclass for its price text, and the button calls the subclass's
 * OnClick, which reads that stored offer, so a cell has to be filled before it can be tapped. A
 * gold cell only asks for a confirmation window, while a diamond cell asks ShoppingProxy for a
 * money order at once, held back by one flag that the diamond cells share.
 */
#include "features/shop/shopping_cells.h"

#include "base/boot.h"
#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/item_tables.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/shop/shopping_proxy.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

namespace {

constexpr int kPurchaseUnderWay = 1900071;

}  // namespace

ShoppingOfferCell::ShoppingOfferCell(const Ptr<SceneObject>& prefab, const Ref<SceneObject>& parent)
    : go(prefab->Instantiate(parent)) {
    go->SetActive(true);
    // The lambda keeps a raw this, so the cell must not move or be destroyed while its button can
    // still be tapped.
    go->Require<CButtonQel>("Button")->onClick = {go.Get(), [this] { OnClick(); }};
}

void ShoppingOfferCell::SetParent(const Ref<SceneObject>& parent) {
    GameCommonFuns::SetParentNormal(go, parent);
}

void ShoppingOfferCell::InitializeUI(const GameClient::TSaleItem& sale) {
    saleItem = sale;
    go->Require<Text>("Name")->SetText(sale.sName);
    go->Require<Text>("Button/fg/Price")->SetText(PriceText());
    // An item id without a table row leaves the template's own icon in place.
    if (const auto item = CDTMgr::Instance().DT_Item.GetItemByID(sale.iItemId))
        go->Require<Image>("Icon")->SetSprite(CGameSpriteMgr::GetItemUI(item->sIcon));
}

namespace ShoppingGolds {

void ShoppingGold::OnClick() {
    logging::Info("[Shopping] gold offer {} for {}", saleItem.iSaleId, saleItem.iSaleMoney);
    CUIFrame::SendNotification(App_Panel::IsWindowOpened(WindowID_CurrencyGuide)
                                   ? NotifyStrings::Mode_CurrencyGuide::Open_Buy_Confirm
                                   : NotifyStrings::Mode_Shopping::Open_Buy_Confirm,
                               saleItem);
}

std::string ShoppingGold::PriceText() const {
    return std::to_string(saleItem.iSaleMoney);
}

}  // namespace ShoppingGolds

namespace ShoppingDiamonds {

bool& ShoppingDiamond::clickEnabled() {
    struct Enabled {
        bool value = true;
    };
    return PerBoot<Enabled>().value;
}

void ShoppingDiamond::OnClick() {
    if (!clickEnabled()) {
        FloatTipsManager::Instance().Show(CommonText(kPurchaseUnderWay));
        return;
    }
    // The flag drops before the notification goes out, so a receiver that sets it again during the
    // call is not overruled here.
    clickEnabled() = false;
    CUIFrame::SendNotification(NotifyStrings::Mode_Shopping::SetDiamondClick);
    ShoppingProxy::SendBuyByMoney(saleItem.iSaleId, saleItem.iItemId);
}

std::string ShoppingDiamond::PriceText() const {
    return ShoppingProxy::GetPriceString(saleItem.iPriceType,
                                         static_cast<float>(saleItem.iSaleMoney));
}

}  // namespace ShoppingDiamonds
