/*
 * Turns entity types and battle elements into the spelling of their enumerators, as a plain lookup
 * without state.
 */
#include "battle/entity/entity_types.h"

std::string NameOf(EEntityType type) {
    switch (type) {
        case EEntityType::Invalid: return "Invalid";
        case EEntityType::Hero: return "Hero";
        case EEntityType::Soldier: return "Soldier";
        case EEntityType::Elite: return "Elite";
        case EEntityType::Boss: return "Boss";
        case EEntityType::Baby: return "Baby";
        case EEntityType::PartBody: return "PartBody";
        case EEntityType::Tower: return "Tower";
        case EEntityType::Ornament: return "Ornament";
    }
    // Reached by a value that matches no enumerator, such as one cast from a number: 22 comes back
    // as "22". The switch has no default, so a compiler that checks switches can point out an
    // enumerator left without a case.
    return std::to_string(static_cast<int>(type));
}

std::string NameOf(GameBattleElementEnum element) {
    switch (element) {
        case GameBattleElementEnum::eNone: return "eNone";
        case GameBattleElementEnum::eThunder: return "eThunder";
        case GameBattleElementEnum::eFire: return "eFire";
        case GameBattleElementEnum::eIce: return "eIce";
        case GameBattleElementEnum::ePoison: return "ePoison";
        case GameBattleElementEnum::eThunderFire: return "eThunderFire";
    }
    return std::to_string(static_cast<int>(element));
}
