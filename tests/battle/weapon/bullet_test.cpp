/*
 * Sends pooled bullets at bare entities and checks how they fly, hit, turn, end and return to the
 * pool, then what single kinds add to that. Make builds the entities, and Fire takes a bullet from
 * the pool, places it and starts it with Initialize and then AttrSet. Tests step simulated time at
 * 30 frames a second and read health, positions, the bullet's managers or the pool's counts. The
 * tables are shared, so a row is edited before the bullets that should follow it are fired.
 * GetInit is the sign of life: it turns false when a bullet ends or goes back to the pool.
 */
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/hero_bullets.h"
#include "config/cdt_mgr.h"
#include "config/facades/weapon_tables.h"
#include "config/schema/all_game_cfg.h"
#include "core/events/event_mgr.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"
#include "support/picture.h"

namespace {

constexpr int kHero = 991001;
constexpr int kMonster = 991101;
constexpr int kHealth = 100000;
constexpr int kPlain = 990001;    // a red orb, speed 6, reach 30
constexpr int kPierce = 990002;   // the same, through entities
constexpr int kLasting = 990003;  // stands still for 2 s

/// Bare entities and bullets of the content's templates, in no battle, on an empty floor.
class Bullets : public CoreTest {
protected:
    // Health is a thousand times the attack, so a hit shows as a small loss and leaves the target
    // standing for the rest of the test.
    Bullets() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char.push_back(
                {.iID = kHero, .iTypeID = 1, .iAttack = 100, .iHP = kHealth});
            tables.reptCharacter_Char.push_back(
                {.iID = kMonster, .iTypeID = 11, .iAttack = 100, .iHP = kHealth});
        });
    }

    // Positions in the tests are those of the entities' centres. The capsule's surface lies 0.5
    // nearer, so a target at z = 2 is met before a bullet from the origin has flown 2.
    static Ref<CEntityBase> Make(int character, Vec3 at) {
        const Ref<SceneObject> node = SceneObject::Create("entity");
        node->SetLayer(CLayerMgr::Player);
        node->SetPosition(at);
        node->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
        const Ref<CEntityBase> entity = node->AddComponent<CEntityBase>();
        entity->Initialize(character);
        entity->LastHittedTime = -1;
        entity->DataEntity->ExcuteAttributes(std::string_view("HitRate% + 100"));  // never misses
        return entity;
    }

    /// Changes the row of a bullet id that has a template.
    static void EditRow(int id, const std::function<void(cfg::TWeapon_weapon&)>& change) {
        // An id that matches no row changes nothing and reports nothing, so a mistyped id shows up
        // only as a test running on the unedited values.
        EditTables([&](cfg::TAllGameCfg& tables) {
            for (auto& row : tables.reptWeapon_weapon)
                if (row.iWeaponID == id) change(row);
        });
    }

    static CBulletMgr& Pool() { return CGameBattleMgr::Instance().Bullet(); }

    /// As a weapon fires: fetched, placed, started, given its snapshot.
    static Ref<CBulletObjBase> Fire(int id, const Ref<CEntityBase>& shooter, Vec3 at, float yaw = 0,
                                    bool clear = false) {
        // The object may have flown before, so its facing and position are both set anew before it
        // is started. Yaw is in degrees: 0 heads along +z and 90 along +x.
        const Ref<SceneObject> o = Pool().Creater().Fetch(id);
        o->SetLocalEulerAngles({0, yaw, 0});
        o->SetPosition(at);
        const Ref<CBulletObjBase> bullet = o->GetComponent<CBulletObjBase>();
        bullet->Initialize(shooter, id, false);
        bullet->AttrSet(New<CBulletAtkData>(shooter, id, clear));
        return bullet;
    }

    static int64_t HP(const Ref<CEntityBase>& entity) { return entity->DataEntity->CurrentHP; }
};

TEST_F(Bullets, GoBackToTheirPoolAndAreHandedOutAgain) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    const Ref<CBulletObjBase> first = Fire(kPlain, hero, {0, 1, 0});
    EXPECT_TRUE(first->GetInit());
    EXPECT_EQ(Pool().LiveCount(), 1);
    // No frame runs between here and the checks, so the flag, the active state and both counts
    // have to change within the call itself.
    first->Dispose();
    first->Dispose();  // twice in a frame: queued once
    EXPECT_FALSE(first->GetInit());
    EXPECT_FALSE(first->Node()->ActiveSelf());
    EXPECT_EQ(Pool().IdleCount(kPlain), 1);
    EXPECT_EQ(Pool().LiveCount(), 0);
    // The queue held just this one object, so getting the same bullet back shows that it was
    // reused and not built afresh.
    EXPECT_EQ(Fire(kPlain, hero, {0, 1, 0}), first);
}

