#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/ordered_map.h"
#include "engine/tween/tween.h"
#include "features/shop/seconds_countdown.h"
#include "net/protocol/item.h"
#include "net/protocol/task.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/widgets/scroll/scroll_control.h"

class CButtonQel;
class Image;
class Slider;
class Text;
class UiRect;
namespace RoDurir {
class Timer;
}

enum class BattleOrderAwardType { Free = 0, Extra = 1 };
enum class BattleOrderAwardState { Locked = 0, CanReceive = 1, Received = 2 };

/// One reward of a pass level in its cell: its picture, its count, and whether it is locked,
/// waiting to be claimed or claimed. A click claims it or says what it still needs.
class BattleOrderAward {
public:
    explicit BattleOrderAward(const Ref<SceneObject>& prefab);

    void UpdateUI();
    /// The glow that runs down a claimable cell.
    void SetCanGetAwardAnim();

    int level = 0;
    Ref<SceneObject> go;
    Ref<Image> baseIcon, itemIcon;
    Ref<Text> txtCount;
    Ref<SceneObject> lockedState, canReceiveState, receivedState;
    Ref<UiRect> canGetEff;
    Delegate<> clickLockedCB;
    BattleOrderAwardType awardType = BattleOrderAwardType::Free;
    BattleOrderAwardState awardState = BattleOrderAwardState::Locked;
    float sizeY = 0;

private:
    void OnClick();
};

/// A level of the pass: its number, its free rewards and its gold rewards.
class BO_ItemOne_Panel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnDisabled() override;

    void Init(int level);
    void SetCanGetAnimation();

    /// Cells that no row shows wait here, shared by every row.
    static Ref<SceneObject>& awardPool();
    static Ref<SceneObject>& awardGO();
    static std::shared_ptr<BattleOrderAward> SpawnItem();
    static void DespawnItem(const std::shared_ptr<BattleOrderAward>& cell);

    int Level = 0;

private:
    std::shared_ptr<BattleOrderAward> AddAward(int level, const GameClient::TItemInfo& award,
                                               bool free, bool claimed);
    void InitLevelIcon(int level);
    Delegate<> GlowHandler();

    Ref<SceneObject> transExtraAwards, transFreeAwards, transSingleLvls, transTensLvls;
    bool bStateIsCanGet = false;
    std::vector<std::shared_ptr<BattleOrderAward>> awardList;
};

/// The pass's levels as a list that neither scales its rows nor settles on one.
class ScrollBattleOrder_Control final : public Scroll_Control<BO_ItemOne_Panel> {
public:
    void OnCreated() override;
};

/// The purchase of pass levels: a slider chooses the level to reach, beside what the levels on the
/// way give and what they cost together.
class BO_BuyLvl_Panel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnDisabled() override;

    void Init();
    void UpdateUI();
    /// Writes its words again in the language now chosen.
    void SwitchLanguage();

    int UpgradeLevel() const { return upgradeLvl; }
    int Price() const { return nPrice; }
    const OrderedMap<int, std::pair<int, int>>& LevelAwards() const { return lvlAwards; }

private:
    void OnSliderValueChange(float value);
    void UpdateDicLvlAwards(int last, int cur);
    void AddAwardsToPanel(int cur);
    void AddItem(int id, int type, int count);
    void ReturnItems();
    std::string SliderText(int target) const;
    /// The slider's words for buying that many levels up to the target.
    std::string BuyText(int levels, int target) const;
    /// The words under the rewards, for buying up to the target.
    std::string TipText(int target) const;

    Ref<Slider> lvlSlider;
    Ref<Text> txtSliderValue, txtTip, buyPrice;
    Ref<CButtonQel> btnClose, btnBuy;
    Ref<SceneObject> btnDisabled, copyItem, itemPool, content;
    Ref<Image> buyIcon;

    int lastValue = 0;
    int upgradeLvl = 0;
    int nPrice = 0;
    OrderedMap<int, std::pair<int, int>> lvlAwards;
    std::deque<Ref<SceneObject>> _itemsPool;
    std::vector<Ref<SceneObject>> _itemsList;
};

