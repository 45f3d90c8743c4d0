#pragma once

#include <vector>

#include "battle/entity/battle_command.h"

class CEntityBase;
struct CAttackData;

/// One of an entity's controllers. Each sees every command sent to the entity, in the order the
/// controllers were added, and decides alone whether it acts.
class CAttackedBase : public Object {
public:
    /// Ticked each unpaused frame when `UseUpdate` is set by `OnBegin`.
    bool UseUpdate = false;

    virtual void OnDel() {}
    /// `actIds` is the controller's own list of the commands it takes.
    virtual void OnBegin(std::vector<GameBattleActType>& /*actIds*/) {}
    virtual void OnTick(float /*delta*/) {}
    virtual void ExeCmd(GameBattleActType id, const CommandData& action) = 0;

    void SetUseUpdate(bool value) { UseUpdate = value; }
    void SetEntity(const Ref<CEntityBase>& entity) { _EntBelong = entity; }
    const Ref<CEntityBase>& Entity() const { return _EntBelong; }
    std::vector<GameBattleActType> _ActList;

protected:
    Ref<CEntityBase> _EntBelong;
};

/// Turns hit records into HP, reactions, effects, sounds and events.
class CAttackedCalcBase : public CAttackedBase {
public:
    static constexpr float RADIUS_BULLET_EFF = 0.4f;

    /// True when the hit is to be ignored. Spends a shield charge on a damaging one.
    bool CheckPassHit(const CAttackData& data) const;
    void OnEntityHittedOnce(CAttackData data);
};

/// The first controller of every entity.
class CAttackedControl final : public CAttackedCalcBase {
public:
    void OnBegin(std::vector<GameBattleActType>& actIds) override;
    void ExeCmd(GameBattleActType id, const CommandData& action) override;
};
