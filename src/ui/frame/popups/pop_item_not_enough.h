#pragma once

#include "base/delegate.h"
#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Image;
class Text;

/// The one pending shortage: which item, and how many are missing.
class Pop_ItemNotEnough_Module final : public FeatureModule<Pop_ItemNotEnough_Module> {
public:
    struct ModuleData {
        int itemID = 0;
        int needCount = 0;
        bool showclosebutton = false;
        Delegate<> callback;       // after the purchase is sent
        Delegate<> closeCallBack;  // runs at most once for each request
    };

    ModuleData& GetModuleData() { return moduleData; }
    void ResetModuleData(int itemID, int needCount, bool showclosebutton, Delegate<> callback,
                         Delegate<> closeCallBack);

private:
    ModuleData moduleData;
};

/// Tells that an item is missing and where it comes from, and offers to buy the missing amount in
/// the shop. The server decides whether the player can afford it.
class Pop_ItemNotEnough_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override {}

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void OnBuy();
    void OnCloseButton();

    Ref<Text> Text_Title, Text_GetWays, Text_Content, Text_Sure;
    Ref<Image> Image_BuyIcon;
    Ref<CButtonQel> Button_Sure, Button_Close;
};
