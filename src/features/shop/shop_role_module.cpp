/*
 * Turns the hero sale list into a window of cards, one for each hero that is on sale and known to
 * the hero module. ShopRoleModuleUICtrl makes the cards when it is initialized and keeps them by
 * hero id; opening the window only refreshes them and the count of unlocked heroes. A card stores
 * the hero's id and looks the hero up at each use, so a refresh shows the present lock state. A
 * tap on a card records the hero as selected and then opens the hero's info window, while the buy
 * button follows the hero's obtain rule or, without one, buys.
 */
#include "features/shop/shop_role_module.h"

#include <algorithm>

#include "assets/resource_manager.h"
#include "base/boot.h"
#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/character_tables.h"
#include "config/language/language_manager.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/game_common_funs.h"
#include "engine/scene/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/heroes/hero_info/role_info_panel.h"
#include "features/heroes/hero_list/role_module_panel.h"
#include "features/heroes/role_condi.h"
#include "features/shop/shopping_proxy.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_PLAIN_CONTROL(ShopRoleModule_Control);
REGISTER_COMPONENT(ShopRoleGrid);
REGISTER_COMPONENT(ShopRoleModuleUICtrl);

using namespace GameClient;
using namespace view_parts;

namespace {

constexpr int kBuyText = 400013;
constexpr int kTitleText = 400008;  // "Heroes"
constexpr float kTipSeconds = 1.5f;
constexpr const char* kGridPrefab = "uipanel/Shopping/ShopRoleGrid";

const std::vector<TSaleItem>* HeroSales() {
    return ShoppingProxy::GetModule().GetModuleData().SaleList(EN_SALE_TYPE_HERO);
}

// Null for a hero without a table row. The callers also take null to mean that no rule applies,
// which leaves the plain purchase.
std::shared_ptr<RoleCondiBase> ObtainRule(const Role_Module::Role& role) {
    if (!role.Bean()) return nullptr;
    return RoleCondiMgr::ParseCondi(role.Bean()->iID,
                                    CDTMgr::SpliteStrToString(role.Bean()->sCondi, '|'));
}

// Held through PerBoot and not in the window, so the static SelectedRole and SetSelectedRole need
// no window object. The id is 0 until a hero is selected.
struct Selected {
    int roleId = 0;
};

}  // namespace

// A card -------------------------------------------------------------------------------------

void ShopRoleGrid::OnCreated() {
    const Ref<SceneObject> content = Node()->Find("Content");
    _role = PartOf<Image>(content, "Role");
    _txtName = PartOf<Text>(content, "Name/Text");
    _currencyIcon = PartOf<Image>(content, "Price/Icon");
    _txtPrice = PartOf<Text>(content, "Price/Price");
    _txtBtnBuy = PartOf<Text>(content, "BtnBuy/Text");
    _btnBuy = PartOf<Button>(content, "BtnBuy");
    if (const auto card = PartOf<CButtonQel>(Node(), "Content"))
        card->onClick = {this, &ShopRoleGrid::OnClick};
}

// The callback runs first, so SelectedRole already names this hero when the info window opens. The
// selection is recorded even where the lookup below finds no hero.
void ShopRoleGrid::OnClick() {
    if (callback) callback();
    Role_Module::Role* hero = Hero();
    if (!hero) return;
    RoleInfo_Panel::InitSelfBeforeOpen(hero, true, 0);
    App_Panel::ShowWindow(WindowID_RoleInfo);
    FloatTipsManager::Instance().Destroy();
}

// The first sale of this hero is copied into saleData, which answers later calls while it is set.
// A miss is not stored, so the next refresh searches again. The pointer leads into the card's own
// copy and does not depend on the shop's list staying in place.
const TSaleItem* ShopRoleGrid::FindSale() {
    if (saleData) return &*saleData;
    const auto* sales = HeroSales();
    if (!sales) return nullptr;
    const auto found = std::ranges::find(*sales, roleId, &TSaleItem::iItemId);
    if (found == sales->end()) return nullptr;
    saleData = *found;
    return &*saleData;
}

void ShopRoleGrid::UpdateUI() {
    const Role_Module::Role* hero = Hero();
    if (!hero || !hero->Bean()) return;
    const auto& bean = hero->Bean();
    SetText(_txtName, language::HeroName(bean->sTitle, bean->sName));
    if (_role) _role->SetSprite(CGameSpriteMgr::GetCharUI(bean->sLihui));
    const Ref<SceneObject> price = Node()->Find("Content/Price");
    const Ref<SceneObject> buy = Node()->Find("Content/BtnBuy");
    // An unlocked hero needs neither price nor button. The button keeps its last action here, but
    // is hidden.
    if (hero->IsUnlock()) {
        SetActive(price, false);
        SetActive(buy, false);
        return;
    }
    SetActive(price, true);
    SetActive(buy, true);
    const TSaleItem* sale = FindSale();
    // Without a sale, or with a price type that has no currency, the icon keeps its last sprite;
    // the price text is emptied only when the sale is missing.
    if (const auto currency = sale ? ShoppingProxy::PriceCurrency(sale->iPriceType) : std::nullopt;
        currency && _currencyIcon)
        _currencyIcon->SetSprite(CGameSpriteMgr::GetUICommonCurrency(*currency));
    SetText(_txtPrice, sale ? std::to_string(sale->iSaleMoney) : std::string());
    if (!_btnBuy) return;
    // Each refresh puts one action on the button, in place of the last.
    _btnBuy->onClick.Clear();
    const int id = roleId;
    if (const std::shared_ptr<RoleCondiBase> rule = ObtainRule(*hero)) {
        const std::string way = rule->GetWay().GetWayStr();
        // While the condition is unmet, the label puts it in front of the way, both in size 20;
        // once it is met, the way stands alone.
        SetText(_txtBtnBuy,
                rule->CondiJudge() ? way : "<size=20>" + rule->GetCondiStr() + way + "</size>");
        // The action shares ownership of the rule, which keeps it alive after this method returns.
        // The condition is judged again at the tap, so one met since the last refresh leads
        // straight to the way; otherwise the rule's tip shows for 1.5 seconds.
        _btnBuy->onClick += {this, [rule, id] {
                                 if (rule->CondiJudge()) {
                                     rule->GetWay().DoWayAction(id);
                                 } else {
                                     FloatTipsManager::Instance().ShowImmediately(rule->GetTipStr(),
                                                                                  {}, kTipSeconds);
                                 }
                             }};
        return;
    }
    SetText(_txtBtnBuy, CommonText(kBuyText));
    _btnBuy->onClick += {this, [id] { Role_Module::BuyHero(id); }};
}

