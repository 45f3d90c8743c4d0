/*
 * Lets a player type a gift code and send it. The text field hands its content over when editing
 * ends, and a tap on the exchange button passes that copy to PlayerHead_Module. Sending leaves the
 * box open; the server's reply is handled in the module, not here.
 */
#include "features/social/profile/exchange_ctrl.h"

#include "config/data_table_mgr.h"
#include "engine/ui/text/input_field.h"
#include "engine/ui/text/text.h"
#include "features/social/profile/player_head_module.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_COMPONENT(ExchangeCtrl);

namespace {

constexpr int kTitle = 1700250;
constexpr int kExchange = 1700249;
constexpr int kEnterCode = 1700251;

}  // namespace

void ExchangeCtrl::Describe(Fields& fields) {
    UiElement::Describe(fields);
    fields("_btnClose", _btnClose)("_btnExchange", _btnExchange)("_txtTitle", _txtTitle);
    fields("_txtExchange", _txtExchange)("_txtEnterCode", _txtEnterCode)("_inputCode", _inputCode);
}

void ExchangeCtrl::OnCreated() {
    SwitchLanguage();
    _btnClose->onClick = {this, &ExchangeCtrl::closeSelf};
    _btnExchange->onClick = {this, &ExchangeCtrl::OnExchange};
    _inputCode->onEndEdit += {this, [this](const std::string& code) { _sInput_Code = code; }};
}

void ExchangeCtrl::showSelf() {
    Node()->SetActive(true);
}

void ExchangeCtrl::closeSelf() {
    // The copy is cleared along with the field; otherwise a reopened box would look empty and
    // still send the old code.
    _inputCode->SetText("");
    _sInput_Code.clear();
    Node()->SetActive(false);
}

void ExchangeCtrl::SwitchLanguage() {
    _txtTitle->SetText(CommonText(kTitle));
    _txtExchange->SetText(CommonText(kExchange));
    _txtEnterCode->SetText(CommonText(kEnterCode));
    if (const Ref<Text> placeholder = _inputCode->placeholder)
        placeholder->SetText(CommonText(kEnterCode));
}

void ExchangeCtrl::OnExchange() {
    // With no code entered, a tap does nothing.
    if (!_sInput_Code.empty()) PlayerHead_Module::SendExchangeActiveCodeReq(_sInput_Code);
}
