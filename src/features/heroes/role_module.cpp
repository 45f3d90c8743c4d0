/*
 * Keeps the client's roster of heroes and the player's skins, and talks to the server about them.
 * `LoadBeans` makes a role for each hero row of the config, at first without server data; the
 * responses fill that data in through `UpdateRoles`, and a role without it is one for which the
 * server has sent nothing. The `Send` methods only send: the state changes when the matching
 * response handler runs, which stores the result first and then notifies the views. The lookups,
 * attribute texts and fighting numbers are computed from that state on each call. Many return
 * pointers into it, which should not be kept across a response.
 */
#include "features/heroes/role_module.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/hero_tables.h"
#include "config/game/game_state.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/time_util.h"
#include "features/heroes/equip/equip_module.h"
#include "features/shop/shopping_proxy.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

// Each wearing position is one bit, so a piece's mask can allow several. The order here is also
// the order in which `GetWears` lists pieces and `GetEmptyPosition` tries places.
constexpr int kPositions[] = {1, 2, 4, 8, 16, 32};

/// The hero of an operation: the one asked for, or the current one.
Role_Module::Role* RoleOrCurrent(int roleId) {
    // Id 0 already means the current hero in `GetRole`. The fallback covers an unknown id, which
    // has been logged by then, so a caller may get a different hero from the one it named.
    Role_Module::Role* role = Role_Module::GetRole(roleId);
    return role ? role : Role_Module::CurRole();
}

// Null both for a missing hero and for one without server data, whereas a hero who wears nothing
// gives an empty list.
const std::vector<TEquipmentItem>* WornList(const Role_Module::Role* role) {
    return role && role->Data() ? &role->Data()->reptEquipmentItem : nullptr;
}

void AppendStrings(const std::vector<TProperty>& properties, std::vector<std::string>& ret) {
    for (const TProperty& property : properties)
        ret.push_back(Role_Module::GetAttributeStr(property));
}

/// Applies `change` to the property list of a hero that has data.
template <class Change>
void ChangeProperties(int roleID, std::vector<TProperty> THeroInfo::*member, Change change) {
    // Id 0 reaches the current hero here too. For a hero without data the change is dropped, not
    // kept for later.
    Role_Module::Role* role = Role_Module::GetRole(roleID);
    if (!role || !role->Data()) return;
    change((*role->Data()).*member);
}

// Overwrites the whole list, so repeating the call with the same properties leaves the same
// result.
void Replace(int roleID, std::vector<TProperty> THeroInfo::*member,
             const std::vector<TProperty>& properties) {
    ChangeProperties(roleID, member, [&](std::vector<TProperty>& list) { list = properties; });
}

}  // namespace

// The server sends the time left, which is only right at the moment it arrives, so it is turned
// into a point in time: 600 left at time 1000 gives 1600. Clearing the data leaves the stored time
// as it was.
void Role_Module::Role::SetData(std::optional<THeroInfo> value) {
    data = std::move(value);
    if (data) nextFreeResetTime = TimeUtil::GetLocationTimeStamp() + data->iFreeResetLeftTime;
}

const RowList<cfg::THero_Intro>& Role_Module::Role::HeroIntros() {
    // Shared by roles that have no config row, such as the temporary ones built from responses, so
    // that a reference can be returned for them as well.
    static const RowList<cfg::THero_Intro> none;
    if (!bean) return none;
    // Filtered from the table on the first call and kept in the role afterwards.
    if (!intros) {
        intros = CDTMgr::Instance().DT_Hero_Intro.GetAllItems().Where(&cfg::THero_Intro::iHeroId,
                                                                      bean->iID);
    }
    return *intros;
}

void Role_Module::OnCreate() {
    RegisterProtocol();
    LoadBeans();
}