TEST_F(Bullets, ThePoolsCacheAllLeavesNoneReadingAsLive) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    std::vector<Ref<CBulletObjBase>> flying;
    for (int i = 0; i < 3; ++i) flying.push_back(Fire(kPlain, hero, {float(i), 1, 0}));
    Pool().Creater().CacheAllBullets();
    EXPECT_EQ(Pool().IdleCount(kPlain), 3);
    for (const auto& bullet : flying) EXPECT_FALSE(bullet->GetInit());
    // At speed 6 a single frame of movement would already put a bullet at z = 0.2, so the exact 0
    // below rules out even one step.
    RunFrames(3);  // and none of them moves any more
    for (const auto& bullet : flying) EXPECT_EQ(bullet->Node()->Position().z, 0);
}

TEST_F(Bullets, AQueueHoldsNinetyNineIdle) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    std::vector<Ref<CBulletObjBase>> flying;
    // All hundred are out together, so none is a reused one. When they go back in order, the last
    // finds 99 idle already.
    for (int i = 0; i < 100; ++i) flying.push_back(Fire(kPlain, hero, {0, 1, float(i)}));
    for (const auto& bullet : flying) bullet->Dispose();
    EXPECT_EQ(Pool().IdleCount(kPlain), 99);
    // The handle is tested after a frame has run, by which time the destroyed object reads as
    // null.
    RunFrames();
    EXPECT_FALSE(flying.back());  // the hundredth was destroyed
}

TEST_F(Bullets, HundredsOutAreCountedAsTheyComeBackAndGoOutAgain) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    std::vector<Ref<CBulletObjBase>> flying;
    for (int i = 0; i < 300; ++i) flying.push_back(Fire(kPlain, hero, {0, 1, float(i)}));
    // Indices 0, 3 and so on up to 297 make 100 of the 300, leaving 200 out. The queue keeps 99 of
    // those and destroys the last, yet the live count has to fall by all 100.
    for (size_t i = 0; i < flying.size(); i += 3) flying[i]->Dispose();
    EXPECT_EQ(Pool().LiveCount(), 200);
    EXPECT_EQ(Fire(kPlain, hero, {0, 1, 0}), flying[0]);  // the first back is the first out
    EXPECT_EQ(Pool().LiveCount(), 201);
    // Bullet 1 comes back for the first time and bullet 0 for the second. Each takes one off the
    // count, so 201 becomes 199.
    flying[1]->Dispose();
    flying[0]->Dispose();
    EXPECT_EQ(Pool().LiveCount(), 199);
    Pool().Creater().CacheAllBullets();
    EXPECT_EQ(Pool().LiveCount(), 0);
    for (const auto& bullet : flying) {
        // 199 bullets came back at once to a queue that holds 99, so many were destroyed and their
        // handles may be null.
        if (bullet) {
            EXPECT_FALSE(bullet->GetInit());
        }
    }
}

TEST_F(Bullets, IdleIdsAreTrimmedInSteps) {
    struct Case {
        float idleSeconds;
        int kept;
    };
    // Each case starts from ten idle objects. Half are gone by 200 s, the five left still stand at
    // 600 s, one more goes by 720 s and none remain by 1620 s.
    for (const Case c : {Case{100, 10}, Case{200, 5}, Case{600, 5}, Case{720, 4}, Case{1620, 0}}) {
        // Each case has a pool of its own, so its idle time starts from zero and no objects carry
        // over from the case before.
        const Ptr<CBulletMgr> pool = New<CBulletMgr>(CBulletMgr::kShared, nullptr);
        const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
        std::vector<Ref<SceneObject>> made;
        for (int i = 0; i < 10; ++i) made.push_back(pool->Creater().Fetch(kPlain));
        for (const auto& o : made) pool->Creater().CacheOneByID(kPlain, o);
        RunSeconds(c.idleSeconds + 4);  // past the next pass, which runs every 3.9 s
        EXPECT_EQ(pool->IdleCount(kPlain), c.kept) << c.idleSeconds;
        pool->Clear();
    }
}

TEST_F(Bullets, EndOnTheFrameThatTheyReachTheirDistance) {
    EditRow(kPlain, [](auto& row) {
        row.sDistance = "8";
        row.sSpeed = "20";
    });
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    const Ref<CBulletObjBase> bullet = Fire(kPlain, hero, {0, 1, 0});
    int frames = 0;
    // A frame covers 20 / 30 = 0.67, so the distance of 8 takes about 12 frames. The limit of 100
    // just keeps a bullet that fails to end from hanging the test.
    while (bullet->GetInit() && frames < 100) {
        // A bullet alive before a step must be short of 8, and one that has ended must be at 8 or
        // beyond. Together these pin the end to the very frame that crosses the distance.
        EXPECT_LT(bullet->MoveMgr().CurDis, 8);
        RunFrames();
        ++frames;
    }
    EXPECT_GE(bullet->MoveMgr().CurDis, 8);
}

