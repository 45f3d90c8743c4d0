#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"

/// Texts are UTF-8 in `std::string`. Lengths and positions here count characters, not bytes;
/// white space and letter case are those of ASCII.
namespace text {

enum class Empties { Keep, Drop };

/// "a,,b" gives three pieces, and "" gives one empty piece.
std::vector<std::string> Split(std::string_view source, char separator,
                               Empties empties = Empties::Keep);
std::vector<std::string> Split(std::string_view source, std::string_view separator,
                               Empties empties = Empties::Keep);
/// Splits at each of several one-byte separators.
std::vector<std::string> SplitAny(std::string_view source, std::string_view separators,
                                  Empties empties = Empties::Keep);

/// Joins texts or numbers.
template <class List>
std::string Join(const List& items, std::string_view separator) {
    std::string result;
    std::string_view before;
    for (const auto& item : items) {
        result.append(before).append(ToText(item));
        before = separator;
    }
    return result;
}

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string Trim(std::string_view source, std::string_view characters = kWhiteSpace);
std::string TrimStart(std::string_view source, std::string_view characters = kWhiteSpace);
std::string TrimEnd(std::string_view source, std::string_view characters = kWhiteSpace);
/// `Trim` without the copy; the result borrows from `source`.
std::string_view TrimView(std::string_view source, std::string_view characters = kWhiteSpace);
bool IsBlank(std::string_view source);

bool Contains(std::string_view source, std::string_view part);
/// Replaces every occurrence, left to right. An empty `from` changes nothing.
std::string Replace(std::string_view source, std::string_view from, std::string_view to);
std::string ToLower(std::string_view source);
std::string ToUpper(std::string_view source);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string PadLeft(std::string_view source, int width, char fill = ' ');
std::string PadRight(std::string_view source, int width, char fill = ' ');

/// Resolves backslash escapes: a b e f n r t v, octal, `xHH`, `uHHHH` and `cX`. Before anything
/// but a letter, digit or underscore the backslash is dropped. Any other use of it throws
/// `std::invalid_argument`.
std::string Unescape(std::string_view source);
/// The same, or nothing where `Unescape` would throw.
std::optional<std::string> TryUnescape(std::string_view source);

/// Reads the character at byte `at` and moves past it. A malformed byte reads as U+FFFD.
char32_t NextCharacter(std::string_view source, size_t& at);
void AppendCharacter(std::string& target, char32_t character);
std::u32string Decode(std::string_view source);
std::string Encode(std::u32string_view characters);

int Length(std::string_view source);
/// Throws `std::out_of_range` when the range leaves the text.
std::string Substring(std::string_view source, int start, int count);
std::string Substring(std::string_view source, int start);
/// At most the first `count` characters.
std::string Left(std::string_view source, int count);
/// The position of `part`, or -1.
int IndexOf(std::string_view source, std::string_view part, int start = 0);
int LastIndexOf(std::string_view source, std::string_view part);

}  // namespace text
