/*
 * Fires single monster bullets by id into a running battle and checks how they move, open their
 * colliders, hurt or slow, and end. Shoot takes a node from the pool, places it and starts its
 * bullet; the tests then step the battle in frames of 1/30 s and read colliders, transforms, buffs
 * and health. GetInit is the sign of life: true while the bullet runs, false once it has ended.
 * Live bullets carry over from one loop round to the next, so several loops end with
 * CacheAllBullets to clear the field for the next id.
 */
#include <algorithm>
#include <cmath>

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/spell/trig_goods.h"
#include "battle/weapon/area_bullets.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "battle/weapon/fringe_bullets.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/physics/collider.h"
#include "support/client/battle_test.h"

namespace {

// The zone that 10840402 and 10840103 leave behind when disposed of. It is a bullet with an id of
// its own, so it also has a row among those that must end by themselves.
constexpr int kFireZone = 10840403;

/// Bullets of the monsters of chapters 2 to 8, fired by a still dummy south of the hero.
class MonsterBullets : public BattleTest {
protected:
    // Four units along -z from the hero, who stands at the origin. Yaw 0 points along +z, so a
    // shot from here with the default yaw heads for the hero.
    MonsterBullets() { shooter = Spawn(kDummy, 0, -4); }

    /// Placed, facing `yaw`, and started; with the shooter's attack data unless `armed` is off.
    Ref<CBulletObjBase> Shoot(int id, Vec3 at, float yaw = 0, bool armed = true,
                              const Ref<CEntityBase>& from = nullptr) {
        // The spelled-out conversion gives both branches of the conditional one type, since the
        // shooter is held as a monster and the parameter as a plain entity.
        const Ref<CEntityBase> owner = from ? from : Ref<CEntityBase>(shooter);
        // The pool can hand back the very object of an earlier shot, so parent, position and
        // heading are set anew before Initialize starts its next life.
        const Ref<SceneObject> node = CBattleGame::BulletGet(id);
        node->SetParent(CGameMgr::ObjNode().m_PoolParent());
        node->SetPosition(at);
        node->SetEulerAngles({0, yaw, 0});
        const Ref<CBulletObjBase> bullet = node->GetComponent<CBulletObjBase>();
        bullet->Initialize(owner, id, false);
        if (armed) bullet->AttrSet(New<CBulletAtkData>(owner, id, false));
        return bullet;
    }

    // Matches on the configured weapon id, which for these bullets is the id given to Shoot, and
    // counts only live ones, so a pooled bullet of the same id does not show.
    static int LiveOf(int id) {
        return static_cast<int>(std::ranges::count_if(LiveBullets(), [id](const auto& bullet) {
            return bullet->WeaponCfg()->iWeaponID == id;
        }));
    }

    // Judges by the first collider of the first list that is not empty: spheres, then boxes, then
    // capsules. A bullet with several shapes is thus read by one of them, and a bullet with none
    // counts as closed.
    static bool Open(const Ref<CBulletObjBase>& bullet) {
        const auto& shapes = bullet->ColidMgr();
        if (!shapes._SphrArr.empty()) return shapes._SphrArr.front()->Enabled();
        if (!shapes._BoxArr.empty()) return shapes._BoxArr.front()->Enabled();
        return !shapes._CapArr.empty() && shapes._CapArr.front()->Enabled();
    }

    // For box bullets only: front() on an empty list is undefined behaviour, so the id must be one
    // whose bullet has a box.
    static float Depth(const Ref<CBulletObjBase>& bullet) {
        return bullet->ColidMgr()._BoxArr.front()->Size().z;
    }

    int64_t HeroHP() const { return Hero()->DataEntity->GetCurHP(); }

