#pragma once

#include <deque>
#include <memory>

#include "engine/scene/routine.h"
#include "ui/frame/windows/panel_base.h"

namespace RoDurir {
class Timer;
}
namespace GameClient {
struct TSaleItem;
struct TBuySaleItemRsp;
struct TOpenBoxRsp;
}  // namespace GameClient
class BoxOpenScrollCtrl;
class CButtonQel;
class Image;
class MainSRectInside_Panel;
class ScrollRecttransformtBase;
class ShoppingAdSlot;
class ShoppingBags;
class ShoppingBoxes;
class ShoppingDiamonds;
class ShoppingFund;
class ShoppingGolds;
class ShoppingItems;
class ShoppingRoles;
class Text;
struct AdSlotInfo;

/// The shop, page 4 of the lobby: its sections one under another in a scroll view, the one
/// countdown that they all tick on, and the panels over it that confirm a purchase for gold or
/// gems, show what a chest gave, tell a chest's chances and sell a pack of the strip.
class ShoppingUICtrl final : public CPanelBase {
public:
    /// What the shop counts as free to take, for its tab's red point.
    enum class FreeType { eBoxes = 0, eBattleOrder = 1, eChapterOpen = 2 };

    ShoppingUICtrl();
    ~ShoppingUICtrl() override;

    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    void UpdateBoxesState();
    void UpdateChargeTip();
    void UpdateFunds();
    /// Brings a free offer of the daily selection to its first place.
    void UpdateDaySelection();

    ShoppingBags* Bags() const { return _shoppingBags.get(); }
    ShoppingAdSlot* AdSlot() const { return _shoppingAdSlot.get(); }
    ShoppingBoxes* Boxes() const { return _shoppingBoxes.get(); }
    ShoppingItems* Items() const { return _shoppingItems.get(); }
    ShoppingDiamonds* Diamonds() const { return _shoppingDiamonds.get(); }
    ShoppingGolds* Golds() const { return _shoppingGolds.get(); }
    ShoppingFund* Funds() const { return _shoppingFunds.get(); }

protected:
    void OnInitialize() override;
    void OnSetParams(const AnyValue& params) override;
    void OnOpen() override;
    void OnClose() override;

private:
    Routine CreateSections();
    Routine InitEquipCollection();
    void SendQueries(std::initializer_list<int> saleTypes);
    void StartShopTimer();
    void AddTimer(const Delegate<>& handler);
    void RemoveTimer(const Delegate<>& handler);
    void GotoSection(const std::string& target);
    void OpenBuyConfirm(const AnyValue& body);
    void PlayBuyAnimation(const GameClient::TBuySaleItemRsp& reply);
    void OpenBoxOpen(const GameClient::TOpenBoxRsp& reply);
    void RevealWinningItem();
    void OpenAdSlotPanel(const AdSlotInfo& info);
    void CloseAdSlotPanel();
    void FillAdSlotAwards(const AdSlotInfo& info);
    void HideBoxOpenPanel();
    void EnablePageScroll(bool enabled);
    void OnBagItemsChanged(const AnyValue& body);

    Ref<MainSRectInside_Panel> _insideCtrl;
    Ref<ScrollRecttransformtBase> _scrollView;
    Ref<ScrollRecttransformtBase> _pageScroll;
    Ref<SceneObject> content;

    std::unique_ptr<ShoppingBags> _shoppingBags;
    std::unique_ptr<ShoppingAdSlot> _shoppingAdSlot;
    std::unique_ptr<ShoppingBoxes> _shoppingBoxes;
    std::unique_ptr<ShoppingItems> _shoppingItems;
    std::unique_ptr<ShoppingRoles> _shoppingRoles;  // never placed on this page
    std::unique_ptr<ShoppingDiamonds> _shoppingDiamonds;
    std::unique_ptr<ShoppingGolds> _shoppingGolds;
    std::unique_ptr<ShoppingFund> _shoppingFunds;

    Ref<BoxOpenScrollCtrl> _boxOpenScrollCtrl;

    Ref<SceneObject> _buyConfirmPanel;
    Ref<Text> _buyConfirmTitle, _buyConfirmPrice;
    float _buyConfirmPriceLeft = 0;  // the price's left offset, beside its currency's icon
    Ref<Image> _buyConfirmItemIcon, _buyConfirmCurrencyIcon;
    Ref<CButtonQel> _buyConfirmBtnBuy;

    Ref<SceneObject> _boxOpenPanel;
    Ref<SceneObject> _winningItem, _winningLevel, _keyGroup, _noKeyGroup, _btnOk, _btnAgain;
    Ref<Image> _winningBack, _winningIcon, _keyIcon;
    Ref<Text> _winningName;
    Delegate<> boxOpen_Callback;

    Ref<SceneObject> boxChancePanel;

    Ref<SceneObject> adSlotBuyPanel;
    Ref<CButtonQel> _adSlotBtnBuy;
    Ref<Text> _adSlotBtnText;
    Ref<SceneObject> _adSlotBattleOrder, _adSlotChapter, _adSlotAwards, _adSlotPool;
    Ref<SceneObject> _adSlotAwardPrefab;
    std::deque<Ref<SceneObject>> adSlot_subAwardQueue;
    std::function<void()> _adSlotBuyCallback;

    Ref<SceneObject> _TimerObj;
    Ref<RoDurir::Timer> _shopTimer;
    Delegate<> ItemsTimeEvent;
    RoutineHandle cor;
    bool bFisrtOpen = true;
};
