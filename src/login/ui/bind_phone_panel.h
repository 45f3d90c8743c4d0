#pragma once

#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class InputField;

/// The form that would link a phone number and a password to the account with a code sent to the
/// number. No channel of this edition sends one, so the window says that no phone can be linked
/// here, and its buttons say it again.
class BindPhone_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;
    void OnControlNotify(const Notification& notification) override;

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    Ref<InputField> input_Phone, input_Code, input_Pwd;
    Ref<CButtonQel> btn_GetCode, btn_Bind, btn_Close;
};
