#include <gtest/gtest.h>

#include "engine/math/vector.h"

namespace {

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

}  // namespace
