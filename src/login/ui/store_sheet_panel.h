#pragma once

#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Text;

/// The desktop store's sheet for one order: what is bought, its price, that no money changes
/// hands, and Buy or Cancel. Closing it any other way cancels too.
class StoreSheet_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    Ref<Text> TxtTitle, TxtName, TxtPrice, TxtNote;
    Ref<CButtonQel> BtnBuy, BtnCancel, BtnBg;
};