TEST_F(Bullets, StopAtTheFirstEnemyUnlessTheyPierce) {
    struct Case {
        int bullet;
        bool bothHit;
    };
    for (const Case c : {Case{kPlain, false}, Case{kPierce, true}}) {
        const Ref<CEntityBase> hero = Make(kHero, {0, 0, -3});
        const Ref<CEntityBase> near = Make(kMonster, {0, 0, 2});
        const Ref<CEntityBase> far = Make(kMonster, {0, 0, 5});
        const Ref<CBulletObjBase> bullet = Fire(c.bullet, hero, {0, 0, 0});
        // At speed 6 the bullet could cover 12 in this time, enough to pass both monsters at z = 2
        // and z = 5. The far one is spared only if the bullet stopped.
        RunSeconds(2);
        EXPECT_LT(HP(near), kHealth) << c.bullet;
        EXPECT_EQ(HP(far) < kHealth, c.bothHit) << c.bullet;
        EXPECT_EQ(bullet->HitMgr().HitList().size(), c.bothHit ? 2u : 1u);
        if (!c.bothHit) {
            EXPECT_FALSE(bullet->GetInit());
        }
        // The first case's monsters would otherwise stand in the way of the second's bullet. The
        // plain bullet has ended by now, and disposing of it again does not queue it twice.
        for (const auto& e : {hero, near, far}) e->Node()->Destroy();
        bullet->Dispose();
    }
}

TEST_F(Bullets, LeaveTheirOwnSideAlone) {
    const Ref<CEntityBase> monster = Make(kMonster, {0, 0, -3});
    const Ref<CEntityBase> friendOf = Make(kMonster, {0, 0, 2});
    const Ref<CBulletObjBase> bullet = Fire(kPlain, monster, {0, 0, 0});
    // In 1 s the bullet covers 6, past the other monster at z = 2 and well short of its reach of
    // 30. If it is still alive, it went through.
    RunSeconds(1);
    EXPECT_EQ(HP(friendOf), kHealth);
    EXPECT_TRUE(bullet->GetInit());
}

TEST_F(Bullets, AnElementBulletEndsOnAnEnemyWithoutAHit) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -3});
    const Ref<CEntityBase> monster = Make(kMonster, {0, 0, 2});
    const Ref<SceneObject> o = Pool().Creater().Fetch(kPlain);
    const Ref<CBulletObjBase> bullet = o->GetComponent<CBulletObjBase>();
    // The element is set between the fetch and Initialize, a moment that Fire leaves no room for,
    // so its steps are written out here.
    bullet->mElemType = GameBattleElementEnum::eFire;
    o->SetPosition({});
    bullet->Initialize(hero, kPlain, false);
    bullet->AttrSet(New<CBulletAtkData>(hero, kPlain, false));
    RunSeconds(1);
    // After 1 s the bullet has flown at most 6 of its reach of 30, so its distance cannot be what
    // ended it.
    EXPECT_FALSE(bullet->GetInit());
    EXPECT_EQ(HP(monster), kHealth);
}

TEST_F(Bullets, OnlyLastingRowsEndByTheirLifeTime) {
    EditRow(kPlain, [](auto& row) {
        // Standing still, the plain bullet cannot end by its distance either. It outlives the
        // lasting one only if its alive time is ignored.
        row.sSpeed = "0";
        row.iAliveTime = 500;  // without the lasting flag, not a life time
    });
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    const Ref<CBulletObjBase> lasting = Fire(kLasting, hero, {0, 1, 0});
    const Ref<CBulletObjBase> plain = Fire(kPlain, hero, {3, 1, 0});
    RunSeconds(1.9f);
    EXPECT_TRUE(lasting->GetInit());
    RunSeconds(0.2f);
    EXPECT_FALSE(lasting->GetInit());
    EXPECT_TRUE(plain->GetInit());
}

TEST_F(Bullets, TurnAtTheFirstWallAndStopAtTheNext) {
    EditRow(kPlain, [](auto& row) {
        row.sAttributes = "ReboundWall + 1|ReboundWallMin + 1|ReboundWallMax + 1";
    });
    // The inner faces lie at x = 1.5 and x = -1.5. Each wall reaches from z = -10 to z = 10, long
    // enough for the slanting flight to meet both.
    for (const float x : {2.0f, -2.0f}) {
        const Ref<SceneObject> wall = SceneObject::Create("wall");
        wall->SetLayer(CLayerMgr::MapOutWall);
        wall->SetPosition({x, 0, 0});
        wall->AddComponent<BoxCollider>()->SetSize({1, 2, 20});
    }
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    // Yaw 60 heads sin 60 = 0.866 along x and cos 60 = 0.5 along z. DeltaX and DeltaY hold these
    // two parts, so DeltaY is the one along z, not the height.
    const Ref<CBulletObjBase> bullet = Fire(kPlain, hero, {0, 1, 0}, 60);
    RunSeconds(1);
    EXPECT_EQ(bullet->DataMgr()._ReboundWallCnt, 1);
    // Mirrored across the wall: back along x, on along z.
    EXPECT_NEAR(bullet->MoveMgr().DeltaX(), -0.866f, 1e-3f);
    EXPECT_NEAR(bullet->MoveMgr().DeltaY(), 0.5f, 1e-3f);
    RunSeconds(2);
    EXPECT_FALSE(bullet->MoveMgr().BMoveable());  // the second wall stopped it
}

