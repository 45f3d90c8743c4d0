#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/registry.h"
#include "base/text.h"
#include "engine/loop/random.h"
#include "engine/scene/scene_object.h"

class CAttackBase;
class CEntityBase;
class CPassiveSpell;
class ModelMask;
class WpObj_Base;
namespace GameClient {
struct TDropItem;
}
namespace QELGameDataConfig {
struct TBuff_alone;
struct TWeapon_weapon;
}  // namespace QELGameDataConfig

/// What the common tip window shows.
enum class ItemTipType { Skill, Item, Equip, Char, Buff, Skin };
enum class SkillIconType { Role = 1, Normal, Recover };

/// The helpers that the battle and the feature windows share.
namespace RoDurir::Utility::CommonFunction {

// The factories are templates so that only their callers need the battle's classes. The caller
// initialises what they make.

/// A plain weapon for an id without a class of its own.
template <class Weapon = WpObj_Base>
Ptr<Weapon> CreateWeapon(int weaponID) {
    Ptr<Weapon> special = Registry<Weapon>::Make(weaponID);
    return special ? special : New<Weapon>();
}
/// By a skill row's script id; empty for one without a class.
template <class Spell = CPassiveSpell>
Ptr<Spell> CreateSpell(const std::string& scriptId) {
    return Registry<Spell, std::string>::Make(scriptId);
}
template <class Attack = CAttackBase>
Ptr<Attack> CreateAttackScript(int id) {
    return Registry<Attack>::Make(id);
}

/// Opens the tip window, or refreshes it, pointing at `target` from `offset` above.
void ShowItemTipInternal(int id, const Ref<SceneObject>& target, float offset, ItemTipType tipType);
void ShowSkillTip(int id, const Ref<SceneObject>& target, float offset = 0);
void ShowItemTip(int id, const Ref<SceneObject>& target, float offset = 0);
void ShowEquipTip(int id, const Ref<SceneObject>& target, float offset = 0);
void ShowBuffTip(int id, const Ref<SceneObject>& target, float offset = 0);
void ShowSkinTip(int id, const Ref<SceneObject>& target, float offset = 0);
void ShowHeroTip(int id, const Ref<SceneObject>& target, float offset = 0);

/// 0 without a hero.
int GetCurHeroID();
/// The key of a room among all chapters.
int GetCurRoomID();
int GetCurRoomID(int stage, int level);
/// How far each hit lowers the chance of a room event, and its floor. 0 without a hero.
int GetCurDemonDecRatio();
int GetCurDemonMinRatio();

/// The buff that spreads from its carrier.
int GetPassBuffID();
void TryPassBloodBuff(const Ref<CEntityBase>& src, const Ref<CEntityBase>& target);
bool IsBuffCanRemove(const QELGameDataConfig::TBuff_alone& aloneCfg);
/// Whether `target` is in front of the body of `src`.
bool IsFaceFront(const Ref<CEntityBase>& src, const Ref<CEntityBase>& target);

/// The node that holds this weapon; empty without a body.
Ref<SceneObject> GetWeaponNode(const Ref<ModelMask>& body,
                               const QELGameDataConfig::TWeapon_weapon& weapon);
/// A flying weapon is drawn with the transparent things.
void SetWeaponFly(const Ref<SceneObject>& weaponGo, bool bFly);
/// Of every active particle system in the tree.
void SetEmissionEnable(const Ref<SceneObject>& parent, bool bEnable);
/// From the battle's effect cache, by the effect table's id.
Ref<SceneObject> GetEff(int fxID);

/// Over entries that have a `Weight` and an `EventID`.
template <class List>
int GetSum(const List& list) {
    int sum = 0;
    for (const auto& entry : list) sum += entry.Weight;
    return sum;
}
/// 0 for an empty list, and the first id when nothing has weight.
template <class List>
int WeightRand(const List& list) {
    if (list.empty()) return 0;
    int draw = Random::Int(0, GetSum(list));
    for (const auto& entry : list) {
        if (draw < entry.Weight) return entry.EventID;
        draw -= entry.Weight;
    }
    return list.front().EventID;
}

/// The curve of these control points, of which there must be one at least.
Vec2 Bezier(std::vector<Vec2> points, float t);

/// An active copy at its parent's origin and at scale 1.
Ref<SceneObject> CloneToParent(const Ref<SceneObject>& go, const Ref<SceneObject>& parent);
template <class T>
Ref<T> CloneToParent(const Ref<SceneObject>& go, const Ref<SceneObject>& parent) {
    return CloneToParent(go, parent)->GetComponent<T>();
}

/// A large number, cut and never rounded up: "1.23M".
std::string GetUnitStr(int64_t nNum);
/// Breaks after `oneLineMaxCnt` characters; outside the China edition, only before a word.
std::string SplitStrToLines(std::string_view str, int oneLineMaxCnt);
/// Whether it is an ASCII letter.
bool CheckIsEnch(char32_t character);
/// An 18-character resident identity number, with its region, date and check character.
bool IsIdNumbValid(std::string_view sIdNum);
/// A letter, then 5 to 17 letters, digits or underscores.
bool IsInputAccountValid(std::string_view sInput);
/// Eight letters and digits from a clock-seeded source of its own: no secret.
std::string CreateRandKeyword();
std::string GetSkillIconPath(SkillIconType iconType);

/// "type;id" or "type;id;count", and a list of them cut at '|'. Anything else throws.
GameClient::TDropItem ParseDropItemOne(std::string_view strAward);
std::vector<GameClient::TDropItem> ParseDropItemList(std::string_view strAward);

/// The texts of analytics events. Each ends with the Unix time.
std::string PackVector3(float x, float y);
std::string PackFunc(std::string_view funcName, std::initializer_list<text::Argument> args = {});
std::string PackCallback(std::string_view callbackName, std::string_view retStr);
std::string PackUIClick(std::string_view panelName, std::string_view widgetName);

}  // namespace RoDurir::Utility::CommonFunction

namespace CommonFunction = RoDurir::Utility::CommonFunction;

namespace RoDurir::CodingUtils {
/// Replaces what is not well-formed UTF-8 with U+FFFD.
std::string ConvertToUTF8(std::string_view source);
}  // namespace RoDurir::CodingUtils

namespace Ko::Util::ModelUtils {
/// A copy of the body, with a copy of the weapon, if one is named, in its left hand.
Ref<SceneObject> GenerateModel(const std::string& bodyPath, const std::string& weaponPath = {});
}  // namespace Ko::Util::ModelUtils
