/*
 * Checks what a weapon does for its holder: the patterns its bullets leave in, the timing of
 * further volleys, the changes it makes while loaded and takes back afterwards, and where lobbed
 * bullets land. A bare entity at the origin faces along z, so positions and yaws can be compared
 * with plain numbers. Most tests load a weapon, adjust the holder's attributes, call `Attack` and
 * read the live bullets; others call the fight actions directly or create a single bullet without
 * a weapon.
 */
#include <algorithm>

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/weapon_base.h"
#include "config/schema/all_game_cfg.h"
#include "config/schema/weapon.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/physics/collider.h"
#include "support/client/battle_test.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"

namespace {

constexpr int kShooter = 991201;
constexpr int kPlain = 990001;  // a red orb, speed 6, reach 30
constexpr int kFast = 990051;   // a weapon of the orb's kind whose attack runs twice as fast

/// A bare entity at the origin that holds a weapon, with no battle around it.
class Weapons : public CoreTest {
protected:
    Weapons() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char.push_back(
                {.iID = kShooter, .iTypeID = 11, .iAttack = 100, .iHP = 1000});
            for (auto& row : tables.reptWeapon_weapon) {
                // Without this the orb's random spread would blur the exact headings that the
                // tests compare.
                if (row.iWeaponID == kPlain) row.sRandomAngle = "0";
            }
            cfg::TWeapon_weapon fast{.iWeaponID = kFast, .sAttackSpeed = "2"};
            tables.reptWeapon_weapon.push_back(fast);
        });
        const Ref<SceneObject> node = SceneObject::Create("shooter");
        node->SetLayer(CLayerMgr::Player);
        node->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
        shooter = node->AddComponent<CEntityBase>();
        shooter->Initialize(kShooter);
    }

    // Hands out the entity's own attributes by reference, so a test can change them between
    // loading a weapon and attacking.
    AttributeValues& Values() const { return *shooter->DataEntity->attribute; }
    static CBulletMgr& Pool() { return CGameBattleMgr::Instance().Bullet(); }

    /// Ordered across the shooter's facing.
    static std::vector<Vec3> Flying() {
        std::vector<Vec3> at;
        for (const Ref<CBulletObjBase>& bullet : LiveBullets())
            at.push_back(bullet->Node()->Position());
        // The shooter faces along z, so sorting by x gives left to right whatever order the live
        // bullets come in.
        std::ranges::sort(at, [](Vec3 a, Vec3 b) { return a.x < b.x; });
        return at;
    }

    Ref<CEntityBase> shooter;
};

TEST_F(Weapons, AForwardRowIsLaidAcrossTheMuzzle) {
    struct Case {
        int count;
        std::vector<float> xs;
    };
    // Rows are centred on the muzzle. Two bullets stand 0.5 apart and longer rows 0.2 apart: for
    // four, the first is at -1.5 * 0.2 = -0.3.
    const Case cases[] = {
        {1, {0}}, {2, {-0.25f, 0.25f}}, {3, {-0.2f, 0, 0.2f}}, {4, {-0.3f, -0.1f, 0.1f, 0.3f}}};
    for (const Case& c : cases) {
        shooter->ChangeWeapon(kPlain);
        Values().Bullet_Forward = attributes::ValueBase(c.count);
        shooter->WeaponObj->Attack();
        const std::vector<Vec3> at = Flying();
        ASSERT_EQ(at.size(), c.xs.size()) << c.count;
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i].x, c.xs[i], 1e-4f) << c.count;
        // Clears the field, or the next case would count these bullets along with its own.
        Pool().Creater().CacheAllBullets();
    }
}

