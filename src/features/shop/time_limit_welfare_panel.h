#pragma once

#include <deque>
#include <vector>

#include "base/ordered_map.h"
#include "config/row.h"
#include "config/schema/shop.h"
#include "engine/scene/routine.h"
#include "net/protocol/item.h"
#include "net/protocol/shop.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

class CButtonQel;
class Image;
class Text;

enum class TimeLimitWelfareTitleType { eNone = 0, eFirstCharge = 1, eSpecialOffer = 2 };

/// The first charge's tab: the gifts of each day after the first purchase, each day's claim
/// button once the day is reached, and the way to the shop before it.
class FirstCharge_Panel final : public Component {
public:
    void OnInitialize();
    void OnOpen() { UpdateUI(); }
    void UpdateUI();
    void UpdateStatus();
    /// Asks for the first purchase until it is made, then says what it opened.
    void ShowSlogan();
    void OnControlNotify(const Notification& notification);
    void SwitchLanguage();

    /// Levels 1 to 5 light that many stars; from 6 on, level − 4, the first the special one.
    static void ShowEquipStars(int level, const Ref<SceneObject>& stars);
    static void ShowTip(int type, int id, const Ref<SceneObject>& where);
    const std::vector<Ref<SceneObject>>& DayRows() const { return awardObjs; }

private:
    void InitData();
    void InitUI();
    void ShowHarvestWindow(int day);

    Ref<SceneObject> panel;
    Ref<CButtonQel> btnGotoCharge, btnGet;
    Ptr<SceneObject> awardPref1, awardPref2, transAwardsPref;
    Ref<SceneObject> transAwards;
    Ref<SceneObject> imgSlogan, txtSlogan;
    OrderedMap<int, std::vector<GameClient::TItemInfo>> dayAwards;  // in the table's order
    std::vector<Ref<SceneObject>> awardObjs;
    float defaultTxtPosX = 0;
    float defaultAwardPosX = 0;
};

/// One special offer: its pack's picture and contents, price, discount and the time left, or
/// that it ended or sold out. The whole card buys it.
class SpecialOffer_Item final : public Component {
public:
    void OnInitialize();
    void UpdateUI(const GameClient::TSaleItem& offer);
    void StopCountDown();
    void onBtnBuyClicked();
    void SwitchLanguage();

    const GameClient::TSaleItem& Data() const { return data; }
    const Ref<SceneObject>& CurrentType() const { return currentType; }

private:
    void UpdateItemType(const cfg::TSaleItem& row);
    void UpdateSaleItemList(const cfg::TSaleItem& row);
    void ShowEnded();
    Routine CoundDown();

    Ref<SceneObject> type1, type2, type3, currentType;
    Ref<Text> txtItems, txtCountDownText, txtCountDownNum, txtFakePrice, txtPrice, txtState;
    GameClient::TSaleItem data;
    int64_t CountDownTime = 0;
    RoutineHandle CountDownCoroutine;
};

/// The special offers' tab: a card for each offer of the shop's encouragement list.
class SpecialOffer_Panel final : public Component {
public:
    void LoadResources();
    void InitializeUI();
    void UpdateUI();
    void ClearItems();
    void OnControlNotify(const Notification& notification);
    void SwitchLanguage();

    const std::vector<Ref<SpecialOffer_Item>>& Items() const { return items; }

private:
    Ref<SpecialOffer_Item> SpawnItem();
    void DespawnItem(const Ref<SpecialOffer_Item>& item);

    Ref<SceneObject> content, pool;
    Ptr<SceneObject> itemTemplate;
    std::vector<Ref<SpecialOffer_Item>> items;
    std::deque<Ref<SpecialOffer_Item>> itemsPoolQueue;
};

/// One offer with its price and a buy button, over the window.
class SpecialOffer_BuyConfirmPanel final : public Component {
public:
    void OnInitialize();
    void UpdateUI(const GameClient::TSaleItem& offer);
    void onBtnBuyClicked();

private:
    Ref<Text> txtBuyConfirmTitle, txtPrice;
    Ref<Image> currencyIcon, buySaleItemIcon;
    GameClient::TSaleItem data;
};

/// The window of the first charge and the special offers, a tab for each that shows.
class TimeLimitWelfare_Panel final : public CPanelBase {
public:
    void SwitchLanguage() override;
    void OnControlNotify(const Notification& notification) override;

    void UpdateSelectUI(TimeLimitWelfareTitleType type);
    TimeLimitWelfareTitleType Selected() const { return curSelectType; }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void InitializeUI();

    Ref<Text> txtTitle, txtFirstCharge, txtSpecialOffer;
    Ref<CButtonQel> btnClose, btnFirstCharge, btnSpecialOffer;
    Ref<RedPointCtrl> mFirstChargeRedPointCtrl, mSpecialOfferRedPointCtrl;
    Ref<FirstCharge_Panel> FirstChargePanel;
    Ref<SpecialOffer_Panel> SpecialOfferPanel;
    Ref<SpecialOffer_BuyConfirmPanel> BuyConfirmPanel;
    TimeLimitWelfareTitleType curSelectType = TimeLimitWelfareTitleType::eNone;
};