// Joins each message id to its handler. A new request needs its response registered here as well,
// or the reply changes nothing in this module.
void Role_Module::RegisterProtocol() {
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GET_HERO_INFO,
                                     {this, &Role_Module::QueryRoleRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SELECT_HERO,
                                     {this, &Role_Module::OnSelectHeroRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_UNLOCK_HERO,
                                     {this, &Role_Module::UnlockHeroRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_UPGRADE_HERO_STAR,
                                     {this, &Role_Module::UpgradeHeroStarRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_BREAK_HERO_STAR,
                                     {this, &Role_Module::BreakHeroStarRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_RESET_HERO_STAR,
                                     {this, &Role_Module::ResetHeroStarRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_ALL_SKIN,
                                     {this, &Role_Module::QueryAllSkinLIstRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_UPGRADE_SKIN,
                                     {this, &Role_Module::QueryUpgradeSkinRsp});
}

void Role_Module::LoadBeans() {
    // Both containers are cleared together, since `sortedRoles` has to list exactly the ids in
    // `roles`. Server data held by the old roles goes with them and has to be queried again.
    moduleData.roles.Clear();
    moduleData.sortedRoles.clear();
    for (const Row<cfg::TCharacter_Char>& row :
         CDTMgr::Instance().DT_Character_Char.GetAllItems()) {
        // Only rows of type 1 become heroes of the roster. When an id is repeated, the first row
        // wins.
        if (row->iTypeID != 1 || moduleData.roles.Contains(row->iID)) continue;
        moduleData.roles.Add(row->iID, Role(row));
        moduleData.sortedRoles.push_back(row->iID);
    }
    // `GetNearRole` steps through this list, so its order is the order in which the player pages
    // through heroes.
    std::ranges::sort(moduleData.sortedRoles);
}

void Role_Module::UpdateRoles(const std::vector<Role>& roles) {
    // Only the server data is copied over: the role in the roster keeps its config row and its
    // address. A hero that the roster does not know is skipped, not added.
    for (const Role& given : roles) {
        if (!given.Data()) continue;
        if (Role* role = moduleData.roles.Find(given.Data()->iRoleID)) role->SetData(given.Data());
    }
}

// Null when the current id matches no role in the roster.
Role_Module::Role* Role_Module::CurRole() {
    return GetModule().moduleData.roles.Find(GetModule().moduleData.curRoleId);
}

Role_Module::Role* Role_Module::GetRole(int roleId) {
    // Id 0 stands for the current hero and logs nothing when there is none; another id that is not
    // found is logged as an error.
    if (roleId == 0) return CurRole();
    Role* role = GetModule().moduleData.roles.Find(roleId);
    if (!role) logging::Error("【角色】找不到指定id = {}的角色", roleId);
    return role;
}

Role_Module::Role* Role_Module::GetNearRole(int roleId, bool isLast) {
    const Role* role = GetRole(roleId);
    if (!role) return nullptr;
    const std::vector<int>& sorted = GetModule().moduleData.sortedRoles;
    const auto found = std::ranges::find(sorted, role->Bean()->iID);
    if (found == sorted.end()) return nullptr;
    // `isLast` steps back, otherwise forward, and both ends wrap. With 101, 102 and 103, the next
    // after 103 gives index 3, which becomes 0 and so 101; the one before 101 gives -1, which
    // becomes 2 and so 103. A single hero is its own neighbour.
    int i = static_cast<int>(found - sorted.begin()) + (isLast ? -1 : 1);
    const int count = static_cast<int>(sorted.size());
    if (i >= count) i = 0;
    if (i < 0) i = count - 1;
    return GetRole(sorted[i]);
}

Ptr<Sprite> Role_Module::GetPositioning(int roleId) {
    const Role* role = RoleOrCurrent(roleId);
    if (!role) return nullptr;
    // The sprite's name ends in the hero's positioning number, so a positioning of 2 asks for
    // "icon_hero_2".
    return CGameSpriteMgr::GetCharUI("icon_hero_" + std::to_string(role->Bean()->iPositioning));
}

namespace {

const std::vector<TSaleItem>* HeroSales() {
    return ShoppingProxy::GetModule().GetModuleData().SaleList(EN_SALE_TYPE_HERO);
}

}  // namespace

// The same wrapping step as `GetNearRole`, but in the order of the shop's sale list. A hero who is
// not on sale has no neighbours here, and neither does anyone while there is no sale list.
Role_Module::Role* Role_Module::GetNearRoleInShop(int roleId, bool isLast) {
    const std::vector<TSaleItem>* sales = HeroSales();
    const Role* role = GetRole(roleId);
    if (!sales || !role) return nullptr;
    const auto found = std::ranges::find(*sales, role->Bean()->iID, &TSaleItem::iItemId);
    if (found == sales->end()) return nullptr;
    int i = static_cast<int>(found - sales->begin()) + (isLast ? -1 : 1);
    const int count = static_cast<int>(sales->size());
    if (i >= count) i = 0;
    if (i < 0) i = count - 1;
    return GetRole((*sales)[i].iItemId);
}

// Opens the purchase window and leaves the buying itself to it. A hero without a sale item does
// nothing.
void Role_Module::BuyHero(int roleID) {
    const std::vector<TSaleItem>* sales = HeroSales();
    if (!sales) return;
    const auto found = std::ranges::find(*sales, roleID, &TSaleItem::iItemId);
    if (found == sales->end()) return;
    // The window is shown first, so that it is there when the notification brings it the sale
    // item.
    App_Panel::ShowWindow(WindowID_BuyHero);
    CUIFrame::SendNotification(NotifyStrings::Mode_Role::BuyHero, *found);
}

// The result points into the hero's own list, so it holds only until that list changes or the
// hero's data is replaced.
const TEquipmentItem* Role_Module::GetEquip(const std::string& uid, int roleId) {
    const auto* worn = WornList(RoleOrCurrent(roleId));
    if (!worn) return nullptr;
    const auto found = std::ranges::find(*worn, uid, &TEquipmentItem::sUniqueID);
    return found == worn->end() ? nullptr : &*found;
}

const TEquipmentItem* Role_Module::GetWear(int roleId, int type) {
    // Looks in the roster directly, unlike `GetEquip`: id 0 does not mean the current hero here,
    // and there is no fallback for an unknown id.
    const Role* role = GetModule().moduleData.roles.Find(roleId);
    if (!role) {
        logging::Error("【角色】获取不到指定id = {}角色", roleId);
        return nullptr;
    }
    const auto* worn = WornList(role);
    if (!worn) return nullptr;
    const auto found = std::ranges::find(*worn, type, &TEquipmentItem::iPos);
    return found == worn->end() ? nullptr : &*found;
}

std::vector<const TEquipmentItem*> Role_Module::GetWears(int roleId) {
    std::vector<const TEquipmentItem*> wears;
    // The result is ordered by position, not by the order in which the server listed the pieces,
    // and empty positions leave no gap.
    for (const int position : kPositions) {
        if (const TEquipmentItem* item = GetWear(roleId, position)) wears.push_back(item);
    }
    return wears;
}

int Role_Module::GetEmptyPosition(int positionBean, int roleId) {
    const Role* role = RoleOrCurrent(roleId);
    if (!role) return -1;
    const auto* worn = WornList(role);
    for (const int position : kPositions) {
        // Tries the allowed bits from the lowest up. A mask of 48 allows 16 and 32: with 16 taken,
        // 32 is returned, and with both taken, -1.
        if (!(positionBean & position)) continue;
        // A hero without server data wears nothing, so the first allowed position is free.
        if (!worn || std::ranges::find(*worn, position, &TEquipmentItem::iPos) == worn->end())
            return position;
    }
    return -1;
}

bool Role_Module::IsWearEmpty(int positionBean, int roleId) {
    const Role* role = RoleOrCurrent(roleId);
    // Unlike in `GetEmptyPosition`, a hero without server data has no empty place here, so the two
    // can answer differently for the same hero.
    if (!role || !role->Data()) return false;
    const auto& worn = role->Data()->reptEquipmentItem;
    return std::ranges::any_of(kPositions, [&](int position) {
        return (positionBean & position) &&
               std::ranges::find(worn, position, &TEquipmentItem::iPos) == worn.end();
    });
}

bool Role_Module::CheckCanWearByLevel(int level, int) {
    return GameState::Current().PlayerLevel() >= level;
}

bool Role_Module::IsWearEquip(const std::string& uid, int roleId) {
    return GetEquip(uid, roleId) != nullptr;
}

std::vector<int> Role_Module::AnyWearEquip(const std::string& uid) {
    std::vector<int> ids;
    // Goes through the whole roster, so a piece worn by several heroes gives several ids; heroes
    // without data add none.
    for (const auto& [id, role] : GetModule().moduleData.roles) {
        if (IsWearEquip(uid, id)) ids.push_back(id);
    }
    return ids;
}

// Returns 0 when the piece fits, 1 for the wrong profession, 2 for the wrong hero, and -1 when
// there is no hero or the rule cannot be read. The rule "0" fits everyone, "1|3" asks for
// profession 3, and "2|101" for hero 101.
int Role_Module::IsEquipFit(const std::string& rule, int roleId) {
    const Role* role = RoleOrCurrent(roleId);
    if (!role) return -1;
    std::vector<std::optional<int>> parts;
    // A part that is not a number stays in the list as an empty value, so the count of parts is
    // still right and the rule is rejected below.
    for (const std::string& part : CDTMgr::SpliteStrToString(rule, '|'))
        parts.push_back(parse::TryInt(part));
    if (parts.size() == 1 && parts[0] == 0) return 0;
    if (parts.size() != 2 || !parts[0] || !parts[1]) return -1;
    switch (*parts[0]) {
        case 1: return role->Bean()->iProfession == *parts[1] ? 0 : 1;
        case 2: return role->Bean()->iID == *parts[1] ? 0 : 2;
        default: return -1;
    }
}

void Role_Module::UpdateRoleEquips(Role& role, const std::vector<TEquipmentItem>& equips) {
    if (!role.Data()) return;
    auto& worn = role.Data()->reptEquipmentItem;
    // Removes what was worn at the incoming positions before adding, so a position holds one piece
    // as long as `equips` names it once. Other positions stay untouched.
    for (const TEquipmentItem& item : equips)
        std::erase_if(worn, [&](const TEquipmentItem& w) { return w.iPos == item.iPos; });
    worn.insert(worn.end(), equips.begin(), equips.end());
}

// The answer arrives in `QueryRoleRsp`. The unlock and star handlers also call this to fetch the
// hero's new state.
void Role_Module::SendQueryHeroReq(int roleId) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GET_HERO_INFO, {.iRoleID = roleId});
}

void Role_Module::SendSelectHeroReq(int roleId, int skinID) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SELECT_HERO, {.iRoleID = roleId, .iSkinID = skinID});
}

void Role_Module::SendUnlockHeroReq(int roleId) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_UNLOCK_HERO, {.iRoleID = roleId});
}

