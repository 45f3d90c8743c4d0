// The number and time texts that take words from the tables.

#include "core/env/build.h"
#include "core/game/game_links.h"
#include "core/timing/time_util.h"
#include "core/util/common_function.h"

namespace {

struct LetterUnit {
    int64_t size;
    std::string_view pattern;
};

// Largest first, because GetUnitStr takes the first unit that the number reaches.
constexpr LetterUnit kLetterUnits[] = {{1'000'000'000'000, "{0:F2}T"},
                                       {1'000'000'000, "{0:F2}B"},
                                       {1'000'000, "{0:F2}M"},
                                       {1'000, "{0:F2}K"}};

/// Each is used from ten of it on.
struct MyriadUnit {
    int64_t size;
    int word;  // its common text
};

// Largest first here too, for the same reason.
constexpr MyriadUnit kMyriadUnits[] = {
    {1'000'000'000'000, 1701008}, {100'000'000, 1701007}, {10'000, 1701006}};

// The common texts of the time units.
constexpr int kDayText = 1700165;
constexpr int kHourText = 1700166;
constexpr int kMinuteText = 1700167;
constexpr int kSecondText = 1700168;

std::string WithUnit(int64_t count, std::string_view style, int unit) {
    return ToText(count, style) + game_links::CommonText(unit);
}

}  // namespace

std::string CommonFunction::GetUnitStr(int64_t nNum) {
    if (RoDurir::Build::IsChinaVer()) {
        for (const MyriadUnit& unit : kMyriadUnits) {
            // With the unit of 10'000, 99'999 is still written in digits, while 123'456 becomes 12
            // and the unit's word; the division drops the rest.
            if (nNum >= unit.size * 10) return WithUnit(nNum / unit.size, "", unit.word);
        }
    } else {
        for (const LetterUnit& unit : kLetterUnits) {
            // Cutting to hundredths in whole numbers keeps F2 from rounding up: 999'999 gives
            // 99'999 hundredths and shows 999.99K, not 1000.00K.
            const int64_t hundredths = nNum / (unit.size / 100);
            if (nNum >= unit.size)
                return Format(unit.pattern, static_cast<double>(hundredths) / 100);
        }
    }
    // Numbers below the smallest threshold end here, negative ones included.
    return ToText(nNum);
}

std::string TimeUtil::ConvertSecsToTimeStringCN(int64_t iLeftSecs) {
    const TimeSpan left = std::chrono::seconds(static_cast<int32_t>(iLeftSecs));
    std::string result;
    // Parts that are zero are left out, except the seconds, so the text is never without a part.
    // 93'784 seconds give 01 days, 2 hours, 03 minutes and 04 seconds, each with its word; 3'600
    // give 1 hour and 00 seconds.
    if (left.Days() > 0) result += WithUnit(left.Days(), "D2", kDayText);
    if (left.Hours() > 0) result += WithUnit(left.Hours(), "", kHourText);
    if (left.Minutes() > 0) result += WithUnit(left.Minutes(), "D2", kMinuteText);
    return result + WithUnit(left.Seconds(), "D2", kSecondText);
}
