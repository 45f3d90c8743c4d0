/*
 * Checks vector equality and normalising near their tolerance, and that headings and quaternions
 * agree on which way is forward, right and up.
 */
#include <gtest/gtest.h>

#include "engine/math/quat.h"
#include "engine/math/vector.h"

namespace {

// The limit lies between 9e-6 and 2e-5: a difference below it counts as equal, and a vector
// shorter than it normalises to zero instead of being blown up to length 1.
TEST(Vectors, AreEqualWithinATinyDistanceAndTooShortOnesHaveNoDirection) {
    EXPECT_EQ(Vec3(1, 2, 3), Vec3(1, 2, 3 + 9e-6f));
    EXPECT_NE(Vec3(1, 2, 3), Vec3(1, 2, 3 + 2e-5f));
    EXPECT_EQ(Vec2(1, 2), Vec2(1 + 9e-6f, 2));

    const struct {
        Vec3 v;
        Vec3 normalised;
    } cases[] = {{{3, 0, 4}, {0.6f, 0, 0.8f}}, {{0, 2e-5f, 0}, {0, 1, 0}}, {{0, 9e-6f, 0}, {}}};
    for (const auto& [v, normalised] : cases) EXPECT_EQ(v.Normalized(), normalised) << v.y;
    EXPECT_EQ(Vec2(0, 9e-6f).Normalized(), Vec2());
}

TEST(Vectors, AHeadingTurnsFromForwardTowardRight) {
    const std::pair<float, Vec3> cases[] = {
        {0, Vec3::Forward()}, {90, Vec3::Right()}, {180, -Vec3::Forward()}, {-90, -Vec3::Right()}};
    for (const auto& [degrees, direction] : cases) {
        EXPECT_EQ(Vec3::FromHeading(degrees), direction) << degrees;
    }
}

// Each rotation is judged by where it takes the forward vector. The inverse of a 90 degree turn
// points left, and a pitch of -90 points up.
TEST(Rotations, TurnForwardWhereTheyAreAsked) {
    const Vec3 aside = Vec3::FromHeading(90);
    const std::pair<Quat, Vec3> cases[] = {
        {Quat::AngleAxis(90, Vec3::Up()), aside},
        {Quat::FromTo(Vec3::Forward(), aside), aside},
        {Quat::LookRotation({1, 0, 1}), Vec3(1, 0, 1).Normalized()},
        {Quat::Euler(0, 90, 0).Inverse(), -aside},
        {Quat::Euler(-90, 0, 0), Vec3::Up()},
    };
    for (const auto& [rotation, forward] : cases) {
        EXPECT_LT(Distance(rotation * Vec3::Forward(), forward), 1e-5f) << forward.x << forward.y;
    }
}

}  // namespace