void Role_Module::SendUpgradeHeroStarReq(int heroId) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_UPGRADE_HERO_STAR, {.iHeroID = heroId});
}

void Role_Module::SendBreakHeroStarReq(int heroId) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_BREAK_HERO_STAR, {.iHeroID = heroId});
}

void Role_Module::SendResetHeroStarReq(int heroId) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_RESET_HERO_STAR, {.iHeroID = heroId});
}

void Role_Module::SendQueryAllSkinListReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_ALL_SKIN);
}

void Role_Module::SendUpgradeSkinReq(int idSkin) {
    logging::Info("【英雄系统】SendUpgradeSkinReq = {}", idSkin);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_UPGRADE_SKIN, {.iSkinID = idSkin});
}

// Builds the text form of a property, such as "hp + 10", which `FightingOf` feeds to an attribute
// set. An operator outside the three leaves its place empty, with both spaces kept.
std::string Role_Module::GetAttributeStr(const TProperty& property) {
    std::string oper;
    switch (property.oper) {
        case E_PROPERTIES_OPER_EQUAL: oper = "="; break;
        case E_PROPERTIES_OPER_ADD: oper = "+"; break;
        case E_PROPERTIES_OPER_DEL: oper = "-"; break;
        default: break;
    }
    return property.sPropName + " " + oper + " " + ToText(property.iPropValue);
}

