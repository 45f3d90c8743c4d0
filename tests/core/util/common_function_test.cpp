/*
 * Covers the shared helpers for number and text formatting, input checks, reward parsing, weighted
 * picks and random keywords, then the recorder's frame files. Most cases are tables of inputs that
 * sit on either side of a rule. The recorder test needs CoreTest and works in order on one path:
 * reading before anything is written, a round trip, then a shortened file.
 */
#include "core/util/common_function.h"

#include "battle/session/recorder/frame_file_helper.h"
#include "core/env/settings.h"
#include "core/storage/file_utils.h"
#include "engine/loop/random.h"
#include "net/protocol/item.h"
#include "support/client/core_test.h"

namespace {

using namespace CommonFunction;

TEST(CommonFunctions, LargeNumbersAreCutNeverRoundedUp) {
    const std::pair<int64_t, const char*> cases[] = {
        {-5000, "-5000"},          {999, "999"},
        {1000, "1.00K"},           {999'999, "999.99K"},
        {123'456'789, "123.45M"},  {1'019'999'999, "1.01B"},
        {INT64_MAX, "9223372.03T"}};
    // Digits past the second decimal are cut: 999,999 gives 999.99K, where rounding would give
    // 1000.00K. T is the largest unit, so its number may grow long.
    for (const auto& [number, expected] : cases) EXPECT_EQ(GetUnitStr(number), expected);
}

TEST(CommonFunctions, LinesBreakBeforeWordsButInChinaAnywhere) {
    // A line breaks before the next word once it has passed the limit, so it may run over: "heals
    // " has 6 of 7 characters and still takes in "8/s,".
    EXPECT_EQ(SplitStrToLines("hello world foo", 5), "hello \nworld \nfoo");
    // A word is never cut at an apostrophe or between a number and its unit.
    EXPECT_EQ(SplitStrToLines("the demon's bargain", 8), "the demon's \nbargain");
    EXPECT_EQ(SplitStrToLines("heals 8/s, +5% more", 7), "heals 8/s, \n+5% more");
    EXPECT_EQ(SplitStrToLines("一二三四五", 2), "一二三四五");
    EXPECT_EQ(SplitStrToLines("", 2), "");
    // Set last, since the expectations above need it off. The limit then counts characters, not
    // their UTF-8 bytes.
    Settings::Instance().chinaVersion = true;
    EXPECT_EQ(SplitStrToLines("一二三四五", 2), "一二\n三四\n五");
}

TEST(CommonFunctions, IdentityNumbersAndAccountNamesAreChecked) {
    for (const char* valid : {"11010519491231002X", " 11010519491231002x "}) {
        // The last character is a check sum: the weighted digits add up to 167, which leaves 2
        // modulo 11, written as X. Outer spaces and a small x are accepted.
        EXPECT_TRUE(IsIdNumbValid(valid)) << valid;
    }
    // The check character; then, each with a right one, the region and the date.
    for (const char* invalid :
         {"110105194912310021", "100105194912310028", "110105199902300023", "1101051949", ""}) {
        EXPECT_FALSE(IsIdNumbValid(invalid)) << invalid;
    }
    // 18 characters, the longest name allowed; the last invalid one has 19.
    EXPECT_TRUE(IsInputAccountValid("a1234_67890123456Z"));
    for (const char* invalid : {"a1234", "1abcdef", "abcdef\n", "a123456789012345678"}) {
        EXPECT_FALSE(IsInputAccountValid(invalid)) << invalid;
    }
}

TEST(CommonFunctions, RewardTextsParseStrictly) {
    const auto items = ParseDropItemList("1;2;30|4;5");
    ASSERT_EQ(items.size(), 2U);
    // A missing count means 1. A trailing bar, as in "1;2|", leaves an empty entry, which is
    // refused rather than skipped.
    EXPECT_EQ(std::tuple(items[0].iCount, items[1].iType, items[1].iID, items[1].iCount),
              std::tuple(30, 4, 5, 1));
    for (const char* malformed : {"", "1", "1;2|", "1;x"}) {
        EXPECT_THROW(ParseDropItemList(malformed), std::logic_error) << malformed;
    }
}

TEST(CommonFunctions, PicksAndFactoriesFallBack) {
    struct Entry {
        int EventID, Weight;
    };
    // With no weight at all, the first entry is the fallback.
    EXPECT_EQ(WeightRand(std::vector<Entry>{{3, 0}, {4, 0}}), 3);
    EXPECT_EQ(WeightRand(std::vector<Entry>{{3, 0}, {4, 1}}), 4);

    struct Tool : Object {};
    EXPECT_TRUE(CreateWeapon<Tool>(1));
    EXPECT_FALSE(CreateSpell<Tool>("1") || CreateAttackScript<Tool>(1));
    // At 0.5 the three points weigh 1/4, 1/2 and 1/4: x = 1 + 1 and y = 2.
    EXPECT_EQ(Bezier({{0, 0}, {2, 4}, {4, 0}}, 0.5f), Vec2(2, 2));
}

TEST(CommonFunctions, AKeywordLeavesTheGamesRandomSequenceAlone) {
    Random::Seed(7);
    const int first = Random::Int(0, 1'000'000);
    // Same seed again: had the keyword drawn from Random, the next number would differ from
    // `first`.
    Random::Seed(7);
    const std::string keyword = CreateRandKeyword();
    EXPECT_EQ(Random::Int(0, 1'000'000), first);
    ASSERT_EQ(keyword.size(), 8U);
    for (const char each : keyword) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(each)));
}

using RecorderFiles = CoreTest;

TEST_F(RecorderFiles, ReadBackWhatWasWrittenAndRefuseACutRecord) {
    using namespace FrameFileHelper;
    // Nothing to write leaves no file behind, so the read below finds none, logs that and returns
    // an empty list.
    EXPECT_FALSE(WriteFrames({}));
    EXPECT_TRUE(ReadFrames(GetFinalPath()).empty());
    ExpectLoggedError("inputFileName = ");

    const std::vector<QelFrame> frames{{1}, {2, {{2, InputType::Drag, 3, 0.5f, -4, 5}}}};
    ASSERT_TRUE(WriteFrames(frames) && WriteRandoms({0.5f, 0.25f}));
    EXPECT_EQ(ReadFrames(GetFinalPath()), frames);
    EXPECT_THAT(ReadRandoms(GetFinalRandomPath()), testing::ElementsAre(0.5f, 0.25f));

    const std::string bytes = RoDurir::FileUtils::ReadAll(GetFinalPath());
    // 8 bytes for the empty frame, 8 for the second and 24 for its single input.
    EXPECT_EQ(bytes.size(), 8U + 8 + 24);
    // One byte short must throw, not return the frames that are still whole.
    RoDurir::FileUtils::WriteAll(GetFinalPath(), bytes.substr(0, bytes.size() - 1));
    EXPECT_THROW(ReadFrames(GetFinalPath()), std::out_of_range);
}

}  // namespace
