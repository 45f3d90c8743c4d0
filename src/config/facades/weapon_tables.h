#pragma once

/// Weapons and their bullets.

#include "config/schema/weapon.h"
#include "config/table_facade.h"
#include "engine/physics/layers.h"

/// The tests read `iSpecialAttribute`, a sum of the values given with each.
class CDT_Weapon_Weapon final : public TableFacade<cfg::TWeapon_weapon> {
public:
    CDT_Weapon_Weapon()
        : TableFacade("CDT_Weapon_Weapon", &DataTableMgr::GetAllWeapon_weapon,
                      &cfg::TWeapon_weapon::iWeaponID) {}

    /// 1: the bullets are pooled.
    static bool bCache(const Row<cfg::TWeapon_weapon>& weapon);
    /// 2: through every wall.
    static bool bThroughWall(const Row<cfg::TWeapon_weapon>& weapon);
    /// 4, and 1 as well.
    static bool bThroughEntity(const Row<cfg::TWeapon_weapon>& weapon);
    /// 8: through the walls within the room.
    static bool bThroughInsideWall(const Row<cfg::TWeapon_weapon>& weapon);
    /// 16: hits the same target more than once.
    static bool bMoreHitp(const Row<cfg::TWeapon_weapon>& weapon);
    /// 32, or a negative `iBallistic`.
    static bool bIgnoreSheild(const Row<cfg::TWeapon_weapon>& weapon);

    /// What the weapon's bullets collide with.
    static LayerMask GetLayer(const Row<cfg::TWeapon_weapon>& weapon);
};
