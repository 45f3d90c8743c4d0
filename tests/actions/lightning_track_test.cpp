/*
 * Checks the bolt's line, held as pairs of segment ends so that inner joints appear twice, by
 * bounds rather than fixed points, as its joints vary from build to build. One test bounds the
 * joints, one compares points asked for by fraction with the segments, and one changes the sway.
 */
#include "actions/math/lightning_track.h"
#include "support/engine_test.h"

namespace ZiDadiva {
namespace {

using LightningTrack = EngineTest;

/// How far a point lies along the line from `from` in the direction `unit`.
float Along(CCPoint point, CCPoint from, CCPoint unit) {
    return CCPoint::Dot(point - from, unit);
}

TEST_F(LightningTrack, JointsStrayOnlySidewaysAndTheBoltEndsOnItsDestination) {
    const struct {
        CCPoint start, end;
        size_t points;
    } cases[] = {
        {{0, 0}, {100, 0}, 52},
        {{0, 0}, {10, 0}, 8},
        {{5, 5}, {5, 5}, 2},
        {{-20, 40}, {40, -40}, 52},
    };
    for (const auto& [start, end, points] : cases) {
        const CCLightningTrack bolt(start, end);
        const std::vector<CCPoint>& track = bolt.Track();
        ASSERT_EQ(track.size(), points);
        EXPECT_EQ(track.front(), start);
        EXPECT_EQ(track.back(), end);
        CCPoint unit = end - start;
        const float length = unit.Normalize();
        float last = 0;
        // Joints sit at the odd indices with their twins right after them: 52 points are 26
        // segments and 25 joints. The bolt of no length has two points, so the loop is skipped and
        // nothing is divided by its zero length.
        for (size_t i = 1; i + 1 < track.size(); i += 2) {
            EXPECT_EQ(track[i], track[i + 1]) << "segments join";
            const float along = Along(track[i], start, unit) / length;
            EXPECT_GE(along, last - 1e-5f);
            EXPECT_LE(along, 1 + 1e-5f);
            last = along;
            // No joint strays farther than the sway, and those near the end hardly at all.
            const float aside = std::abs(CCPoint::CrossProduct(unit, track[i] - start));
            // The two bounds meet at 0.95, where 65 * 20 * 0.05 is 65; at 0.99 the limit is down
            // to 13.
            EXPECT_LE(aside, along > 0.95f ? 65 * 20 * (1 - along) + 1e-3f : 65);
        }
        EXPECT_EQ(bolt.GetPoint(0), start);
        EXPECT_EQ(bolt.GetPoint(2), end);
    }
}

TEST_F(LightningTrack, PointsAlongItWalkTheSegments) {
    CCLightningTrack bolt({0, 0}, {100, 0});
    const std::vector<CCPoint>& track = bolt.Track();
    const CCPoint firstJoint = track[1];
    const float first = CCPoint::Distance(track[0], firstJoint);
    float total = 0;
    // Stops before the last segment, so 25 of the 26 are summed; the fractions below are parts of
    // this sum.
    for (size_t i = 0; i + 2 < track.size(); i += 2)
        total += CCPoint::Distance(track[i], track[i + 1]);

    const CCPoint half = bolt.GetPoint(first / total / 2);
    EXPECT_NEAR(half.X, firstJoint.X / 2, 1e-3);
    EXPECT_NEAR(half.Y, firstJoint.Y / 2, 1e-3);
    const CCPoint joint = bolt.GetPoint(first / total);
    EXPECT_NEAR(joint.X, firstJoint.X, 1e-3);
    EXPECT_NEAR(joint.Y, firstJoint.Y, 1e-3);
}

TEST_F(LightningTrack, ASwayBelowOneIsRaisedToOneAndBuildsTheBoltAgain) {
    CCLightningTrack bolt({0, 0}, {100, 0});
    const std::vector<CCPoint> before = bolt.Track();
    bolt.SetSway(0.5f);
    EXPECT_EQ(bolt.Sway(), 1);
    EXPECT_NE(bolt.Track(), before);
    EXPECT_EQ(bolt.Track().size(), 52u);
    bolt.SetSway(30);
    EXPECT_EQ(bolt.Sway(), 30);
    EXPECT_EQ(bolt.Track().back(), CCPoint(100, 0));
}

}  // namespace
}  // namespace ZiDadiva
