/*
 * Checks the time helpers against fixed moments on the server's wall clock, which runs eight hours
 * ahead of UTC. The conversions between timestamp and date come first because the label cases
 * build their inputs with them. The worded countdown reads its units from the data tables and
 * therefore runs on CoreTest.
 */
#include "core/timing/time_util.h"

#include "config/data_table_mgr.h"
#include "support/client/core_test.h"

namespace {

using namespace TimeUtil;

TEST(TimeUtil, TimestampsAndTheServersWallClockAreInverse) {
    EXPECT_EQ(GetDataTimeByTimestamp(0), DateTime(1970, 1, 1, 8));
    for (const int timestamp : {INT32_MIN, -1, 1709593680, INT32_MAX}) {
        EXPECT_EQ(GetTimestampByDataTime(GetDataTimeByTimestamp(timestamp)), timestamp);
    }
    // 30,000 seconds are 8 h 20 min, so counting back from 08:00 crosses midnight into 1969.
    EXPECT_EQ(GetDataTimeByTimestamp(-30'000).ToString(), "1969-12-31 23:40:00");
    EXPECT_EQ(GetDateString(GetDataTimeByString("2024:03:05 07:08:09"), true, true),
              "2024年3月5日 07:08");
    EXPECT_THROW(GetDataTimeByString("2024-03-05 07:08:09"), std::invalid_argument);
    EXPECT_THROW(GetDataTimeByString("2023:02:29 07:08:09"), std::out_of_range);
}

TEST(TimeUtil, OnlyTheDaysAroundNowGetALabel) {
    // Just after New Year, yesterday lies in another year, while 1 January 2023 shares day and
    // month with now and must still get its full date.
    const int now = GetTimestampByDataTime({2024, 1, 1, 0, 30});
    const std::pair<DateTime, std::string> cases[] = {
        {{2024, 1, 1, 23, 59}, "today 23:59"},  {{2023, 12, 31, 0, 1}, "yesterday 00:01"},
        {{2024, 1, 2, 7, 8}, "tomorrow 07:08"}, {{2023, 1, 1, 7, 8}, "2023.1.1 07:08"},
        {{2024, 3, 5, 7, 8}, "2024.3.5 07:08"},
    };
    for (const auto& [date, expected] : cases) {
        EXPECT_EQ(ConvertTimestampToDateString(GetTimestampByDataTime(date), "today", "yesterday",
                                               "tomorrow", now),
                  expected);
    }
}

TEST(TimeUtil, CountdownsDropOrFoldWholeDays) {
    // 90061 s is one day plus 01:01:01: the first form drops the day, the second folds it into 25
    // hours.
    EXPECT_EQ(ConvertSecsToTime(90061), "01:01:01");
    EXPECT_EQ(ConvertSecsToTimeString(90061), "25:01:01");
    EXPECT_EQ(ConvertSecsToTimeString(59), "0:00:59");
}

using WordedCountdown = CoreTest;

TEST_F(WordedCountdown, LeavesOutEmptyPartsButTheSeconds) {
    const auto word = [](ECommonText id) { return DataTableMgr::Instance().GetCommonTextById(id); };
    const std::string second = word(ECommonText::eText_Second);
    ASSERT_NE(second, "");
    EXPECT_EQ(ConvertSecsToTimeStringCN(3725), "1" + word(ECommonText::eText_Hour) + "02" +
                                                   word(ECommonText::eText_Minute) + "05" + second);
    // Hours and minutes are zero and vanish with their words; the seconds stay as 00.
    EXPECT_EQ(ConvertSecsToTimeStringCN(86400),
              "01" + word(ECommonText::eText_Day) + "00" + second);
}

}  // namespace