TEST_F(Bullets, ASnapshotKeepsTheBonusesOfItsMoment) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    hero->DataEntity->attribute->Excute("CritRate% + 50");
    hero->AddDebuff(9001);
    // Both snapshots come from the same hero after the same two bonuses, so they differ by the
    // last argument alone. The clear one leaves out the crit rate and the debuffs but keeps the
    // attack.
    const Ptr<CBulletAtkData> copy = New<CBulletAtkData>(hero, kPlain, false);
    const Ptr<CBulletAtkData> clear = New<CBulletAtkData>(hero, kPlain, true);
    EXPECT_GT(copy->CritRate, 0);
    EXPECT_EQ(clear->CritRate, 0);
    EXPECT_GT(copy->GetAttack(), 0);
    EXPECT_EQ(copy->GetAttack(), clear->GetAttack());
    hero->AddDebuff(9002);  // the shooter's list is shared, the clear one's is its own
    EXPECT_EQ(copy->DebuffList(), (std::vector{9001, 9002}));
    EXPECT_TRUE(clear->DebuffList().empty());
    // A snapshot can be made without a shooter, and its attack is then 0.
    const Ptr<CBulletAtkData> none = New<CBulletAtkData>(nullptr, kPlain, false);
    EXPECT_EQ(none->GetAttack(), 0);
}

TEST_F(Bullets, IntervalActionsRunAtTheirCadenceUpToTheirCount) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    const Ref<CBulletObjBase> bullet = Fire(kLasting, hero, {0, 1, 0});
    int runs = 0;
    // An interval of 0 makes the action due on each frame, so five frames would run it five times.
    // The limit of three stops it first and switches the record off.
    const auto record = std::make_shared<CBulletIntervalData>(
        CBulletIntervalData{.mEnable = true,
                            .mCheckInterval = 0,
                            .mTickMaxTimes = 3,
                            .mAction = {bullet, [&runs](const Ref<CBulletObjBase>&) { ++runs; }}});
    bullet->DataMgr().AddIntervalActionData(record);
    RunFrames(5);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(record->mEnable);
}

}  // namespace

namespace {

TEST_F(Bullets, AMultiHitBulletHitsAtAStepOverALongContact) {
    EditRow(kLasting, [](auto& row) {
        row.iSpecialAttribute = 1 | 16;  // lasting, hitting all it overlaps again and again
        // The row's own 2 s would end the bullet before the third and fourth hits, so its life is
        // made longer than the 3.5 s watched.
        row.iAliveTime = 10000;
    });
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    const Ref<CEntityBase> monster = Make(kMonster, {0, 0, 0});
    Fire(kLasting, hero, {0, 0, 0});
    int hits = 0;
    int64_t last = HP(monster);
    for (int frame = 0; frame < 105; ++frame) {  // 3.5 s
        RunFrames();
        // Comparing health frame by frame counts the hits whatever damage each one does. The watch
        // ends half a second after the hit at 3 s and half a second before one at 4 s.
        if (HP(monster) < last) ++hits;
        last = HP(monster);
    }
    EXPECT_EQ(hits, 4);  // at once, then after 1, 2 and 3 s
}

TEST_F(Bullets, ASplittingShooterMakesTwoSideShotsAtEachHit) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -3});
    hero->DataEntity->Modify_HitCreate2(1, 0.5f);
    const Ref<CEntityBase> monster = Make(kMonster, {0, 0, 2});
    const Ref<CBulletObjBase> bullet = Fire(kPlain, hero, {0, 0, 0});
    // The counts are read on the frame of the hit, before the side shots can fly on and end.
    ASSERT_TRUE(RunUntil([&] { return !bullet->GetInit(); }, 2));
    EXPECT_EQ(Pool().LiveCount(), 2);
    // The idle one is the bullet that hit, so the two live ones are the side shots.
    EXPECT_EQ(Pool().IdleCount(kPlain), 1);
}

