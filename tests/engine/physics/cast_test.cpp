/*
 * Sends volumes and rays through small scenes and compares the hits with distances worked out by
 * hand or with a walk along the path in small steps. Most tests place colliders through the
 * fixture, pick them out by a layer mask, and check which collider was hit, how far away and
 * where. Two tests use no scene: they draw random volumes and hold volumes::Apart and
 * volumes::Measure against each other or against points sampled on the shapes.
 */
#include "engine/loop/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_fixture.h"

namespace {

using Casts = PhysicsTest;

constexpr float kTolerance = 1e-3f;
constexpr Vec3 kAhead = Vec3::Forward();

// The colliders' near sides all lie at z = 4.5, half a unit before their centre at 5, so a mover
// from the origin stops at 4.5 less its own reach. The box turned by 90° points its half extent of
// 1 ahead and stops at 3.5; the capsule lying along z reaches 1 + 0.4 and stops at 3.1.
TEST_F(Casts, EveryShapeStopsWhereItTouchesEveryCollider) {
    const struct {
        Volume volume;
        float reach;
    } movers[] = {
        {Volume::Point({}), 0},
        {Volume::Sphere({}, 0.3f), 0.3f},
        {Volume::Box({}, {1, 1, 0.25f}), 0.25f},
        {Volume::Box({}, {1, 1, 0.25f}, Quat::Euler(0, 90, 0)), 1},
        {Volume::Capsule({0, -1, 0}, {0, 1, 0}, 0.4f), 0.4f},
        {Volume::Capsule({0, 0, -1}, {0, 0, 1}, 0.4f), 1.4f},
    };
    const Ref<Collider> targets[] = {Make<BoxCollider>("Stone", {0, 0, 5}),
                                     Make<SphereCollider>("Bullet", {0, 0, 5}),
                                     Make<CapsuleCollider>("Player", {0, 0, 5})};
    for (const Ref<Collider>& target : targets) {
        // The three targets stand in the same place, so the mask of the target's own layer is what
        // singles it out.
        const LayerMask mask = layers::Mask(target->Node()->Layer());
        for (const auto& [volume, reach] : movers) {
            // The direction is 7 long while the expected distance is in world units, so the cast
            // has to normalize the direction and not scale its result by it.
            const auto hit = physics::Cast(volume, kAhead * 7, 10, mask);
            ASSERT_TRUE(hit);
            EXPECT_TRUE(hit->collider == target && hit->object == target->Node());
            EXPECT_NEAR(hit->distance, 4.5f - reach, kTolerance);
            EXPECT_NEAR(hit->point.z, 4.5f, kTolerance);
            EXPECT_AT(hit->normal, 0, 0, -1);
            // Ending the way 0.01 before contact must give no hit, which shows that the length
            // limits the cast.
            EXPECT_FALSE(physics::Cast(volume, kAhead, 4.49f - reach, mask));
        }
    }
}

// The first waters box and the second stone box share a place, so their order in the list can come
// only from their age. The player's box at z = 2 is nearer than both but outside the mask, and
// must not appear.
TEST_F(Casts, HitsComeByDistanceThenByAgeAndIncludeTriggers) {
    const auto far = Make<BoxCollider>("Stone", {0, 0, 8});
    const auto near = Make<BoxCollider>("Waters", {0, 0, 3});
    const auto twin = Make<BoxCollider>("Stone", {0, 0, 3});
    Make<BoxCollider>("Player", {0, 0, 2});
    near->SetTrigger(true);

    const auto hits = physics::RaycastAll({}, kAhead, 20, MaskOf("Stone") | MaskOf("Waters"));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_TRUE(hits[0].collider == near && hits[1].collider == twin && hits[2].collider == far);
    // A mask of zero names no layer, so nothing can be hit.
    EXPECT_FALSE(physics::Raycast({}, kAhead, 20, 0));
}

// The overloads that take a list append to it. Sorting holds within one sweep and not over the
// whole list, which here becomes two hits ahead, one behind and the same two ahead again.
TEST_F(Casts, AKeptListTakesEachSweepAfterTheLast) {
    Make<BoxCollider>("Stone", {0, 0, 8});
    Make<BoxCollider>("Stone", {0, 0, 3});
    Make<SphereCollider>("Stone", {0, 0, -4});
    const Volume probe = Volume::Sphere({}, 0.2f);
    const LayerMask stone = MaskOf("Stone");

    std::vector<CastHit> kept;
    physics::CastAll(probe, kAhead, 20, stone, kept);
    physics::RaycastAll({}, -kAhead, 20, stone, kept);
    physics::CastAll(probe, kAhead, 20, stone, kept);
    const auto ahead = physics::CastAll(probe, kAhead, 20, stone);
    const auto behind = physics::RaycastAll({}, -kAhead, 20, stone);
    ASSERT_EQ(ahead.size(), 2u);
    ASSERT_EQ(kept.size(), 2 * ahead.size() + behind.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        // Where the second sweep ahead begins: 2 + 1 = 3, so kept[4] is compared with ahead[1].
        const size_t twice = ahead.size() + behind.size();
        const CastHit& expected = i < ahead.size() ? ahead[i]
                                  : i < twice      ? behind[i - ahead.size()]
                                                   : ahead[i - twice];
        EXPECT_TRUE(kept[i].collider == expected.collider);
        EXPECT_EQ(kept[i].distance, expected.distance);
    }
}

// The probe spans z from 0.4 to 0.8 and so begins inside the capsule, whose surface is at 0.5.
// CastAll lists that capsule at distance 0, with the point on its surface; Cast passes over it to
// the box, and a ray begun inside it lists the box alone.
TEST_F(Casts, OnlyAnAllHitsShapeCastReportsWhatItStartsIn) {
    const auto around = Make<CapsuleCollider>("Player", {});
    const auto beyond = Make<BoxCollider>("Stone", {0, 0, 5});
    const Volume probe = Volume::Sphere({0, 0, 0.6f}, 0.2f);

    // None of these ways reaches the box at 4.5. No length, or no direction with a length of 9,
    // counts as standing still and still reports the overlap.
    for (const auto& [direction, length] :
         {std::pair{kAhead, 1.f}, {-kAhead, 1.f}, {kAhead, 0.f}, {Vec3::Zero(), 9.f}}) {
        const auto hits = physics::CastAll(probe, direction, length);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_TRUE(hits[0].collider == around);
        EXPECT_EQ(hits[0].distance, 0);
        EXPECT_AT(hits[0].point, 0, 0, 0.5f);
    }
    EXPECT_TRUE(physics::Cast(probe, kAhead, 9)->collider == beyond);
    EXPECT_EQ(physics::RaycastAll({0, 0, -0.2f}, kAhead).size(), 1u);
}

// The walls stand 12 out and are 4 thick, so their inner faces form a square 10 from the middle.
// Each ray after the first starts exactly on the face just hit, and must neither hit that face
// again at distance 0 nor slip through it.
TEST_F(Casts, ARayReboundsRoundARoomWithoutSnaggingOnTheWallItLeaves) {
    for (float heading : {0, 90, 180, 270}) {
        const auto wall = Make<BoxCollider>("MapOutWall", Vec3::FromHeading(heading) * 12);
        wall->SetSize({30, 4, 4});
        wall->Node()->SetEulerAngles({0, heading, 0});
    }
    Vec3 at;
    Vec3 direction = Vec3::FromHeading(23);
    for (int bounce = 0; bounce < 200; ++bounce) {
        const auto hit = physics::Raycast(at, direction);
        ASSERT_TRUE(hit) << bounce;
        ASSERT_GT(hit->distance, 0);
        at = hit->point;
        // On an inner face the larger of the two level coordinates is 10, whichever wall was hit.
        ASSERT_NEAR(std::max(std::abs(at.x), std::abs(at.z)), 10, kTolerance);
        // The walls face along the axes, so the two parts of the normal sum to 1; a normal turned
        // by 45° would give 1.41.
        ASSERT_NEAR(std::abs(hit->normal.x) + std::abs(hit->normal.z), 1, 1e-5f);
        direction = Reflect(direction, hit->normal);
    }
}

// The changes build on one another, so the order of the table matters: each expected distance is
// for the scene as the earlier rows left it. The query runs straight after each change, with no
// frame or physics step between.
TEST_F(Casts, SeeEveryChangeAtOnce) {
    const auto room = SceneObject::Create("room");
    const auto stone = Make<BoxCollider>("Stone", {0, 0, 4}, room);
    const auto distance = [] {
        const auto hit = physics::Raycast({}, kAhead, 50, MaskOf("Stone"));
        // A miss becomes -1, which cannot be taken for a distance.
        return hit ? hit->distance : -1;
    };
    const std::pair<std::function<void()>, float> changes[] = {
        {[] {}, 3.5f},
        {[&] {
             // The room's scale stretches both the stone's place and its size along z: (4 - 0.5) *
             // 1.23. Leaving the room with the local pose kept then brings back 3.5.
             room->SetLocalScale({1, 1, 1.23f});
         },
         3.5f * 1.23f},
        {[&] { stone->Node()->SetParent(nullptr, Keep::LocalPose); }, 3.5f},
        {[&] {
             stone->Node()->SetPosition({0, 0, 20});
         },
         19.5f},
        {[&] {
             // A depth of 4 puts the near face 2 before the centre: 20 - 2 = 18. Moving the
             // collider's centre by 1 in the next row makes it 19.
             stone->SetSize({1, 1, 4});
         },
         18},
        {[&] {
             stone->SetCenter({0, 0, 1});
         },
         19},
        {[&] { stone->SetEnabled(false); }, -1},
        {[&] { stone->SetEnabled(true); }, 19},
        {[&] { stone->Node()->SetLayer(layers::Find("Hide")); }, -1},
        {[&] { stone->Node()->SetLayer(layers::Find("Stone")); }, 19},
        {[&] { stone->Node()->AddComponent<SphereCollider>()->SetRadius(3); }, 17},
        {[&] {
             // The copy at z = 10 carries the added sphere of radius 3 as well, so its near side
             // is at 7; with the copy destroyed, the first sphere at 20 - 3 = 17 is nearest again.
             stone->Node()->Instantiate({0, 0, 10}, {});
         },
         7},
        {[&] { SceneObject::FindInScene("Stone(Clone)")->DestroyNow(); }, 17},
        {[&] { stone->Node()->SetActive(false); }, -1},
    };
    for (const auto& [change, expected] : changes) {
        change();
        EXPECT_NEAR(distance(), expected, kTolerance);
    }
}

// A sphere takes the largest of the scale's sizes, sign aside, so it becomes 3 wide. An upright
// capsule takes its height from y, 2 * 3 = 6, and its width from the larger of x and z, 2; laid
// along z it is 2 * 2 = 4 long and 3 wide.
TEST_F(Casts, RoundCollidersStayRoundUnderAnUnevenScale) {
    const auto room = SceneObject::Create("room");
    room->SetLocalScale({-1, 3, 2});
    const auto sphere = Make<SphereCollider>("Goods", {}, room);
    const auto capsule = Make<CapsuleCollider>("Goods", {}, room);
    EXPECT_AT(sphere->WorldBounds().Size(), 3, 3, 3);
    EXPECT_AT(capsule->WorldBounds().Size(), 2, 6, 2);
    EXPECT_AT(capsule->ClosestPoint({9, 1, 0}), 1, 1, 0);
    // This point is inside the capsule, about 0.54 from the core's end at y = 2 with a radius of
    // 1, and comes back unchanged.
    EXPECT_AT(capsule->ClosestPoint({0.2f, 2.5f, 0}), 0.2f, 2.5f, 0);
    capsule->SetDirection(CapsuleCollider::Axis::Z);
    EXPECT_AT(capsule->WorldBounds().Size(), 3, 3, 4);
}

// Apart may answer false for volumes that are apart, but when it answers true the measured gap
// must be larger than the margin asked for. Only the true answers are checked against Measure.
TEST_F(Casts, ShapesAreCalledApartOnlyWhenTheyAre) {
    const auto anyVolume = [](int kind) {
        const Vec3 at = Random::InUnitSphere() * 3;
        const Quat turn = Quat::Euler(Random::InUnitSphere() * 180);
        switch (kind % 3) {
            case 0: return Volume::Sphere(at, Random::Float(0, 1));
            case 1: return Volume::Box(at, Random::InUnitSphere() * 2, turn);
            default: return Volume::Capsule(at, at + turn * Vec3::Up(), Random::Float(0, 1));
        }
    };
    int apart = 0;
    for (int pair = 0; pair < 600; ++pair) {
        const Volume a = anyVolume(pair);
        // Dividing by 3 changes the second kind once for every three of the first, so nine pairs
        // in a row cover the nine pairings.
        const Volume b = anyVolume(pair / 3);
        for (float by : {0.f, 0.03f, 0.5f}) {
            if (!volumes::Apart(a, b, by)) continue;
            ++apart;
            ASSERT_GT(volumes::Measure(a, b).distance, by) << "pair " << pair;
        }
    }
    EXPECT_GT(apart, 300);  // it does tell most of those that are apart
    // Two upright capsules side by side: a gap of a millimetre is told, and a touch is not.
    const Volume left = Volume::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f);
    EXPECT_TRUE(volumes::Apart(left, Volume::Capsule({1.001f, 0, 0}, {1.001f, 2, 0}, 0.5f), 0));
    EXPECT_FALSE(volumes::Apart(left, Volume::Capsule({1, 0, 0}, {1, 2, 0}, 0.5f), 0));
    EXPECT_FALSE(volumes::Apart(left, left, 0));
}

