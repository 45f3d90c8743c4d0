#pragma once

#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Text;

/// The choice between the two ways of paying real money in the official build of the China
/// channel. It makes sure the account may pay before the shop takes the purchase on.
class ChargeSelect_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

    /// "2" Alipay, "1" WeChat Pay.
    void OnSelectCharge(const char* payMethod);

protected:
    void OnInitialize() override;

private:
    Ref<Text> TxtTitle, TxtContent, TextAlipay, TextWechatPay;
    Ref<CButtonQel> BtnAlipay, BtnWechatPay, BtnClose, BtnBg;
};