TEST_F(Bullets, ASputterHurtsTheHitOnesNeighboursByHalfItsAttackOnce) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -3});
    const Ref<CEntityBase> hit = Make(kMonster, {0, 0, 2});
    const Ref<CEntityBase> behind = Make(kMonster, {0, 0, 4});
    const Ref<CEntityBase> aside = Make(kMonster, {3, 0, 1});  // behind the hit one's flank
    // Make does not enter entities in the manager. The sputter test does so for all three
    // monsters, since it is about those around the one hit and not just the one that the bullet
    // touches.
    for (const auto& monster : {hit, behind, aside}) CEntityManager::Current().Add(monster);
    const Ref<CBulletObjBase> bullet = Fire(kPlain, hero, {0, 0, 0});
    const Ptr<CBulletAtkData> attack = bullet->RunningAtkData();
    // An odd attack gives the halving something to round: 101 / 2 is 50.5, and 50 is taken off.
    attack->SetAttack(101);
    attack->mHitSputter = 1;
    ASSERT_TRUE(RunUntil([&] { return !bullet->GetInit(); }, 2));
    EXPECT_EQ(HP(behind), kHealth - 50);  // half of 101, rounded towards zero
    EXPECT_EQ(HP(aside), kHealth);
    // The hit used up the one sputter that was set, so a later hit with this snapshot would have
    // none left.
    EXPECT_EQ(attack->mHitSputter, 0);
}

TEST_F(Bullets, ALineJoinsTwoBulletsOfALineShooterUntilOneEnds) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    hero->DataEntity->Modify_BulletLineCount(1);
    const Ref<CBulletObjBase> first = Fire(kLasting, hero, {-1, 1, 0});
    const Ref<CBulletObjBase> second = Fire(kLasting, hero, {1, 1, 0});
    // The later bullet is told of the earlier one, and the line between them is looked for after a
    // frame has run.
    second->SetLastBullet(first);
    RunFrames();
    const Ref<BulletLineCtrl> line =
        SceneObject::FindInScene("PoolParent")->GetComponentInChildren<BulletLineCtrl>();
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->IsStart);
    // One end going is enough to stop the line, although the second bullet is still out.
    first->Dispose();
    RunFrames();
    EXPECT_FALSE(line->IsStart);
    EXPECT_FALSE(line->Node()->ActiveInHierarchy());  // back in the effect pool
    second->Dispose();                                // which finds the line gone
}

}  // namespace

namespace {

TEST_F(Bullets, OneThatLeavesTheRoomEndsAfterItsDelayOnlyWhileTheRoomRuns) {
    EditRow(kPlain, [](auto& row) {
        // The bullet flies about 6 in this test, so a reach of 100 leaves the edge of the room as
        // the only thing that can end it.
        row.sDistance = "100";
        row.iDeadDelay = 300;
    });
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    CGameBattleMgr::Instance().SetRoomState(ECreateRoomState::Throughing);
    const Ref<CBulletObjBase> bullet = Fire(kPlain, hero, {29.5f, 1, 0}, 90);
    RunSeconds(1);
    EXPECT_TRUE(bullet->GetInit());  // the hero is passing a door
    // While the hero was passing the door, the bullet flew on from x = 29.5 to about 35.5. Once
    // the room runs, one frame is enough to stop it, and its end follows within the delay.
    CGameBattleMgr::Instance().SetRunning();
    RunFrames();
    EXPECT_FALSE(bullet->MoveMgr().BMoveable());
    RunSeconds(0.4f);
    EXPECT_FALSE(bullet->GetInit());
}

}  // namespace