    Ref<CEntityMonster> shooter;
};

TEST_F(MonsterBullets, EachEndsByItselfAndGoesBackToItsPool) {
    struct Case {
        int id;
        float within;  // seconds
    };
    // Fired away from the hero, so that each ends by its own rule: time, reach or its end.
    const Case cases[] = {
        {10210501, 1}, {10220501, 1}, {10240101, 3},  {10340102, 3},  {10440503, 3}, {10510201, 1},
        {10520201, 1}, {10610401, 1}, {10640502, 3},  {10840105, 2},  {10840402, 1}, {10610301, 1},
        {10540103, 2}, {10540802, 2}, {10710301, 3},  {10740301, 3},  {10640403, 6}, {10211001, 1},
        {10230101, 1}, {10440103, 2}, {10640103, 2},  {10010402, 7},  {10440101, 3}, {10440201, 3},
        {10610201, 3}, {10810201, 2}, {10810202, 2},  {10840201, 2},  {10840202, 4}, {10440303, 3},
        {10710101, 5}, {10210900, 5}, {10210901, 5},  {10220901, 5},  {10240502, 5}, {10240503, 5},
        {10240504, 5}, {10410401, 5}, {10420401, 5},  {10440501, 5},  {10410201, 5}, {10420201, 5},
        {10440301, 5}, {20210201, 7}, {10540803, 6},  {10640303, 4},  {10640304, 1}, {10610402, 5},
        {10640401, 5}, {10640402, 5}, {10340203, 6},  {10340401, 4},  {10540104, 4}, {10640302, 4},
        {10710201, 5}, {10540106, 4}, {10340402, 3},  {10240501, 6},  {10310501, 5}, {10320501, 5},
        {10440102, 5}, {10440104, 5}, {10540801, 1},  {10540105, 4},  {10640104, 5}, {10640105, 5},
        {10610101, 5}, {20210101, 8}, {20210202, 12}, {20210203, 1},  {20210204, 8}, {10840502, 7},
        {10340201, 4}, {20210205, 6}, {20210206, 2},  {kFireZone, 4},
    };
    for (const Case& c : cases) {
        const Ref<CBulletObjBase> bullet = Shoot(c.id, {3, 0, -6}, 90);
        ASSERT_TRUE(bullet) << c.id;
        // Ending is seen through GetInit turning false. The time is an upper limit, so a bullet
        // that ends sooner passes too.
        EXPECT_TRUE(RunUntil([&] { return !bullet->GetInit(); }, c.within)) << c.id;
        // A bullet that merely stopped would pass the check above; an idle one under its id shows
        // that it reached the pool.
        EXPECT_GE(Battle().Bullet().IdleCount(c.id), 1) << c.id;
        Battle().Bullet().Creater().CacheAllBullets();  // what it left behind
    }
}

// Samples the collider after every frame and keeps the first and last time it was open. A gap in
// the middle would not show, as only the two ends are compared.
TEST_F(MonsterBullets, AWindowStrikeIsOpenOnlyForItsWindow) {
    struct Case {
        int id;
        float opens;
        float closes;
    };
    const Case cases[] = {
        {10210501, 0.1f, 0.2f}, {10610301, 0, 0.1f}, {10540802, 1, 1.1f}, {10640502, 1.7f, 1.8f}};
    for (const Case& c : cases) {
        const Ref<CBulletObjBase> strike = Shoot(c.id, {3, 0, -6});
        // Stays at -1 if the strike never opens, which then fails both comparisons below.
        float first = -1;
        float last = -1;
        // 75 frames are 2.5 s, enough to see the latest window here close at 1.8 s.
        for (int frame = 1; frame <= 75; ++frame) {
            RunFrames();
            if (Open(strike)) {
                if (first < 0) first = static_cast<float>(frame) / 30;
                last = static_cast<float>(frame) / 30;
            }
        }
        // The state is read after a frame has run, so an opening is expected one frame late: for
        // 0.1 s that is 0.133 s, frame 4. The tolerance of 0.05 s allows one frame either way.
        EXPECT_NEAR(first, c.opens + 1 / 30.0f, 0.05f) << c.id;
        EXPECT_NEAR(last, c.closes, 0.05f) << c.id;
        Battle().Bullet().Creater().CacheAllBullets();
    }
}

TEST_F(MonsterBullets, AGrowingBoxReachesFullDepthAndCollapses) {
    const Ref<CBulletObjBase> box = Shoot(10440101, {3, 0, -6});
    // At 0.25 s the box is half grown to its 10. The next reading, at 0.6 s, finds it full, and
    // the last, at 2.1 s, finds it just past its collapse.
    RunSeconds(0.25f);
    EXPECT_NEAR(Depth(box), 5, 0.5f);
    RunSeconds(0.35f);
    EXPECT_NEAR(Depth(box), 10, 1e-3f);
    RunSeconds(1.5f);
    EXPECT_NEAR(Depth(box), 0, 1e-3f);  // from 2 s on

    // An alive time of 2.5 s counts as 2 whole seconds: it grows backwards to its full 8 at
    // 1.33 s.
    const Ref<CBulletObjBase> back = Shoot(10440303, {3, 0, -6});
    RunSeconds(0.7f);
    // Growth is linear over 2 / 1.5 = 1.33 s, so after 0.7 s the depth is 8 * 0.7 * 1.5 / 2 = 4.2.
    // The second reading, at 1.4 s, is just past full growth.
    EXPECT_NEAR(Depth(back), 8 * 0.7f * 1.5f / 2, 0.3f);
    // A centre behind the node's origin shows that the box extends backwards, which its depth
    // alone could not tell.
    EXPECT_LT(back->ColidMgr()._BoxArr.front()->Center().z, 0);
    RunSeconds(0.7f);
    EXPECT_NEAR(Depth(back), 8, 1e-3f);
}

TEST_F(MonsterBullets, ACapsuleStrikeOpensAfterHalfASecondAndSpinsOnlyItsBlade) {
    const auto yaw = [](const Ref<SceneObject>& node) {
        // fmod keeps the sign of its first argument, so 720 is added first to bring negative
        // angles into 0 to 360.
        return std::fmod(node->LocalEulerAngles().y + 720, 360.0f);
    };
    for (const int id : {10440103, 10640103}) {
        const Ref<CBulletObjBase> strike = Shoot(id, {3, 0, -6});
        const Ref<SceneObject> model = strike->GetModel();
        const Ref<SceneObject> blade = strike->ChildMgr()._MeshChild;
        ASSERT_TRUE(model && blade) << id;
        const float still = yaw(model);
        float turned = yaw(blade);
        for (int frame = 1; frame <= 20; ++frame) {
            RunFrames();
            // Adding 360 before the fmod carries the step over the wrap: from 350 to 10 gives -340
            // + 360 = 20. Twenty degrees a frame make 600 a second.
            EXPECT_NEAR(std::fmod(yaw(blade) - turned + 360, 360.0f), 20, 0.05f) << id;
            turned = yaw(blade);
            EXPECT_NEAR(yaw(model), still, 1e-3f) << id;  // its shadow stays put
            // Half a second is frame 15. Frames 15 and 16 are left unchecked, so that rounding of
            // the frame time may move the opening a little either way.
            if (frame <= 14) {
                EXPECT_FALSE(Open(strike)) << id << " at frame " << frame;
            }
            if (frame >= 17) {
                EXPECT_TRUE(Open(strike)) << id << " at frame " << frame;
            }
        }
        Battle().Bullet().Creater().CacheAllBullets();
    }
}

TEST_F(MonsterBullets, SpinningLobsTurnTheirMeshAndKeepTheirModelStill) {
    // From (5, 5, 5), one frame of each lob's own spin; the axes that do not turn go back to 0.
    struct Case {
        int id;
        Vec3 after;
    };
    // The first lob turns 10 degrees a frame about x and is expected to keep its y of 5 while z
    // drops to 0; the others turn 20 about a single axis, from 5 to 25.
    for (const Case& c : {Case{10110501, {15, 5, 0}}, Case{10120501, {0, 0, 25}},
                          Case{10240102, {0, 25, 0}}, Case{10240304, {0, 0, 25}}}) {
        const Ref<CBulletObjBase> lob = Shoot(c.id, {3, 0, -6});
        lob->SetEntTarg(Hero(), 1);
        const Ref<SceneObject> model = lob->GetModel();
        const Ref<SceneObject> mesh = lob->ChildMgr()._MeshChild;
        ASSERT_TRUE(model && mesh) << c.id;
        const Quat still = model->LocalRotation();
        // A start other than zero on each axis shows both the step of the turning axis and what
        // becomes of the rest.
        mesh->SetLocalEulerAngles({5, 5, 5});
        RunFrames();
        const Vec3 turned = mesh->LocalEulerAngles();
        EXPECT_NEAR(turned.x, c.after.x, 0.05f) << c.id;
        EXPECT_NEAR(turned.y, c.after.y, 0.05f) << c.id;
        EXPECT_NEAR(turned.z, c.after.z, 0.05f) << c.id;
        // Compared exactly, not within a tolerance: the model's own rotation must not be touched
        // at all.
        EXPECT_EQ(model->LocalRotation(), still) << c.id;
        Battle().Bullet().Creater().CacheAllBullets();
    }
}

TEST_F(MonsterBullets, AShadowLiesFlatUnderItsBulletsHeadingWhileItTurns) {
    // Off to one side of the homer's path, so that it has to turn to reach its target.
    const Ref<CEntityMonster> target = Spawn(kDummy, 5, 3);
    const Ref<CBulletObjBase> homer = Shoot(10440301, {0, 0, -3});
    homer->SetEntTarg(target, 1);
    const Ref<SceneObject> shadow = homer->ChildMgr()._TransShadow;
    ASSERT_TRUE(shadow);
    const auto flat = [&](int frame) {
        // A pitch of 90 lays the sprite on the ground, and the bullet's yaw turns it with the
        // heading. The angle between the rotations is compared, since equal rotations can have
        // different Euler angles.
        const Quat under = Quat::Euler({90, homer->Node()->EulerAngles().y, 0});
        EXPECT_LT(AngleBetween(shadow->Rotation(), under), 0.01f) << "frame " << frame;
        EXPECT_NEAR(shadow->Position().y, 0.1f, 1e-4f) << "frame " << frame;
    };
    // Guards against an empty pass: a homer that flew straight would keep its shadow aligned
    // without proving anything.
    int turns = 0;
    for (int frame = 1; frame <= 20 && homer->GetInit(); ++frame) {
        const float heading = homer->Node()->EulerAngles().y;
        RunFrames();
        if (std::abs(homer->Node()->EulerAngles().y - heading) > 0.1f) ++turns;
        flat(frame);
        // Turned by something else, it lies flat again on the next frame.
        if (frame == 10) shadow->SetLocalRotation({});
    }
    EXPECT_GT(turns, 3);
}

TEST_F(MonsterBullets, AHomerPassesThroughOthersAndLeavesItsDebuffOnItsTarget) {
    const Ref<CEntityMonster> target = Spawn(kDummy, 0, 4);
    // The hero stands between the shooter and the target.
    const Ref<CBulletObjBase> homer = Shoot(10440301, {0, 0, -3});
    // Hero and target both stand on the line x = 0, so the flight from z = -3 to z = 4 goes right
    // through the hero.
    homer->SetEntTarg(target, 1);
    const int64_t hp = HeroHP();
    ASSERT_TRUE(RunUntil([&] { return !homer->GetInit(); }, 3));
    EXPECT_EQ(HeroHP(), hp);
    EXPECT_TRUE(target->GetBuffByID(1020));
    EXPECT_FALSE(Hero()->GetBuffByID(1020));
}

TEST_F(MonsterBullets, SatellitesEndOnTheTickAfterTheirCentre) {
    // About the hero, clear of the walls and of the shooter.
    const Vec3 at{0, 0, 2};
    const Ref<CBulletObjBase> centre = Shoot(20210202, at, 0);
    std::vector<Ref<CBulletObjBase>> satellites;
    for (int i = 0; i < 3; ++i) {
        const float yaw = 120.0f * static_cast<float>(i);
        // Places the three on a circle of radius 5 around the centre; 0.0174533 turns degrees into
        // radians. The second, at 120 degrees, is offset by about (4.33, 0, -2.5).
        const Vec3 out{std::sin(yaw * 0.0174533f) * 5, 0, std::cos(yaw * 0.0174533f) * 5};
        const Ref<CBulletObjBase> satellite = Shoot(20210203, at + out, yaw);
        // The satellite follows this link to learn that its centre has ended, so it must be set
        // before the frames run.
        satellite.As<Bullet20210203>()->MainBullet = centre.As<Bullet20210202>();
        satellites.push_back(satellite);
    }
    RunSeconds(0.2f);
    for (const auto& satellite : satellites) {
        ASSERT_TRUE(satellite->GetInit());
        const Vec3 off = satellite->Node()->Position() - centre->Node()->Position();
        EXPECT_NEAR(std::hypot(off.x, off.z), 5, 0.05f);
    }
    EXPECT_FALSE(centre->ColidMgr()._SphrArr.front()->Enabled());  // the centre never hurts
    centre->Dispose();
    RunFrames();
    for (const auto& satellite : satellites) EXPECT_FALSE(satellite->GetInit());
}

TEST_F(MonsterBullets, ATrailBulletLaysAreasADiameterApart) {
    // The areas have a radius of 1: 0.4 s apart at 5 a second, 0.25 s apart at 4 for half.
    struct Case {
        int id;
        float every;
    };
    for (const Case c : {Case{20210204, 0.4f}, Case{10840502, 0.25f}}) {
        // Counts only areas active in the scene, since those gone back to the pool may still hang
        // under the same parent.
        const auto areas = [] {
            int count = 0;
            for (const auto& area : CGameMgr::ObjNode()
                                        .m_PoolParent()
                                        ->GetComponentsInChildren<CPassiveCtrlTrigEntScale>())
                count += area->Node()->ActiveInHierarchy() ? 1 : 0;
            return count;
        };
        // Areas may be left from before, so the result is a difference. It holds only if none of
        // the old ones vanish during the 1.1 s.
        const int before = areas();
        const Ref<CBulletObjBase> trail = Shoot(c.id, {3, 0, -6}, 270);
        RunSeconds(1.1f);
        // The count truncates: 1 / 0.4 gives 2 areas, laid by 0.8 s, and 1 / 0.25 gives 4, laid by
        // 1 s. At 1.1 s neither trail is due for its next one.
        EXPECT_EQ(areas() - before, static_cast<int>(1 / c.every)) << c.id;
        trail->Dispose();
        // Time for the areas just laid to fade, so that they do not drop out of the next case's
        // count.
        RunSeconds(4);
    }
}

TEST_F(MonsterBullets, AShockWaveHurtsOncePerRingThatTheHeroStandsIn) {
    struct Case {
        float distance;
        int hits;
    };
    for (const Case c : {Case{5, 1}, Case{2, 0}}) {
        const int64_t hp = HeroHP();
        // The wave starts to the hero's left at the given distance: at 5 units a ring reaches him
        // once, at 2 he stands clear of them.
        Shoot(10540105, {-c.distance, 0, 0});
        int hits = 0;
        int64_t last = hp;
        for (int frame = 0; frame < 30 * 3; ++frame) {
            RunFrames();
            // Counts frames in which health fell, not the damage done. Two hits within one frame
            // would count as one.
            if (HeroHP() < last) ++hits;
            last = HeroHP();
        }
        EXPECT_EQ(hits, c.hits) << c.distance;
    }
}

TEST_F(MonsterBullets, AShotWithNoAttackDataInThisLifeHitsNobody) {
    const Ref<CEntityMonster> target = Spawn(kDummy, 3, 2);
    // An armed life first, so that the pooled object has had attack data before.
    const Ref<CBulletObjBase> armed = Shoot(10440102, {3, 0, -6}, 90);
    armed->Dispose();
    const int64_t hp = target->DataEntity->GetCurHP();
    // Aimed straight at the target, from z = -1 toward z = 2 on the same x, so that only the lack
    // of attack data can spare it.
    const Ref<CBulletObjBase> bare = Shoot(10440102, {3, 0, -1}, 0, false);
    // Without the reuse there would be no earlier attack data to leak, and the test would prove
    // nothing.
    ASSERT_EQ(bare, armed);  // the same object again
    ASSERT_TRUE(RunUntil([&] { return !bare->GetInit(); }, 5));
    EXPECT_EQ(target->DataEntity->GetCurHP(), hp);
}

TEST_F(MonsterBullets, AFireZoneIsLeftOnlyWhereTheBulletEndsInPlay) {
    for (const int id : {10840402, 10840103}) {
        Ref<CBulletObjBase> bullet = Shoot(id, {3, 0, -6});
        // Dispose is an end in play and leaves one zone. CacheAllBullets, used for the second
        // shot, takes the bullet back without leaving any.
        bullet->Dispose();
        EXPECT_EQ(LiveOf(kFireZone), 1) << id;
        Battle().Bullet().Creater().CacheAllBullets();
        bullet = Shoot(id, {3, 0, -6});
        Battle().Bullet().Creater().CacheAllBullets();  // as a room change or the battle's end
        EXPECT_EQ(LiveOf(kFireZone), 0) << id;
        EXPECT_FALSE(bullet->GetInit());
    }
}

// The steps add up to about 7.6 s: 0.5 and 2 inside, two frames outside, 1 back inside, then 4
// more to outlast the patch's 7 s.
TEST_F(MonsterBullets, TheSnowPatchSlowsTheHeroOnlyWhileHeStandsInIt) {
    constexpr int kChill = 9415;
    Shoot(10540801, Hero()->Position());
    RunSeconds(0.5f);
    ASSERT_TRUE(Hero()->GetBuffByID(kChill));
    RunSeconds(2);  // past the buff's own second: renewed while he stays
    EXPECT_TRUE(Hero()->GetBuffByID(kChill));
    Hero()->Node()->SetPosition({4, 0, 0});
    RunFrames(2);
    EXPECT_FALSE(Hero()->GetBuffByID(kChill));
    Hero()->Node()->SetPosition({});
    RunSeconds(1);  // the buffs' own cooldown drops a second slow within 0.75 s of the last
    EXPECT_TRUE(Hero()->GetBuffByID(kChill));
    RunSeconds(4);  // the patch melts after 7 s, and takes the slow with it
    EXPECT_FALSE(Hero()->GetBuffByID(kChill));
}

TEST_F(MonsterBullets, OverlappingLanesSlowOnceUntilTheHeroHasLeftThemAll) {
    constexpr int kSlow = 9417;
    std::vector<Ref<SceneObject>> lanes;
    // Two crossed lanes, each 2 wide and 6 long about (0, 0, -1). The first reaches z = 2, the
    // turned one only z = 0, so the hero touches both at the origin and only the first at z = 1.5.
    for (const float yaw : {0.0f, 90.0f}) {
        const Ref<SceneObject> lane = SceneObject::Create("lane", CGameMgr::ObjNode().m_Room());
        lane->SetLayer(CLayerMgr::Bullet);
        lane->SetPosition({0, 0, -1});
        lane->SetEulerAngles({0, yaw, 0});
        const Ref<BoxCollider> box = lane->AddComponent<BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({2, 4, 6});
        lane->AddComponent<Bullet10740101_SlowdownArea>()->SetEntity(shooter);
        lanes.push_back(lane);
    }
    RunSeconds(0.6f);  // grown to full length
    ASSERT_TRUE(Hero()->GetBuffByID(kSlow));
    Hero()->Node()->SetPosition({0, 0, 1.5f});  // still on the first lane only
    RunFrames(2);
    EXPECT_TRUE(Hero()->GetBuffByID(kSlow));
    // Four units to the side is beyond both lanes, so here the slow must end, not merely pass from
    // one lane to the other.
    Hero()->Node()->SetPosition({4, 0, 1.5f});
    RunFrames(2);
    EXPECT_FALSE(Hero()->GetBuffByID(kSlow));
}

TEST_F(MonsterBullets, TheVortexPullsTheHeroTowardItsShooterThenBursts) {
    const Ref<CBulletObjBase> vortex = Shoot(10640104, {0, 0, -1});
    vortex->SetEntTarg(Hero(), 1);
    const float before = Hero()->Position().z;
    RunSeconds(1);
    // The vortex sits at z = -1, between the two, and must drag the hero more than one unit along
    // -z within the second.
    EXPECT_LT(Hero()->Position().z, before - 1);  // toward the shooter, south of him
    EXPECT_TRUE(RunUntil([&] { return !vortex->GetInit(); }, 5));
}

}  // namespace