// Appends to `ret`, as the other methods of this group do, so several sources can be gathered in
// one list. Skins count twice: for the one worn and for those collected.
void Role_Module::GetAttributeSkin(const Role* role, std::vector<std::string>& ret) {
    if (!role || !role->Data()) return;
    AppendStrings(role->Data()->reptWearProperties, ret);
    AppendStrings(role->Data()->reptCollectProperties, ret);
}

void Role_Module::GetAttributeHeroStarUpgrade(const Role* role, std::vector<std::string>& ret) {
    if (role && role->Data()) AppendStrings(role->Data()->reptStarProperties, ret);
}

void Role_Module::GetAttributeAchievement(const Role* role, std::vector<std::string>& ret) {
    if (role && role->Data()) AppendStrings(role->Data()->reptAchiProperties, ret);
}

void Role_Module::GetAttributeEquips(const Role* role, std::vector<std::string>& ret,
                                     const CHeroAttribute* aggregate) {
    if (!role || !role->Data()) return;
    for (const TEquipmentItem& item : role->Data()->reptEquipmentItem) {
        // A piece that the equipment pool does not know adds nothing.
        const Ptr<Equip_Module::Equip> equip = Equip_Module::FindEquip(item.sUniqueID);
        if (!equip) continue;
        // The aggregate is passed on to the equipment module, which works out the texts of each
        // piece; they are moved over because the returned list is temporary.
        for (std::string& text : Equip_Module::GetAttributeAll(equip, aggregate))
            ret.push_back(std::move(text));
    }
}

