/*
 * Turns the skin table and the hero break table into looks that can be searched by skin id and by
 * hero and break level. `GetSkin` joins the two for each type of look: the skin's own entry comes
 * first, then the hero's break look. Both maps hold configuration only; the worn skin and the
 * break level are read through `Role_Module` at every lookup. Lookups hand out pointers into the
 * maps, so none may be kept across a call of `LoadBeans`.
 */
#include "features/heroes/skin_module.h"

#include <algorithm>

#include "base/parse.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/hero_tables.h"
#include "features/heroes/role_module.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"

using namespace GameClient;
using SkinType = Skin_Module::SkinType;

namespace {

// Matched exactly, case included, against the type part of a break row's `sAwardEffect`.
constexpr std::pair<const char*, SkinType> kTypeNames[] = {
    {"eDebut", SkinType::eDebut},
    {"eStep", SkinType::eStep},
    {"eRevive", SkinType::eRevive},
    {"eVFXHitted", SkinType::eVFXHitted},
    {"eVFXDead", SkinType::eVFXDead},
    {"eSoundHitted", SkinType::eSoundHitted},
    {"eSoundDead", SkinType::eSoundDead},
    {"eModelRole", SkinType::eModelRole},
    {"eModelWeapon", SkinType::eModelWeapon},
    {"eTextureRole", SkinType::eTextureRole},
    {"eTextureWeapon", SkinType::eTextureWeapon},
    {"eIcon", SkinType::eIcon},
    {"eLihui", SkinType::eLihui}};

const Skin_Module::SkinData* Find(const Skin_Module::Looks& looks, SkinType type) {
    const auto found = looks.find(type);
    return found == looks.end() ? nullptr : &found->second;
}

// The id is taken from the hero's row, so a hero that was given another's row by `SetBean` gets
// that other hero's break looks.
std::optional<int> CurrentHeroId() {
    const Role_Module::Role* role = Role_Module::CurRole();
    return role ? std::optional(role->Bean()->iID) : std::nullopt;
}

}  // namespace

const Skin_Module::SkinData* Skin_Module::Skin_Suit::GetSkin(SkinType type) const {
    return Find(skins, type);
}

const Skin_Module::SkinData* Skin_Module::Skin_Intensify::GetSkin(SkinType type) const {
    return Find(skins, type);
}

void Skin_Module::OnCreate() {
    LoadBeans();
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_WEAR_SKIN,
                                     {this, &Skin_Module::OnWearSkinRsp});
}

std::optional<SkinType> Skin_Module::ParseSkinType(std::string_view text) {
    for (const auto& [name, type] : kTypeNames) {
        if (text == name) return type;
    }
    // Text that is no known name may still be a number: "12" gives `eIcon`, while "0" and "14"
    // give nothing. The range check relies on the enumerators running from 1 to 13 without a gap.
    const auto number = parse::TryInt(text);
    if (number && *number >= static_cast<int>(SkinType::eDebut) &&
        *number <= static_cast<int>(SkinType::eLihui))
        return static_cast<SkinType>(*number);
    return std::nullopt;
}

void Skin_Module::LoadBeans() {
    // Break looks are appended below, so without clearing, a second load would double them.
    _suits.clear();
    _intensifys.clear();
    for (const auto& row : CDTMgr::Instance().DT_Character_Skin.GetAllItems()) {
        Skin_Suit suit{.id = row->iID};
        // An empty cell or a zero id leaves no entry at all. That absence is what lets `GetSkin`
        // go on to the break look for the type.
        const auto add = [&](bool present, SkinType type, SkinData data) {
            if (present) suit.skins[type] = std::move(data);
        };
        add(!row->sModuleId.empty(), SkinType::eModelRole, {0, row->sModuleId});
        if (const auto weapon = parse::TryInt(row->sWeaponID))
            add(true, SkinType::eModelWeapon, {*weapon, {}});
        add(!row->sTextureID.empty(), SkinType::eTextureRole, {0, row->sTextureID});
        add(!row->sTextureWeapon.empty(), SkinType::eTextureWeapon, {0, row->sTextureWeapon});
        add(!row->sIcon.empty(), SkinType::eIcon, {0, row->sIcon});
        add(!row->sLihui.empty(), SkinType::eLihui, {0, row->sLihui});
        // There is no hit sound of its own: the hit effect's id stands for it.
        add(row->iHittedEffectID != 0, SkinType::eVFXHitted, {row->iHittedEffectID, {}});
        add(row->iHittedEffectID != 0, SkinType::eSoundHitted, {row->iHittedEffectID, {}});
        add(row->iDeadEffectID != 0, SkinType::eVFXDead, {row->iDeadEffectID, {}});
        add(row->iDeadSoundID != 0, SkinType::eSoundDead, {row->iDeadSoundID, {}});
        _suits[row->iID] = std::move(suit);
    }
    for (const auto& row : DataTableMgr::Instance().GetAllHeroBreaks()) {
        // A break level without an award adds no look, so `GetIntensify` answers for it with the
        // nearest lower level that has one.
        if (row->sAwardEffect.empty()) continue;
        Skin_Intensify look{.idHero = row->iHeroId, .level = row->iBreakLvl};
        // For example, "eVFXDead;120|eIcon;abc" gives `eVFXDead` the ID 120 and `eIcon` the Path
        // "abc". A piece that doesn't split into exactly two parts is skipped.
        for (const std::string& piece : CDTMgr::SpliteStrToString(row->sAwardEffect, '|')) {
            const std::vector<std::string> parts = CDTMgr::SpliteStrToString(piece, ';');
            if (parts.size() != 2) continue;
            const auto type = ParseSkinType(parts[0]);
            // When a type is repeated within one row, the first usable piece wins.
            if (!type || look.skins.contains(*type)) continue;
            const auto id = parse::TryInt(parts[1]);
            look.skins[*type] = id ? SkinData{*id, {}} : SkinData{0, parts[1]};
        }
        _intensifys[row->iHeroId].push_back(std::move(look));
    }
    // `GetIntensify` needs ascending levels, as it keeps the last look below the wanted level.
    for (auto& [hero, looks] : _intensifys)
        std::ranges::stable_sort(looks, {}, &Skin_Intensify::level);
}

