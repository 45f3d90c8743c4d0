/*
 * Drives bullet kinds that have a shape, path or timing of their own, on objects built here rather
 * than fetched from the pool. Each test makes an object with its colliders and kind, starts it
 * with the fixture's hero as shooter, lets simulated time pass and then reads colliders, positions
 * or flags. Starting means Initialize first and AttrSet after it. The fixture strips the models
 * from the two rows used, so the results come from colliders and movement alone.
 */
#include <cmath>

#include "battle/entity/entity_base.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "config/schema/all_game_cfg.h"
#include "engine/physics/collider.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"

namespace {

constexpr int kHero = 991001;
constexpr int kStanding = 990003;  // a row of speed 0
constexpr int kPlain = 990001;     // speed 6

/// Kinds put straight onto objects of their own, as a template would carry them.
class BulletKinds : public CoreTest {
protected:
    BulletKinds() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char.push_back({.iID = kHero, .iTypeID = 1, .iHP = 100});
            // Their objects carry no model.
            for (auto& row : tables.reptWeapon_weapon)
                if (row.iWeaponID == kStanding || row.iWeaponID == kPlain) row.sModelID.clear();
        });
        const Ref<SceneObject> node = SceneObject::Create("hero");
        hero = node->AddComponent<CEntityBase>();
        hero->Initialize(kHero);
    }

    /// `boxes` box colliders first, then the kind, which collects them when it is made.
    template <class Kind>
    Ref<Kind> Make(int boxes = 1, Vec3 at = {}) {
        const Ref<SceneObject> node = SceneObject::Create("bullet");
        node->SetLayer(CLayerMgr::Bullet);
        node->SetPosition(at);
        // With 0 boxes the kind has no collider to collect, which suits the tests that look only
        // at positions or speed.
        for (int i = 0; i < boxes; ++i) node->AddComponent<BoxCollider>()->SetTrigger(true);
        const Ref<Kind> kind = node->AddComponent<Kind>();
        return kind;
    }
    template <class Kind>
    void Start(const Ref<Kind>& kind, int row) {
        kind->Initialize(hero, row, false);
        kind->AttrSet(New<CBulletAtkData>(hero, row, true));
    }
    static float Length(const Ref<CBulletObjBase>& bullet, int box = 0) {
        return bullet->ColidMgr()._BoxArr.at(static_cast<size_t>(box))->Size().z;
    }

    Ref<CEntityBase> hero;
};

TEST_F(BulletKinds, AFlameBoxGrowsStaysAndGoesOut) {
    const Ref<BulletFireLineBase> flame = Make<BulletFireLineBase>();
    Start(flame, kStanding);
    RunSeconds(0.15f);
    // A frame is 1/30 s, so 0.15 s falls between frames 4 and 5, where the box is 3.11 or 3.89
    // long. The tolerance admits both.
    EXPECT_NEAR(Length(flame), 3.5f, 0.6f);  // half of 7 after half of 0.3 s
    RunSeconds(0.3f);
    EXPECT_NEAR(Length(flame), 7, 1e-4f);
    EXPECT_TRUE(flame->ColidMgr()._BoxArr[0]->Enabled());
    RunSeconds(0.5f);
    EXPECT_FALSE(flame->ColidMgr()._BoxArr[0]->Enabled());
    EXPECT_NEAR(flame->Node()->Position().z, 0, 1e-5f);  // it never moves
}

TEST_F(BulletKinds, AStreamSwitchedOffWhileGrowingDropsOnceGrown) {
    struct Case {
        float offAfter;
        float lengthJustAfter;
    };
    // Growing to 8 takes 0.6 s. Switched off at 0.2 s, the stream still measures 8 * 0.2 / 0.6 =
    // 2.67 just afterwards; switched off at 1.0 s, when full, it drops to 0 at once.
    for (const Case c : {Case{0.2f, 8 * 0.2f / 0.6f}, Case{1.0f, 0}}) {
        const Ref<BulletFireLineRange> stream = Make<BulletFireLineRange>();
        Start(stream, kStanding);
        ExpectLoggedError("mBulletModel == null");  // it has no model here
        RunSeconds(c.offAfter);
        stream->CallSetEmissionEnable(false);
        EXPECT_NEAR(Length(stream), c.offAfter < 0.8f ? c.lengthJustAfter : 0, 0.3f);
        RunSeconds(0.5f);  // grown by then, and dropped
        EXPECT_EQ(Length(stream), 0) << c.offAfter;
        stream->Node()->Destroy();
    }
}