namespace {

TEST_F(Bullets, ALobComesDownOnItsTargetsDistance) {
    EditRow(kPlain, [](auto& row) { row.iBallistic = 2; });
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    const Ref<CEntityBase> target = Make(kMonster, {0, 0, 5});
    target->SetCollider(false);  // it lands, whatever it would meet on the way
    const Ref<CBulletObjBase> bullet = Fire(kPlain, hero, {0, 1, 0});
    bullet->SetEntTarg(target, 1);
    // The path is measured over the ground. With the drop of 1 from the bullet to the target
    // counted in, it would be about 5.1.
    EXPECT_NEAR(bullet->MoveMgr()._PosBeginToEnd, 5, 1e-4f);
    float highest = 0;
    // The distance limit ends the loop if the lob misses its landing and flies on, and the check
    // on GetInit then fails.
    while (bullet->GetInit() && bullet->MoveMgr().CurDis < 10) {
        RunFrames();
        highest = std::max(highest, bullet->Node()->Position().y);
    }
    EXPECT_FALSE(bullet->GetInit());
    // A frame's step is 0.2, so the landing may lie up to about one step from the target.
    EXPECT_NEAR(bullet->Node()->Position().z, 5, 0.25f);
    EXPECT_NEAR(highest, 2, 0.1f);  // the row's height scale
}

// A lob handed no target flies its kind's own path, whatever path its pooled bullet flew last:
// the plain path, or the least that its kind lands at.
TEST_F(Bullets, AnUnaimedLobFromThePoolForgetsItsLastPath) {
    EditRow(kPlain, [](auto& row) { row.iBallistic = 2; });
    const struct {
        int id;
        float path;
    } cases[] = {{kPlain, 5}, {10510301, 8}, {10310301, 8}, {10210101, 5}};
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    const Ref<CEntityBase> far = Make(kMonster, {0, 0, 20});
    far->SetCollider(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Ref<CBulletObjBase> first = Fire(c.id, hero, {0, 1, 0});
        first->SetEntTarg(far, 1);
        // A path of more than 15 is far from the 5 and 8 expected later, so one left over from
        // this flight cannot pass for a fresh one.
        ASSERT_GT(first->MoveMgr()._PosBeginToEnd, 15);
        first->Dispose();
        RunFrames();
        const Ref<CBulletObjBase> again = Fire(c.id, hero, {0, 1, 0});
        // The rest of the case means something only if the pool returned the bullet that flew the
        // long path.
        ASSERT_EQ(again, first);
        again->SetEntTarg(nullptr, 1);
        EXPECT_NEAR(again->MoveMgr()._PosBeginToEnd, c.path, 1e-4f);
        // The other kinds are checked by their path alone and handed back without being flown. The
        // plain lob goes on to its landing.
        if (c.id != kPlain) {
            again->Dispose();
            continue;
        }
        while (again->GetInit() && again->MoveMgr().CurDis < 10) RunFrames();
        EXPECT_FALSE(again->GetInit());
        EXPECT_NEAR(again->Node()->Position().z, c.path, 0.25f);
    }
}

}  // namespace

namespace {

TEST_F(Bullets, HostileShotsStandOutFromTheFloorAndFromTheHeros) {
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->Node()->SetPosition({0, 8, -5.6f});
    camera->Node()->LookAt({0, 0, 0});
    camera->orthographicSize = 6;
    camera->background = *Color::Parse("7fbf6a");  // a meadow floor
    const int shots[] = {1010101, 3001, kPlain, kPierce, kLasting};
    for (int i = 0; i < 5; ++i) {
        // The shots are fetched and placed but not started, so they hang in a row from x = -2.8 to
        // x = 2.8 while the picture is taken.
        const Ref<SceneObject> o = Pool().Creater().Fetch(shots[i]);
        o->SetPosition({1.4f * static_cast<float>(i) - 2.8f, 0.8f, 0});
    }
    RunFrames();
    const Picture picture = Picture::Take();
    picture.Save("bullets");
    // The hostile orbs' red shows against the floor.
    EXPECT_GT(picture.Count({0, 0, 700, 1200}, *Color::Parse("f2504b"), 0.15f), 0);
}

}  // namespace

namespace {

TEST_F(Bullets, ADragMarkTellsItsHeroWhereItEnded) {
    struct Ends : Object {
        // The way a bullet ended is the event's argument at index 1. Collecting the values in a
        // list also catches an event sent twice.
        void On(const EventArgs& args) { kinds.push_back(args.Get<BulletEndType>(1)); }
        std::vector<BulletEndType> kinds;
    };
    struct Case {
        int shooter;
        bool onEntity;
        std::vector<BulletEndType> expected;
    };
    // The second case has no wall: the target's collider is off, and a flight that meets no entity
    // is reported as Wall. The third shows that a monster's shot reports nothing, even when it
    // hits.
    for (const Case& c : {Case{kHero, true, {BulletEndType::Body}},
                          Case{kHero, false, {BulletEndType::Wall}}, Case{kMonster, true, {}}}) {
        const Ref<CEntityBase> shooter = Make(c.shooter, {0, 0, -3});
        const Ptr<Ends> ends = New<Ends>();
        shooter->AddEvent(EntityEvent::BulletEnd, {ends, &Ends::On});
        const Ref<CEntityBase> target = Make(c.shooter == kHero ? kMonster : kHero, {0, 0, 2});
        if (!c.onEntity) target->SetCollider(false);
        const Ref<CBulletObjBase> bullet = Fire(kPlain, shooter, {0, 0, 0});
        bullet->IsDragMark = true;
        // The bullet that meets nothing has 30 to fly at speed 6, which takes 5 s, so the limit is
        // set a little above that.
        ASSERT_TRUE(RunUntil([&] { return !bullet->GetInit(); }, 6));
        EXPECT_EQ(ends->kinds, c.expected) << c.shooter << c.onEntity;
        shooter->Node()->Destroy();
        target->Node()->Destroy();
    }
}

}  // namespace

