#pragma once

/// The record of one hit or heal, as its sender fills it and the victim's formula completes it.

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "battle/entity/entity_types.h"
#include "config/facades/goods_tables.h"
#include "config/row.h"

class CAttackBulletData;
class CEntityBase;

/// What a hit turned out to be. `HPMaxChange` only shows a change of the maximum as a number.
enum class EAttackType { Normal, Crit, HeadShot, Add, Rebound, Block, Miss, HPMaxChange };

enum class EAttackSource { eBullet, eTrap, eBody, eBuff, eSkill, eRecover };

struct CAttackData {
    Ref<CEntityBase> source;    // none for traps, the map's skills and heals
    int64_t attack_Before = 0;  // as asked: negative hurts, positive heals
    int64_t attack_Real = 0;    // as it reaches the victim's HP
    EAttackType type = EAttackType::Normal;
    Ptr<CAttackBulletData> bulletdata;  // for bullet hits only
    EAttackSource sourcetype = EAttackSource::eBullet;
    GameBattleElementEnum elementType = GameBattleElementEnum::eNone;
    int idSource = 0;  // the sound or effect played on the victim
    int idBuff = 0;    // the buff that dealt it
    float attackRatio = 0;
};

class CBulletObjBase;
namespace QELGameDataConfig {
struct TWeapon_weapon;
}

/// The bullet's part of a hit, filled by the bullet that lands it. The formula reads the bullet
/// only through what is copied here, so a bullet that is pooled meanwhile changes nothing.
class CAttackBulletData : public Object {
public:
    Row<cfg::TWeapon_weapon> weaponCfg;
    Ref<CBulletObjBase> bulletObj;
    std::vector<GoodData> goodCfg;  // applied to the shooter for this hit only
    bool bPlayHitEff = true;

    // Of the bullet as it lands; all but the yaw only matter while `hasBullet`.
    bool hasBullet = false;
    float yaw = 0;              // degrees
    bool affectByHero = false;  // its shooter's bullet bonuses count
    float critRate = 0;         // of its attack snapshot
    float critSuperRate = 0;
    int arrowEjectCnt = 0;  // bounces from target to target so far
    int reboundWallCnt = 0;
    int entThroughCnt = 0;
    bool lightMade = false;       // it has already made its light bolt
    std::vector<float> buffArgs;  // handed to its weapon's debuff
};

enum class EAttackedType { eInvincible, eNormal, eDefence };

/// How the victim takes one hit. Made fresh for each by the victim.
struct CAttackedData {
    EAttackedType type = EAttackedType::eNormal;
    float hitratio = 1;   // scales bullet damage
    float backtatio = 1;  // scales the knock-back
    Ref<CBulletObjBase> bullet;
    float angle = 0;  // the bullet's heading, 0 without one
    EAttackType hittype = EAttackType::Normal;
    bool IsBati = false;  // super armour

    void AddBackRatio(float back) { backtatio *= back; }
    bool GetCanHitted() const { return type != EAttackedType::eInvincible; }
    bool GetPlayHitted() const { return type != EAttackedType::eDefence; }
};