const Skin_Module::Skin_Suit* Skin_Module::GetSuit(int id) const {
    const auto found = _suits.find(id);
    return found == _suits.end() ? nullptr : &found->second;
}

const Skin_Module::SkinData* Skin_Module::GetSkinBySuit(SkinType type, int id) const {
    const Skin_Suit* suit = GetSuit(id);
    return suit ? suit->GetSkin(type) : nullptr;
}

// With looks at levels 2, 5 and 8, level 6 gives the look of 5 and level 1 gives null. Looks are
// not merged: a type missing at 5 isn't sought at 2.
const Skin_Module::Skin_Intensify* Skin_Module::GetIntensify(int level,
                                                             std::optional<int> idRole) const {
    const std::optional<int> hero = idRole ? idRole : CurrentHeroId();
    if (!hero) return nullptr;
    const auto found = _intensifys.find(*hero);
    if (found == _intensifys.end()) return nullptr;
    const Skin_Intensify* below = nullptr;
    for (const Skin_Intensify& look : found->second) {
        if (look.level == level) return &look;
        if (look.level < level) below = &look;
    }
    return below;
}

const Skin_Module::SkinData* Skin_Module::GetSkinByIntensify(SkinType type, int level,
                                                             std::optional<int> idRole) const {
    const Skin_Intensify* look = GetIntensify(level, idRole);
    return look ? look->GetSkin(type) : nullptr;
}

Row<cfg::TCharacter_Skin> Skin_Module::GetBeanBySuitID(int id) {
    return CDTMgr::Instance().DT_Character_Skin.GetItemByID(id);
}

int Skin_Module::GetRoleIDOwnedSuit(int id) {
    const auto row = GetBeanBySuitID(id);
    return row ? row->iHeroId : 0;
}

// The choice is made per type, so a skin with only an icon still shows the break level's model.
// `LoadBeans` fills no `eDebut`, `eStep` or `eRevive` from the skin table; these come from break
// looks alone. Passing `idSkin` asks about a skin other than the worn one.
const Skin_Module::SkinData* Skin_Module::GetSkin(SkinType type, std::optional<int> idRole,
                                                  std::optional<int> idSkin) const {
    const std::optional<int> hero = idRole ? idRole : CurrentHeroId();
    if (!hero) return nullptr;
    const int skin = idSkin.value_or(Role_Module::GetRoleCurSkinID(*hero));
    if (const SkinData* own = GetSkinBySuit(type, skin)) return own;
    const Role_Module::Role* role = Role_Module::GetRole(*hero);
    // The break level is part of the server's data, so until that arrives only the skin's own
    // entries can be found.
    if (!role || !role->Data()) return nullptr;
    return GetSkinByIntensify(type, role->Data()->iBreakLvl, *hero);
}

void Skin_Module::SendWearSkinReq(int roleID, int skinID) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_WEAR_SKIN, {.iRoleID = roleID, .iSkinID = skinID});
}

// Only the result code is handled here; the reply changes nothing in this module's maps.
void Skin_Module::OnWearSkinRsp(const TWearSkinRsp& rsp) {
    ProtoErrorTip::Failed(rsp.iRet);
}

REGISTER_MODULE(Skin_Module);
