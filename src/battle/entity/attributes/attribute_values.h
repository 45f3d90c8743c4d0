#pragma once

#include "battle/entity/attributes/value_kinds.h"

/// The numbers of an attribute set, without its hooks. A plain copy is an exact snapshot.
/// Every count and share has a row in attribute_table.cpp, which gives its keys.
struct AttributeValues {
    using Count = attributes::ValueBase;
    using Share = attributes::ValueFloatBase;

    static constexpr int64_t kCritPercent = 15000;
    static constexpr int64_t kStunGapMilliseconds = 3000;

    Count HPValue;  // the maximum, before its percent
    Share HPValuePercent;
    Count HPAdd;
    Share HPAddPercent;

    Count AttackValue;
    Share AttackValuePercent;
    Share Attack_Value;
    Share Damage_Resistance;
    Count EquipAttackValue;
    Share EquipAttackValuePercent;
    Count ReliqueAttackValue;
    Share ReliqueAttackValuePercent;

    Count DefenceValue;
    Count MoveSpeed;
    Share MoveSpeedPercent;

    Share HitRate{0, attributes::kWhole};
    attributes::ValueReduce MissRate;
    Share CritRate;
    Share CritDefRate;
    Share BlockRate;
    Share CritValue{0, kCritPercent};  // the damage factor of a critical hit
    Share AttackSpeed;

    Count HitVampire;              // HP regained for each hit
    Share HitVampirePercent;       // the same, as a share of the maximum
    Share HitVampireAddPercent;    // a bonus on both
    int64_t HitVampireResult = 0;  // what the three come to
    Count KillVampire;             // as above, for each kill
    Share KillVampirePercent;
    Share KillVampireAddPercent;
    int64_t KillVampireResult = 0;

    Count TrapDefCount;
    Share TrapDef;
    Count BulletReduce;
    Share BulletReducePercent;
    Count BulletAttackAdjust;
    Share BulletAttackAdjustPercent;

    Share HitFromFly;
    Share HitToFlyPercent;
    Count HitToFly;
    Count HitToGround;
    Share HitToGroundPercent;
    Count HitToNear;
    Share HitToNearPercent;
    Count HitToFar;
    Share HitToFarPercent;
    Share HitFromBoss;
    Share HitToBossPercent;
    Count HitToBoss;

    Count BodyHittedCount;
    Share BodyHitted;
    Count BodyAttackAdjust;
    Share BodyAttackAdjustPercent;
    Share HeadShot;
    Count ReboundHit;
    Share ReboundTargetPercent;
    attributes::ValueMult AttackModify;

    Count Bullet_Forward{1};
    Count Bullet_Backward;
    Count Bullet_Side;
    Count Bullet_ForSide;
    Count Bullet_Continue{1};  // volleys in a row

    Count ExtraSkill;
    Share ExpGet;
    Count RebornCount;  // revives left
    Count RebornHP;
    Share RebornHPPercent;
    Count BodyHit;  // attack by contact
    Share HitBack;
    Share BodyScale{0, attributes::kWhole};
    Count RotateSpeed;

    attributes::ValueRange ArrowEject;  // bounces to a further target
    Count ArrowTrack;
    attributes::ValueRange ReboundWall;

    Share CritAddHP;
    Share CritSuperRate;
    Share CritSuperValue{0, attributes::kWhole};
    Share AngelR2Rate;
    Share HP2AttackSpeed;
    Share HP2HPAddPercent;
    Share HP2Miss;
    Share BabyCountAttack;
    Share BabyCountAttackSpeed;
    Share StaticReducePercent;

    Count KillBossShield;
    Share KillBossShieldPercent;
    Share KillMonsterLessHP;
    Share KillMonsterLessHPRatio;
    Count DistanceAttackValueDis;
    Share DistanceAttackValuePercent;
    Share WeaponRoundBackAttackPercent;
    Count Shield;
    Share EquipDrop;

    Count Att_Fire_Add;
    Share Att_Fire_AddPercent;
    Count Att_Fire_Resist;
    Share Att_Fire_ResistPercent;
    Count Att_Poison_Add;
    Share Att_Poison_AddPercent;
    Count Att_Poison_Resist;
    Share Att_Poison_ResistPercent;
    Count Att_Ice_Add;
    Share Att_Ice_AddPercent;
    Count Att_Ice_Resist;
    Share Att_Ice_ResistPercent;
    Count Att_Thunder_Add;
    Share Att_Thunder_AddPercent;
    Count Att_Element_Add;
    Share Att_Element_AddPercent;
    Count Att_Thunder_Resist;
    Share Att_Thunder_ResistPercent;

    Share Monster_ExpPercent;
    attributes::ValueTime Monster_DizzyDelay{
        kStunGapMilliseconds};  // the shortest gap between two stuns
    Share Monster_HPDrop;
    Share Monster_GoldDrop;

    Count HitToQualitySmall;
    Share HitToQualitySmallPercent;
    Count HitToQualityNormal;
    Share HitToQualityNormalPercent;
    Count HitToQualityBig;
    Share HitToQualityBigPercent;
    Count HitToQualityHuge;
    Share HitToQualityHugePercent;
    Count HitToQualitySuperHuge;
    Share HitToQualitySuperHugePercent;
    Count HitToBoiHuman;
    Share HitToBoiHumanPercent;
    Count HitToBoiWild;
    Share HitToBoiWildPercent;
    Count HitToBoiMachanical;
    Share HitToBoiMachanicalPercent;
    Count HitToBoiElement;
    Share HitToBoiElementPercent;
    Count Physic_Attack_Add;
    Share Physic_Attack_AddPercent;

    Count HitFromQualitySmall;
    Share HitFromQualitySmallPercent;
    Count HitFromQualityNormal;
    Share HitFromQualityNormalPercent;
    Count HitFromQualityBig;
    Share HitFromQualityBigPercent;
    Count HitFromQualityHuge;
    Share HitFromQualityHugePercent;
    Count HitFromQualitySuperHuge;
    Share HitFromQualitySuperHugePercent;
    Count HitFromBoiHuman;
    Share HitFromBoiHumanPercent;
    Count HitFromBoiWild;
    Share HitFromBoiWildPercent;
    Count HitFromBoiMachanical;
    Share HitFromBoiMachanicalPercent;
    Count HitFromBoiElement;
    Share HitFromBoiElementPercent;

    Share BulletEjectCeofPercent;
    Share BulletThroughCeofPercent;
    Share BulletReboundCeofPercent;
    Share ThunderEffectPercent;  // the chance that its thunder chains on
    Count BuffLevExtraLimit;     // raises the level cap of the buffs it sends
    Count DizzyExtraTime;        // milliseconds added to the stun of its freezes
    Share BoxAwardPercent;
    Count DeadProtectTime;  // milliseconds of protection after cheating death
    Share HpMax_ToAttackAddPercent;

    Count Att_Element_Resist;
    Share Att_Element_ResistPercent;
    Count Physic_Attack_Resist;
    Share Physic_Attack_ResistPercent;
    Count CatchMonst_Prob_Add;
    Share NpcEventRatioDec_AddPercent;
    Share NpcEventRatioMin_AddPercent;
};
