#pragma once

#include "battle/entity/entity_monster.h"

/// A monster whose health and buffs show on the battle screen. Those that only split are in
/// bosses.cpp.
class EntityBossBase : public CEntityMonster {
protected:
    void OnInitialize() override;
    void OnDeadBefore() override;
};

/// Defends every hit while it rolls.
class EntityBoss105407 final : public EntityBossBase {
public:
    bool IsRolling = false;

private:
    void OnHittedData(CAttackedData& data, bool bulletthrough, float bulletangle) override;
    int64_t GetBossHP() const override;
};

/// Defends every hit while its laser is on.
class EntityBoss106404 final : public EntityBossBase {
public:
    bool IsTransmitingLaser = false;

private:
    void OnHittedData(CAttackedData& data, bool bulletthrough, float bulletangle) override;
};

/// Is not knocked back while it rolls.
class EntityBoss107402 final : public EntityBossBase {
public:
    bool IsRolling = false;

private:
    void OnHittedData(CAttackedData& data, bool bulletthrough, float bulletangle) override;
};
