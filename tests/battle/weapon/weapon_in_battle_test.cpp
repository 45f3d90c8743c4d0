/*
 * Runs weapons inside a whole battle, from the attack to the bullet it leaves in `mLastBullet`.
 * One test follows the hero's dart from the muzzle until it is back in the player's pool; the
 * other starts a monster's attack script and times its aiming up to the shot.
 */
#include <cmath>

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/weapon/attack_script.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/weapon_base.h"
#include "config/schema/weapon.h"
#include "core/timing/game_updater.h"
#include "support/client/battle_test.h"

namespace {

constexpr int kHeroDart = 1010101;

using WeaponsInBattle = BattleTest;

TEST_F(WeaponsInBattle, TheHeroFiresItsDartFromInsideItsBodyOutOfThePlayersPool) {
    const Ref<CEntityMonster> monster = Spawn(kDummy, 0, 4);
    ASSERT_TRUE(monster);
    const Ptr<WpObj_Base> weapon = Hero()->WeaponObj;
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->BulletID(), kHeroDart);
    EXPECT_FALSE(weapon->DataMgr().BDizzyRemove);  // a stun leaves a hero's weapon loaded
    // As the attack control does before the wind-up: face the target and name it.
    const Vec3 toward = monster->Position() - Hero()->Position();
    // Yaw is counted from the z axis, so x goes first into `atan2`: an offset of (4, 4) gives 45
    // degrees. The factor turns radians into degrees.
    Hero()->Child()->SetEulerAngles({0, std::atan2(toward.x, toward.z) * 57.29578f, 0});
    weapon->SetTargEnt(monster);
    weapon->Attack();
    const Ref<CBulletObjBase> dart = Hero()->DataEntity->mLastBullet;
    ASSERT_TRUE(dart);
    // The muzzle lies inside the hero's capsule, so the dart sets out from the hero.
    const Vec3 from = dart->Node()->Position() - Hero()->Position();
    EXPECT_LT(Vec2(from.x, from.z).Length(), Hero()->GetCollidersSize());
    // The dart is spent once `GetInit` turns false, and only then can it count as idle in the
    // pool.
    ASSERT_TRUE(RunUntil([&] { return !dart->GetInit(); }, 3));
    EXPECT_EQ(Battle().PlayerBullet().IdleCount(kHeroDart), 1);
}

TEST_F(WeaponsInBattle, ARedLineAttackAimsForASecondThenFiresAtOnce) {
    const Ref<CEntityMonster> monster = Spawn(kDummy, 0, 4);
    ASSERT_TRUE(monster);
    ASSERT_EQ(monster->AttackTarget(), Hero());
    monster->UpdateAttackManager(10110801, true, true);
    const Ptr<CAttackBase> script = monster->AttackManager;
    ASSERT_TRUE(script);
    EXPECT_FALSE(script->DataMgr().GetIsFinish());
    const float start = CGameUpdater::TimeAlive();
    ASSERT_TRUE(RunUntil([&] { return script->DataMgr().GetIsFinish(); }, 2));
    // One second of aiming plus up to two frames of a thirtieth each, about 1.07 s.
    EXPECT_NEAR(CGameUpdater::TimeAlive() - start, 1 + 2 / 30.0f, 0.05f);
    const Ref<CBulletObjBase> shot = monster->DataEntity->mLastBullet;
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->WeaponCfg()->iWeaponID, 10110801);
}

}  // namespace