std::vector<std::string> Role_Module::GetAttributeAll(const Role* role,
                                                      const CHeroAttribute* selfAttributeData) {
    // The order of the calls is the order of the texts in the result. Without a role or its data,
    // only the smelting part can add anything, since it does not depend on the hero.
    std::vector<std::string> all;
    GetAttributeSkin(role, all);
    GetAttributeHeroStarUpgrade(role, all);
    GetAttributeAchievement(role, all);
    GetAttributeEquips(role, all, selfAttributeData);
    GetAttributeAtlasEquips(role, all);
    GetAttributeAtlas(role, all);
    Equip_Module::GetModule().GetAttributeSmeltEquip(all);
    return all;
}

void Role_Module::GetAttributeAtlasEquips(const Role* role, std::vector<std::string>& ret) {
    if (role && role->Data()) AppendStrings(role->Data()->reptEquipAtlasProperties, ret);
}

void Role_Module::GetAttributeAtlas(const Role* role, std::vector<std::string>& ret) {
    if (role && role->Data()) AppendStrings(role->Data()->reptAtlasProperties, ret);
}

int Role_Module::FightingOf(const std::vector<std::string>& texts) {
    // A fresh set holds nothing but the given texts, so the number is the worth of this one source
    // and not of the whole hero.
    const Ptr<CAttributeBase> set = New<CAttributeBase>();
    for (const std::string& text : texts) set->Excute(text);
    return Fighting::CalculateFighting(*set, 0);
}

// Without a hero or its data the list stays empty, and the number is that of an empty attribute
// set.
int Role_Module::GetUpgradeStarFightNumber(const Role* role) {
    std::vector<std::string> texts;
    GetAttributeHeroStarUpgrade(role, texts);
    return FightingOf(texts);
}

int Role_Module::GetHeroSkinFightNumber(const Role* role) {
    std::vector<std::string> texts;
    GetAttributeSkin(role, texts);
    return FightingOf(texts);
}

void Role_Module::UpdateEquipAtlasAttribute(int roleID, const std::vector<TProperty>& properties) {
    Replace(roleID, &THeroInfo::reptEquipAtlasProperties, properties);
}

void Role_Module::UpdateAtlasAttribute(int roleID, const std::vector<TProperty>& properties) {
    ChangeProperties(roleID, &THeroInfo::reptAtlasProperties, [&](std::vector<TProperty>& list) {
        list.insert(list.end(), properties.begin(), properties.end());
    });
}

void Role_Module::UpdateAttributeAchievement(int roleID, const std::vector<TProperty>& properties) {
    Replace(roleID, &THeroInfo::reptAchiProperties, properties);
}

void Role_Module::UpdateHeroStarAttribute(int roleID, const std::vector<TProperty>& properties) {
    Replace(roleID, &THeroInfo::reptStarProperties, properties);
}

const TSkinInfo* Role_Module::GetSkinInfo(int skinID) {
    const auto& list = GetModule().moduleData.allSkinList;
    // No list at all is treated like a skin that is not in it: both give null.
    if (!list) return nullptr;
    const auto found = std::ranges::find(*list, skinID, &TSkinInfo::iSkinID);
    return found == list->end() ? nullptr : &*found;
}

bool Role_Module::IsCanLvUp(int skinID) {
    const TSkinInfo* skin = GetSkinInfo(skinID);
    if (!skin) return false;
    // A skin at its last level has no level above it to take, however many copies are spare.
    const CDT_Skin_Lvl& levels = CDTMgr::Instance().DT_Skin_lvl;
    // One copy is the skin itself and cannot be spent. With a cost of 3 at the current level, 4
    // copies are needed: 4 - 1 >= 3.
    return levels.HasLevel(skin->iSkinID, skin->iLvl + 1) &&
           skin->iCount - 1 >= levels.GetCost(skin->iSkinID, skin->iLvl);
}

// Lists only the skins found in the player's list, so a hero without any, or a list not received
// yet, gives an empty result.
std::vector<int> Role_Module::GetRoleSkinIDs(int roleID) {
    std::vector<int> ids;
    if (const auto& list = GetModule().moduleData.allSkinList) {
        for (const TSkinInfo& skin : *list) {
            if (skin.iHeroID == roleID) ids.push_back(skin.iSkinID);
        }
    }
    return ids;
}

