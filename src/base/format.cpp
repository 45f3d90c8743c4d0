/*
 * Fills text patterns with arguments, and writes numbers in standard styles or digit pictures.
 * FormatList cuts out each braced field, Fill or Choose resolves it, and ToText sends the argument
 * to the Writer overload for its type. A styled finite number becomes a Decimal, whose digits are
 * shifted, rounded and laid out by Write. A faulty field comes back as nullopt and makes
 * FormatList reject the whole pattern, while a faulty style throws where it is found. The plural
 * rule lives per boot, so it is OneIsSingular again after a restart.
 */
#include "base/format.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/boot.h"
#include "base/parse.h"
#include "base/text.h"

namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
// Bounds both padding and precision, so that a field such as "{0,999999}" is rejected instead of
// building a huge text.
constexpr int kMaxWidth = 1000;

[[noreturn]] void Reject(std::string_view pattern) {
    throw std::invalid_argument(fmt::format("bad format \"{}\"", pattern));
}

/// A finite number as decimal digits. Rounding these, not the binary value, makes 0.285f show as
/// "0.29" with two decimals, as whoever typed it expects.
struct Decimal {
    bool negative = false;
    bool integer = false;
    std::string whole;  // no leading zeros, so empty below one
    std::string fraction;

    static Decimal OfInteger(bool negative, uint64_t magnitude) {
        return {negative, true, magnitude == 0 ? "" : std::to_string(magnitude), ""};
    }

    static Decimal OfReal(double value, int significant) {
        const std::string scientific = fmt::format("{:.{}e}", std::abs(value), significant - 1);
        const size_t e = scientific.find('e');
        // 0.285f prints as "2.850000e-01". Its digits joined into the fraction "2850000" are worth
        // a tenth of the mantissa, hence the exponent plus one: here -1 + 1, so no shift.
        Decimal result{value < 0, false, "", scientific[0] + scientific.substr(2, e - 2)};
        result.Shift(parse::Int(std::string_view(scientific).substr(e + 1)) + 1);
        return result;
    }

    /// Multiplies by a power of ten; a negative one only while there is no whole part.
    void Shift(int places) {
        // 0.00285 comes as the digits 285 with -2 places, and two zeros in front make the fraction
        // 00285.
        if (places < 0) {
            fraction.insert(0, -places, '0');
            return;
        }
        // Padding first gives the whole part enough digits to take: 1.5 shifted by 2 has its
        // fraction "5" widened to "50" and becomes 150.
        fraction.resize(std::max<size_t>(fraction.size(), places), '0');
        whole += fraction.substr(0, places);
        fraction.erase(0, places);
        whole.erase(0, whole.find_first_not_of('0'));
    }

    void Round(size_t decimals) {
        // The first dropped digit alone decides, so halves go away from zero. 9.996 at two
        // decimals keeps "99", carries through it and the "9" before it, and the insert below
        // makes 10.00.
        bool carry = fraction.size() > decimals && fraction[decimals] >= '5';
        fraction.resize(decimals, '0');
        for (std::string* part : {&fraction, &whole}) {
            for (auto digit = part->rbegin(); carry && digit != part->rend(); ++digit) {
                carry = *digit == '9';
                *digit = carry ? '0' : static_cast<char>(*digit + 1);
            }
        }
        if (carry) whole.insert(0, "1");
        // -0.004 at two decimals is all zeros by now, and would otherwise show as "-0.00".
        if (whole.empty() && fraction.find_first_not_of('0') == std::string::npos) negative = false;
    }
};

struct Shape {
    size_t minWhole = 1;
    size_t minDecimals = 0;
    size_t maxDecimals = 0;
    bool grouped = false;
};

std::string Write(Decimal number, const Shape& shape) {
    number.Round(shape.maxDecimals);
    // Zeros beyond the required places go: 1.50 under the picture "0.0#" becomes "1.5".
    while (number.fraction.size() > shape.minDecimals && number.fraction.back() == '0') {
        number.fraction.pop_back();
    }
    std::string result = text::PadLeft(number.whole, static_cast<int>(shape.minWhole), '0');
    if (shape.grouped) {
        // The signed size lets a text of three digits or fewer start at zero or below, and so get
        // no comma. 1234567 gets its commas at 4 and then at 1.
        for (auto at = std::ssize(result) - 3; at > 0; at -= 3) result.insert(at, ",");
    }
    if (number.negative) result.insert(0, "-");
    if (!number.fraction.empty()) result += "." + number.fraction;
    return result;
}

