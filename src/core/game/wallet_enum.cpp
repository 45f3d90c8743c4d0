/*
 * Gives a wallet kind its name for the logs: from a table first, then built from the value for two
 * numeric ranges, and otherwise as the plain number.
 */
#include "core/game/wallet_enum.h"

#include <map>

std::string WalletEnumName(WalletEnum type) {
    static const std::map<WalletEnum, const char*> kNames{
        {WalletEnum::Gold, "Gold"},
        {WalletEnum::Diamond, "Diamond"},
        {WalletEnum::Key, "Key"},
        {WalletEnum::Reborn, "Reborn"},
        {WalletEnum::DiamondBoxNormal, "DiamondBoxNormal"},
        {WalletEnum::DiamondBoxLarge, "DiamondBoxLarge"},
        {WalletEnum::EquipExp_Random, "EquipExp_Random"},
        {WalletEnum::Free_Ad, "Free_Ad"},
        {WalletEnum::LevelExp, "LevelExp"},
        {WalletEnum::BattleGold, "BattleGold"},
        {WalletEnum::BattleDiamond, "BattleDiamond"},
    };
    if (const auto found = kNames.find(type); found != kNames.end()) return found->second;
    const int value = static_cast<int>(type);
    // The quality is the distance from 100, so 103 gives Equip_Random_Quality_3.
    if (value > 100 && value < 200) return "Equip_Random_Quality_" + std::to_string(value - 100);
    // Here the whole value is kept, because it is the item's id: 30101 gives BattleItem_30101.
    if (value > 30000 && value < 40000) return "BattleItem_" + std::to_string(value);
    return std::to_string(value);
}