/// The battle pass: the medal level and its experience, the season's time, a row for each level
/// with its free and gold rewards, claiming one or all, buying the Gold Pass and buying levels.
class BattleOrder_Panel final : public CPanelBase {
public:
    static constexpr float baseViewportHeight = 500;
    static constexpr float baseDistance = 482;

    /// The window keeps the screen's own size, as the currency bar above it does.
    BattleOrder_Panel() { bInitSize = false; }

    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    /// Buys the Gold Pass, as the channel sells it.
    static void BuyVIPCard();
    /// The first and last levels with something to claim; the medal level and 1 when none.
    static std::pair<int, int> GetFirstAndLastAwardLvl();
    /// Where the window's toasts stand: on the next special reward's strip below the list, clear
    /// of the rewards that they speak of.
    const Ref<SceneObject>& ToastPlace() const { return AwardTip; }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;
    void OnFrame() override;

private:
    void InitScrollView();
    void UpdateUI();
    void UpdateOne(int index, const Ref<BO_ItemOne_Panel>& row);
    void InitSeasonTime();
    void UpdateRemainTime();
    void UpdateTopPanel();
    void UpdateMidPanel();
    void UpdateDownPanel();
    /// The icon and words of the tip that names the reward of that special level.
    void WriteNextAward(int special);
    /// The buttons below the list, for claiming all or buying the Gold Pass.
    void UpdateDownButtons();
    void UpdateBuyMedalBtn(const Ref<SceneObject>& button);
    void OnScollValueChange(Vec2 position);
    void UpdateAwardAfterDraw(const std::vector<GameClient::TMedalGetInfo>& records);
    void ShowHarvestWindow();
    void UpdateAfterUpgrade();
    /// Fills again the rows built by the list, or only those of the levels that `which` picks.
    void RefillRows(const std::function<bool(int)>& which = {});
    void OnBuyLevel();
    void OnPrivilegeInfo();
    void PlayerNewSeasonAnimation();
    /// Cuts the new season's run short when the window closes during it.
    void StopNewSeasonAnimation();
    /// The list's update that follows the run's scroll, each frame.
    Delegate<void(float)> FollowList() const;
    void RaiseEffActivators();

    Ref<ScrollBattleOrder_Control> scrollInt;
    Ref<RoDurir::Timer> seasonTimer;
    Ref<SceneObject> timerObj;
    std::vector<Delegate<>> effActivators;
    std::vector<int> itemIds;
    std::vector<int> specialIds;
    float awardItemSizeY = 0;
    int downIndex = -1;
    bool showAwardTip = false;
    SecondsCountdown seasonCountdown;
    Tween glowRepeat;
    Tween newSeasonSequence;

    Ref<SceneObject> Window, expSlider, MidPanel, DownPanel, AwardTip, BtnGetAll, BtnDisabled,
        BtnBuy;
    Ref<SceneObject> RulePanel, BuyMedalPanel, MedalBtnBuy, MedalBtnDisabled, NewSeaonPanel;
    Ref<SceneObject> NewSeasonInner, Mask, imgSlogan, txtSloganObj, Pool, CopyAward, CopyAwardOne;
    Ref<Slider> expBar;
    Ref<Text> txtExp, txtLvl, txtTime, txtMedalTime, txtSlogan, txtAwardTip, closeTip;
    Ref<Image> awardTipIcon;
    Ref<CButtonQel> btnClose, btnBuyLvl, btnBuyMedal, btnRule, btnRuleClose, btnMedalClose;
    Ref<CButtonQel> btnAwardTip, btnNewSeason, btnGetAll, btnBuy, btnMedalBuy;
    Ref<BO_BuyLvl_Panel> buyLvlPanel;
    Ref<UiRect> scrollRect;
};
