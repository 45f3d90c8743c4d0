/*
 * Both types rest on one signed count of 100 ns ticks since 1970. The constructor checks its parts
 * before it turns them into that count, and the calendar fields are worked out from the count
 * again on each request. `ToString` reads them through a table that pairs each token with a
 * getter.
 */
#include "core/timing/date_time.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/loop/time.h"

namespace chrono = std::chrono;

namespace {

struct PatternField {
    std::string_view token;
    int (DateTime::*value)() const;
};

// The longer tokens come first. Each is padded to its own length.
constexpr PatternField kPatternFields[] = {
    {"yyyy", &DateTime::Year}, {"MM", &DateTime::Month},  {"dd", &DateTime::Day},
    {"HH", &DateTime::Hour},   {"mm", &DateTime::Minute}, {"ss", &DateTime::Second},
    {"M", &DateTime::Month},   {"d", &DateTime::Day},     {"H", &DateTime::Hour},
};

bool Within(int value, int min, int max) {
    return value >= min && value <= max;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return chrono::round<Duration>(chrono::duration<double>(seconds));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const chrono::year_month_day date = chrono::year(year) / month / day;
    // The plain ranges are tested besides `ok()`, because the chrono types hold narrow numbers and
    // a large argument could wrap into a valid date.
    if (!Within(year, 1, 9999) || !Within(month, 1, 12) || !Within(day, 1, 31) || !date.ok() ||
        !Within(hour, 0, 23) || !Within(minute, 0, 59) || !Within(second, 0, 59)) {
        throw std::out_of_range("There is no such date and time");
    }
    sinceEpoch = chrono::sys_days(date).time_since_epoch() + chrono::hours(hour) +
                 chrono::minutes(minute) + chrono::seconds(second);
}

DateTime DateTime::Now() {
    return UtcNow() + chrono::seconds(Time::ZoneOffset());
}

DateTime DateTime::UtcNow() {
    return DateTime(chrono::milliseconds(Time::UnixMilliseconds()));
}

DateTime DateTime::Date() const {
    // Rounds down, not toward zero: one hour before 1970 belongs to 1969-12-31, and its time of
    // day is 23 hours, not minus one.
    return DateTime(chrono::floor<chrono::days>(sinceEpoch.Length()));
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string result;
    while (!pattern.empty()) {
        const auto* field = std::ranges::find_if(
            kPatternFields, [=](const auto& each) { return pattern.starts_with(each.token); });
        if (field == std::end(kPatternFields)) {
            // Copying byte by byte leaves UTF-8 text whole.
            result += pattern.front();
            pattern.remove_prefix(1);
        } else {
            // The token's length is a minimum width: March gives "03" for MM and "3" for M, while
            // December gives "12" for both.
            result += fmt::format("{:0{}}", (this->*field->value)(), field->token.size());
            pattern.remove_prefix(field->token.size());
        }
    }
    return result;
}

chrono::year_month_day DateTime::Calendar() const {
    return chrono::sys_days(chrono::floor<chrono::days>(sinceEpoch.Length()));
}
