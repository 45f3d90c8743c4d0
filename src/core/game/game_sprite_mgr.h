#pragma once

#include <string>

#include "base/ptr.h"
#include "core/game/wallet_enum.h"

class Sprite;
enum class SkillIconType;

enum class ItemAtlasType { None, Common, Item, Shop, Equip, Skill, Relique };

/// The game's pictures by kind and name. Each is empty for a name that its atlas or folder lacks.
namespace CGameSpriteMgr {

/// A sprite's name, or an id written in decimal.
struct Name : std::string {
    Name(const char* name) : std::string(name) {}
    Name(std::string name) : std::string(std::move(name)) {}
    Name(int id) : std::string(std::to_string(id)) {}
};

Ptr<Sprite> GetSprite(ItemAtlasType tp, const Name& icon);
Ptr<Sprite> GetUICommon(const Name& name);
/// A kind without an icon is logged, and gets the coin.
Ptr<Sprite> GetUICommonCurrency(WalletEnum type);
Ptr<Sprite> GetMain(const Name& name);
Ptr<Sprite> GetBattle(const Name& name);
Ptr<Sprite> GetSkillIcon(const Name& id);
Ptr<Sprite> GetExploreRelique(const Name& id);
Ptr<Sprite> GetZoneStatusIcon(const Name& name);
Ptr<Sprite> GetBattleOrderIcon(const Name& name);
Ptr<Sprite> GetCard(const Name& name);
Ptr<Sprite> GetOfflineAwardUI(const Name& name);
Ptr<Sprite> GetItemUI(const Name& name);
Ptr<Sprite> GetEquip(const Name& equipid);
/// The back of a piece's tile in the colour of its quality, one for the piece wherever it shows.
Ptr<Sprite> GetEquipBack(int quality);
Ptr<Sprite> GetHeroIcon(const Name& id);
/// In the current room's style.
Ptr<Sprite> GetMap(const Name& spriteName);
Ptr<Sprite> GetMapCommon(const Name& spriteName);

Ptr<Sprite> GetCharUI(const Name& name);
Ptr<Sprite> GetBattleInUI(const Name& name);
Ptr<Sprite> GetHeroIconNew(const Name& name);
Ptr<Sprite> GetAchievementIcon(const Name& fileName);
Ptr<Sprite> GetBossIcon(int boiType);
/// A dialog portrait. "…|N" names the current hero's portrait N.
Ptr<Sprite> GetLihui(const std::string& name);
Ptr<Sprite> GetSkillIconBg(SkillIconType iconType);

/// The map style of the current room.
std::string GetStylePrefix();

}  // namespace CGameSpriteMgr