TEST_F(Weapons, DiagonalAndSidewaysBulletsFlyOutOnBothSides) {
    shooter->InitWeapon(kPlain);
    // With no forward bullets, only the mirrored ones remain: one diagonal and two sideways on
    // each side, six in all.
    Values().Bullet_Forward = attributes::ValueBase(0);
    Values().Bullet_ForSide = attributes::ValueBase(1);
    Values().Bullet_Side = attributes::ValueBase(2);
    shooter->WeaponObj->Attack();
    std::vector<float> yaws;
    std::vector<float> zs;
    for (const Ref<CBulletObjBase>& bullet : LiveBullets()) {
        float yaw = bullet->Node()->EulerAngles().y;
        // Folds left turns to negative values, so 315 becomes -45 and the sorted list runs from
        // left to right.
        if (yaw > 180) yaw -= 360;
        yaws.push_back(std::round(yaw));
        zs.push_back(bullet->Node()->Position().z);
    }
    std::ranges::sort(yaws);
    EXPECT_EQ(yaws, (std::vector<float>{-90, -90, -45, 45, 90, 90}));
    // The sideways offsets lie along z. Heights in `zs` are not paired with `yaws`, so the test
    // counts how many bullets stand at each offset instead of indexing them.
    EXPECT_EQ(std::ranges::count_if(zs, [](float z) { return std::abs(z + 0.35f) < 1e-4f; }), 2);
    EXPECT_EQ(std::ranges::count_if(zs, [](float z) { return std::abs(z - 0.35f) < 1e-4f; }), 2);
}

TEST_F(Weapons, FurtherVolleysFollowATenthOfASecondApart) {
    shooter->InitWeapon(kPlain);
    // Three is the total, not the number of extras: one volley leaves at once and two are queued.
    Values().Bullet_Continue = attributes::ValueBase(3);
    shooter->WeaponObj->Attack();
    EXPECT_EQ(Pool().LiveCount(), 1);
    // Firing must not use up the attribute itself, since it describes every attack and not just
    // this one.
    EXPECT_EQ(Values().Bullet_Continue.Value(), 3);
    const float shot = CGameUpdater::TimeAlive();
    ASSERT_TRUE(RunUntil([&] { return Pool().LiveCount() == 2; }, 1));
    // A volley waits for the first frame after its time is up, so one frame is added to 0.1 s, and
    // two frames to 0.2 s for the third volley.
    EXPECT_NEAR(CGameUpdater::TimeAlive() - shot, 0.1f + 1 / 30.0f, 0.04f);
    ASSERT_TRUE(RunUntil([&] { return Pool().LiveCount() == 3; }, 1));
    EXPECT_NEAR(CGameUpdater::TimeAlive() - shot, 0.2f + 2 / 30.0f, 0.07f);
}

TEST_F(Weapons, AStunUnloadsAMonstersWeaponAndDropsItsQueuedVolleys) {
    shooter->InitWeapon(kPlain);
    Values().Bullet_Continue = attributes::ValueBase(3);
    shooter->WeaponObj->Attack();
    shooter->Action_OnBeDizzy(true);
    EXPECT_FALSE(shooter->WeaponObj->DataMgr().IsInit);
    // Twenty frames are about 0.67 s, long enough for both queued volleys to have left. The first
    // orb has flown only about 4 of its 30 units by then, so it is still the one counted.
    RunFrames(20);
    EXPECT_EQ(Pool().LiveCount(), 1);
}

TEST_F(Weapons, TheRowsAttackSpeedHoldsOnlyWhileTheWeaponIsLoaded) {
    const Ref<AniFSMState_base> windUp = shooter->AniFSMMachine->GetState(AniFSMName::s_AttackPrev);
    const Ref<AniFSMState_base> follow = shooter->AniFSMMachine->GetState(AniFSMName::s_AttackEnd);
    ASSERT_TRUE(windUp && follow);
    shooter->InitWeapon(kFast);
    EXPECT_FLOAT_EQ(windUp->SpeedExtraMulti(), 2);
    EXPECT_FLOAT_EQ(follow->SpeedExtraMulti(), 2);
    // The plain weapon leaves the speed at 1, so this shows that unloading takes the doubling back
    // from both states.
    shooter->ChangeWeapon(kPlain);
    EXPECT_FLOAT_EQ(windUp->SpeedExtraMulti(), 1);
    EXPECT_FLOAT_EQ(follow->SpeedExtraMulti(), 1);
}

