#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "features/heroes/bag_item_module.h"
#include "features/heroes/equip/equip_module.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/frame/windows/red_point_module.h"
#include "ui/widgets/lists/cell_pool.h"

class CButtonQel;
class CharUIHeroCtrl;
class EquipDressItem;
class Image;
class RedPointCtrl;
class Text;
class UIHorizontal_Vertical;
class UIScrollItemBase;

/// The heroes-and-equipment page of the lobby: the current hero with the six slots it wears, its
/// combat power and buttons, and below them the unworn equipment in a grid and the displayable
/// bag items. Tapping a piece opens its details; wearing one flies its cell to the slot.
class EquipUICtrl final : public CPanelBase, public IRedPointListener {
public:
    static constexpr int s_equipGridCount = 6;

    /// The piece the player last picked in the bag.
    static inline std::string s_selectedEquipUID;

    /// One cell of a bag item: its back, icon and count.
    struct Item {
        Item() = default;
        /// Finds the parts on the cell's object.
        explicit Item(Ref<SceneObject> object);
        void UpdateUI();

        Ref<SceneObject> go;
        Ptr<BagItem_Module::Item> data;
        Ref<Image> bgImage, icon;
        Ref<Text> text;
    };

    /// The bag item cell the player last tapped.
    static inline Item* SelectedItem = nullptr;

    void Describe(Fields& fields) override;
    void OnFrame() override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;
    void OnUpdateRedPoint(RedPointType type) override;
    std::optional<std::vector<RedPointType>> ListRedPoint() const override;

    /// Ends the choice of a slot; with `updateUI` the slots and lists are drawn again.
    void CancelChoose(bool updateUI);
    void UpdateUI();

    /// The grid's cells that show a piece now.
    std::vector<Ref<EquipDressItem>> GetAllDressItemListUI() const;
    Ref<EquipDressItem> GetItemByItemId(const std::string& uid) const;
    /// The pieces that the grid lists: unworn, by quality down, then slot and id up.
    static std::vector<Ptr<Equip_Module::Equip>> ListedEquips();
    /// The section heights below the grid: the title's, then the items' when there are any.
    static std::vector<float> SectionHeights();

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    struct Wear {
        Ref<SceneObject> go, hint;
        Ref<CButtonQel> shield;
        Ref<SceneObject> parent, wearParent;
        int type = 0;
        Ptr<Equip_Module::Equip> data;
        Ref<EquipDressItem> equip;

        void SetData(Ptr<Equip_Module::Equip> piece);
        void UpdateUI();
    };

    void InitializeUI();
    void FitShortScreen();
    void UpdateButton();
    void UpdateRole();
    void UpdateWears();
    void UpdateProperties();
    /// Points the hero-training guide's bubble at the upgrade button.
    void RefreshStrengthHeroGuideShow();
    void UpdateRedPointMelt();
    void UpdateRedPointHeroUpgrade();
    void OnUpgrade();
    void OnShield(int type);
    void ChooseWear(const std::vector<int>& types);
    void PlayWear(const Ptr<Equip_Module::Equip>& piece);
    void OnEvaluated(const std::string& uid);

    // The bag list.
    void InitAllItemUI();
    void RefreshAllItemUI(bool isBackToTop);
    void BindCell(const Ref<UIScrollItemBase>& cell, int index);
    void UpdateContent();
    void UpdateItems();
    void ClearItems();
    Routine CreateItem(std::vector<Ptr<BagItem_Module::Item>> entries);
    Item& AddItem(const Ptr<BagItem_Module::Item>& entry);
    Item& SpawnItem();
    void DespawnItem(Item* cell);
    void OnItemTap(Item* cell);
    void UpdateRedPointsBest();
    void SyncGuidesTween();
    /// A new cell of the page's equipment template, for a worn slot.
    Ref<EquipDressItem> SpawnEquip(const Ref<SceneObject>& parent);

    Ref<UIHorizontal_Vertical> verticalList;
    Ref<Text> _txtHeroTitle, _txtHeroTitle1;
    Ref<SceneObject> _itemsParent3, _itemPool3;
    Ref<SceneObject> _prefabEquip, _prefabItem;
    Ref<CharUIHeroCtrl> _heroCtrl;
    Ref<SceneObject> _choose, _chooseMask, _chooseLocation;
    Ref<Text> _txtFighting;
    Ref<RedPointCtrl> _redPointMelt, _redPointHeroUpgrade;
    Ref<Text> _textMaterail;
    int mOldFight = 0;
    int framesSinceFigure = 0;
    Ref<CButtonQel> _btnUpgrade;
    Ref<SceneObject> ZhanliUpObject;
    float wearTime = 1;  // seconds of the wear and choice moves
    std::string _selectedTab = "Char";
    RoutineHandle corItem;
    std::map<int, Wear> _wears;  // by slot
    std::vector<Item*> _items;
    CellPool<Item> itemCells;
    std::vector<Ptr<Equip_Module::Equip>> listed;  // what the grid binds, from its last build
};

/// A label that reads "worn" whenever it shows.
class EquipWearCtrl final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnabled() override;

private:
    Ref<Text> Text_Wear;
};
