#pragma once

#include <string>

#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class InputField;

/// Links a phone number and a password to the account, through the channel's SDK, which sends
/// the number its code.
class BindPhone_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;
    void OnControlNotify(const Notification& notification) override;

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void OnGetCode();
    void OnBind();

    Ref<InputField> input_Phone, input_Code, input_Pwd;
    Ref<CButtonQel> btn_GetCode, btn_Bind, btn_Close;
    std::string _sPhone, _sPwd;  // what was sent, for the account list once it is linked
};