namespace {

// The hot arrow leaves nearly backwards and curves round onto where its target stood, then flies
// straight on.
TEST_F(Bullets, AHotArrowCurvesOntoItsEndPointAndThenFliesStraight) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    const Vec3 end{0, 1, 10};
    const Ref<Bullet10020006> arrow = Fire(10020006, hero, {0, 1, 0}, 170).As<Bullet10020006>();
    ASSERT_TRUE(arrow);
    // The second argument repeats the yaw that the arrow was fired with, so it starts 170 degrees
    // off the bearing of its end point.
    arrow->SetEndPos(end, 170);
    const auto offEnd = [&] {
        const Vec3 v = end - arrow->Node()->Position();
        const float bearing = std::atan2(v.x, v.z) * 180 / 3.14159265f;
        // The difference is folded into -180 to 180 so that headings on either side of north
        // compare as close. With an angle of 350 and a bearing of 10, 340 + 540 = 880, which
        // leaves 160 after whole turns, and taking off 180 gives -20.
        const float diff = std::fmod(arrow->MoveMgr().Angle() - bearing + 540, 360.0f) - 180;
        return std::abs(diff);
    };
    ASSERT_TRUE(RunUntil([&] { return offEnd() < 0.5f; }, 1)) << offEnd();
    const float heading = arrow->MoveMgr().Angle();
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(arrow->MoveMgr().Angle(), heading) << "it turns no more";
}

// The fading sword hangs where it was made for a second, then flies.
TEST_F(Bullets, AFadingSwordWaitsASecondBeforeItFlies) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    const Ref<CBulletObjBase> sword = Fire(10020005, hero, {0, 1, 0});
    RunSeconds(0.9f);
    // The check is for exactly 0, so not even one step may be taken during the wait.
    EXPECT_EQ(sword->Node()->Position().z, 0);
    RunSeconds(0.3f);
    EXPECT_GT(sword->Node()->Position().z, 0);
}

// The thunder ball rolls along its own facing and ends once it is under the floor.
TEST_F(Bullets, AThunderBallRollsAlongItsFacingUntilItSinks) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    const Ref<CBulletObjBase> ball = Fire(10020009, hero, {0, 1, 0});
    // Fire sets only the yaw, so the pitch is added afterwards. Tilted down by 30 degrees, the
    // ball gains z and loses height with each step, which the checks after two frames look for.
    ball->Node()->SetLocalEulerAngles({30, 0, 0});  // down toward the floor
    RunFrames(2);
    EXPECT_TRUE(ball->GetInit());
    EXPECT_GT(ball->Node()->Position().z, 0);
    EXPECT_LT(ball->Node()->Position().y, 1);
    ASSERT_TRUE(RunUntil([&] { return !ball->GetInit(); }, 1));
}

// The element bomb bursts at the wall: those near it lose a share of their health, and take the
// shooter's element buffs.
TEST_F(Bullets, AnElementBombBurstsAtTheWallIntoItsElement) {
    const Ref<SceneObject> wall = SceneObject::Create("MapOutWall");
    wall->SetLayer(CLayerMgr::MapOutWall);
    wall->SetPosition({0, 0, 6});
    wall->AddComponent<BoxCollider>()->SetSize({20, 2, 2});
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    // The wall's near face is at z = 5, so the burst is centred close to there. This monster is
    // about 3.2 away, inside the radius of 4, and the other is about 9 away.
    const Ref<CEntityBase> near = Make(kMonster, {3, 0, 4});
    const Ref<CEntityBase> far = Make(kMonster, {-9, 0, 4});
    for (const Ref<CEntityBase>& monster : {near, far})
        CGameBattleMgr::Instance().Entity().Add(monster);
    const Ref<CBulletObjBase> bomb = Fire(1010801, hero, {0, 1, 0});
    const Ptr<ElemBombData> fire = New<ElemBombData>();
    fire->mElemType = GameBattleElementEnum::eFire;
    fire->mBombRadius = 4;
    fire->mAttackRatio = 0.1f;
    bomb->DataMgr().SetBombData(fire);
    ASSERT_TRUE(RunUntil([&] { return !bomb->GetInit(); }, 2));
    RunFrames(2);
    // The loss is a tenth of the monster's own health, 10000, and not a tenth of the shooter's
    // attack of 100.
    EXPECT_EQ(HP(near), kHealth - kHealth / 10);
    EXPECT_EQ(HP(far), kHealth);
}

}  // namespace