// Rewrites the label alone. The action set by UpdateUI stays, since it asks its rule for the tip
// only at the tap.
void ShopRoleGrid::OnLanguageChange() {
    const Role_Module::Role* hero = Hero();
    if (!hero) return;
    const std::shared_ptr<RoleCondiBase> rule = ObtainRule(*hero);
    if (!rule) return;
    const std::string way = rule->GetWay().GetWayStr();
    SetText(_txtBtnBuy,
            rule->CondiJudge() ? way : "<size=20>" + rule->GetCondiStr() + way + "</size>");
}

// The window ---------------------------------------------------------------------------------

Role_Module::Role* ShopRoleModuleUICtrl::SelectedRole() {
    return Role_Module::GetRole(PerBoot<Selected>().roleId);
}

void ShopRoleModuleUICtrl::SetSelectedRole(int roleId) {
    PerBoot<Selected>().roleId = roleId;
}

void ShopRoleModuleUICtrl::SwitchLanguage() {
    SetText(PartOf<Text>(Node(), "Window/Title/Text"), CommonText(kTitleText));
    hero_sorts::Word(btnSort, "", sortOptions);
}

void ShopRoleModuleUICtrl::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Button_close", Button_close)("rolesContent", rolesContent)("btnSort", btnSort);
    fields("sorts", sorts)("sortOptions", sortOptions);
}

// The prefab has to be loaded before the loop at the end, because AddRole makes nothing without
// it. If there is no sale list yet, the window starts without cards, and UpdateUI does not add
// them later.
void ShopRoleModuleUICtrl::OnInitialize() {
    _prefabGrid = ResourceManager::Load<SceneObject>(kGridPrefab);
    if (!_prefabGrid) logging::Error("The hero shop's card {} did not load", kGridPrefab);
    _txtCount = PartOf<Text>(Node(), "Window/Title/UnlockNum/Text");
    if (Button_close)
        Button_close->onClick = {this, [] { App_Panel::CloseWindow(WindowID_ShopRoles); }};
    SetActive(sorts, false);
    if (btnSort) btnSort->onClick = {this, [this] { SetActive(sorts, !sorts->ActiveSelf()); }};
    hero_sorts::Listen(*this, sortOptions);
    const auto* sales = HeroSales();
    if (!sales) return;
    auto& roles = Role_Module::GetModule().GetModuleData().roles;
    for (const TSaleItem& sale : *sales) {
        if (const Role_Module::Role* role = roles.Find(sale.iItemId)) AddRole(*role);
    }
}

// The checks come before Instantiate, so a hero that is refused, such as one with a second sale,
// leaves no stray object behind. The new card is not drawn here; its texts and pictures come with
// the next UpdateUI.
Ref<ShopRoleGrid> ShopRoleModuleUICtrl::AddRole(const Role_Module::Role& role) {
    if (!role.Bean() || !_prefabGrid || !rolesContent) return nullptr;
    const int id = role.Bean()->iID;
    if (_roleGrids.Find(id)) return nullptr;
    const Ref<SceneObject> card = _prefabGrid->Instantiate();
    GameCommonFuns::SetParentNormal(card, rolesContent);
    card->SetActive(true);
    const Ref<ShopRoleGrid> grid = card->GetComponent<ShopRoleGrid>();
    if (!grid) return nullptr;
    grid->roleId = id;
    grid->callback = {this, [id] { SetSelectedRole(id); }};
    _roleGrids[id] = grid;
    return grid;
}

void ShopRoleModuleUICtrl::OnOpen() {
    UpdateUI();
}

void ShopRoleModuleUICtrl::UpdateUI() {
    for (const auto& [id, grid] : _roleGrids) {
        if (grid) grid->UpdateUI();
    }
    UpdateCount();
}

// Both numbers come from the cards and not from the whole hero list: 12 cards with 5 unlocked
// heroes give "5/12". An entry whose card or hero is missing counts in the total only.
void ShopRoleModuleUICtrl::UpdateCount() {
    const auto unlocked = std::ranges::count_if(_roleGrids, [](const auto& entry) {
        const Role_Module::Role* hero = entry.second ? entry.second->Hero() : nullptr;
        return hero && hero->IsUnlock();
    });
    SetText(_txtCount, std::to_string(unlocked) + "/" + std::to_string(_roleGrids.size()));
}
