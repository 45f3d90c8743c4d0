/*
 * Lets the player choose between two payment methods and decides whether the purchase may go
 * ahead. Either button leads to OnSelectCharge, which stores the method in ShoppingProxy and then
 * checks the account. A guest is sent to phone binding, an account that still needs real-name
 * verification is sent there, and otherwise the item held in BuyingItem is bought.
 */
#include "features/shop/charge_select_panel.h"

#include "base/format.h"
#include "base/log.h"
#include "config/data_table_mgr.h"
#include "engine/scene/fields.h"
#include "engine/ui/text/text.h"
#include "features/shop/shopping_proxy.h"
#include "login/login_module.h"
#include "login/real_name_module.h"
#include "login/sdk/sdk_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_PLAIN_CONTROL(ChargeSelect_Control);
REGISTER_COMPONENT(ChargeSelect_Panel);

namespace {

constexpr char kAlipay[] = "2";
constexpr char kWechatPay[] = "1";

constexpr int kTitleText = 1796001;
constexpr int kContentText = 1796002;
constexpr int kAlipayText = 1796003;
constexpr int kWechatPayText = 1796004;

void CloseSelf() {
    App_Panel::CloseWindow(WindowID_ChargeSelect);
}

}  // namespace

void ChargeSelect_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("TxtTitle", TxtTitle)("TxtContent", TxtContent)("TextAlipay", TextAlipay);
    fields("TextWechatPay", TextWechatPay)("BtnAlipay", BtnAlipay)("BtnWechatPay", BtnWechatPay);
    fields("BtnClose", BtnClose)("BtnBg", BtnBg);
}

void ChargeSelect_Panel::SwitchLanguage() {
    TxtTitle->SetText(CommonText(kTitleText));
    TxtContent->SetText(CommonText(kContentText));
    TextAlipay->SetText(CommonText(kAlipayText));
    TextWechatPay->SetText(CommonText(kWechatPayText));
}

void ChargeSelect_Panel::OnInitialize() {
    BtnAlipay->onClick = {this, [this] {
                              logging::Info("[ChargeSelect_Panel] 选择支付宝充值");
                              OnSelectCharge(kAlipay);
                          }};
    BtnWechatPay->onClick = {this, [this] {
                                 logging::Info("[ChargeSelect_Panel] 选择微信充值");
                                 OnSelectCharge(kWechatPay);
                             }};
    BtnClose->onClick = {this, &CloseSelf};
    BtnBg->onClick = {this, &CloseSelf};
}

void ChargeSelect_Panel::OnSelectCharge(const char* payMethod) {
    ShoppingProxy& shop = ShoppingProxy::GetModule();
    // Stored ahead of the checks, so the choice stays in ShoppingProxy even when binding or
    // verification stops the purchase.
    shop.PayMethod = payMethod;
    const Login_Module::ModuleData& account = Login_Module::GetModule().GetModuleData();
    // The query needs both values. Nothing here reads a result from it; the decisions below rest
    // on the account data.
    if (!account.SdkId.empty() && !account.GuestToken.empty())
        SDKManager::Instance().QueryUserBind(account.SdkId, account.GuestToken);
    const bool guest = account.IsGuest();
    // The flag counts only when the real-name data is present too.
    const bool realNamed = account.RealNameData && account.RealNamed;
    logging::Info("[ChargeSelect_Panel] OnSelectCharge isGuest => {}", ToText(guest));
    logging::Info("[ChargeSelect_Panel] OnSelectCharge isRealNamed => {}", ToText(realNamed));
    if (guest) {
        App_Panel::ShowWindow(WindowID_BindPhone);
        return;
    }
    // With EnableRealname off, every account that is not a guest passes. If no item is being
    // bought, the choice ends here without a request.
    if (!Login_Module::Statics().EnableRealname || realNamed) {
        if (shop.BuyingItem)
            ShoppingProxy::SendBuyByMoney(shop.BuyingItem->saleID, shop.BuyingItem->itemID);
        return;
    }
    // Neither branch sends the purchase: the official build opens the verification window, and
    // other builds send the verification request directly.
    if (SDKManager::Instance().IsOfficial())
        App_Panel::ShowWindow(WindowID_RealNameVerifyPanel);
    else
        RealName_Module::SendVerifyReq("", "", "1");
}