namespace {

// A sickle is flung off the first wall that it meets, shrinking and fading as it goes, and the
// fading of one sickle leaves the look of the others alone.
TEST_F(Bullets, ASickleIsFlungOffTheWallAndFades) {
    const Ref<SceneObject> wall = SceneObject::Create("MapOutWall");
    wall->SetLayer(CLayerMgr::MapOutWall);
    wall->SetPosition({0, 0, 4});
    wall->AddComponent<BoxCollider>()->SetSize({20, 2, 2});
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    const Ref<CBulletObjBase> sickle = Fire(10020004, hero, {0, 1, 0});
    // The second sickle starts 10 further back, so it is still flying towards the wall, unfaded,
    // when the first is flung off.
    const Ref<CBulletObjBase> other = Fire(10020004, hero, {4, 1, -10});
    // Its element trail hangs on its own point, and its blades turn as it flies.
    ASSERT_TRUE(sickle->ChildMgr()._MeshChild);
    EXPECT_NE(sickle->_GetTransSelf(), sickle->TransSelf());
    const float turned = sickle->ChildMgr()._MeshChild->LocalEulerAngles().y;
    RunFrames();
    EXPECT_NE(sickle->ChildMgr()._MeshChild->LocalEulerAngles().y, turned);
    ASSERT_TRUE(RunUntil([&] { return !sickle->MoveMgr().BMoveable(); }, 1));
    const Vec3 hit = sickle->Node()->Position();
    // Its ordinary movement is off from here on, so the change of place seen below comes from the
    // fling.
    RunFrames(2);
    EXPECT_TRUE(sickle->GetInit());
    EXPECT_NE(sickle->Node()->Position(), hit) << "flung";
    EXPECT_LT(sickle->Node()->LocalScale().x, 1);
    const auto colour = [](const Ref<CBulletObjBase>& bullet) {
        // A bullet without a renderer or material counts as fully opaque, so the check that the
        // sickle has faded cannot pass for want of a material.
        const Ref<MeshRenderer>& render = bullet->ChildMgr()._RenderChild;
        return render && render->SharedMaterial() ? render->SharedMaterial()->MainColor().a : 1;
    };
    EXPECT_LT(colour(sickle), 1);
    // The alpha is read from the shared material, so a fade written to one common to all sickles
    // would show here as well.
    EXPECT_EQ(colour(other), 1);
    ASSERT_TRUE(RunUntil([&] { return !sickle->GetInit(); }, 1));
}

}  // namespace

namespace {

// A returning dart spins its blade as it flies; the model that holds its shadow and trail keeps
// its heading.
TEST_F(Bullets, AReturningDartSpinsOnlyItsBlade) {
    EditRow(10020011, [](cfg::TWeapon_weapon& row) { row.sRotateSpeed = "30"; });
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    const Ref<CBulletObjBase> dart = Fire(10020011, hero, {0, 1, 0});
    ASSERT_TRUE(dart->ChildMgr()._MeshChild);
    // Both angles are taken before a frame runs. Afterwards the blade has to differ while the
    // model matches exactly, since a spin put on the model would swing the shadow and trail round
    // with it.
    const float blade = dart->ChildMgr()._MeshChild->LocalEulerAngles().y;
    const float model = dart->GetModel()->LocalEulerAngles().y;
    RunFrames(2);
    EXPECT_NE(dart->ChildMgr()._MeshChild->LocalEulerAngles().y, blade);
    EXPECT_EQ(dart->GetModel()->LocalEulerAngles().y, model);
    dart->Dispose();
}

// The cloud's fire beam stands where it was made, reaches as far as the cloud says and sweeps
// round five degrees a frame; each hit deals the cloud's share of the shooter's base attack.
TEST_F(Bullets, AFireBeamSweepsRoundAtItsReach) {
    const Ref<CEntityBase> hero = Make(kHero, {0, 0, -20});
    const Ref<Bullet10020010> beam = Fire(10020010, hero, {1, 1, 2}).As<Bullet10020010>();
    ASSERT_TRUE(beam);
    // Called after Fire, this replaces the attack in the snapshot that Fire handed over: half of
    // the shooter's base attack, with a reach of 4.
    beam->InitData(4, 0.5f);
    EXPECT_EQ(beam->RunningAtkData()->GetAttack(), hero->DataEntity->GetAttackBase() / 2);
    RunFrames(3);
    // Three frames at five degrees each make 15.
    EXPECT_NEAR(beam->MoveMgr().Angle(), 15, 1e-3f);
    EXPECT_EQ(beam->Node()->Position(), (Vec3{1, 1, 2}));
    const Ref<BoxCollider> box = beam->Node()->GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->Size().z, 4);
    // A box 4 long centred at 2 covers 0 to 4 ahead of the beam. Centred at 0, it would reach only
    // 2 ahead and 2 behind.
    EXPECT_FLOAT_EQ(box->Center().z, 2);
    const Ref<LineRenderer> line = beam->Node()->GetComponentInChildren<LineRenderer>();
    ASSERT_TRUE(line);
    ASSERT_EQ(line->points.size(), 2u);
    // The drawn line has to be as long as the box, so that the beam looks the length that it hits
    // at.
    EXPECT_NEAR((line->points[1] - line->points[0]).Length(), 4, 1e-3f);
}

}  // namespace
