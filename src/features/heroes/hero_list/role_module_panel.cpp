/*
 * Builds the scrolling list of heroes and skins and keeps it current. `OnInitialize` loads the two
 * prefabs and makes the cells once, keyed by hero id and skin id; after that `UpdateUI` only
 * shows, hides and redraws them, both when the panel opens and when one of the role notifications
 * arrives. The static `sListType` decides which kind of cell shows, so it has to be set before the
 * panel opens. Tapping a hero's cell records it in `SelectedRole`, and both kinds of cell end in
 * `OpenHeroInfo`.
 */
#include "features/heroes/hero_list/role_module_panel.h"

#include "assets/resource_manager.h"
#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/hero_tables.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text.h"
#include "features/heroes/hero_info/hero_skin_ctrl.h"
#include "features/heroes/hero_info/role_info_panel.h"
#include "features/heroes/hero_list/role_list_grid.h"
#include "features/heroes/skin_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

// `OnControlNotify` tests for these same four names, so a notification added here also needs
// adding there before it redraws the list.
REGISTER_PLAIN_CONTROL(RoleModule_Control, NotifyStrings::Mode_Role::RoleNotify,
                       NotifyStrings::Mode_Role::BuyHero, NotifyStrings::Mode_Role::UpdateSkinData,
                       NotifyStrings::Mode_Role::ChangedRole);
REGISTER_COMPONENT(RoleModule_Panel);

using namespace view_parts;
using ListType = RoleModule_Panel::RoleModulePanel_ListType;

namespace {

// The two paths differ in form because they go to different loaders: the grid's is a full asset
// path for `LoadAsset`, the skin's a shorter one for `Load`.
constexpr char kGridPath[] = "Assets/DynamicAssets/uipanel/role/RoleGrid.prefab";
constexpr char kSkinPath[] = "uipanel/role/SkinItem.prefab";
constexpr int kHeroesTitle = 700018;
constexpr int kSkinsTitle = 1700241;

// Resets scale and position after the change of parent, so that a cell starts from the same pose
// whatever its prefab held.
void Place(const Ref<SceneObject>& cell, const Ref<SceneObject>& parent) {
    cell->SetParent(parent, Keep::LocalPose);
    cell->SetLocalScale({1, 1, 1});
    cell->SetLocalPosition({0, 0, 0});
}

}  // namespace

namespace hero_sorts {
namespace {

struct Option {
    const char* log;
    int text;
};
// Matched to the toggles by index, so the order here has to be the order of the options in the
// menu.
constexpr Option kOptions[] = {
    {"【角色系统】默认排序", 1700185},
    {"【角色系统】只看已获得的", 700108},
    {"【角色系统】只看未获得的", 700106},
};
constexpr int kSortText = 1700186;

}  // namespace

void Listen(Object& owner, const std::vector<Ref<Toggle>>& options) {
    // Bounded by both lists: toggles beyond the table get no handler, and table entries without a
    // toggle are passed over.
    for (size_t i = 0; i < options.size() && i < std::size(kOptions); ++i) {
        if (!options[i]) continue;
        const char* line = kOptions[i].log;
        // Captures the pointer to the literal, which lives as long as the program. The new value
        // is ignored, so switching an option off is logged as well as switching it on.
        options[i]->onValueChanged += {&owner, [line](bool) { logging::Info("{}", line); }};
    }
}

void Word(const Ref<CButtonQel>& button, std::string_view mark,
          const std::vector<Ref<Toggle>>& options) {
    if (button)
        SetText(PartOf<Text>(button->Node(), "fg/Text"), std::string(mark) + CommonText(kSortText));
    for (size_t i = 0; i < options.size() && i < std::size(kOptions); ++i) {
        if (options[i])
            SetText(PartOf<Text>(options[i]->Node(), "Text"), CommonText(kOptions[i].text));
    }
}

}  // namespace hero_sorts

void RoleModule_Panel::OpenHeroInfo(Role_Module::Role* role, int skinId) {
    // The hero and skin are handed over first, because showing the window takes only its id.
    RoleInfo_Panel::InitSelfBeforeOpen(role, true, skinId);
    App_Panel::ShowWindow(WindowID_RoleInfo);
}

// Goes from the cell's skin to its config row and from there to the hero in the roster. If either
// is missing, the tap does nothing.
void RoleModule_Panel::OnSkinClicked(Ref<RoleSkinItem> cell) {
    const int skinId = cell->Suit().id;
    const auto skin = CDTMgr::Instance().DT_Character_Skin.GetItemByID(skinId);
    Role_Module::Role* hero =
        skin ? Role_Module::GetModule().GetModuleData().roles.Find(skin->iHeroId) : nullptr;
    if (hero) OpenHeroInfo(hero, skinId);
}

void RoleModule_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("Button_close", Button_close)("rolesContent", rolesContent)("btnSort", btnSort)("sorts",
                                                                                           sorts);
}

