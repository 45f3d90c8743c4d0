#pragma once

#include <vector>

#include "engine/scene/routine.h"
#include "features/social/fault_guide/fault_guide_module.h"
#include "net/protocol/item.h"
#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Image;
class MainUIAdTurnTableUICtrl;
class RedPointCtrl;
class Text;
class Welfare_DailyFundPanel;
class Welfare_GrowFundPanel;
class Welfare_SignInPanel;

/// What the welfare window once kept of its own; the after-defeat guide and the sign-in keep
/// their live state in their own modules.
class Welfare_Module final : public FeatureModule<Welfare_Module> {
public:
    using FuncitonType = FaultGuide_Module::FuncitonType;

    struct FaultGuideVo {
        FaultGuideVo(FuncitonType type, bool isUnLock) : type(type), isUnLock(isUnLock) {}
        FuncitonType type;
        bool isUnLock;
    };

    struct ModuleData {
        bool isFirstClearAward = false;
        std::vector<FaultGuideVo> faultGuideVoList;
        int signDay = 0;
        std::vector<GameClient::TItemInfo> signInItems;
        int64_t startTime = 0;
        int period = 0;
        bool bGotToday = false;
        int nextDoubleTime = 0;
        int todayItemType = 0;
        int todayItemID = 0;
        int todayItemCount = 0;
        int todayItemAdCount = 0;
        int cfgID = 0;
    };

    ModuleData& GetModuleData() { return moduleData; }
    /// The areas that a lost battle may point at: the relique draw once its level is reached,
    /// and the equipment's draw and strengthening.
    void InitData();
    std::vector<FaultGuideVo> GetFaultGuideList() const;

private:
    ModuleData moduleData;
};

/// The welfare window: the prize wheel, the sign-in, the daily fund and the two rounds of the
/// growth fund, one page a tab, with the tabs' red points.
class Welfare_Panel final : public CPanelBase {
public:
    enum class WelfareTitleType {
        None = 0,
        AdTurnTable = 1,
        SignIn = 2,
        DailyFund = 3,
        GrowFund = 4,
        GrowFund_2 = 5
    };

    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    WelfareTitleType CurrentTab() const { return curSelectType; }
    bool InitFinished() const { return bInitFinished; }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    Routine OnInitPanel();
    static void ShowRecommended(const Ref<CButtonQel>& button);
    void HookButtons();
    void UpdateSelectUI(WelfareTitleType type);
    /// A tab that another window asks for, perhaps before the pages are ready.
    void RequestTab(WelfareTitleType type);
    void UpdateSignInRedPoint();
    void UpdateAdRedPoint();
    void UpdateDailyFundRedPoint();
    void UpdateGrowFundRedPoint();
    /// The second growth round shows from the level of its rows on.
    void SetSecondGrowRoundActive();
    void SetSecondGrowRoundActive(bool active);
    Ref<Welfare_GrowFundPanel> GrowPageOf(int round) const;

    Ref<CButtonQel> btnClose;
    Ref<CButtonQel> btnAdTurnTable, btnSignIn, btnDailyFund, btnGrowFund, btnGrowFund_2;
    Ref<Text> txtAdTurnTable, txtSignIn, txtTitle, txtDailyFund, txtGrowFund;
    Ref<SceneObject> imgAdTurnSelect, imgSignSelect, imgDailyFund, imgGrowFund, imgGrowFund_2;
    Ref<RedPointCtrl> AdBtnRedPointCtrl, SignInRedPointCtrl, DailyFundRedPointCtrl;
    Ref<RedPointCtrl> GrowFundRedPointCtrl, GrowFundRedPointCtrl_2;
    Ref<SceneObject> adTurnTablePanel, SignInPanel, DailyFundPanel, GrowFundPanel, GrowFundPanel_2;
    Ref<SceneObject> titleRect;
    Ref<MainUIAdTurnTableUICtrl> mainUIAdTurnPanel;
    Ref<Welfare_SignInPanel> signInPanelCtrl;
    Ref<Welfare_DailyFundPanel> DailyFundPanelCtrl;
    Ref<Welfare_GrowFundPanel> GrowFundPanelCtrl, GrowFundPanelCtrl_2;
    WelfareTitleType curSelectType = WelfareTitleType::None;
    /// A tab asked for before the pages were ready, chosen once they are.
    WelfareTitleType pendingTab = WelfareTitleType::None;
    bool bInitFinished = false;
};