TEST_F(BulletKinds, ASpiralSpreadsItsSubBulletsEvenlyAndTurns) {
    const Ref<BulletRasengan> spiral = Make<BulletRasengan>(0);
    spiral->subBulletID = kStanding;
    spiral->numSubBullet = 4;
    spiral->angular = 10;
    spiral->radiusMin = spiral->radiusMax = 2;
    Start(spiral, kStanding);
    RunFrames(2);
    const Vec3 centre = spiral->Node()->Position();
    // After two frames the pattern has turned 10° once since it was last laid.
    std::vector<float> angles;
    for (int i = 0; i < 4; ++i) {
        // Child i has to be the i-th sub bullet laid, because its angle is compared with 90 * i
        // below.
        const Ref<SceneObject> sub = SceneObject::FindInScene("PoolParent")->Child(i);
        const Vec3 at = sub->Position() - centre;
        EXPECT_NEAR(std::hypot(at.x, at.z), 2, 1e-3f);
        angles.push_back(std::atan2(at.z, at.x) * 180 / 3.14159265f);
    }
    for (int i = 0; i < 4; ++i) {
        // atan2 gives -180 to 180, so the sub bullet due at 190° reads as -170. The remainder
        // folds that difference of -360 to 0.
        EXPECT_NEAR(std::remainder(angles[i] - (90.0f * i + 10), 360.0f), 0, 0.05f) << i;
    }
}

TEST_F(BulletKinds, AnExplosionWaitsThenGrowsACrossAndEnds) {
    const Ref<CBulletExplodeBase> bomb = Make<CBulletExplodeBase>(2);
    Start(bomb, kStanding);
    bomb->SetEntTarg(nullptr, 1);
    RunSeconds(0.9f);
    EXPECT_FALSE(bomb->ColidMgr()._BoxArr[0]->Enabled());
    RunSeconds(0.35f);
    EXPECT_TRUE(bomb->ColidMgr()._BoxArr[0]->Enabled());
    // The first box stretches along x and the second along z by the same length, which makes the
    // cross.
    const float reach = bomb->ColidMgr()._BoxArr[0]->Size().x;
    EXPECT_GT(reach, 0);
    EXPECT_EQ(bomb->ColidMgr()._BoxArr[1]->Size().z, reach);
    RunSeconds(0.4f);
    EXPECT_FALSE(bomb->GetInit());
}

TEST_F(BulletKinds, ASlopeFliesToItsEndAndStopsThere) {
    const Ref<BulletSlopeBase> slope = Make<BulletSlopeBase>(0, {0, 3, 0});
    Start(slope, kPlain);
    slope->SetEndPos({3, 0, 0});
    RunSeconds(1.5f);
    EXPECT_FALSE(slope->GetInit());
    // The path is about 4.24 long, some 0.7 s at speed 6. The tolerance is half of a frame's step
    // of 0.2, so overshooting by a whole step fails.
    EXPECT_NEAR((slope->Node()->Position() - Vec3{3, 0, 0}).Length(), 0, 0.1f);
}

TEST_F(BulletKinds, ARandomSpeedStaysInItsBounds) {
    for (int i = 0; i < 10; ++i) {
        const Ref<BulletRandomSpeed> bullet = Make<BulletRandomSpeed>(0);
        Start(bullet, kPlain);
        // Both bounds lie far below the row's speed of 6, so a bullet that kept the row's speed
        // would fail too.
        EXPECT_GE(bullet->MoveMgr().Spd(), 0.5f);
        EXPECT_LE(bullet->MoveMgr().Spd(), 1.5f);
        bullet->Node()->Destroy();
    }
}

}  // namespace
