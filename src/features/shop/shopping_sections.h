#pragma once

// The sections of the shop page that sell for money, gems and gold: each makes its view from its
// templates, fills it from the shop's sale lists and turns clicks into purchases.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "config/row.h"
#include "config/schema/item.h"
#include "core/timing/date_time.h"
#include "engine/scene/scene_object.h"
#include "net/protocol/shop.h"

class AdSlotScrollCtrl;
class CButtonQel;
class Image;
class Text;

/// A section's view and its placement on the page.
class ShoppingSection {
public:
    virtual ~ShoppingSection();
    /// Under `parent`, with its local placement reset.
    void SetParent(const Ref<SceneObject>& parent);

    Ref<SceneObject> go;

protected:
    /// Makes the section's object from its template; false when the template is missing.
    bool Build(const char* path);
};

/// Cells taken from a queue of spare ones, else made anew, and parked under the pool again.
template <class Cell>
class CellPool {
public:
    template <class... Args>
    Cell& Take(const Ref<SceneObject>& parent, Args&&... args) {
        std::unique_ptr<Cell> cell;
        if (!spare.empty()) {
            cell = std::move(spare.front());
            spare.pop_front();
        } else {
            cell = std::make_unique<Cell>(std::forward<Args>(args)...);
        }
        cell->SetParent(parent);
        shown.push_back(std::move(cell));
        return *shown.back();
    }
    void ParkAll(const Ref<SceneObject>& pool) {
        for (std::unique_ptr<Cell>& cell : shown) {
            cell->SetParent(pool);
            spare.push_back(std::move(cell));
        }
        shown.clear();
    }

    std::vector<std::unique_ptr<Cell>> shown;
    std::deque<std::unique_ptr<Cell>> spare;
};

/// The gem packs, bought with real money.
class ShoppingDiamonds final : public ShoppingSection {
public:
    /// A gem pack. A purchase keeps every other from starting until "SetDiamondClick" has let
    /// them again.
    class ShoppingDiamond {
    public:
        explicit ShoppingDiamond(const Ptr<SceneObject>& prefab);
        void InitializeUI(const GameClient::TSaleItem& item);
        void SetParent(const Ref<SceneObject>& parent);
        void OnLanguageChange();
        const Ref<SceneObject>& Go() const { return _go; }

        /// Whether a click starts a purchase; for this boot.
        static bool& clickEnabled();

        int saleID = 0;
        GameClient::TSaleItem data;

    private:
        void OnClick();
        void BuyDiamond();

        Ref<SceneObject> _go;
        Ref<Text> _txtTitle;
        Ref<Image> _icon;
        Ref<Text> _txtPrice, _txtCount;
        Ref<SceneObject> _shouChongTip, _shouChong;
        Ref<Text> _txtShouChongTip, _txtShouChong;
    };

    ShoppingDiamonds();
    void InitializeUI();
    void UpdateUI();
    void UpdateChargeTip();
    void OnLanguageChange();

    static int& requiredCharge();

private:
    void AddDiamond(const GameClient::TSaleItem& item);

    Ptr<SceneObject> _diamondPrefab;
    Ref<SceneObject> _diamonds, _pool;
    Ref<Text> _txtTitle, _txtCharge;
    CellPool<ShoppingDiamond> _cells;
};

/// The gold packs, bought with gems after a confirmation.
class ShoppingGolds final : public ShoppingSection {
public:
    class ShoppingGold {
    public:
        explicit ShoppingGold(const Ptr<SceneObject>& prefab);
        void InitializeUI(const GameClient::TSaleItem& item);
        void SetParent(const Ref<SceneObject>& parent);
        void OnLanguageChange();
        const Ref<SceneObject>& Go() const { return _go; }

        int saleID = 0;
        GameClient::TSaleItem data;

    private:
        void OnClick();

        Ref<SceneObject> _go;
        Ref<Text> _txtTitle;
        Ref<Image> _icon;
        Ref<Text> _txtPrice, _txtCount;
    };

    ShoppingGolds();
    void InitializeUI();
    void UpdateUI();
    void OnLanguageChange();

private:
    Ptr<SceneObject> _goldPrefab;
    Ref<SceneObject> _golds, _pool;
    Ref<Text> _txtTitle;
    CellPool<ShoppingGold> _cells;
};

/// The way to the hero and skin lists.
class ShoppingRoles final : public ShoppingSection {
public:
    ShoppingRoles();
    void OnLanguageChange();

private:
    Ref<Text> _txtTitle, _txtRoleShop, _txtSkinShop;
    Ref<CButtonQel> _btnRoleShop, _btnSkinShop;
};

/// The daily selection: six places, the last three opening with the player's level, bought
/// after a confirmation, and a refresh for gems.
class ShoppingItems final : public ShoppingSection {
public:
    static constexpr int ITEM_COUNT = 6;

    class ShoppingItem {
    public:
        explicit ShoppingItem(const Ptr<SceneObject>& prefab);
        /// Without an item the place shows as locked.
        void UpdateUI(const GameClient::TSaleItem* item);
        void SetLockedText(const std::string& text);
        void SetParent(const Ref<SceneObject>& parent);
        void OnLanguageChange();

        int saleID = 0;
        std::optional<GameClient::TSaleItem> data;

    private:
        void OnClick();

