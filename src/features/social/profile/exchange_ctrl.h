#pragma once

#include <string>

#include "engine/ui/ui_element.h"

class CButtonQel;
class InputField;
class Text;

/// The gift-code box: a code typed in and sent to the game server for its rewards.
class ExchangeCtrl final : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    void showSelf();
    /// Forgets the code typed, and hides the box.
    void closeSelf();
    void SwitchLanguage();

private:
    void OnExchange();

    Ref<CButtonQel> _btnClose;
    Ref<CButtonQel> _btnExchange;
    Ref<Text> _txtTitle;
    Ref<Text> _txtExchange;
    Ref<Text> _txtEnterCode;
    Ref<InputField> _inputCode;
    std::string _sInput_Code;
};