/// A picture such as "#,##0.0%": digit places, with literal text before and after.
std::string WritePicture(Decimal number, std::string_view picture) {
    const size_t first = picture.find_first_of("0#.");
    if (first == std::string_view::npos) Reject(picture);
    const size_t end = picture.find_last_of("0#.") + 1;
    const std::string_view places = picture.substr(first, end - first);
    const std::string_view whole = places.substr(0, places.find('.'));
    // Without a point the whole part covers all the places, and the clamp keeps substr from
    // starting past the end and throwing.
    const std::string_view fraction = places.substr(std::min(places.size(), whole.size() + 1));
    // Under "#,##0.0%", 12.3456 is shifted to 1234.56, and grouping with exactly one decimal gives
    // "1,234.6%".
    if (text::Contains(picture, "%")) number.Shift(2);
    const Shape shape{.minWhole = static_cast<size_t>(std::count(whole.begin(), whole.end(), '0')),
                      .minDecimals = fraction.rfind('0') + 1,
                      .maxDecimals = fraction.size(),
                      .grouped = text::Contains(whole, ",")};
    return fmt::format("{}{}{}", picture.substr(0, first), Write(number, shape),
                       picture.substr(end));
}

std::string WriteStyled(Decimal number, std::string_view style) {
    // The style must not be empty, which the callers check. A letter alone or with an integer,
    // such as "F2", is a standard style; "0.0" begins with no letter and so is a picture.
    const char letter = text::ToUpper(style.substr(0, 1))[0];
    const std::optional<int> precision = parse::TryInt(style.substr(1));
    const bool standard = letter >= 'A' && letter <= 'Z' && (style.size() == 1 || precision);
    if (!standard) return WritePicture(number, style);
    if (precision && (*precision < 0 || *precision > kMaxWidth)) Reject(style);

    const size_t digits = precision.value_or(1);
    const size_t decimals = precision.value_or(2);
    // N and P group the thousands and F does not. Without a precision they show two decimals.
    const Shape fixed{.minDecimals = decimals, .maxDecimals = decimals, .grouped = letter != 'F'};
    if (letter == 'F' || letter == 'N') return Write(number, fixed);
    if (letter == 'P') {
        number.Shift(2);
        return Write(number, fixed) + "%";
    }
    if (letter == 'D' && number.integer) {
        // Zero has no whole digits, so even D0 must ask for one. D3 writes 7 as "007".
        return Write(number, {.minWhole = std::max<size_t>(digits, 1)});
    }
    if (letter == 'X' && number.integer && !number.negative) {
        // Zero has an empty whole part, so the added "0" leaves something to parse. 255 becomes
        // "ff" for x and "00FF" for X4.
        const uint64_t value = parse::ULong("0" + number.whole);
        const std::string hex = fmt::format("{:0{}x}", value, digits);
        return style[0] == 'X' ? text::ToUpper(hex) : hex;
    }
    Reject(style);
}

std::string WriteReal(double value, int significant, std::string_view style) {
    // NaN and the infinities have no digits for OfReal to take apart, so they leave first.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const Decimal number = Decimal::OfReal(value, significant);
    if (!style.empty()) return WriteStyled(number, style);
    // Zero is written apart because G would show negative zero as "-0".
    return value == 0 ? "0" : fmt::format("{:.{}G}", value, significant);
}

struct Writer {
    std::string_view style;

    // A style on a text argument is ignored.
    std::string operator()(std::string_view value) const { return std::string(value); }
    // Seven digits hide what widening to double adds, so 0.1f shows as "0.1".
    std::string operator()(float value) const { return WriteReal(value, kFloatDigits, style); }
    std::string operator()(double value) const { return WriteReal(value, kDoubleDigits, style); }
    std::string operator()(uint64_t value) const {
        if (style.empty()) return std::to_string(value);
        return WriteStyled(Decimal::OfInteger(false, value), style);
    }
    std::string operator()(int64_t value) const {
        if (style.empty()) return std::to_string(value);
        // Negating in unsigned arithmetic also holds for the lowest int64_t, whose magnitude does
        // not fit the signed type.
        const auto bits = static_cast<uint64_t>(value);
        return WriteStyled(Decimal::OfInteger(value < 0, value < 0 ? 0 - bits : bits), style);
    }
};

