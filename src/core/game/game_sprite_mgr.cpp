/*
 * Turns a kind and a name or id into a sprite by one of two routes: an entry of a named atlas
 * through game_links::AtlasSprite, or a single PNG under Images/atlas through
 * game_links::LoadSprite. GetSprite picks among the six atlases of a table by enum value, while
 * the other atlas getters name theirs directly. GetMap builds its atlas name from the current
 * room's style, and GetLihui may ask the battle for its hero. Nothing is kept between calls, so
 * each one goes to game_links again.
 */
#include "core/game/game_sprite_mgr.h"

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "core/game/game_links.h"
#include "core/game/helpers/battle_facts.h"
#include "core/util/common_function.h"
#include "engine/render/sprite.h"

namespace CGameSpriteMgr {
namespace {

// The order follows ItemAtlasType without its None, since GetSprite reads the entry at the enum
// value minus one: Skill is 5 and picks index 4, skillicon. A new enumerator needs its atlas at
// the matching place.
constexpr const char* kItemAtlases[] = {"uicommon", "item",      "shopui",
                                        "equips",   "skillicon", "relique"};

// Gold must stay in this list: it is what GetUICommonCurrency falls back to for a kind that is not
// here.
constexpr std::pair<WalletEnum, const char*> PropPath[] = {
    {WalletEnum::Gold, "icon_coin"},
    {WalletEnum::Diamond, "Currency_Diamond"},
    {WalletEnum::Key, "new_icon_power_s"},
    {WalletEnum::Free_Ad, "Currency_AdRemove"},
    {WalletEnum::DiamondBoxNormal, "Currency_DiamondBoxNormal"},
    {WalletEnum::DiamondBoxLarge, "Currency_DiamondBoxLarge"},
    {WalletEnum::Equip_Random_Quality_3, "Currency_Equip_Random_Quality_3"},
    {WalletEnum::Equip_Random_Quality_4, "Currency_Equip_Random_Quality_4"},
    {WalletEnum::Equip_Random_Quality_5, "Currency_Equip_Random_Quality_5"},
    {WalletEnum::Equip_Random_Quality_6, "Currency_Equip_Random_Quality_6"},
    {WalletEnum::Equip_Random_Quality_7, "Currency_Equip_Random_Quality_7"},
    {WalletEnum::EquipExp_Random, "Currency_EquipExp_Random"},
};

Ptr<Sprite> FromAtlas(const std::string& atlas, const std::string& name) {
    return game_links::AtlasSprite(atlas, name);
}

Ptr<Sprite> FromFolder(const std::string& folder, const std::string& name) {
    return game_links::LoadSprite("Images/atlas/" + folder + "/" + name + ".png");
}

}  // namespace

Ptr<Sprite> GetSprite(ItemAtlasType tp, const Name& icon) {
    // None is 0, and 0 - 1 wraps round to the largest size_t, so the single bound check below
    // turns away None as well as values past Relique.
    const size_t index = static_cast<size_t>(tp) - 1;
    return index < std::size(kItemAtlases) ? FromAtlas(kItemAtlases[index], icon) : nullptr;
}

Ptr<Sprite> GetUICommonCurrency(WalletEnum type) {
    for (const auto& [kind, icon] : PropPath) {
        if (kind == type) return GetUICommon(icon);
    }
    logging::Error("SpriteManager: GetUICommonCurrency[{}] is not in ConstString.PropPath",
                   WalletEnumName(type));
    // The second call finds Gold in the table and so ends there. Reborn, for example, has no
    // entry: it is logged and comes back as icon_coin.
    return GetUICommonCurrency(WalletEnum::Gold);
}

Ptr<Sprite> GetUICommon(const Name& name) {
    return GetSprite(ItemAtlasType::Common, name);
}
Ptr<Sprite> GetItemUI(const Name& name) {
    return GetSprite(ItemAtlasType::Item, name);
}
Ptr<Sprite> GetEquip(const Name& equipid) {
    return GetSprite(ItemAtlasType::Equip, equipid);
}
Ptr<Sprite> GetEquipBack(int quality) {
    // The number is appended without padding to a fixed width, so quality 3 asks for BG003.
    return GetEquip("BG00" + std::to_string(quality));
}
Ptr<Sprite> GetSkillIcon(const Name& id) {
    return GetSprite(ItemAtlasType::Skill, id);
}
Ptr<Sprite> GetExploreRelique(const Name& id) {
    return GetSprite(ItemAtlasType::Relique, id);
}
Ptr<Sprite> GetMain(const Name& name) {
    return FromAtlas("mainui", name);
}
Ptr<Sprite> GetBattle(const Name& name) {
    return FromAtlas("battleuis", name);
}
Ptr<Sprite> GetZoneStatusIcon(const Name& name) {
    return FromAtlas("loginui", name);
}
Ptr<Sprite> GetBattleOrderIcon(const Name& name) {
    return FromAtlas("BattleOrder", name);
}
Ptr<Sprite> GetCard(const Name& name) {
    return FromAtlas("cardui", name);
}
Ptr<Sprite> GetOfflineAwardUI(const Name& name) {
    return FromAtlas("offlineAward", name);
}
Ptr<Sprite> GetHeroIcon(const Name& id) {
    return FromAtlas("heroicon", id);
}
Ptr<Sprite> GetMap(const Name& spriteName) {
    // The style is read at each call, so the same sprite name can give another picture once the
    // room changes.
    return FromAtlas("MapAtlas_" + GetStylePrefix(), spriteName);
}
Ptr<Sprite> GetMapCommon(const Name& spriteName) {
    return FromAtlas("MapAtlas_Common", spriteName);
}

Ptr<Sprite> GetCharUI(const Name& name) {
    return FromFolder("CharUI", name);
}
Ptr<Sprite> GetBattleInUI(const Name& name) {
    return FromFolder("BattleInUI/DynamicLoad", name);
}
Ptr<Sprite> GetHeroIconNew(const Name& name) {
    return FromFolder("HeroIcon/DynamicLoad", name);
}
Ptr<Sprite> GetAchievementIcon(const Name& fileName) {
    return FromFolder("Achievement/DynamicLoad", fileName);
}
Ptr<Sprite> GetBossIcon(int boiType) {
    return FromFolder("BattleUI", Format("icon_boss_{0}", boiType));
}

Ptr<Sprite> GetLihui(const std::string& name) {
    const size_t bar = name.find('|');
    // A name without a bar is already the file's name in the Lihui folder.
    if (bar == std::string::npos) return FromFolder("Lihui", name);
    // "|2" is the current hero's second portrait.
    const std::optional<battle_facts::Hero> hero = battle_facts::CurrentHero();
    // The number after the bar counts one hero's portraits, so without a hero there is nothing to
    // look up.
    if (!hero) return nullptr;
    // Only the text after the bar is parsed: for "x|2" and a hero of id 7 this asks for portrait 2
    // of hero 7.
    const std::optional<std::string> portrait =
        game_links::PortraitPath(hero->id, parse::Int(name.substr(bar + 1)));
    return FromFolder("Lihui", portrait.value_or(name));
}

Ptr<Sprite> GetSkillIconBg(SkillIconType iconType) {
    const std::string path = RoDurir::Utility::CommonFunction::GetSkillIconPath(iconType);
    // The path goes to LoadSprite as it stands, without the folder and the ending that FromFolder
    // would add.
    if (!path.empty()) return game_links::LoadSprite(path);
    logging::Error("[SpriteManager] GetSkillIconBg icon底框类型错误");
    return nullptr;
}

std::string GetStylePrefix() {
    return game_links::RoomStyle();
}

}  // namespace CGameSpriteMgr
