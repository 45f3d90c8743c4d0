/*
 * Shows the order that DesktopStore holds as pending and passes the player's answer back to it.
 * The panel keeps no order of its own: it reads the name and price each time it opens, and its
 * buttons only call Buy or Cancel.
 */
#include "login/ui/store_sheet_panel.h"

#include "config/data_table_mgr.h"
#include "engine/scene/fields.h"
#include "engine/ui/text/text.h"
#include "login/sdk/desktop_store.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_PLAIN_CONTROL(StoreSheet_Control);
REGISTER_COMPONENT(StoreSheet_Panel);

namespace {

// Text ids for CommonText.
constexpr int kTitle = 1900073;
constexpr int kNoMoney = 1900074;
constexpr int kBuy = 400013;
constexpr int kCancel = 200002;

}  // namespace

void StoreSheet_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("TxtTitle", TxtTitle)("TxtName", TxtName)("TxtPrice", TxtPrice)("TxtNote", TxtNote);
    fields("BtnBuy", BtnBuy)("BtnCancel", BtnCancel)("BtnBg", BtnBg);
}

void StoreSheet_Panel::OnInitialize() {
    BtnBuy->onClick = {this, [] { DesktopStore::Buy(); }};
    BtnCancel->onClick = {this, [] { DesktopStore::Cancel(); }};
    // A click on the background counts as Cancel.
    BtnBg->onClick = {this, [] { DesktopStore::Cancel(); }};
}

void StoreSheet_Panel::OnOpen() {
    const auto& order = DesktopStore::Pending();
    // With no pending order both texts are blanked, so none stay from an earlier one.
    TxtName->SetText(order ? order->goodsDesc : std::string());
    TxtPrice->SetText(order ? DesktopStore::PriceText(DesktopStore::Cents(*order)) : std::string());
}

void StoreSheet_Panel::OnClose() {
    // Runs however the sheet was closed, so after the cancel button Cancel is called a second
    // time.
    DesktopStore::Cancel();
}

void StoreSheet_Panel::SwitchLanguage() {
    TxtTitle->SetText(CommonText(kTitle));
    TxtNote->SetText(CommonText(kNoMoney));
    view_parts::SetText(view_parts::PartOf<Text>(BtnBuy->Node(), "fg/Text"), CommonText(kBuy));
    view_parts::SetText(view_parts::PartOf<Text>(BtnCancel->Node(), "fg/Text"),
                        CommonText(kCancel));
}
