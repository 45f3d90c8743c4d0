#pragma once

/// The soldiers whose moves set a flag on them. The others with a class are in soldiers.cpp.

#include "battle/entity/entity_monster.h"

/// Defends every hit while it rolls.
class EntitySoldier105301 final : public CEntityMonster {
public:
    bool IsRolling = false;

private:
    void OnHittedData(CAttackedData& data, bool bulletthrough, float bulletangle) override;
};

/// Is not knocked back while it rolls.
class EntitySolider107102 final : public CEntityMonster {
public:
    bool IsRolling = false;

private:
    void OnHittedData(CAttackedData& data, bool bulletthrough, float bulletangle) override;
};