TEST_F(Casts, SpheresAndCapsulesMeasureAsTheNearestOfManyPointsOnTheirCores) {
    const auto anyVolume = [](int kind) {
        const Vec3 at = Random::InUnitSphere() * 3;
        const Quat turn = Quat::Euler(Random::InUnitSphere() * 180);
        switch (kind % 3) {
            case 0: return Volume::Sphere(at, Random::Float(0, 1));
            case 1: return Volume::Capsule(at, at + turn * Vec3::Up() * 2, Random::Float(0, 1));
            default: return Volume::Box(at, Random::InUnitSphere() * 2, turn);
        }
    };
    // The core lies along the volume's own z axis, with half its length in halfExtents.z.
    const auto ends = [](const Volume& volume) {
        const Vec3 half = volume.rotation * Vec3(0, 0, volume.halfExtents.z);
        return std::pair{volume.center - half, volume.center + half};
    };
    int measured = 0;
    for (int pair = 0; pair < 300; ++pair) {
        const Volume a = anyVolume(pair);  // a sphere or a capsule
        // The third kind is a box, which has no line for a core to walk along.
        if (pair % 3 == 2) continue;
        Volume b = anyVolume(pair / 3);
        // Sideways, as two upright bodies of the crowd stand: every height is as near.
        if (pair % 30 == 0)
            b = Volume::Capsule(a.center + Vec3(1.5f, 0.3f, 0), a.center + Vec3(1.5f, 1.3f, 0),
                                0.5f);
        // Without its radius, the closest point is on the core itself; both radii come off the
        // distance afterwards.
        Volume bCore = b;
        bCore.radius = 0;
        const auto [from, to] = ends(a);
        float nearest = std::numeric_limits<float>::infinity();
        // The longest core is 2, so neighbouring samples are at most 0.0005 apart, well within the
        // tolerance of 0.002.
        constexpr int kSteps = 4000;
        for (int step = 0; step <= kSteps; ++step) {
            const Vec3 at = Lerp(from, to, static_cast<float>(step) / kSteps);
            nearest = std::min(nearest, Distance(at, bCore.ClosestPoint(at)));
        }
        if (nearest < 1e-3f) continue;  // the cores meet, which the gap leaves to the push
        ++measured;
        const volumes::Gap gap = volumes::Measure(a, b);
        ASSERT_NEAR(gap.distance, nearest - a.radius - b.radius, 2e-3f) << "pair " << pair;
        ASSERT_NEAR(gap.normal.Length(), 1, 1e-4f) << "pair " << pair;
        // On the other's surface, and facing this one's nearest point.
        ASSERT_NEAR(Distance(gap.point, bCore.ClosestPoint(gap.point)), b.radius, 1e-3f)
            << "pair " << pair;
        // The normal points from b towards a: following it from the point on b for the length of
        // the gap must end on a.
        if (gap.distance > 0) {
            const Vec3 across = gap.point + gap.normal * gap.distance;
            ASSERT_LT(Distance(a.ClosestPoint(gap.point), across), 2e-3f) << "pair " << pair;
        }
    }
    EXPECT_GT(measured, 100);
}