const TSkinInfo* Role_Module::GetRoleSkin(int roleID, int skinID) {
    const auto& list = GetModule().moduleData.allSkinList;
    if (!list) return nullptr;
    const auto found = std::ranges::find_if(*list, [&](const TSkinInfo& skin) {
        // Both ids have to match, so a skin that belongs to another hero is not returned.
        return skin.iHeroID == roleID && skin.iSkinID == skinID;
    });
    return found == list->end() ? nullptr : &*found;
}

int Role_Module::GetRoleCurSkinID(int roleID) {
    const Role* role = GetModule().moduleData.roles.Find(roleID);
    if (!role) return 0;
    // The server's choice counts when there is one; a hero without data falls back on the default
    // skin of the config. An unknown hero gives 0.
    if (role->Data()) return role->Data()->iSkinId;
    return CDTMgr::Instance().DT_Hero_Info.GetDefaultSkinId(role->Bean()->iID);
}

void Role_Module::UpateOneSkinInfo(const TSkinInfo& skinInfo) {
    auto& list = moduleData.allSkinList;
    if (!list) return;
    const auto found = std::ranges::find(*list, skinInfo.iSkinID, &TSkinInfo::iSkinID);
    if (found != list->end()) found->iLvl = skinInfo.iLvl;
}

void Role_Module::UpdateSkinCollectProperties() {
    const auto& list = moduleData.allSkinList;
    if (!list || list->empty()) return;
    // Every hero with data gets the collecting properties of all skins in the list, whichever hero
    // a skin belongs to.
    for (auto& [id, role] : moduleData.roles) {
        if (!role.Data()) continue;
        auto& collected = role.Data()->reptCollectProperties;
        // Rebuilt from nothing each time, since appending to the old list would count the same
        // skins again.
        collected.clear();
        for (const TSkinInfo& skin : *list) {
            collected.insert(collected.end(), skin.reptCollectProperties.begin(),
                             skin.reptCollectProperties.end());
        }
    }
}

void Role_Module::UpdateSkinWearProperties() {
    // Works on the current hero only; the wearing properties of the others stay as they are.
    Role* role = CurRole();
    if (!role || !role->Data()) return;
    auto& worn = role->Data()->reptWearProperties;
    worn.clear();
    const int id = role->Bean()->iID;
    // If the skin worn is not in the player's list, the wearing properties stay empty.
    if (const TSkinInfo* skin = GetRoleSkin(id, GetRoleCurSkinID(id)))
        worn.insert(worn.end(), skin->reptWearProperties.begin(), skin->reptWearProperties.end());
}

void Role_Module::QueryRoleRsp(const TGetRoleInfoRsp& rsp) {
    logging::Info("【角色系统】当前角色id = {}", rsp.iCurHeroID);
    // The summary is put together and logged before the result code is checked, so a failed answer
    // leaves a trace too.
    std::vector<std::string> lines;
    for (const THeroInfo& hero : rsp.reptHeroInfo) {
        std::vector<uint32_t> equips;
        for (const TEquipmentItem& item : hero.reptEquipmentItem) equips.push_back(item.nEquipID);
        lines.push_back("id = " + std::to_string(hero.iRoleID) + "，穿戴着装备：" +
                        (equips.empty() ? std::string("空的") : text::Join(equips, "，")));
    }
    logging::Info("【角色系统】查询到角色：\n{}",
                  lines.empty() ? std::string("空的") : text::Join(lines, "\n"));
    if (ProtoErrorTip::Failed(rsp.iRet)) return;

    SetPhase(rsp);
    std::vector<Role> roles;
    for (const THeroInfo& hero : rsp.reptHeroInfo) {
        // Wraps the server's data in temporary roles without a config row, which is enough because
        // `UpdateRoles` reads nothing but the data.
        Role role;
        role.SetData(hero);
        roles.push_back(std::move(role));
    }
    UpdateRoles(roles);
    // Sent after the roster is updated, so views that redraw on either notification read the new
    // data.
    CUIFrame::SendNotification(NotifyStrings::Mode_Role::UpdateData);
    CUIFrame::SendNotification(NotifyStrings::Mode_Role::RoleNotify);
    // The upgrade mark is checked again only when the answer includes the current hero, since the
    // answer may cover other heroes alone.
    if (std::ranges::find(rsp.reptHeroInfo, rsp.iCurHeroID, &THeroInfo::iRoleID) !=
        rsp.reptHeroInfo.end()) {
        Equip_Module::CheckHeroUpgradeRedPoint();
    }
}

