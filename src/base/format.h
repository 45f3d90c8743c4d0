#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

/// Filling in texts whose patterns come from the tables. No locale is ever consulted.
///
/// A placeholder is `{index[,width][:style]}`; `{{` and `}}` are literal braces. A positive width
/// pads on the left, a negative one on the right. The styles are `Dn` (at least n digits), `Xn`,
/// `Fn` (n decimals), `Nn` (the same with thousands commas), `Pn` (per cent) and pictures such as
/// `00.0#`. Decimals round half away from zero. Without a style a float shows up to seven
/// significant digits and a double fifteen; truth values are "True" and "False".
///
/// `{index|one|other}` chooses a word by the number at `index` and the plural rule of the shown
/// language: "{0} {0|day|days}" is "1 day" and "3 days"; "{0|Queda|Quedan} {0} hoy" is "Queda 1
/// hoy" in Spanish.
namespace text {

/// Which counts take the singular form.
enum class PluralRule {
    OneIsSingular,       // English, Spanish: 1 alone
    ZeroAndOneSingular,  // Brazilian Portuguese: every count below 2
    NoSingular,          // Chinese, Indonesian: one form for every count
};

/// The rule of the shown language for this boot; English until it is set.
void SetPluralRule(PluralRule rule);
PluralRule CurrentPluralRule();

/// One value to fill in. It borrows a text, so it lives only as long as the call.
class Argument {
public:
    using Value = std::variant<std::string_view, int64_t, uint64_t, float, double>;

    template <class T>
    Argument(const T& source) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::same_as<T, bool>) {
            value = std::string_view(source ? "True" : "False");
        } else if constexpr (std::same_as<T, char>) {
            value = std::string_view(&source, 1);
        } else if constexpr (std::unsigned_integral<T>) {
            value = static_cast<uint64_t>(source);
        } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
            value = static_cast<int64_t>(source);
        } else if constexpr (std::floating_point<T>) {
            value = source;
        } else {
            value = std::string_view(source);
        }
    }

    const Value& Get() const { return value; }

private:
    Value value;
};

/// Throws `std::invalid_argument` for a malformed pattern or an index without an argument.
std::string FormatList(std::string_view pattern, std::span<const Argument> arguments);

}  // namespace text

/// `Format("{0}:{1:D2}", 3, 7)` is "3:07". Spare arguments are ignored.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<text::Argument, sizeof...(Args)> arguments{text::Argument(args)...};
    return text::FormatList(pattern, arguments);
}

/// One value in a placeholder's style: `ToText(0.1f)` is "0.1", `ToText(7, "D2")` is "07".
std::string ToText(const text::Argument& value, std::string_view style = {});

/// A count as every screen shows it: `Times(300)` is "×300".
std::string Times(const text::Argument& count);
/// A thing and its count: `Counted("Gold", 300)` is "Gold ×300"; without a name, `Times`.
std::string Counted(std::string_view name, const text::Argument& count);