TEST_F(Weapons, TheEndOfTheFollowThroughEndsTheFight) {
    shooter->InitWeapon(kPlain);
    int ended = 0;
    shooter->WeaponObj->ActionData().Act_FightEnd += {shooter, [&ended] { ++ended; }};
    shooter->WeaponObj->ActionData().Act_FightEndEnd();
    // A second call shows that the handler stays subscribed and runs once for each call.
    shooter->WeaponObj->ActionData().Act_FightEndEnd();
    EXPECT_EQ(ended, 2);
}

TEST_F(Weapons, MonsterWeaponsFireTheirOwnPatterns) {
    struct Case {
        int weapon;
        std::vector<float> yaws;
    };
    // The first weapon fires a fan in steps of 30 degrees about the facing, the second a full ring
    // of five, 360 / 5 = 72 degrees apart.
    const Case cases[] = {{10140102, {-60, -30, 0, 30, 60}}, {10110701, {0, 72, 144, 216, 288}}};
    for (const Case& c : cases) {
        shooter->ChangeWeapon(c.weapon);
        shooter->WeaponObj->Attack();
        std::vector<float> yaws;
        for (const Ref<CBulletObjBase>& bullet : LiveBullets()) {
            float yaw = bullet->Node()->EulerAngles().y;
            // Only the fan expects negative yaws; folding the ring too would turn its 216 into
            // -144.
            if (c.yaws.front() < 0 && yaw > 180) yaw -= 360;
            yaws.push_back(yaw);
        }
        std::ranges::sort(yaws);
        ASSERT_EQ(yaws.size(), c.yaws.size()) << c.weapon;
        // Each bullet has its own spread of up to the row's five degrees.
        for (size_t i = 0; i < yaws.size(); ++i) EXPECT_NEAR(yaws[i], c.yaws[i], 5.01f) << c.weapon;
        Pool().Creater().CacheAllBullets();
    }
}

TEST_F(Weapons, ADashMovesItsHolderAlongItsFacingDuringTheWindUp) {
    constexpr int kDash = 10610501;
    shooter->ChangeWeapon(kDash);
    const Vec3 start = shooter->Position();
    shooter->WeaponObj->ActionData().Act_FightStart();
    RunFrames(12);  // 0.4 s to wait: not yet
    EXPECT_EQ(shooter->Position(), start);
    // Six frames are 0.2 s, twice the moving time, so the dash has surely run its full 2 units
    // before the wind-up is ended.
    RunFrames(6);  // then 0.1 s of moving
    shooter->WeaponObj->ActionData().Act_FightStartEnd();
    const Vec3 moved = shooter->Position() - start;
    EXPECT_NEAR(moved.z, 2, 1e-3f);
    EXPECT_NEAR(moved.x, 0, 1e-3f);
}

TEST_F(Weapons, LobsAdjustWhereTheyLand) {
    const Ref<SceneObject> node = SceneObject::Create("target");
    node->SetLayer(CLayerMgr::Player);
    node->SetPosition({0, 0, 3});
    const Ref<CEntityBase> target = node->AddComponent<CEntityBase>();
    target->Initialize(kShooter);
    // Returns the length of path chosen for a target at `at`. The target has to be moved before
    // `SetEntTarg`, because the path is read straight after it with no frame in between. Disposing
    // of the bullet keeps the throws independent of each other.
    const auto lob = [&](int id, Vec3 at) {
        node->SetPosition(at);
        const Ref<CBulletObjBase> bullet = CBulletCreater::GenerateBullet(shooter, id, {}, 0);
        bullet->SetEntTarg(target, 1);
        const float path = bullet->MoveMgr()._PosBeginToEnd;
        bullet->Dispose();
        return path;
    };
    // The path is the distance to the target but at least 8, so 3 is raised to 8 while 10 stays as
    // it is.
    EXPECT_FLOAT_EQ(lob(10110301, {0, 0, 3}), 8);  // an arc lob overshoots a near target
    EXPECT_FLOAT_EQ(lob(10110301, {0, 0, 10}), 10);
    // The spread is random, hence the repeated throws. From 0.5 it can reach 0.5 + 5 = 5.5 at
    // most, and 0.5 - 5 would lie behind the shooter, so the path is held at 0.01 or more.
    for (int i = 0; i < 20; ++i) {
        // A spread of five about a target half a unit away never turns the lob round.
        const float spread = lob(10140201, {0, 0, 0.5f});
        EXPECT_GE(spread, 0.01f);
        EXPECT_LE(spread, 5.5f);
        EXPECT_GE(lob(10120301, {0, 0, 3}), 8);
    }
}