void Role_Module::OnSelectHeroRsp(const TSelectHeroRsp& rsp) {
    logging::Info("【角色系统】选择角色回包iRet = {}", rsp.iRet);
    logging::Info("【角色系统】选择角色id = {}", rsp.iCurHeroID);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    SetPhase(rsp);
    // The hero's data is optional in this answer; without it the roster keeps what it had, and the
    // views are still told of the change.
    if (rsp.stHeroInfo) {
        Role role;
        role.SetData(*rsp.stHeroInfo);
        UpdateRoles({role});
    }
    CUIFrame::SendNotification(NotifyStrings::Mode_Role::ChangedRole);
    Equip_Module::CheckHeroUpgradeRedPoint();
}

void Role_Module::UnlockHeroRsp(const TUnlockHeroRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // The answer is used only for its id. The hero's data is fetched by a new query, and the views
    // redraw when `QueryRoleRsp` handles that.
    SendQueryHeroReq(rsp.iRoleID);
}

void Role_Module::UpgradeHeroStarRsp(const TUpgradeHeroStarRsp& rsp) {
    logging::Info("【英雄系统】强化英雄升星iRet = {}  英雄id = {}", rsp.iRet, rsp.iHeroID);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    SendQueryHeroReq(rsp.iHeroID);
    // Goes out before the query above is answered, so the roster still holds the old data; the new
    // star level therefore travels with the notification.
    CUIFrame::SendNotification(NotifyStrings::Mode_Role::RoleUpgrade, rsp.iStarLvl);
}

void Role_Module::BreakHeroStarRsp(const TBreakHeroStarRsp& rsp) {
    logging::Info("【英雄系统】突破英雄升星iRet = {}  英雄id = {}", rsp.iRet, rsp.iHeroID);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // As with an upgrade, the fresh data comes later, and the level reached is sent along with the
    // notification.
    SendQueryHeroReq(rsp.iHeroID);
    CUIFrame::SendNotification(NotifyStrings::Mode_Role::RoleBreak, rsp.iCurStarLvl);
}

void Role_Module::ResetHeroStarRsp(const TResetHeroStarRsp& rsp) {
    logging::Info("【英雄系统】重置英雄星级iRet = {}  英雄id = {}", rsp.iRet, rsp.iHeroID);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // A reset sends no notification of its own: the views learn of it through those of
    // `QueryRoleRsp`.
    SendQueryHeroReq(rsp.iHeroID);
}

void Role_Module::QueryAllSkinLIstRsp(const TQueryAllSkinLIstRsp& rsp) {
    logging::Info("【英雄系统】请求英雄皮肤列表iRet = {}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    if (rsp.reptSkinList.empty()) {
        logging::Info("【英雄系统】皮肤个数 = 0");
        // An empty answer is stored as no list, so the readers' test for a missing list covers
        // both cases.
        moduleData.allSkinList.reset();
    } else {
        logging::Info("【英雄系统】皮肤个数 = {}", rsp.reptSkinList.size());
        moduleData.allSkinList = rsp.reptSkinList;
    }
    // The heroes' collecting properties derive from the list, so they are rebuilt before the views
    // are told.
    UpdateSkinCollectProperties();
    CUIFrame::SendNotification(NotifyStrings::Mode_Role::UpdateSkinData);
}

void Role_Module::QueryUpgradeSkinRsp(const TUpgradeSkinRsp& rsp) {
    logging::Info("【英雄系统】请求英雄皮肤列表iRet = {}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // A success without skin data is logged and changes nothing, and no notification goes out.
    if (!rsp.stSkinInfo) {
        logging::Error("【英雄系统】皮肤等级数据错误");
        return;
    }
    logging::Info("【英雄系统】皮肤ID = {},lv:{}", rsp.stSkinInfo->iSkinID, rsp.stSkinInfo->iLvl);
    // The list is updated first, because both rebuilds below read from it; the notification comes
    // last, when the heroes' properties match the list again.
    UpateOneSkinInfo(*rsp.stSkinInfo);
    UpdateSkinCollectProperties();
    UpdateSkinWearProperties();
    CUIFrame::SendNotification(NotifyStrings::Mode_Role::UpdateSkinData);
}

REGISTER_MODULE(Role_Module);
