#pragma once

#include <string>

/// The kinds of currency and of reward icon. A battle item's value is its item id.
enum class WalletEnum {
    Gold = 1,
    Diamond = 2,
    Key = 3,  // vitality
    Reborn = 4,
    DiamondBoxNormal = 21,
    DiamondBoxLarge = 22,
    Equip_Random_Quality_1 = 101,
    Equip_Random_Quality_2,
    Equip_Random_Quality_3,
    Equip_Random_Quality_4,
    Equip_Random_Quality_5,
    Equip_Random_Quality_6,
    Equip_Random_Quality_7,
    Equip_Random_Quality_8,
    EquipExp_Random = 201,
    Free_Ad = 301,
    LevelExp = 1001,
    BattleGold = 1002,
    BattleDiamond = 1003,
    BattleItem_30101 = 30101,
    BattleItem_30102 = 30102,
    BattleItem_30103 = 30103,
    BattleItem_30105 = 30105,
    BattleItem_30106 = 30106,
    BattleItem_30107 = 30107,
};

/// A kind's name as the logs give it; a value outside the list by number.
std::string WalletEnumName(WalletEnum type);
