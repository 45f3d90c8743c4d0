/*
 * Gives an interface object a fixed place in the drawing order, found by its name.
 * ResetSortingOrder builds a key from the node's name and an optional tail, OrderOf turns the key
 * into a position in the list, and that number goes to a canvas or to renderers. An object whose
 * key is not listed is left as it was.
 */
#include "ui/widgets/common/ui_sorting_order.h"

#include <algorithm>
#include <array>

#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

REGISTER_COMPONENT(UISortingOrder);

namespace {

/// The orders by object name, from the back. Names are matched exactly, and those of copies made
/// at run time end in "(Clone)".
constexpr std::array<std::string_view, 125> s_listUIOrder{
    "UIRoot",
    "ShopItemTitle",
    "ShoppingRoles_Title",
    "FirstCharge_BG",
    "Pipelines",
    "pipe",
    "pipeHead",
    "pipeTail",
    "21_Plane",
    "pipeEnd",
    "BubbleMove_Across",
    "Particle System_BubbleAcross",
    "BubbleMove_short",
    "BubbleMove_Long",
    "TurnRight",
    "TurnUp",
    "Working",
    "Particle System",
    "WorkedTimes",
    "PipeBackground",
    "SoldierJail(Clone)",
    "SoldierProgressSlider",
    "SoldierProgressBackground",
    "SoldierProgressBox",
    "RedPoint_Jail",
    "equip_dress_item(Clone)",
    "Guide_EquipRedPoint",
    "ZhanLiUp",
    "Fighting_Up_Eff",
    "rotate_EquipRole",
    "Stars_EquipRole",
    "BtnUpgrade_UnLockRevuz",
    "MainCenter_EF",
    "stageparent",
    "ImageBox_StageAward",
    "TabbarDown",
    "Guide_MainDown",
    "addparent_wear",
    "Mask_chooseWear",
    "Shield_chooseWear",
    "RedPoint",
    "Button_UnLockRevuz",
    "ProductionDetails",
    "ReliquesPanel_Shopping_Relique",
    "BuyConfirmPanel",
    "Panel1",
    "AdSlotBuyPanel",
    "Title_EF",
    "SoldierCageUIPanel(Clone)",
    "CagePipe",
    "Working_SoldierCageUIPanel",
    "SoldierCage_EF",
    "rotate_SoldierCage",
    "AttriAddPanel",
    "BtnActive_SoldierCageUIPanel",
    "SelectMask_Melt",
    "Options_SelectQuality",
    "Options_SelectWearLevel",
    "BattleOrder_BG",
    "imgBase_relique",
    "baseBlue_relique",
    "basePurple_relique",
    "baseOrange_relique",
    "iconBlue_relique",
    "iconPurple_relique",
    "iconOrange_relique",
    "Panel2",
    "LunPan",
    "MeltConfirmUI_equip_dress_item(Clone)",
    "bgEff_Explored",
    "Relique_icon",
    "RoleModuleUIPanel(Clone)",
    "RoleInfoUIPanel(Clone)",
    "rotate_RoleInfo",
    "rotate_SoldierDetail",
    "GuideParent_UnLockRevuz",
    "BtnUnlock_UnLockRevuz",
    "BtnSelect_HeroSelect",
    "BtnGetSkin_RoleInfo",
    "HeroAwake_ZhanLiUp",
    "Page_HeroAwakeRule",
    "Page_HeroAwakeRreward",
    "Page_ResetHero",
    "Page_HeroSkin",
    "Page_HeroIntro",
    "Page_HeroFightDetails",
    "suitTitleBg",
    "suitBtnClose",
    "RedPointWelfare",
    "RedPointTimeLimit",
    "Locked",
    "TopPanel",
    "DownPanel",
    "RulePanel",
    "NewSeaonPanel",
    "BuyLvlPanel",
    "BuyMedalPanel",
    "Panel3",
    "Desc_Relique",
    "Tip_ReliqueDesc",
    "TipBottom_ReliqueDesc",
    "PanelEvent",
    "AccountList",
    "Option(Clone)",
    "Text_EquipAttribute",
    "equip_dress_attri(Clone)",
    "Guide_equipBtnGuide",
    "RedPoint_FaultGuide",
    "RedPointEquip_FaultGuide",
    "PanelTips",
    "PanelMask",
    "TongGuan",
    "PanelNetwork",
    "PanelTop",
    "WalletGuide_Control(Clone)",
    "PopPanelOne_Control(Clone)",
    "Pop_ItemNotEnough_Panel(Clone)",
    "ChargeSelectUIPanel(Clone)",
    "BindPhone_Control(Clone)",
    "EventTaskFinish_Panel(Clone)",
    "RealName_VerifyTipsPanel(Clone)",
    "RealName_VerifyPanel(Clone)",
    "PopPanel_Control(Clone)",
    "Resource/OperationUI/tips_up",
    "Resource/OperationUI/tip_center",
};

}  // namespace

void UISortingOrder::Describe(Fields& fields) {
    fields("goNameTail", goNameTail)("Interactable", Interactable);
}

// The position in the list is the order itself: "UIRoot" gives 0 and "ShopItemTitle" 1, and a
// higher number is drawn further to the front. A new entry moves all those after it up by one,
// which keeps their relative order, and the array's size must grow with it.
std::optional<int> UISortingOrder::OrderOf(std::string_view key) {
    const auto found = std::find(s_listUIOrder.begin(), s_listUIOrder.end(), key);
    if (found == s_listUIOrder.end()) return std::nullopt;
    return static_cast<int>(found - s_listUIOrder.begin());
}

void UISortingOrder::ResetSortingOrder() {
    // The tail tells apart objects that share a name: "Particle System" alone has order 17, but
    // with the tail "BubbleAcross" it becomes "Particle System_BubbleAcross" with order 11. The
    // tail comes after the whole name, "(Clone)" included.
    const std::string tail = goNameTail.empty() ? std::string() : "_" + goNameTail;
    const std::optional<int> order = OrderOf(Node()->Name() + tail);
    if (!order) return;
    // An object that draws nothing through a renderer of its own is sorted by a canvas, which is
    // added when it has none and reused on later calls. One with a renderer is sorted through that
    // renderer, so a canvas on it is removed.
    if (!Node()->GetComponent<Renderer>()) {
        Ref<Canvas> canvas = Node()->GetComponent<Canvas>();
        if (!canvas) canvas = Node()->AddComponent<Canvas>();
        canvas->SetSorting({SortingLayer::UI, *order});
        canvas->takesHits = Interactable;
    } else if (const Ref<Canvas> canvas = Node()->GetComponent<Canvas>()) {
        canvas->Destroy();
    }
    // Inactive renderers are included so that they have the right order when they are switched on
    // later. All renderers below get the same number, so a descendant that has its own order must
    // be reset after this object, or its number is overwritten.
    for (const Ref<Renderer>& renderer :
         Node()->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        renderer->sortingLayer = SortingLayer::UI;
        renderer->sortingOrder = *order;
    }
}
