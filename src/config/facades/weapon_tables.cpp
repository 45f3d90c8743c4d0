#include "config/facades/weapon_tables.h"

using namespace cfg;

namespace {

enum Flag {
    kCache = 1,
    kThroughWall = 2,
    kThroughEntity = 4,
    kThroughInsideWall = 8,
    kMoreHits = 16,
    kIgnoreShield = 32,
};

/// Takes each higher flag off once, rather than testing a bit. The two agree from 0 to 63; above
/// that every flag counts as set, and below it none.
bool HasFlag(const TWeapon_weapon& weapon, Flag flag) {
    int rest = weapon.iSpecialAttribute;
    for (int higher = kIgnoreShield; higher > flag; higher /= 2) {
        if (rest >= higher) rest -= higher;
    }
    return rest >= flag;
}

}  // namespace

bool CDT_Weapon_Weapon::bCache(const Row<TWeapon_weapon>& weapon) {
    return HasFlag(*weapon, kCache);
}

bool CDT_Weapon_Weapon::bThroughWall(const Row<TWeapon_weapon>& weapon) {
    return HasFlag(*weapon, kThroughWall);
}

bool CDT_Weapon_Weapon::bThroughEntity(const Row<TWeapon_weapon>& weapon) {
    return HasFlag(*weapon, kThroughEntity) || HasFlag(*weapon, kCache);
}

bool CDT_Weapon_Weapon::bThroughInsideWall(const Row<TWeapon_weapon>& weapon) {
    return HasFlag(*weapon, kThroughInsideWall);
}

bool CDT_Weapon_Weapon::bMoreHitp(const Row<TWeapon_weapon>& weapon) {
    return HasFlag(*weapon, kMoreHits);
}

bool CDT_Weapon_Weapon::bIgnoreSheild(const Row<TWeapon_weapon>& weapon) {
    return weapon->iBallistic < 0 || HasFlag(*weapon, kIgnoreShield);
}