void RoleModule_Panel::OnInitialize() {
    _prefabGrid = ResourceManager::LoadAsset<SceneObject>(kGridPath);
    _prefabSkin = ResourceManager::Load<SceneObject>(kSkinPath);
    Button_close->onClick = {this, [] {
                                 App_Panel::CloseWindow(WindowID_RoleModule);
                                 FloatTipsManager::Instance().Destroy();
                             }};
    // The menu starts closed, and the sort button flips it from whatever state it is in.
    sorts->SetActive(false);
    btnSort->onClick = {this, [this] { sorts->SetActive(!sorts->ActiveSelf()); }};
    for (const Ptr<SceneObject>& option : sorts->Children()) {
        // Children without a toggle are left out, so the indices that `hero_sorts` works with
        // count toggles only.
        if (const Ref<Toggle> toggle = option->GetComponent<Toggle>())
            sortOptions.push_back(toggle);
    }
    hero_sorts::Listen(*this, sortOptions);
    // Taken by reference, since `AddRole` stores the address of the role; a copy made by the loop
    // would be gone after its turn.
    for (auto& [id, role] : Role_Module::GetModule().GetModuleData().roles) AddRole(role);
    for (const auto& skin : CDTMgr::Instance().DT_Character_Skin.GetAllItems()) AddSkin(skin->iID);
}

void RoleModule_Panel::AddRole(Role_Module::Role& role) {
    const int id = role.Bean()->iID;
    // One cell for each hero id: a repeated call leaves the existing cell alone.
    if (_roleGrids.contains(id)) return;
    const Ref<SceneObject> cell = _prefabGrid->Instantiate();
    Place(cell, rolesContent);
    const Ref<RoleListGrid> grid = cell->GetComponent<RoleListGrid>();
    grid->data = &role;
    grid->callback = {this, [](Role_Module::Role* tapped) { SelectedRole = tapped; }};
    _roleGrids[id] = grid;
}

void RoleModule_Panel::AddSkin(int skinId) {
    if (_roleSkins.contains(skinId)) return;
    const Role_Module::ModuleData& heroes = Role_Module::GetModule().GetModuleData();
    // Skins that every hero has, or that the player owns, get no cell.
    if (!heroes.roles.empty()) {
        // Checked against every hero in the roster, not only the skin's own. With an empty roster
        // both this test and the ownership test are skipped.
        const auto& infos = CDTMgr::Instance().DT_Hero_Info;
        for (const auto& [id, role] : heroes.roles) {
            if (infos.GetDefaultSkinId(id) == skinId) return;
        }
        if (Role_Module::IsHadSkin(skinId)) return;
    }
    // A skin in the config table that the skin module does not know is logged and gets no cell,
    // while the others are still built.
    const Skin_Module::Skin_Suit* suit = Skin_Module::GetModule().GetSuit(skinId);
    if (!suit) {
        logging::Error("【皮肤】Skin_Module找不到指定id = {}的皮肤数据，请检查配置！", skinId);
        return;
    }
    const Ref<SceneObject> cell = _prefabSkin->Instantiate();
    cell->SetActive(true);
    Place(cell, rolesContent);
    const Ref<RoleSkinItem> item = cell->GetComponent<RoleSkinItem>();
    item->initSelf(*suit, Delegate<void(Ref<RoleSkinItem>)>(&RoleModule_Panel::OnSkinClicked),
                   Role_Module::GetSkinInfo(skinId));
    item->UpdateUI();
    _roleSkins[skinId] = item;
}

void RoleModule_Panel::OnOpen() {
    UpdateUI();
}

void RoleModule_Panel::SwitchLanguage() {
    // Only the pure skin list gets the skins title; the mixed list shares the heroes title.
    SetText(PartOf<Text>(Node(), "Window/Title/Text_Title"),
            CommonText(sListType == ListType::eTypeSkin ? kSkinsTitle : kHeroesTitle));
    hero_sorts::Word(btnSort, "⇅ ", sortOptions);
}

void RoleModule_Panel::OnControlNotify(const Notification& notification) {
    CPanelBase::OnControlNotify(notification);
    using namespace NotifyStrings::Mode_Role;
    const std::string& name = notification.Name;
    if (name == RoleNotify || name == BuyHero || name == UpdateSkinData || name == ChangedRole)
        UpdateUI();
}

void RoleModule_Panel::UpdateUI() {
    for (auto& [id, grid] : _roleGrids) {
        // Hidden hero cells are redrawn too, so they are up to date if the list type changes.
        grid->Node()->SetActive(sListType != ListType::eTypeSkin);
        grid->UpdateUI();
    }
    const auto& owned = Role_Module::GetModule().GetModuleData().allSkinList;
    for (auto& [id, cell] : _roleSkins) {
        // Ownership is tested on each redraw because cells are made only once: a skin gained after
        // that still has a cell, which has to disappear here. With no skin list yet, nothing
        // counts as owned.
        const bool isOwned =
            owned && std::ranges::find(*owned, id, &GameClient::TSkinInfo::iSkinID) != owned->end();
        if (isOwned) {
            cell->Node()->SetActive(false);
            continue;
        }
        cell->Node()->SetActive(sListType != ListType::eTypeHero);
        cell->UpdateUI();
    }
}
