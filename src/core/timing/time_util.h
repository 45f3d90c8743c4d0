#pragma once

#include <string>
#include <string_view>

#include "core/timing/date_time.h"

/// Between Unix seconds, the wall clock of the server's zone, and texts for dates and countdowns.
namespace TimeUtil {

/// East of UTC; eight hours unless it is set.
int TimeZoneSeconds();
void SetTimeZoneSeconds(int seconds);
/// What the server's wall clock showed at Unix time 0.
DateTime Date1970();

DateTime GetDataTimeByTimestamp(int64_t timestamp);
/// Wraps in 2038.
int GetTimestampByDataTime(DateTime dateTime);
/// Unix milliseconds of a time in UTC+8, whatever the zone is set to.
int64_t GetTimestamp(DateTime dateTime);
/// The device's Unix time.
int64_t GetLocationTimeStamp();
/// Never negative.
TimeSpan GetDateTimeSpan(DateTime dateTime1, DateTime dateTime2);
/// From "yyyy:MM:dd HH:mm:ss"; throws for anything else.
DateTime GetDataTimeByString(std::string_view time);

/// "2024年3月5日 07:08", or a part of it.
std::string GetDateString(DateTime date, bool includeTime, bool includeYear);
/// The short date of the game's own locale, "2024/3/5".
std::string GetShortDateString(DateTime date);
/// A label and the time for the three days around now, else "2024.3.5 07:08". A `nowTimestamp` of 0
/// stands for the device's clock.
std::string ConvertTimestampToDateString(int64_t timestamp, std::string_view today,
                                         std::string_view yesterday, std::string_view tomorrow,
                                         int64_t nowTimestamp = 0);

/// "01:01:01": whole days are dropped.
std::string ConvertSecsToTime(int64_t iLeftSecs);
/// "25:01:01": whole days count as hours.
std::string ConvertSecsToTimeString(int64_t iLeftSecs);
/// With the current language's unit words, leaving out the parts that are 0 but for the seconds.
std::string ConvertSecsToTimeStringCN(int64_t iLeftSecs);

}  // namespace TimeUtil
