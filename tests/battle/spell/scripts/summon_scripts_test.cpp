/*
 * Checks skills that summon bullets or swap the weapon. The tests learn a skill on the hero, set
 * it off by running time, by dispatching an entity event or by an attack, and then look up the
 * resulting bullets by ID in the scene tree. Attack values are compared with a share of the hero's
 * base attack. Several tests then forget the skill and wait past its interval, or repeat the
 * event, to show that nothing more comes.
 */
#include <cmath>
#include <set>

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/weapon_base.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"
#include "support/client/battle_test.h"

namespace {

class SummonScripts : public BattleTest {
protected:
    /// The live bullets of that id.
    static std::vector<Ref<CBulletObjBase>> Bullets(int id) {
        // Searches four roots, the pool among them, so a matching ID is not enough and GetInit
        // must hold too. Duplicates are not filtered out: exact counts rely on no root lying
        // inside another.
        std::vector<Ref<CBulletObjBase>> found;
        CommonGameObj& nodes = CGameMgr::ObjNode();
        for (const Ref<SceneObject>& root :
             std::vector<Ref<SceneObject>>{nodes.m_PlayerBullet(), nodes.m_BulletParent(),
                                           nodes.m_Battle(), nodes.m_PoolParent()}) {
            for (const Ref<CBulletObjBase>& bullet :
                 root->GetComponentsInChildren<CBulletObjBase>())
                if (bullet->DataMgr()._BulletID == id && bullet->GetInit()) found.push_back(bullet);
        }
        return found;
    }

