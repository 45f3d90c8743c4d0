#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/entity/attributes/attribute_base.h"

class CEntityData;

/// Everything that a hero has outside a battle: its character, the role's skins, stars,
/// achievements and equipment, and the relique suits. It also keeps the bonuses that are no
/// attribute of an entity, and the level-up texts that only a battle entity can apply.
class CHeroAttribute : public Object {
public:
    /// The current hero (1001 without one), without its innate skills' texts.
    void InitInBattle();
    void Init();
    void Init(int charId);
    void InitAttribute(int nCharId, bool calcSkill);
    void InitReliques(int charID);
    void InitializeRole(int nCharId);
    void CalculateAllReliqueFightingNum();

    /// A bonus, an attribute, or else a "LevelUp:" text kept for the battle entity.
    bool ExcuteHero(std::string_view att);
    /// Only the bonuses.
    bool ExcuteHero(std::string_view type, int64_t value);
    void Attribute2LevelUp(CEntityData& data) const;
    /// The upgrade bonus of an equipment slot.
    float GetAdditionPercent(int position) const;
    void ClearBattle();
    void ClearCards() { levelups.clear(); }
    /// Whether a hero's attributes have been gathered yet.
    bool IsBuilt() const { return built; }

    Ptr<CAttributeBase> attribute = New<CAttributeBase>();
    std::vector<std::string> levelups;
    attributes::ValueFloatBase InGameGold;
    attributes::ValueFloatBase InGameExp;
    attributes::ValueFloatBase Up_Weapon;
    attributes::ValueFloatBase Up_Hero;
    attributes::ValueFloatBase Up_Armor;
    attributes::ValueFloatBase Up_Pet;
    attributes::ValueFloatBase Up_Ornament;

private:
    bool built = false;
};

/// Combat power: a weighted sum of the bonuses of an attribute set.
class Fighting {
public:
    /// With a character (not 0), what every character of that kind has is not counted.
    static int CalculateFighting(const CAttributeBase& data, int nCharId);
    static int CalFightingChar(int charId);
};