        Ref<SceneObject> _go;
        Ref<Image> _itemIcon, _backIcon;
        Ref<Text> _txtTitle, _txtCount, _txtLocked;
        Ref<CButtonQel> _btnBuy, _btnFree;
        Ref<SceneObject> _btnDisabled, _tranLocked, _transUnlocked;
    };

    ShoppingItems();
    void UpdateUI(const std::vector<GameClient::TSaleItem>* newList);
    void InitItemRemainTime();
    void UpdateRemainTime();
    void FixCountDownTime();
    void OnBtnRefresh();
    static int GetRefreshDiamageNum();
    void OnLanguageChange();

    int RemainSecs() const { return remainSecs; }

private:
    ShoppingItem& CellAt(size_t index, const Ref<SceneObject>& row);

    int remainSecs = 0;
    DateTime countDownEndTime;
    Ptr<SceneObject> _itemPrefab;
    Ref<SceneObject> _items, _lockedItems, _pool;
    Ref<Text> _txtTime, _txtTitle, textRemainCount, textRemainCountTips;
    Ref<Text> text_diamag_num_refresh, text_refresh_tips;
    Ref<CButtonQel> btn_Refresh;
    std::vector<std::unique_ptr<ShoppingItem>> _itemsList;
};

/// The limited packs for real money: one default pack shown large, else a card for each, or
/// while they are sold out the time until they come back.
class ShoppingBags final : public ShoppingSection {
public:
    class ShoppingBag {
    public:
        explicit ShoppingBag(const Ptr<SceneObject>& prefab);
        ~ShoppingBag();
        void InitializeUI(const GameClient::TSaleItem& item);
        void InitItemRemainTime();
        void UpdateRemainTime();
        void FixCountDownTime();
        void SetParent(const Ref<SceneObject>& parent);
        /// Destroys the content icons of both rows.
        void ClearContents();

        static bool& clickEnabled();

        int saleID = 0;
        GameClient::TSaleItem data;
        std::function<void(int, int)> buyCallBack;

    private:
        bool AddContent(const cfg::TPktItem& content, int index);
        void OnClick();

        int _remainSecs = 0;
        Ref<SceneObject> _go, _itemGo;
        Ref<Text> _txtName, _txtDiscount, _txtPrice;
        Ref<SceneObject> _transTagRow1, _transTagRow2, _transTime;
        Ref<Text> _cdTime;
        Delegate<> _bagTimer;
        DateTime countDownEndTime;
        Ref<CButtonQel> _btnMask;
    };

    class ShoppingFirstBag {
    public:
        explicit ShoppingFirstBag(const Ptr<SceneObject>& prefab);
        void InitializeUI(const cfg::TPktItem& content);
        void ShowEquipStars(int level);
        void SetParent(const Ref<SceneObject>& parent);

        int itemID = 0;

    private:
        Ref<SceneObject> _go;
        Ref<Text> _txtCount;
        Ref<Image> _backIcon, _itemIcon;
        Ref<SceneObject> _transStars;
        Ref<CButtonQel> _BtnMask;
    };

    ShoppingBags();
    ~ShoppingBags() override;
    void UpdateUI();
    static void BuyLimitItem(int saleid, int itemid);
    void InitBagRemainTime(int countDown);
    void UpdateRemainTime();
    void FixCountDownTime();
    void OnLanguageChange();

    size_t CardCount() const { return _bagsList.shown.size(); }

private:
    void ShowFirstBag(const GameClient::TSaleItem& pack);
    void ShowSoldOut();

    DateTime countDownEndTime;
    Ptr<SceneObject> _bagPrefab, _firstBagPrefab, _plusIcon;
    Ref<SceneObject> _bags, _firstBags, _firstBag, _bagSoldOut, _pool;
    Ref<Text> _txtTitle, _txtDesc, _txtFirstDesc, _txtFirstPrice;
    Ref<SceneObject> _transTime;
    Ref<Text> _txtTime;
    Ref<CButtonQel> _btnFirstBag;
    Delegate<> _bagcdTimer;
    int _firstBagSaleID = 0;
    int _firstBagItemID = 0;
    int _remainSecs = 0;
    int64_t countDown = 0;
    CellPool<ShoppingBag> _bagsList;
    std::vector<std::unique_ptr<ShoppingFirstBag>> _firstBagsList;
    std::vector<int> _updateLst;
};

/// The daily and the growth fund, which lead to their pages of the welfare window.
class ShoppingFund final : public ShoppingSection {
public:
    ShoppingFund();
    void InitDailyFundPanel();
    void InitGrowFundPanel();
    void InitFundPanel();
    void UpdateUI() { InitFundPanel(); }

private:
    Ref<Text> _fundTitle;
    Ref<SceneObject> _fundPanel, _dailyFundPanel, _growFundPanel;
    Ref<Text> _dailyRecommend, _growRecommend;
};

/// The strip of packs at the top of the shop, hidden while it has none.
class ShoppingAdSlot final : public ShoppingSection {
public:
    ShoppingAdSlot();
    void Update();
    void UpdateBattleOrder();
    void InitAdSlotScrollCtrl();
    void OnLanguageChange();

private:
    void UpdateVisibility();

    Ptr<SceneObject> _copyItem;
    Ref<SceneObject> _visibleArea;
    Ref<AdSlotScrollCtrl> _AdSlotScrollCtrl;
    Ref<Text> _txtTitle;
};
