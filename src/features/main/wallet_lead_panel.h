#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "features/shop/shopping_sections.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Image;
class Text;
class UiRect;

/// The currency guide: the shop's gold offers or its gem offers, a confirmation before gold is
/// bought, what is left to top up before the adverts go, and the two funds.
class WalletLead_Panel final : public CPanelBase {
public:
    WalletLead_Panel();
    ~WalletLead_Panel() override;

    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    void ShowGoldPage();
    void ShowDiamondPage();

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    /// Every cell on show goes back to its pool.
    void ClearLists();
    /// The gold page shows its offers alone, so the window ends below their list; the gem page,
    /// with the funds under its list, takes the window's whole height.
    void FitHeight(bool toList);
    void UpdateChargeTip();
    void OpenBuyConfirm(const AnyValue& body);
    void RefreshFunds();
    void BtnClose();
    void BtnDailyFund();
    void BtnGrowFund();

    Ref<Text> _title;
    Ref<CButtonQel> _btnClose;
    Ref<SceneObject> _content;
    Ref<UiRect> _list;
    float fullHeight = 0;
    Ptr<SceneObject> _goldPrefab;
    Ptr<SceneObject> _diamondPrefab;
    std::vector<std::unique_ptr<ShoppingGolds::ShoppingGold>> _goldList;
    std::vector<std::unique_ptr<ShoppingDiamonds::ShoppingDiamond>> _diamondList;
    std::deque<std::unique_ptr<ShoppingGolds::ShoppingGold>> _goldPoolQueue;
    std::deque<std::unique_ptr<ShoppingDiamonds::ShoppingDiamond>> _diamondPoolQueue;
    Ref<SceneObject> _goldPool;
    Ref<SceneObject> _diamondPool;

    Ref<SceneObject> _buyConfirmPanel;
    Ref<Text> confirmTitle;
    Ref<Text> confirmCount;
    Ref<Text> confirmPrice;
    Ref<Image> confirmItemIcon;
    Ref<Image> confirmCurrencyIcon;
    Ref<CButtonQel> confirmBuy;

    Ref<Text> _txtCharge;
    int requiredCharge = 0;  // cents

    Ref<SceneObject> _fundTitle;
    Ref<SceneObject> _fundPanel;
    Ref<SceneObject> _dailyFundPanel;
    Ref<SceneObject> _growFundPanel;
    int growFundTab = 1;  // the growth fund that its button opens
};
