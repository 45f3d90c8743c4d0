#pragma once

/// The record of one hit or heal, as its sender fills it and the victim's formula completes it.

#include <cstdint>

#include "base/ptr.h"
#include "battle/entity/entity_types.h"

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
