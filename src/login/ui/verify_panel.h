#pragma once

#include <string>

#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class InputField;
class Text;

/// The simple identity form's state.
class Verify_Module final : public FeatureModule<Verify_Module> {
public:
    /// The name and the number never reach the log.
    static void SendVerifyReq(const std::string& name, const std::string& num,
                              const std::string& sCardType);
};

/// A name and a resident identity number, handed to the channel's check.
class Verify_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

    std::string InputName, InputNum;  // the last entries sent, while the window is open

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnVerify();

    Ref<Text> Title, Text_Name, Text_Num, Placeholder_Name, Placeholder_Num;
    Ref<CButtonQel> Button_Verify, Button_Cancel;
    Ref<InputField> InputField_Name, InputField_Num;
};
