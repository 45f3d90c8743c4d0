#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/frame/windows/red_point_module.h"
#include "ui/widgets/tabs/tab_scale.h"

class CButtonQel;
class CUIBase;
class FuncGuideTip_Item;
class GridLayout;
class Image;
class MainFightSection_Penal;
class ScrollRecttransformtBase;
class RedPointCtrl;
class Text;
class Toggle;

/// The lobby's module; it only lets other windows reach the battle page.
class MainPanelModule final : public FeatureModule<MainPanelModule> {
public:
    struct ModuleData {};
    ModuleData& GetModuleData() { return moduleData; }

    Ref<MainFightSection_Penal> MainUIPageBattleCtrl;

private:
    ModuleData moduleData;
};

/// The five tabs at the bottom of the lobby. A tab's label shows only while it is chosen, and
/// choosing one tells the main window by the tab's name.
class TabBarDown final : public TabScale, public IRedPointListener {
public:
    using TabCallback = Delegate<void(const std::string&)>;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void InteractableUI(bool isInteractable);
    void UpdateShoppingRedPoint(int count);
    void OnUpdateRedPoint(RedPointType type) override;
    std::optional<std::vector<RedPointType>> ListRedPoint() const override;
    /// The equipment tab, then the soldier tab.
    void UpdateRedPoints();
    /// The soldier tab: a new soldier outranks a hint of the offline award.
    void UpdateRedPointOfflineAward();
    void UpdateRedPointRelique();
    void HideRedPointOfflineAward();
    void HideRedPointRelique();
    void HideShoppingRedPoint();
    /// The equipment tab's mark: a new piece, one to wear, upgrades to make, or a better piece.
    void UpdateRedPointEquip();
    /// The equipment tab's bubble for new players with the guide's text; none for guide 0 or
    /// past the level where the bubble stops.
    void UpdateGuideUI(int guideId);
    /// The lobby shows a page that keeps the room above the tabs for the equipment tab's bubble,
    /// the battle or the equipment page, or another, where the bubble waits: over the camp, the
    /// relics and the shop it would lie on their prices, texts and tiles.
    void ShowGuideOnPage(bool roomForIt);
    void SwitchLanguage();

    enum class EquipRedPointType {
        eNone = 0,
        eNew = 1,
        eWear = 2,
        eUpgrade = 3,
        eBest = 4,
        eHint = 5
    };
    static EquipRedPointType GetEquipRedPointType() { return _equipRedPointType; }
    static int NumUpgrade;

    TabCallback MaindownCallback;

protected:
    void FindSubObjects(const Ref<SceneObject>& bar) override;
    TabActions FindTabSubObjects(const Ref<SceneObject>& tab) override;

private:
    /// Stands the equipment tab's bubble above another guide's bubble on the same tab, which
    /// would otherwise cover it, or keeps it clear of the left column on a short screen.
    void KeepGuideClear();
    /// On a short screen the bubbles on the tabs show one at a time, in turn, each low on one
    /// line; on a taller one the new-gear bubble and the guides' take turns.
    void TakeTurns();
    /// Lays a bubble on a tab out on one line below the play block, over its tab.
    void StandLow(const Ref<FuncGuideTip_Item>& bubble);
    /// Fills the equipment tab's bubble with the guide's text and puts it where its row says.
    void PlaceGuide(int guideId);
    /// The guides' bubbles hang on the tabs and their arrows bob into them: each tab's mark is
    /// drawn in front of them, so that its words stay whole.
    void KeepMarksInFront();

    Ref<FuncGuideTip_Item> _guideEquip;
    /// Where the guide's text places the bubble.
    Vec2 _guidePlace;
    float _guideLeft = 0;  // its body's left end at its own width, from the tab's middle
    /// The widths last given to the bubble: the widest and the narrowest, 0 for its own.
    Vec2 _guideFit;
    bool _guideWanted = false;     // the last guide named one, within the level limit
    bool _guideHasRoom = true;     // the page shown keeps room for it
    Ref<FuncGuideTip_Item> _turn;  // the first tab bubble of those shown in turn
    float _turnEnds = 0;           // when its turn passes on, by the unscaled clock
    Ref<RedPointCtrl> mTabOfflineAwardRedPointCtrl;
    Ref<RedPointCtrl> mTabReliqueRedPointCtrl;
    Ref<RedPointCtrl> mTabShoppingRedPointCtrl;
    static EquipRedPointType _equipRedPointType;
};

/// The lobby: a pager of five pages above the tab bar, the battle page in the middle. It opens
/// the currency bar with it, locks the soldier and relique tabs below their levels, switches
/// pages on the guides' notifications and passes every notification on to the pages.
class MainPanel_Control final : public CControlBase {
public:
    enum Page { kEquip = 0, kSoldier = 1, kBattle = 2, kRelique = 3, kShop = 4, kPages = 5 };

    /// One page of the pager: loaded the first time it is entered, and open while shown.
    struct PageData {
        PageData(int page, std::unique_ptr<CUIBase> pageCtrl);
        void init();
        void In();
        void Out();

        int Page;
        std::unique_ptr<CUIBase> PageCtrl;
        bool bInit = false;
        bool bIsOpen = false;
    };

    MainPanel_Control();

    /// Null while the lobby is closed.
    static Ptr<MainPanel_Control> GetControl();
    /// Null outside 0 to 4, and before the lobby's view is made.
    static PageData* GetPageData(int index);
    /// Switches as if the page's tab were pressed.
    void ShowPage(int index);
    int CurrentPage() const;
    bool IsPageLocked(int index) const;
    void RefreshToggleFunctionUnLock();
    void InitRefreshToggleFunctionUnLock();
    /// Below the camp's level, says at which level it opens.
    static void BtnClickProduceLuck();

protected:
    void OnCreateOnce() override;
    void OnCreateEvery() override;
    void OnDeleteAfter() override;
    void OnControlNotify(const Notification& notification) override;
    AnyValue GetEvent(std::string_view eventName) override;
    void SwitchLanguage() override;

private:
    Ref<TabBarDown> Down() const;
    void FillTabMaps();
    /// The tab bar's callback, which lives with the view: `tabName` has turned on.
    static void OnTab(const std::string& tabName);
    /// A tab has turned on: the guide bubbles follow, and its guide's first step is done.
    static void OnTabOn(int index);
    /// The first guide bubbles, unless the window that presents a new function is up.
    void ShowGuideTips();
    /// The gained gold or gems fly into the currency bar.
    void PlayGetGold(const AnyValue& body);
    void PlayGetDiamond(const AnyValue& body);
    /// Keeps the shop's count of one kind of free thing, and badges the shop tab with them all.
    void UpdateFreeCount(const AnyValue& body);
    /// Whether the shop page has anything to offer: the free things that its tab counts are its
    /// own, and a page that is only the notice of one to come offers none of them.
    static bool ShopPageOffers();
    void changeDownText();
    static void BtnClickReliqueLuck();
    void RefreshProduceStep3Guide();
    /// Draws the tabs of the soldiers and the reliques locked or not, and locks their pages.
    static void ApplyLocks(bool soldierLocked, bool reliqueLocked);
    void OnValueChanged(Vec2 position);
    void BeginDragItem();
    void EndDragItem(int page);

    std::map<int, Ref<Toggle>> _dicMaindown;       // tab index to its toggle
    std::map<std::string, int> _dicMaindownIndex;  // tab object name to index
};