struct PluralState {
    text::PluralRule rule = text::PluralRule::OneIsSingular;
};

std::optional<double> NumberOf(const text::Argument& argument) {
    return std::visit(
        [](const auto& value) -> std::optional<double> {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string_view>) {
                return parse::TryDouble(value);
            } else {
                return static_cast<double>(value);
            }
        },
        argument.Get());
}

bool IsSingular(double count) {
    // The sign doesn't matter: -1 is singular like 1. Under ZeroAndOneSingular 1.5 is singular
    // too, and 2 is not.
    count = std::fabs(count);
    switch (PerBoot<PluralState>().rule) {
        case text::PluralRule::OneIsSingular: return count == 1;
        case text::PluralRule::ZeroAndOneSingular: return count < 2;
        case text::PluralRule::NoSingular: return false;
    }
    return false;
}

/// `{index|one|other}`: `field` is what stands between the braces.
std::optional<std::string> Choose(std::string_view field,
                                  std::span<const text::Argument> arguments) {
    const std::vector<std::string> parts = text::Split(field, '|');
    const auto index = parse::TryInt(parts[0]);
    // A choice needs exactly three parts: "{0|item|items}" gives "item" for 1 and, under the
    // default rule, "items" for 3.
    if (parts.size() != 3 || !index || *index < 0 || *index >= std::ssize(arguments))
        return std::nullopt;
    // A text that is no number, such as an empty one, takes the form of many.
    const auto count = NumberOf(arguments[*index]);
    return count && IsSingular(*count) ? parts[1] : parts[2];
}

/// `field` is what stands between the braces.
std::optional<std::string> Fill(std::string_view field, std::span<const text::Argument> arguments) {
    if (field.find('|') != field.npos) return Choose(field, arguments);
    // The colon is sought first, so the comma in "{0:#,##0}" belongs to the style and is not taken
    // for a width. "{0,-8:F1}" splits into index 0, width -8 and style "F1".
    const size_t colon = field.find(':');
    const std::string_view head = field.substr(0, colon);
    const size_t comma = head.find(',');
    const auto index = parse::TryInt(head.substr(0, comma));
    const auto width = comma == head.npos ? 0 : parse::TryInt(head.substr(comma + 1));
    if (!index || *index < 0 || *index >= std::ssize(arguments)) return std::nullopt;
    if (!width || *width > kMaxWidth || *width < -kMaxWidth) return std::nullopt;

    const std::string value =
        ToText(arguments[*index], colon == field.npos ? "" : field.substr(colon + 1));
    // Width 8 pads on the left and so aligns right; -8 pads on the right. A longer value is the
    // padding helper's matter.
    return *width >= 0 ? text::PadLeft(value, *width) : text::PadRight(value, -*width);
}

}  // namespace

void text::SetPluralRule(PluralRule rule) {
    PerBoot<PluralState>().rule = rule;
}

text::PluralRule text::CurrentPluralRule() {
    return PerBoot<PluralState>().rule;
}

std::string ToText(const text::Argument& value, std::string_view style) {
    return std::visit(Writer{style}, value.Get());
}

std::string text::FormatList(std::string_view pattern, std::span<const Argument> arguments) {
    std::string result;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        if (c != '{' && c != '}') {
            result += c;
        } else if (at + 1 < pattern.size() && pattern[at + 1] == c) {
            // A doubled brace stands for one, and the extra step skips its twin.
            result += pattern[++at];
        } else {
            const size_t close = pattern.find('}', at);
            if (c == '}' || close == pattern.npos) Reject(pattern);
            const auto value = Fill(pattern.substr(at + 1, close - at - 1), arguments);
            if (!value) Reject(pattern);
            // Appended without another scan, so braces inside an argument stay as they are.
            result += *value;
            at = close;
        }
    }
    return result;
}

std::string Times(const text::Argument& count) {
    return "×" + ToText(count);
}

std::string Counted(std::string_view name, const text::Argument& count) {
    // An empty name must not leave a leading space before the count.
    return name.empty() ? Times(count) : std::string(name) + " " + Times(count);
}