// A pool lands as its patch, which lasts the row's alive time from then: an ember pool's patch
// only scatters its lobs round it, a fire pool's hurts until shortly before it goes.
TEST_F(Weapons, APoolLandsAsAPatchThatLastsItsAliveTime) {
    constexpr int kEmberPool = 10810301;
    constexpr int kEmber = 10810302;
    constexpr int kFirePool = 10440403;
    const Ref<SceneObject> node = SceneObject::Create("target");
    node->SetLayer(CLayerMgr::Player);
    node->SetPosition({0, 0, 6});
    const Ref<CEntityBase> target = node->AddComponent<CEntityBase>();
    target->Initialize(kShooter);
    // The target only marks the landing spot; without its collider it cannot be struck on the way.
    target->SetCollider(false);

    for (const auto& [id, hurts, embers] :
         {std::tuple{kEmberPool, false, 4u}, std::tuple{kFirePool, true, 0u}}) {
        const Ref<CBulletObjBase> pool = CBulletCreater::GenerateBullet(shooter, id, {}, 0);
        ASSERT_TRUE(pool) << id;
        pool->SetEntTarg(target, 1);
        const Ref<Collider> collider = pool->Node()->GetComponent<Collider>();
        // The pool stops being moveable when it lands, and its alive time is measured from this
        // moment.
        ASSERT_TRUE(RunUntil([&] { return !pool->MoveMgr()._BMoveable; }, 3)) << id;
        EXPECT_NEAR(pool->Node()->Position().z, 6, 0.3f) << id;
        EXPECT_TRUE(pool->Node()->Find("fire")->ActiveSelf()) << id;
        // The patch hurts through its collider, so a pool that only scatters embers has it
        // switched off from the landing on.
        EXPECT_EQ(collider->Enabled(), hurts) << id;
        std::vector<float> headings;
        for (const Ref<CBulletObjBase>& bullet : LiveBullets()) {
            // The pool is itself a live bullet, so the embers are picked out by their id. The fire
            // pool expects none, which also means that the embers of the first pass must be gone
            // by then.
            if (bullet->DataMgr()._BulletID == kEmber)
                headings.push_back(std::round(bullet->Node()->EulerAngles().y));
        }
        std::ranges::sort(headings);
        EXPECT_EQ(headings.size(), embers) << id;
        if (embers) {
            EXPECT_EQ(headings, (std::vector<float>{0, 90, 180, 270}));
        }
        // The row gives milliseconds. The check below keeps the wait that follows well above zero.
        const float alive = static_cast<float>(pool->WeaponCfg()->iAliveTime) / 1000;
        ASSERT_GT(alive, 1) << id;
        // With 0.3 s left the patch is still there but can no longer hurt; the next 0.4 s carry it
        // 0.1 s past its end.
        RunSeconds(alive - 0.3f);
        EXPECT_TRUE(pool->GetInit()) << id;
        EXPECT_FALSE(collider->Enabled()) << id;
        RunSeconds(0.4f);
        EXPECT_FALSE(pool->GetInit()) << id;
    }
}

TEST_F(Weapons, ASpellsWeaponWeakensTheAttackOnlyWhileItIsLoaded) {
    const float before = Values().AttackModify.Value();
    shooter->ChangeWeapon(10020012);
    // Dividing by 1.25 leaves 80 percent: a modifier of 1 would drop to 0.8. Loading another
    // weapon must bring back the first value exactly, or repeated changes would let it drift.
    EXPECT_NEAR(Values().AttackModify.Value(), before / 1.25f, 1e-3f);
    shooter->ChangeWeapon(kPlain);
    EXPECT_NEAR(Values().AttackModify.Value(), before, 1e-3f);
}

}  // namespace
