#pragma once

#include <cstdint>
#include <vector>

#include "battle/entity/attack_data.h"
#include "config/row.h"

class CAttributeBase;
class CEntityBase;

/// What a bullet hits with, taken from its shooter when it is made, so that a bullet in flight
/// keeps the bonuses of the moment it was fired. A clear one starts from the shooter's character
/// alone, without what the battle has added.
class CBulletAtkData : public Object {
public:
    /// Without a shooter the snapshot is inert: no attack and empty attributes.
    CBulletAtkData(const Ref<CEntityBase>& entity, int bulletid, bool clear);

    /// Makes it a clear snapshot.
    void Clear();
    void SetAttack(int64_t value) { _attackValue = value; }
    int64_t GetAttack() const { return _attackValue; }
    /// The scratch record of a plain hit with this attack.
    CAttackData GetAttackStruct();
    void AddAttackRatio(float value) { _attackPercent *= value; }
    void ArrowEjectAction(float value) { mThunderRatio *= value; }
    bool GetThroughEnemy() const { return mThroughEnemy > 0; }
    bool GetHitCreate2() const { return mHitCreate2 > 0; }
    bool GetHitSputter() const { return mHitSputter > 0; }
    /// A copy snapshot shares its shooter's list, so this adds to the shooter's own.
    void AddDebuffs(const std::vector<int>& ids);
    void AddDebuffsToTarget(const Ref<CEntityBase>& target);
    const std::vector<int>& DebuffList() const;

    Ptr<CAttributeBase> attribute;
    Ref<CEntityBase> m_Entity;
    Row<cfg::TWeapon_weapon> _weaponCfg;
    GameBattleElementEnum trailType = GameBattleElementEnum::eNone;
    GameBattleElementEnum headType = GameBattleElementEnum::eNone;
    int64_t _attackValue = 0;
    float _attackPercent = 1;
    float CritRate = 0;
    float CritSuperRate = 0;
    CAttackData _AttackData;
    int mThroughEnemy = 0;
    int mHitCreate2 = 0;
    float mHitCreate2Percent = 0;
    int mHitSputter = 0;
    float mThunderRatio = 1;  // handed to every debuff

private:
    std::vector<int> ownDebuffs;
    bool sharesDebuffs = false;  // a copy snapshot uses its shooter's own list
};
