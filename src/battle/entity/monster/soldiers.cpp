/*
 * Adds small differences to the common monster: some soldiers act right after the base start,
 * others alter a hit as it arrives. The start overrides call CEntityMonster::StartInit first, and
 * the hit overrides change the attack data in place.
 */
#include "battle/entity/monster/soldiers.h"

#include "battle/entity/attack_data.h"
#include "battle/session/controls/walk_ctrl.h"
#include "config/schema/character.h"

namespace {

class EntitySoldier100101 final : public CEntityMonster {};

/// Makes its weapon once it has started.
class EntitySoldier101105 final : public CEntityMonster {
    void StartInit() override {
        CEntityMonster::StartInit();
        // Without a character row there is no weapon id, so none is made.
        if (Data_table) InitWeapon(Data_table->iWeaponID);
    }
};

/// Holds a shield in front while it walks.
class EntitySoldier101111 final : public CEntityMonster {
    static constexpr float kShieldBackRatio = 0.7f;

    void OnHittedData(CAttackedData& data, bool bulletthrough, float bulletangle) override {
        // Shots that pass through ignore the shield, and a soldier standing still does not block.
        if (bulletthrough || !WalkCtrl || !WalkCtrl->bMoveing) return;
        // A blocked hit has its knock-back ratio replaced by 0.7, whatever the attack carried.
        if (DefendFront(data, bulletangle)) data.backtatio = kShieldBackRatio;
    }
};

/// Founds a split group once it has started.
class EntitySoldier101202 final : public CEntityMonster {
    void StartInit() override {
        CEntityMonster::StartInit();
        InitDivideID();
    }
};

/// Hides its bar once it has started.
class EntitySoldier105309 final : public CEntityMonster {
    void StartInit() override {
        CEntityMonster::StartInit();
        // A later StartCall would bring the bar back after 0.3 seconds.
        ShowHP(false);
    }
};

}  // namespace

REGISTER_COMPONENT(EntitySoldier100101);
REGISTER_COMPONENT(EntitySoldier101105);
REGISTER_COMPONENT(EntitySoldier101111);
REGISTER_COMPONENT(EntitySoldier101202);
REGISTER_COMPONENT(EntitySoldier105301);
REGISTER_COMPONENT(EntitySoldier105309);
REGISTER_COMPONENT(EntitySolider107102);

void EntitySoldier105301::OnHittedData(CAttackedData& data, bool, float) {
    if (IsRolling) data.type = EAttackedType::eDefence;
}

void EntitySolider107102::OnHittedData(CAttackedData& data, bool, float) {
    // Overwrites the mark on each hit, so it is cleared when the soldier is not rolling.
    data.IsBati = IsRolling;
}
