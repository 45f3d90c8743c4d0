/*
 * Gathers what a hero brings from outside a battle and reduces an attribute set to one combat
 * power number. InitAttribute starts from a new set, then runs the relique texts through
 * ExcuteHero and the role's texts straight on the set. ExcuteHero sends each text to the first
 * taker: the global bonuses, the attribute set, or the list of level-up texts, which
 * Attribute2LevelUp later replays on a battle entity. Fighting reads a set by name and does not
 * touch the hero object.
 */
#include "battle/entity/attributes/hero_attribute.h"

#include <cmath>
#include <limits>

#include "base/log.h"
#include "base/text.h"
#include "battle/entity/entity_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/lobby_links.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/schema/all_game_cfg.h"

namespace {

constexpr int kDefaultHero = 1001;
constexpr std::string_view kLevelUp = "LevelUp:";

enum EquipPosition { eWeapon = 1, eClothes = 4, eJewelry1 = 16, eJewelry2 = 32 };

int CurrentHeroId() {
    return lobby_links::CurrentHero().id.value_or(kDefaultHero);
}

}  // namespace

// Made on the first call and shared by later ones, so the hero's state outlasts a single battle
// until something resets it.
CHeroAttribute& CGameBattleMgr::SelfAttribute() {
    Ptr<CHeroAttribute>& self = PerBoot<Ptr<CHeroAttribute>>();
    if (!self) self = New<CHeroAttribute>();
    return *self;
}

void CHeroAttribute::InitInBattle() {
    InitAttribute(CurrentHeroId(), false);
}

void CHeroAttribute::Init() {
    Init(CurrentHeroId());
}

void CHeroAttribute::Init(int charId) {
    InitAttribute(charId, true);
}

void CHeroAttribute::InitAttribute(int nCharId, bool calcSkill) {
    attribute = New<CAttributeBase>(nCharId, calcSkill);
    built = true;
    // Must come before the reliques are run, because their texts can add new entries to this list.
    levelups.clear();
    CalculateAllReliqueFightingNum();
    InitializeRole(nCharId);
}

void CHeroAttribute::InitReliques(int /*charID*/) {
    levelups.clear();
    CalculateAllReliqueFightingNum();
}

void CHeroAttribute::CalculateAllReliqueFightingNum() {
    for (const auto& [key, amount] : lobby_links::ReliqueAttributes()) {
        // A negative amount keeps its sign after the "+", which the goods parser reads back.
        ExcuteHero(fmt::format("{} + {}", key, ToText(amount)));
    }
}

void CHeroAttribute::InitializeRole(int nCharId) {
    for (const std::string& text : lobby_links::HeroAttributes(nCharId, this)) {
        attribute->Excute(std::string_view(text));
    }
}

// The order decides who gets a text. A level-up text is kept only when neither the bonuses nor the
// attribute set took it, and false means that nobody did.
bool CHeroAttribute::ExcuteHero(std::string_view att) {
    const GoodData data = CDT_Goods_Goods::GetGoodData(att);
    if (ExcuteHero(data.goodType, data.value)) return true;
    if (attribute->Excute(data)) return true;
    if (text::Contains(att, kLevelUp)) {
        levelups.emplace_back(att);
        return true;
    }
    return false;
}

// Values are in 1/10000 and add up: 500 and then 300 for "Global_UP_Weapon%" bring Up_Weapon from
// 0 to 0.08.
bool CHeroAttribute::ExcuteHero(std::string_view type, int64_t value) {
    if (type == "Global_UP_EquipAll%") {
        for (attributes::ValueFloatBase* up : {&Up_Weapon, &Up_Armor, &Up_Ornament, &Up_Pet})
            up->AddValuePercent(value);
    } else if (type == "Global_UP_Weapon%") {
        Up_Weapon.AddValuePercent(value);
    } else if (type == "Global_UP_Armor%") {
        Up_Armor.AddValuePercent(value);
    } else if (type == "Global_UP_Ornament%") {
        Up_Ornament.AddValuePercent(value);
    } else if (type == "Global_UP_Pet%") {
        Up_Pet.AddValuePercent(value);
    } else if (type == "Global_UP_Hero%") {
        Up_Hero.AddValuePercent(value);
    } else if (type == "Global_InGameGold%") {
        InGameGold.AddValuePercent(value);
    } else if (type == "Global_InGameExp%") {
        InGameExp.AddValuePercent(value);
    } else if (type != "Global_HarvestLevel") {
        // "Global_HarvestLevel" skips this return. It changes nothing here but counts as handled,
        // so the text overload does not offer it to the attribute set.
        return false;
    }
    return true;
}

void CHeroAttribute::Attribute2LevelUp(CEntityData& data) const {
    for (const std::string& text : levelups) data.ExcuteAttributes(std::string_view(text));
}

// The position is compared as a whole, so a combination such as 48 gets 0, like an unknown slot.
// Both jewelry slots share the ornament bonus.
float CHeroAttribute::GetAdditionPercent(int position) const {
    switch (position) {
        case eWeapon: return Up_Weapon.Value();
        case eClothes: return Up_Armor.Value();
        case eJewelry1:
        case eJewelry2: return Up_Ornament.Value();
        default: return 0;
    }
}

// The attribute set and the level-up texts stay; only the bonuses go back to zero.
void CHeroAttribute::ClearBattle() {
    for (attributes::ValueFloatBase* value :
         {&InGameGold, &InGameExp, &Up_Weapon, &Up_Hero, &Up_Armor, &Up_Pet, &Up_Ornament})
        value->ResetValue(0, 0);
}

int Fighting::CalculateFighting(const CAttributeBase& data, int nCharId) {
    const Row<cfg::TCharacter_Char> row =
        nCharId != 0 ? CDTMgr::Instance().DT_Character_Char.GetItemByID(nCharId) : nullptr;
    float sum = 0;
    for (const auto& [name, weight] :
         CDTMgr::Instance().DT_Character_Fighting.DicFightingWeight()) {
        const std::optional<float> value = data.FindValue(name);
        // A weight without a matching attribute adds nothing, and the rest of the sum still
        // counts.
        if (!value) {
            logging::Warning("【战斗力】找不到指定战斗力键Key = {}", name);
            continue;
        }
        float v = *value;
        // Only what goes beyond what every character has counts.
        if (row) {
            // With iSpeed 5, a MoveSpeed of 5.5 counts as 0.5, and one of 4 counts as 0 rather
            // than lowering the sum.
            if (name == "MoveSpeed") v = std::max(0.0f, v - static_cast<float>(row->iSpeed));
            if (name == "CritValue") v = std::max(0.0f, v - 1.5f);
            if (name == "HitRate") v = std::max(0.0f, v - 1);
        }
        sum += v * weight;
    }
    const float up = std::ceil(sum);
    // Written as a negation so that NaN fails it too. The limit becomes 2147483648 as a float, and
    // converting that or more to int would be undefined.
    if (!(up < static_cast<float>(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::min();
    return static_cast<int>(up);
}

// An unknown character has no power. For a known one the set is temporary, and nothing that
// CHeroAttribute gathers is run on it.
int Fighting::CalFightingChar(int charId) {
    if (!CDTMgr::Instance().DT_Character_Char.GetItemByID(charId)) return 0;
    return CalculateFighting(*New<CAttributeBase>(charId, true), charId);
}
