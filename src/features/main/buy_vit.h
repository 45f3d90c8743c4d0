#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"

#include "net/protocol/advert.h"
#include "net/protocol/session.h"
#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Golds_Panel;
class SceneObject;
class Text;

/// The vitality offer: a fixed amount for gems at a price that rises with each purchase of the
/// day, and refills for watching an advert.
class BuyVit_Module final : public FeatureModule<BuyVit_Module> {
public:
    struct ModuleData {
        int vitSaleID = 0;
        int vitItemID = 0;  // a pack of vitality
        int numOfBuyTime = 0;
        int leftBuyNum = 0;
        int leftADNum = 0;
        std::vector<int> upPrices;  // of the first, second... purchase
    };

    ModuleData& GetModuleData() { return moduleData; }
    const ModuleData& GetModuleData() const { return moduleData; }
    void InitUpPrices(const std::vector<int>& prices, int left);
    /// The price of the next purchase, or `fallback` when the list has none for it.
    int CurrentPrice(int fallback) const;
    static void SendResumeVitByAdReq();
    void ResumeVitByAdRsp(const GameClient::TResumeVitByADRsp& reply);
    /// A renewed profile, as at the day's turn, brings the day's advert refills.
    void BaseInfoRsp(const GameClient::TQueryUserBaseInfoRsp& reply);

private:
    void OnCreate() override;

    ModuleData moduleData;
};

/// The stamina window.
class BuyKit_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;
    void OnDestroyed() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    /// Where an icon rests in the window between flights.
    struct IconRest {
        Vec3 position;
        Vec3 scale;
    };

    /// The amounts and the price of the offer as the module holds it.
    void ShowOffer();
    void Refresh();
    void OnBuy();
    void OnAd();
    /// Keeps a second tap from buying twice before the window has gone.
    void LockBuyButton();
    /// The plate under a button's label: gold while it can be used, grey otherwise.
    void ShowUsable(const Ref<CButtonQel>& button, bool usable) const;
    /// The bought energy flies from the window up to the currency bar, which outlives the window.
    void FlyIcons();
    void OnIconsLanded();

    Ref<Text> Text_Title;
    Ref<Text> Text_KeyCount;
    Ref<Text> Text_AdCount;
    Ref<Text> Text_AdLast;
    Ref<Text> Text_BuyLast;
    Ref<Golds_Panel> mDiamondCtrl;
    Ref<CButtonQel> Button_Buy;
    Ref<CButtonQel> Button_Close;
    Ref<CButtonQel> Button_Shadow;
    Ref<CButtonQel> Button_Ad;
    std::vector<Ref<SceneObject>> keyIcons_diam;
    Ref<SceneObject> buy_diamond;
    std::string btnEnable = "btn_yellow_104";
    std::string btnDisable = "btn_gray_104";
    std::vector<IconRest> iconRests;  // remembered at the first flight
    Ref<SceneObject> animObj;         // where the icons fly, out of the closing window
};
