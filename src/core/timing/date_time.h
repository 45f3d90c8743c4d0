#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

/// A signed length of time, in ticks of 100 ns. Any coarser std::chrono duration converts to it.
class TimeSpan {
public:
    using Duration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

    constexpr TimeSpan() = default;
    template <std::integral Rep, class Period>
    constexpr TimeSpan(std::chrono::duration<Rep, Period> duration) : length(duration) {}
    static TimeSpan FromSeconds(double seconds);

    /// The parts of the span. In a negative span all are negative or zero.
    int Days() const { return static_cast<int>(length / std::chrono::days(1)); }
    int Hours() const { return static_cast<int>(length / std::chrono::hours(1) % 24); }
    int Minutes() const { return static_cast<int>(length / std::chrono::minutes(1) % 60); }
    int Seconds() const { return static_cast<int>(WholeSeconds() % 60); }

    int64_t Ticks() const { return length.count(); }
    int64_t WholeSeconds() const { return length / std::chrono::seconds(1); }
    int64_t WholeMilliseconds() const { return length / std::chrono::milliseconds(1); }
    double TotalSeconds() const { return std::chrono::duration<double>(length).count(); }
    double TotalMilliseconds() const { return TotalSeconds() * 1000; }
    Duration Length() const { return length; }

    TimeSpan operator-() const { return -length; }
    TimeSpan operator+(TimeSpan other) const { return length + other.length; }
    TimeSpan operator-(TimeSpan other) const { return length - other.length; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    Duration length{};
};

/// A calendar date and time of day, in no particular zone. The default is 1970-01-01 00:00:00.
class DateTime {
public:
    constexpr DateTime() = default;
    /// Throws std::out_of_range when the calendar or the clock has no such moment.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// The device's wall clock, in its own zone and in UTC. Safe on any thread.
    static DateTime Now();
    static DateTime UtcNow();

    int Year() const { return static_cast<int>(Calendar().year()); }
    int Month() const { return static_cast<int>(static_cast<unsigned>(Calendar().month())); }
    int Day() const { return static_cast<int>(static_cast<unsigned>(Calendar().day())); }
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }

    /// The midnight that began this day.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return *this - Date(); }
    /// Since 1970-01-01.
    int64_t Ticks() const { return sinceEpoch.Ticks(); }

    /// Fills in yyyy, MM, dd, HH, mm and ss (padded) and M, d and H (not); keeps everything else.
    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddDays(int days) const { return *this + std::chrono::days(days); }
    DateTime operator+(TimeSpan span) const { return DateTime(sinceEpoch + span); }
    DateTime operator-(TimeSpan span) const { return DateTime(sinceEpoch - span); }
    TimeSpan operator-(DateTime other) const { return sinceEpoch - other.sinceEpoch; }
    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(TimeSpan sinceEpoch) : sinceEpoch(sinceEpoch) {}

    std::chrono::year_month_day Calendar() const;

    TimeSpan sinceEpoch;
};
