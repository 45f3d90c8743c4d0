/*
 * Converts between Unix timestamps, date-times and display text, with a zone offset that can be
 * set. `Date1970` is the epoch as a clock in that zone shows it; the conversions in seconds add or
 * subtract it, so both directions need the same offset to undo each other. `GetTimestamp` works in
 * milliseconds and uses the default offset, whatever has been set.
 */
#include "core/timing/time_util.h"

#include <re2/re2.h>

#include "base/boot.h"
#include "base/format.h"
#include "engine/loop/time.h"

namespace TimeUtil {
namespace {

constexpr std::chrono::seconds kDefaultZone = std::chrono::hours(8);

struct Zone {
    std::chrono::seconds offset = kDefaultZone;
};

}  // namespace

int TimeZoneSeconds() {
    return static_cast<int>(PerBoot<Zone>().offset.count());
}

void SetTimeZoneSeconds(int seconds) {
    PerBoot<Zone>().offset = std::chrono::seconds(seconds);
}

DateTime Date1970() {
    // With the default offset of 8 hours, timestamp 0 reads 1970-01-01 08:00:00.
    return DateTime() + PerBoot<Zone>().offset;
}

DateTime GetDataTimeByTimestamp(int64_t timestamp) {
    return Date1970() + std::chrono::seconds(static_cast<int32_t>(timestamp));
}

int GetTimestampByDataTime(DateTime dateTime) {
    return static_cast<int>((dateTime - Date1970()).WholeSeconds());
}

int64_t GetTimestamp(DateTime dateTime) {
    return (dateTime - (DateTime() + kDefaultZone)).WholeMilliseconds();
}

int64_t GetLocationTimeStamp() {
    return Time::UnixSeconds();
}

TimeSpan GetDateTimeSpan(DateTime dateTime1, DateTime dateTime2) {
    // Subtracts the earlier from the later, so the order of the arguments does not matter and the
    // span is never negative.
    return dateTime1 < dateTime2 ? dateTime2 - dateTime1 : dateTime1 - dateTime2;
}

DateTime GetDataTimeByString(std::string_view time) {
    static const RE2 pattern(R"((\d{4}):(\d\d):(\d\d) (\d\d):(\d\d):(\d\d))");
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The date part takes colons too, as in "2024:03:05 10:20:30", and other text may stand around
    // the match. A month of 13 fits the pattern but makes the `DateTime` constructor throw
    // std::out_of_range.
    if (!RE2::PartialMatch(time, pattern, &year, &month, &day, &hour, &minute, &second)) {
        throw std::invalid_argument(Format("\"{0}\" is no date and time", time));
    }
    return {year, month, day, hour, minute, second};
}

std::string GetDateString(DateTime date, bool includeTime, bool includeYear) {
    return date.ToString(includeYear ? "yyyy年M月d日" : "M月d日") +
           (includeTime ? date.ToString(" HH:mm") : "");
}

std::string GetShortDateString(DateTime date) {
    return date.ToString("yyyy/M/d");
}

std::string ConvertTimestampToDateString(int64_t timestamp, std::string_view today,
                                         std::string_view yesterday, std::string_view tomorrow,
                                         int64_t nowTimestamp) {
    const DateTime date = GetDataTimeByTimestamp(timestamp);
    // A `nowTimestamp` of 0 asks for the device's clock.
    const DateTime now = nowTimestamp == 0 ? DateTime::Now() : GetDataTimeByTimestamp(nowTimestamp);
    // Whole calendar days apart, not only the day of the year: a time a year ago is not "today".
    // The full date keeps a space before the time, so the day and the hour don't run together.
    const int daysAhead = (date.Date() - now.Date()).Days();
    if (std::abs(daysAhead) > 1) return date.ToString("yyyy.M.d HH:mm");
    const std::string_view labels[] = {yesterday, today, tomorrow};
    // Shifts -1, 0 and 1 to the indexes 0, 1 and 2. For 23:50 seen at 00:10 the midnights are one
    // day apart, so it is "yesterday" after only 20 minutes.
    return std::string(labels[daysAhead + 1]) + date.ToString(" HH:mm");
}

std::string ConvertSecsToTime(int64_t iLeftSecs) {
    const auto padded = [](int64_t part) { return (part <= 9 ? "0" : "") + std::to_string(part); };
    // Whole days are dropped: 90061 seconds give "01:01:01".
    return padded(iLeftSecs / 3600 % 24) + ':' + padded(iLeftSecs / 60 % 60) + ':' +
           padded(iLeftSecs % 60);
}

std::string ConvertSecsToTimeString(int64_t iLeftSecs) {
    // Hours run on past 24 and are not padded: 90061 seconds give "25:01:01", and 3661 give
    // "1:01:01".
    return Format("{0}:{1:D2}:{2:D2}", iLeftSecs / 3600, iLeftSecs / 60 % 60, iLeftSecs % 60);
}

}  // namespace TimeUtil
