#pragma once

#include <deque>
#include <map>
#include <vector>

#include "config/row.h"
#include "config/schema/shop.h"
#include "features/shop/fund_module.h"
#include "net/protocol/item.h"
#include "ui/widgets/scroll/scroll_control.h"

class CButtonQel;
class Text;
class SingleFund_Panel;

/// The rows of a fund page, one above another, none scaled.
class ScrollFund_Control final : public Scroll_Control<SingleFund_Panel> {
public:
    void OnCreated() override;
};

/// The reward icons of the fund rows, shared by the three pages and handed out again once a row
/// lets them go.
class FundAwardObjMgr {
public:
    Ref<SceneObject> Spawn();
    void Despawn(const Ref<SceneObject>& icon);
    void OnDestroy();

    Ref<SceneObject> _awardPref;
    Ref<SceneObject> _objectPool;

private:
    std::deque<Ref<SceneObject>> _poolQueue;
};

/// One row of a fund: its day or level, its rewards, and its claim button, greyed button or
/// claimed mark.
class SingleFund_Panel final : public Component {
public:
    using EFundType = Fund_Module::EFundType;

    void Describe(Fields& fields) override;
    void OnCreated() override;

    /// The row of that day (daily fund) or of that tab's level (growth fund).
    void UpdateUI(EFundType fundType, int tab, int key);
    void UpdateDaily(const Row<cfg::TActivity_DailyFund>& row);
    void UpdateGrow(const Row<cfg::TActivity_GrowFund>& row);
    static void ShowTip(int kind, int id, const Ref<SceneObject>& anchor);

    EFundType currType() const { return _currType; }
    int iTab() const { return _iTab; }
    int iDay() const { return _iDay; }
    int iLevel() const { return _iLevel; }

private:
    void ShowButtons(bool canClaim, bool claimed);
    void ReleaseAwards();
    void CreateAwardIcon(const GameClient::TItemInfo& reward);
    void Missing(EFundType fundType) const;

    EFundType _currType = EFundType::DailyFund;
    Ref<Text> _txtIndex;
    Ref<SceneObject> _transAwards;
    Ref<CButtonQel> _btnGet, _btnDisabled;
    Ref<SceneObject> _SignGot;
    std::vector<Ref<SceneObject>> _awardList;
    Ref<Text> _textGet;
    int _iTab = -1;
    int _iDay = -1;
    int _iLevel = -1;
};

/// What the three fund pages share: the row list, the top bar with its buy and claim-all
/// buttons, and the overlays that tell a player without the card, announce the next round and
/// give the rules.
class Welfare_FundPanel : public Component {
public:
    using EFundType = Fund_Module::EFundType;

    void Describe(Fields& fields) override;
    void OnDestroyed() override;

    void OnInitialize();
    void OnOpen(bool force) { Open(force); }
    void UpdateUI(EFundType fundType, bool force);
    void UpdateAfterDraw(EFundType fundType, const std::vector<int>& keys);
    void OpenNotQualifiedPanel();
    void ShowNextRoundPanel();
    void OnClose();
    /// Words the set-up page again in the player's language: its banner, its price and its
    /// overlays, as its set-up wrote them.
    void SwitchLanguage();
    static void BuyFund(EFundType fundType, int saleId, int itemId);

    static FundAwardObjMgr* SharedIcons();

protected:
    explicit Welfare_FundPanel(EFundType type) : _currFundType(type) {}

    virtual void OnInit() {}
    virtual void InitScrollView() {}
    virtual void Open(bool force) { UpdateUI(force); }
    virtual void UpdateTopPanel();
    virtual void UpdateOne(int index, const Ref<SingleFund_Panel>& row) = 0;
    virtual void InitNotQualifiedPanel() = 0;
    virtual int GetFirstAwardIndex() = 0;
    virtual void OnBuyFund() = 0;
    virtual void InitNextRoundPanel() = 0;
    virtual void ShowHarvestWindow(const std::vector<int>& keys) = 0;
    virtual void UpdateGetAllList() { _getAllList.clear(); }

    void UpdateUI(bool force) { UpdateUI(_currFundType, force); }
    /// The top bar by the card: claim-all with it, the buy button and its price without.
    void ShowByCard(bool card, const std::string& price);
    /// An overlay's title and text, its close button, and its buy button.
    void InitOverlay(const Ref<SceneObject>& overlay, int title, int content, bool hideOnBuy,
                     bool buyLabel);
    void InitRules(int content);
    /// Sums the rewards per item and shows them in the reward window.
    void ShowRewards(const std::vector<std::vector<GameClient::TItemInfo>>& rewards);
    static std::string PriceOf(int saleId);

    EFundType _currFundType;
    Ref<ScrollFund_Control> scrollInt;
    Ref<SceneObject> _fundPref;
    Ref<SceneObject> _transPool;
    Ref<SceneObject> _transFunds;
    Ref<CButtonQel> _btnBuy, _btnRule, _btnGetAll;
    bool _bScollViewInited = false;
    Ref<SceneObject> _NextRoundPanel, _NotQualifiedPanel, _RulePanel;
    std::vector<int> _getAllList;
};

/// The daily fund: a row a day, claimable from its day on while the card is held.
class Welfare_DailyFundPanel final : public Welfare_FundPanel {
public:
    static constexpr int DAILY_FUND_SALEID = 101;
    static constexpr int DAILY_FUND_ITEMID = 60002;

    Welfare_DailyFundPanel() : Welfare_FundPanel(EFundType::DailyFund) {}

protected:
    void OnInit() override;
    void InitScrollView() override;
    void Open(bool force) override;
    void UpdateTopPanel() override;
    void UpdateOne(int index, const Ref<SingleFund_Panel>& row) override;
    void InitNotQualifiedPanel() override;
    int GetFirstAwardIndex() override;
    void OnBuyFund() override;
    void InitNextRoundPanel() override;
    void ShowHarvestWindow(const std::vector<int>& keys) override;
    void UpdateGetAllList() override;

private:
    std::string sPrice;
};

/// A round of the growth fund, tab 1 or 2: a row a level, claimable once the player reaches it.
class Welfare_GrowFundPanel final : public Welfare_FundPanel {
public:
    static constexpr int GROW_FUND_ITEMID = 60003;
    static constexpr int GROW_FUND_2_SALEID = 103;
    static constexpr int GROW_FUND_2_ITEMID = 60004;
    /// 104 in the iOS builds; written each time a page initialises.
    static int GROW_FUND_SALEID;

    Welfare_GrowFundPanel() : Welfare_FundPanel(EFundType::GrowFund) {}

    int tabID() const { return _tabID; }
    void SetTabID(int tab) { _tabID = tab; }

protected:
    void OnInit() override;
    void InitScrollView() override;
    void UpdateTopPanel() override;
    void UpdateOne(int index, const Ref<SingleFund_Panel>& row) override;
    void InitNotQualifiedPanel() override;
    int GetFirstAwardIndex() override;
    void OnBuyFund() override;
    void InitNextRoundPanel() override;
    void ShowHarvestWindow(const std::vector<int>& keys) override;
    void UpdateGetAllList() override;

private:
    bool HasCard() const;
    int SaleId() const;

    std::string sPrice;
    int _tabID = 1;
};
