/*
 * Checks the vector, matrix, quaternion, geometry, easing, random and colour code against values
 * worked out by hand. The tests share nothing but the ExpectNear helper, so their order does not
 * matter. Rotations and curves are compared within a tolerance, while integer, truncating and
 * wrapping results are compared exactly. Many expectations fix a convention, such as which of two
 * transforms applies first or which byte of a colour is lowest.
 */
#include <gtest/gtest.h>

#include "actions/math/affine_transform.h"
#include "actions/math/ease_math.h"
#include "actions/math/integer_geometry.h"
#include "actions/math/math_helper.h"
#include "actions/math/quaternion.h"
#include "actions/math/random_sources.h"
#include "actions/types/colors.h"

namespace ZiDadiva {
namespace {

using MathHelper::PiOver2;

// A NaN component fails here too, because a NaN distance is not less than anything.
void ExpectNear(CCVector3 actual, CCVector3 expected) {
    EXPECT_LT(CCVector3::Distance(actual, expected), 1e-5f) << actual.ToString();
}

TEST(EaseMath, CurvesPassTheirKnownPoints) {
    using namespace CCEaseMath;
    // Some curves miss their ends on purpose of the formula: ExponentialIn(1) is 2^0 - 0.001 =
    // 0.999 and ExponentialInOut(0) is 2^-11. The period of 0 given to ElasticInOut must still
    // yield a finite number.
    const std::pair<float, float> cases[] = {
        {BackIn(0.5f), -0.0876975f},
        {BackOut(0.5f), 1.0876975f},
        {BackInOut(0.25f), -0.0996818f},
        {BackInOut(0.75f), 1.0996818f},
        {BounceOut(0.5f), 0.765625f},
        {BounceOut(1), 1},
        {BounceInOut(0.25f), 0.1171875f},
        {SineIn(0.5f), 0.29289323f},
        {SineInOut(0.5f), 0.5f},
        {ExponentialIn(1), 0.999f},
        {ExponentialInOut(0), 0.00048828125f},
        {ElasticIn(0.5f, 0.3f), -0.015625f},
        {ElasticOut(0.5f, 0.3f), 1.015625f},
        {ElasticInOut(0.5f, 0), 0.5f},
    };
    for (const auto& [actual, expected] : cases) EXPECT_NEAR(actual, expected, 1e-6);
}

TEST(FastRandom, FollowsItsSeed) {
    CCFastRandom random(0);
    for (const uint32_t word : {273327012u, 2660065245u, 3082852308u}) {
        EXPECT_EQ(random.NextUInt(), word);
    }
    random.Reinitialise(0);
    std::array<uint8_t, 6> bytes;
    random.NextBytes(bytes);
    EXPECT_EQ(bytes[1] << 8 | bytes[0], 273327012 & 0xFFFF);
    // Six bytes use up two words, four bytes of the first and two of the second, so the third word
    // is next.
    EXPECT_EQ(random.NextUInt(), 3082852308u);

    random.Reinitialise(0);
    // One word serves 32 bools, and the 33rd call draws the second word.
    for (int i = 0; i < 33; ++i) random.NextBool();
    EXPECT_EQ(random.NextUInt(), 3082852308u);
    // The span of 4e9 does not fit a signed 32-bit integer, so the scaling must not overflow.
    for (int i = 0; i < 99; ++i) EXPECT_LE(std::abs(random.Next(-2e9, 2e9)), 2e9);
    EXPECT_THROW(random.Next(2, 1), std::out_of_range);
}

TEST(Quaternion, AgreesWithTheMatrixOfTheSameTurn) {
    for (const CCVector3 eye : {CCVector3(1, 2, 3), {0.1f, 0.2f, -3}}) {
        for (const CCVector3 up : {CCVector3::Up(), CCVector3::Down()}) {
            const Matrix view = Matrix::CreateLookAt(eye, {}, up);
            ExpectNear(CCVector3::Transform({}, view), CCVector3::Forward() * eye.Length());
            // A quaternion holds only the turn, so its partner is TransformNormal, which leaves
            // out the view's translation.
            ExpectNear(
                CCVector3::Transform({1, 2, 4}, CCQuaternion::CreateFromRotationMatrix(view)),
                CCVector3::TransformNormal({1, 2, 4}, view));
        }
    }
}

TEST(Quaternion, ComposesAndTakesTheShorterArc) {
    const auto roll = CCQuaternion::CreateFromAxisAngle(CCVector3::AxisZ(), PiOver2);
    const auto all = CCQuaternion::CreateFromYawPitchRoll(PiOver2, PiOver2, PiOver2);
    ExpectNear(CCVector3::Transform(CCVector3::AxisX(), roll), CCVector3::AxisY());
    // Roll acts first, then pitch, then yaw: Y goes to -X, stays there, and ends on Z.
    ExpectNear(CCVector3::Transform(CCVector3::AxisY(), all), CCVector3::AxisZ());
    // -roll is the same turn as roll, so the short way to its half is 45 degrees, which brings (1,
    // -1) onto the X axis.
    const auto half = CCQuaternion::Slerp(CCQuaternion::Identity(), -roll, 0.5f);
    ExpectNear(CCVector3::Transform({1, -1, 0}, half), {std::sqrt(2.f), 0, 0});

    std::array<CCVector3, 2> list{CCVector3::One(), CCVector3::One()};
    // Two elements from index 1 overrun a list of two; the check comes before the first write, so
    // list[0] is unchanged.
    EXPECT_THROW(CCVector3::Transform(list, 1, roll, list, 0, 2), std::invalid_argument);
    EXPECT_EQ(list[0].ToString(), "{X:1 Y:1 Z:1}");
}

TEST(Vector3, CrossesWithANegatedMiddleTermAndHashesByTruncating) {
    const CCVector3 cross = CCVector3::Cross(CCVector3::One(), CCVector3::One());
    EXPECT_FALSE(std::signbit(cross.X) || std::signbit(cross.Z));
    EXPECT_TRUE(std::signbit(cross.Y)) << "-(1 - 1) is a negative zero";
    // The sum 3.9 is truncated to 3; truncating each component first would give 2.
    EXPECT_EQ(CCVector3(1.5f, 1.5f, 0.9f).GetHashCode(), 3);
    EXPECT_TRUE(std::isnan(CCVector3::Normalize({}).X));
}

TEST(PlaneGeometry, IntersectsLinesAndRectangles) {
    EXPECT_EQ(CCPoint::IntersectPoint({0, 0}, {2, 2}, {0, 6}, {6, 0}), CCPoint(3, 3));
    // The lines meet at (3, 3), past the first segment's end at (2, 2); the next case ends exactly
    // there and counts as a hit.
    EXPECT_FALSE(CCPoint::SegmentIntersect({0, 0}, {2, 2}, {0, 6}, {6, 0}));
    EXPECT_TRUE(CCPoint::SegmentIntersect({0, 0}, {3, 3}, {0, 6}, {6, 0}));
    EXPECT_FALSE(CCPoint::SegmentIntersect({0, 0}, {1, 0}, {0, 1}, {1, 1}));
    EXPECT_EQ(CCPoint::AngleSigned({0, 1}, {1, 0}), -PiOver2);

    const CCRect square(0, 0, 10, 10);
    // Touching edges give an empty rectangle at the contact, not Zero.
    EXPECT_EQ(square.Intersection({10, 0, 5, 5}), CCRect(10, 0, 0, 5));
    EXPECT_EQ(square.Intersection({20, 20, 1, 1}), CCRect::Zero);
    // 7 / 2 truncates to 3, and a zero divisor gives 0.
    EXPECT_EQ(Point(7, 2) / Point(2, 0), Point(3, 0));
}

TEST(PlaneGeometry, TransformsComposeAndInvert) {
    using T = CCAffineTransform;
    const T moved = T::Concat(T::Translate(T::Identity, 5, 0), T::Scale(T::Identity, 2, 2));
    // The left operand of Concat applies first: (1 + 5) * 2 = 12.
    EXPECT_EQ(moved.Transform(CCPoint(1, 0)), CCPoint(12, 0));
    EXPECT_EQ((CCBoundingBoxI{-1, 0, 1, 2}.Transform(moved)), (CCBoundingBoxI{8, 0, 12, 4}));

    // Rotate puts the turn before the existing transform, so (1, 0) becomes (0, 1), then (5, 1),
    // then (10, 2).
    T turned = T::Rotate(moved, PiOver2);
    EXPECT_TRUE(CCPoint::FuzzyEqual(turned.Transform(CCRect(0, 0, 2, 1)).Origin, {8, 0}, 1e-5f));
    EXPECT_TRUE(CCPoint::FuzzyEqual(T::Invert(turned).Transform(CCPoint(10, 2)), {1, 0}, 1e-5f));
    turned.SetRotation(0);
    EXPECT_TRUE(CCPoint::FuzzyEqual(turned.Transform(CCPoint(1, 1)), {12, 2}, 1e-5f));
}

TEST(ActionColors, ConvertByTruncating) {
    const CCColor4F orange{1, 0.5f, 0, 0.5f};
    // Alpha is multiplied in here, 0.5 * 0.5 * 255 = 63.75 giving 63, whereas CCColor below keeps
    // it apart in the top byte.
    EXPECT_EQ(orange.AsColor3B(), CCColor3B(127, 63, 0));
    EXPECT_EQ(CCColor(orange).PackedValue(), 0x7F007FFFu);
    EXPECT_EQ(CCColor(300, -5, 128).PackedValue(), 0xFF8000FFu);
    // CCColor clamps 300 to 255, but FromFloats wraps it: 300 - 256 = 44.
    EXPECT_EQ(CCColor4B::FromFloats(300, 0, 0, 0).R, 44);
    EXPECT_EQ(CCColor4F::Parse(orange.ToString()), orange);
    EXPECT_EQ(CCColor4F::Parse("1,0.5,0,0.2,9").A, 1);
    EXPECT_THROW(CCColor4B::Parse("1,2,3,256"), std::invalid_argument);
    // Hue counts sixths of the circle, so 5.5 is 330 degrees.
    EXPECT_EQ(CCTypes::HSVToColor(5.5f, 1, 1), (CCColor4F{1, 0, 0.5f, 1}));
}

}  // namespace
}  // namespace ZiDadiva
