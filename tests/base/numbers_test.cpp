/*
 * Pins the results of the numeric helpers, checked indexing and the insertion-ordered map at their
 * edges, where plain C++ arithmetic would often be undefined.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "base/ordered_map.h"

namespace {

TEST(Numbers, StayDefinedAtTheLimits) {
    EXPECT_EQ(num::ToInt(-1.9f), -1);
    EXPECT_EQ(num::ToInt(3e9f), INT_MAX);
    EXPECT_EQ(num::ToInt(NAN), 0);
    EXPECT_EQ(num::ToLong(0x1p63), INT64_MAX);
    EXPECT_EQ(num::Saturate<uint32_t>(-1), 0u);
    EXPECT_EQ(num::WrapAdd(INT_MAX, 1), INT_MIN);
    // The product is 2^32 + 65536, of which the low 32 bits are 65536.
    EXPECT_EQ(num::WrapMul(65536, 65537), 65536);
    // The true quotient, 2^31, does not fit an int, so it wraps back to INT_MIN.
    EXPECT_EQ(num::Divide(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(num::Remainder(-7, 3), -1);
    EXPECT_THROW(num::Remainder(1, 0), std::domain_error);
}

TEST(Numbers, RoundHalvesBothWays) {
    // Each row holds a value, its rounding to the even neighbour and its rounding away from zero.
    const double cases[][3] = {{0.5, 0, 1}, {1.5, 2, 2}, {2.5, 2, 3}, {-2.5, -2, -3}};
    for (const auto& [value, even, away] : cases) {
        EXPECT_EQ(num::RoundToInt(value), even);
        EXPECT_EQ(num::RoundHalfAway(value), away);
    }
    EXPECT_EQ(num::RoundHalfEven(0.125, 2), 0.12);
}

TEST(Numbers, WrapAndApproach) {
    EXPECT_EQ(num::Repeat(-1, 360), 359);
    // Five steps on a track of 3 go up to 3 and two back, to 1.
    EXPECT_EQ(num::PingPong(5, 3), 1);
    EXPECT_EQ(num::DeltaAngle(350, 10), 20);
    EXPECT_EQ(num::MoveTowards(5, 0, 2), 3);
    EXPECT_EQ(num::MoveTowards(1, 0, 2), 0);
    EXPECT_EQ(num::InverseLerp(2, 2, 5), 0);
    EXPECT_TRUE(num::Approximately(0, 0));
}

TEST(At, ChecksTheIndex) {
    std::vector<int> list{1, 2};
    At(list, 1) = 5;
    EXPECT_EQ(list[1], 5);
    for (const int index : {-1, 2}) EXPECT_THROW(At(list, index), std::out_of_range);
}

TEST(OrderedMap, KeepsInsertionOrderThroughChangesAndCopies) {
    OrderedMap<int, std::string> map{{3, "c"}, {1, "a"}, {2, "b"}};
    map[3] = "C";
    map.Remove(1);
    // Overwriting 3 kept its place, but a key removed and entered again goes to the end, hence 3,
    // 2, 1 below.
    map[1] = "A";
    EXPECT_THROW(map.Add(2, "again"), std::invalid_argument);
    EXPECT_THROW(map.At(9), std::out_of_range);

    auto copy = map;
    map.Clear();
    copy.At(2) = "B";
    EXPECT_EQ(copy.Keys(), (std::vector{3, 2, 1}));
    EXPECT_EQ(copy.Values(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_FALSE(map.Find(2));
}

}  // namespace