    // Rounds up to a whole number as the expected attack: a ratio of 0.3 on a base of 25 gives
    // 7.5, hence 8. The base is read at the time of the call.
    static int64_t ShareOfBase(float ratio) {
        return static_cast<int64_t>(
            std::ceil(ratio * static_cast<float>(Hero()->DataEntity->GetAttackBase())));
    }
};

TEST_F(SummonScripts, ASickleAppearsBesideTheHeroOnItsClockUntilForgotten) {
    Hero()->LearnSkill(1011302);  // every 3 s, the whole base attack
    // 2.8 s and then 3.1 s in total bracket the 3 s clock.
    RunSeconds(2.8f);
    EXPECT_TRUE(Bullets(10020004).empty());
    RunSeconds(0.3f);
    const auto sickles = Bullets(10020004);
    ASSERT_EQ(sickles.size(), 1u);
    EXPECT_EQ(sickles[0]->RunningAtkData()->GetAttack(), ShareOfBase(1));
    EXPECT_EQ(sickles[0]->GetEntity(), Hero());
    Hero()->RemoveSkill(1011302);
    // Longer than one interval, so a clock still running would show a new sickle; the first one
    // must also have ended by now.
    RunSeconds(3.2f);
    EXPECT_TRUE(Bullets(10020004).empty());
    EndBattle();
}

TEST_F(SummonScripts, TheThunderOrbShootsOnlyWhileAnEnemyIsInReach) {
    Hero()->LearnSkill(1011303);  // every 2 s
    // Long enough for one 2 s tick to pass with nobody to shoot at.
    RunSeconds(2.2f);
    EXPECT_TRUE(Bullets(10020009).empty()) << "no enemy";
    const Ref<CEntityMonster> target = Spawn(kDummy, 2, 8);
    RunSeconds(2.2f);
    const int64_t struck = target->DataEntity->CurrentHP;
    EXPECT_LT(struck, kDummyHealth);
    Hero()->RemoveSkill(1011303);
    RunSeconds(4.4f);
    EXPECT_EQ(target->DataEntity->CurrentHP, struck);
    EndBattle();
}

TEST_F(SummonScripts, ALightHitCallsABeamOnTheEntityStruck) {
    Hero()->LearnSkill(1011305);
    const Ref<CEntityMonster> struck = Spawn(kDummy, 0, 6);
    // The event is dispatched by hand with the struck entity as its argument. No frame runs before
    // the lookup, so the beam must be made during the dispatch itself.
    Hero()->DispatchEvent("5", {struck});
    const auto beams = Bullets(10020008);
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(beams[0]->RunningAtkData()->GetAttack(), ShareOfBase(1));
    Hero()->RemoveSkill(1011305);
    // Gives the first beam time to end; otherwise it would be found below and taken for a new one.
    RunSeconds(2);
    Hero()->DispatchEvent("5", {struck});
    EXPECT_TRUE(Bullets(10020008).empty());
    EndBattle();
}

TEST_F(SummonScripts, FireBombsFlyAtTheNearestMonsterWithTheirSkillsSettings) {
    Hero()->LearnSkill(1011001);  // every 3 s, one bomb
    Spawn(kDummy, 0, 8);
    RunSeconds(3.1f);
    const auto bombs = Bullets(1010801);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_FLOAT_EQ(bombs[0]->MoveMgr()._Spd, 12);
    ASSERT_TRUE(bombs[0]->DataMgr()._BombData);
    EXPECT_EQ(bombs[0]->DataMgr()._BombData->mElemType, GameBattleElementEnum::eFire);
    Hero()->RemoveSkill(1011001);
    RunSeconds(3.5f);
    EXPECT_TRUE(Bullets(1010801).empty());
    EndBattle();
}

TEST_F(SummonScripts, AMeteorFallsOnAShareOfAttacksWithTwiceTheBaseAttack) {
    Hero()->LearnSkill(1011301);  // the star bullet, on a fifth of attacks
    // Stops at the first meteor, so exactly one is expected afterwards. At one chance in five, 60
    // attacks without any have a probability of about 0.8^60, or 1.5 in a million.
    for (int attack = 0; attack < 60 && Bullets(10020103).empty(); ++attack)
        Hero()->Action_OnAttack();
    const auto meteors = Bullets(10020103);
    ASSERT_EQ(meteors.size(), 1u);
    EXPECT_EQ(meteors[0]->RunningAtkData()->GetAttack(), ShareOfBase(2));
    EXPECT_GT(meteors[0]->Node()->Position().y, 10) << "it starts high above the hero";
    EndBattle();
}

TEST_F(SummonScripts, EachHitTakenSendsARingOfEightSparksUntilForgotten) {
    // Sparks fired within the next 0.6 s: a spark is new while it is still beside the hero (the
    // walls of the small arena end some before the last is fired).
    const auto sparks = [this] {
        std::set<const CBulletObjBase*> beside;
        int fired = 0;
        for (int step = 0; step < 30; ++step) {
            RunSeconds(0.02f);
            std::set<const CBulletObjBase*> now;
            for (const Ref<CBulletObjBase>& spark : Bullets(10020007)) {
                if ((spark->Node()->Position() - Hero()->Position()).Length() > 1.6f) continue;
                now.insert(spark.Get());
                // Compares with the previous step alone, so a bullet object that left and is used
                // again counts as another shot.
                if (!beside.contains(spark.Get())) ++fired;
            }
            beside = std::move(now);
        }
        return fired;
    };
    Hero()->LearnSkill(1011304);
    Hero()->DispatchEvent("10", {});
    EXPECT_EQ(sparks(), 8);
    Hero()->RemoveSkill(1011304);
    // The second count starts with an empty set, so sparks of the first ring still beside the hero
    // would be counted. The 0.6 s already run lets them get away.
    Hero()->DispatchEvent("10", {});
    EXPECT_EQ(sparks(), 0);
    EndBattle();
}

TEST_F(SummonScripts, AWeaponSwapStaysAfterTheSkillIsForgotten) {
    for (const int skill : {1012022, 1012023, 1012024, 1012025}) {
        Hero()->LearnSkill(skill);
        ASSERT_TRUE(Hero()->WeaponObj) << skill;
        const int weapon = Hero()->WeaponObj->BulletID();
        EXPECT_GE(weapon, 10020011) << skill;
        Hero()->RemoveSkill(skill);
        EXPECT_EQ(Hero()->WeaponObj->BulletID(), weapon) << skill;
    }
    EndBattle();
}

}  // namespace
