#pragma once

/// The enumerations that the whole battle uses to speak of entities.

#include <string>

enum class EEntityType {
    Invalid = 0,
    Hero = 1,
    Soldier = 11,
    Elite = 12,
    Boss = 21,
    Baby = 31,
    PartBody = 32,
    Tower = 33,
    Ornament = 51,
};

/// `Hitted` lasts for as long as a knock-back.
enum class EEntityState { Normal, Hitted, Dead };

enum class GameBattleElementEnum { eNone, eThunder, eFire, eIce, ePoison, eThunderFire };

/// Which gauge the flame thrower's bar shows.
enum class FireProgState { Normal, Overload };

/// The kinds of room after which a skill may heal.
enum class LayerRecoverCheckType { Invalid, Monster, Even, Odd, Boss };

/// The spelling of a value, or its number when it has none.
std::string NameOf(EEntityType type);
std::string NameOf(GameBattleElementEnum element);
