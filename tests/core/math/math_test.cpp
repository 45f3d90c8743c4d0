/*
 * Pins down the numeric helpers with inputs whose results can be worked out by hand: a seeded
 * generator, weighted draws, headings, plane geometry and ray casts. The plain tests call free
 * functions and small objects without an engine. Walls adds a scene with box colliders, since
 * casts and rebounds need something to hit. Headings are in degrees, with 0 along +z and 90 along
 * +x.
 */
#include "core/math/c_random.h"
#include "core/math/ko_math.h"
#include "core/math/math_util.h"
#include "core/math/ray_cast_manager.h"
#include "core/math/utils.h"
#include "core/math/weight_random.h"
#include "support/engine_test.h"

namespace {

using namespace Ko::Util;
namespace MathUtil = RoDurir::MathUtil;

TEST(CRandom, ItsSequenceIsFixed) {
    EXPECT_EQ(CRandom(0).nextInt(), -1155484576);
    EXPECT_EQ(CRandom(0).nextLong(), -4962768465676381896);
    EXPECT_DOUBLE_EQ(CRandom(0).nextDouble(), 0.730967787376657);
    // These agree with the first draw above: -1155484576 as an unsigned number, halved, is
    // 1,569,741,360. Its remainder by 100 is 60, and its top four of 31 bits are 11.
    EXPECT_EQ(CRandom(0).nextInt(100), 60);
    EXPECT_EQ(CRandom(0).nextInt(16), 11);
    EXPECT_EQ(CRandom(0).nextInt(10, 20), 16);
    EXPECT_THROW(CRandom(0).nextInt(0), std::invalid_argument);

    CRandom random(0);
    EXPECT_DOUBLE_EQ(random.nextGaussian(), 0.8025330637390305);
    // Reseeding has to clear all state. A second Gaussian value held back from the first call
    // would otherwise come out here.
    random.setSeed(0);
    EXPECT_DOUBLE_EQ(random.nextGaussian(), 0.8025330637390305);
    random.setSeed(0);
    std::array<uint8_t, 6> bytes{};
    random.nextBytes(bytes);
    EXPECT_THAT(bytes, testing::ElementsAre(0x60, 0xB4, 0x20, 0xBB, 0x38, 0x51));
}

TEST(WeightRandom, NeverDrawsWhatHasNoWeight) {
    using testing::ThrowsMessage;
    WeightRandom table;
    // The table isn't empty, but its weights add up to 0, so drawing throws instead of returning
    // 7.
    table.Add(7, 0);
    EXPECT_THAT([&] { table.GetRandom(); },
                ThrowsMessage<std::runtime_error>("WeightRandom.GetRandom Weight Random Error!!!"));
    WeightRandomOf<AttackCallData> attacks;
    attacks.Add({31, 0.5f, 0}, 0);
    EXPECT_THAT([&] { attacks.GetRandom(); },
                ThrowsMessage<std::runtime_error>(
                    "WeightRandom<Ko::Util::AttackCallData>.GetRandom Weight Random Error!!!"));
    // The one entry with weight now stands between two without, so a slip at either edge of its
    // range would give 7 or 9.
    table.Add(8, 5);
    table.Add(9, 0);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(table.GetRandom(), 8);
}

TEST(WeightRandom, LimitsRunsUnlessNothingElseCanComeUp) {
    for (const int limit : {1, 3}) {
        WeightRandomCount table(limit, 2);
        int longest = 0;
        for (int i = 0, run = 0, last = -1; i < 300; ++i) {
            const int id = table.GetRandom();
            // The exchange stores the new id and hands back the one before, so a repeat lengthens
            // the run and a change restarts it at 1.
            run = id == std::exchange(last, id) ? run + 1 : 1;
            longest = std::max(longest, run);
        }
        // Equality asks for more than a bound: runs must also reach the limit, so a table that
        // merely alternates fails for 3.
        EXPECT_EQ(longest, limit);
    }
    WeightRandomCount lopsided(1);
    lopsided.Add(4, 0);
    lopsided.Add(5, 1);
    // Only 5 has any weight, so the limit of 1 gives way and it is drawn twice: 5 + 5 = 10.
    EXPECT_EQ(lopsided.GetRandom() + lopsided.GetRandom(), 10);
}

TEST(Angles, HeadingsRunClockwiseFromForward) {
    // The last heading is 26.565 degrees, and the expected 26.56 shows that it is cut to two
    // decimals, not rounded.
    const std::pair<Vec2, float> cases[] = {
        {{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, 270}, {{1, 2}, 26.56f}};
    for (const auto& [direction, heading] : cases) EXPECT_EQ(Utils::getAngle(direction), heading);
    // The short way from 350 to 10 crosses 360 and is 20 long: a step of 5 gives 355, and a step
    // of 30 stops at the target.
    EXPECT_EQ(KoMath::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_EQ(KoMath::MoveTowardsAngle(350, 10, 30), 10);
    // Three bullets spread over 90 degrees start at -45, while a single one flies straight.
    EXPECT_EQ(Utils::GetBulletAngle(0, 3, 90), -45);
    EXPECT_EQ(Utils::GetBulletAngle(0, 1, 90), 0);
    EXPECT_EQ(KoMath::CeilBig(-1.2f), -2);
}

TEST(Geometry, IntersectionsAndProjectionsLieWhereTheyShould) {
    // The second argument is a direction: two steps of (3, -3, 0) lead from height 6 down to the
    // plane at (6, 0, 0).
    EXPECT_EQ(MathUtil::LinePlaneIntersection({0, 6, 0}, {3, -3, 0}, Vec3::Up(), {}),
              Vec3(6, 0, 0));
    EXPECT_FALSE(MathUtil::LinePlaneIntersection({0, 6, 0}, Vec3::Right(), Vec3::Up(), {}));
    EXPECT_EQ(MathUtil::LineLineIntersection({0, 0}, {2, 1}, {4, 0}, {4, 9}), Vec2(4, 2));
    EXPECT_FALSE(MathUtil::LineLineIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2}));
    // Almost the same question three times: the line runs on to -3, the ray stops at its start, 0,
    // and the segment stops at its end, 2.
    EXPECT_EQ(MathUtil::ClosestPointFromLine({-3, 1}, {0, 0}, {2, 0}), Vec2(-3, 0));
    EXPECT_EQ(MathUtil::ClosestPointFromRay({-3, 1}, {0, 0}, {2, 0}), Vec2(0, 0));
    EXPECT_EQ(MathUtil::ClosestPointFromLineSegment({5, 1}, {0, 0}, {2, 0}), Vec2(2, 0));
    EXPECT_EQ(MathUtil::RotatePoint({2, 1}, {1, 1}, MathUtil::HalfPi), Vec2(1, 2));
}

class Walls : public EngineTest {
protected:
    // The box is 2 wide and centred on its position, so its near face lies 1 closer than the
    // position says.
    static Ref<Collider> Wall(const char* layer, Vec3 position) {
        const Ref<SceneObject> object = SceneObject::Create("wall");
        object->SetLayer(layers::Find(layer));
        object->SetPosition(position);
        const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
        box->SetSize({2, 2, 2});
        return box;
    }
};

TEST_F(Walls, TheNearestObstacleDependsOnWhatCanBePassed) {
    const Ref<Collider> rock = Wall("Bullet2Map", {5, 0, 0});
    const Ref<Collider> edge = Wall("MapOutWall", {10, 0, 0});
    Wall("MapOutWall", {0, 0, 45});
    EXPECT_EQ(RayCastManager::CastMinDistance({}, 90.f, false).collider, rock);
    EXPECT_EQ(RayCastManager::CastMinDistance({}, 90.f, false, true).collider, edge);
    // Passing the rock leaves the edge at 10, whose face is at 10 - 1 = 9.
    EXPECT_NEAR(RayCastManager::CastMinDistance({}, 90.f, true).distance, 9, 1e-3);
    // The wall ahead has its face at 44, past the reach of 40, so the cast returns the full reach
    // and no collider.
    const CastHit tooFar = RayCastManager::CastMinDistance({}, 0.f, false);
    EXPECT_EQ(tooFar.distance, 40);
    EXPECT_FALSE(tooFar.collider);
}

TEST_F(Walls, AReboundMirrorsTheHeadingAtTheFaceThatWasHit) {
    const Ref<Collider> wall = Wall("Bullet2Map", {});
    // From z = -3 the ray meets the face at z = -1 where x is about 0.15, so the heading turns to
    // 180 - 30 = 150. The next ray meets the side face instead, which flips the sign: 60 becomes
    // -60.
    EXPECT_EQ(Utils::ExcuteReboundWall({-1, 0, -3}, 30, wall), 150);
    EXPECT_EQ(Utils::ExcuteReboundWall({-3, 0, -1}, 60, wall), -60);
    // This start lies inside the box, yet the heading still mirrors along z: 180 - 170 = 10.
    EXPECT_EQ(Utils::ExcuteReboundWallSkill(170, {0, 0, 0.5}, wall), 10);
}

}  // namespace