TEST_F(Casts, AgreeWithSmallStepsAmongTurnedColliders) {
    std::vector<Ref<Collider>> all;
    for (int i = 0; i < 70; ++i) {
        // The flattened cloud keeps the colliders near one level, so that level casts meet many of
        // them.
        const Vec3 at = Random::InUnitSphere() * Vec3(8, 1, 8);
        all.push_back(i % 2 ? Ref<Collider>(Make<BoxCollider>("Stone", at))
                            : Make<CapsuleCollider>("Stone", at));
        all.back()->Node()->SetEulerAngles(Random::InUnitSphere() * 180);
    }
    constexpr float kLength = 4;
    constexpr float kRadius = 0.3f;
    for (int cast = 0; cast < 30; ++cast) {
        const Vec3 from = Random::InUnitSphere() * Vec3(8, 1, 8);
        const Vec3 direction = Vec3::FromHeading(Random::Float(0, 360));
        const auto hits = physics::CastAll(Volume::Sphere(from, kRadius), direction, kLength);
        for (const Ref<Collider>& collider : all) {
            const Volume volume = collider->WorldVolume();
            // The room left between the moving sphere and the collider at a point of the way. It
            // is -0.3 once the sphere's centre is inside the collider.
            const auto gapAt = [&](float distance) {
                const Vec3 at = from + direction * distance;
                return Distance(at, volume.ClosestPoint(at)) - kRadius;
            };
            const auto hit = std::find_if(hits.begin(), hits.end(),
                                          [&](const CastHit& h) { return h.collider == collider; });
            // The way must be clear up to the hit, or over its full length when this collider was
            // not hit. This catches missed and late hits, and the check at the hit itself catches
            // early ones. A hit at distance 0 leaves no steps to walk.
            const float clear = hit == hits.end() ? kLength : hit->distance;
            for (float d = 0; d < clear; d += 0.1f) ASSERT_GT(gapAt(d), -kTolerance);
            if (hit != hits.end()) {
                ASSERT_LT(gapAt(hit->distance), kTolerance);
            }
        }
    }
}

}  // namespace
