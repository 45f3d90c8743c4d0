/*
 * Handles UTF-8 text, working on bytes where that is enough and on characters where positions
 * count. The splitting functions share `SplitAt`, and `Replace` is a split followed by a join.
 * Character positions become byte offsets through `Advance`, and byte offsets become positions
 * again through `Length`; both step with `NextCharacter`, which moves at least one byte each time,
 * so loops over it end.
 */
#include "base/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace text {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr char32_t kReplacement = 0xFFFD;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsLetter(char c) {
    return Lower(c) >= 'a' && Lower(c) <= 'z';
}

bool IsScalarValue(char32_t character) {
    return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
}

// `find` gives the byte offset of the next separator in what is left, and `skip` is the
// separator's size in bytes. A `skip` of zero means an empty separator, which would match at
// offset 0 forever, so the search is left out and the source stays one piece. A separator at the
// very end yields a last empty piece: "a," gives "a" and "".
template <class Find>
std::vector<std::string> SplitAt(std::string_view source, size_t skip, Empties empties, Find find) {
    std::vector<std::string> pieces;
    while (true) {
        const size_t at = skip == 0 ? kNone : find(source);
        const std::string_view piece = source.substr(0, at);
        if (empties == Empties::Keep || !piece.empty()) pieces.emplace_back(piece);
        if (at == kNone) return pieces;
        source.remove_prefix(at + skip);
    }
}

/// The byte that lies `count` characters after byte `at`, or `kNone` when there is none.
size_t Advance(std::string_view source, size_t at, int count) {
    // Running out of text leaves `count` above zero, and a negative `count` never enters the loop;
    // both end as `kNone`. A count equal to the length is valid and gives `source.size()`.
    for (; count > 0 && at < source.size(); --count) NextCharacter(source, at);
    return count == 0 ? at : kNone;
}

size_t AdvanceOrThrow(std::string_view source, size_t at, int count) {
    const size_t end = Advance(source, at, count);
    if (end == kNone) throw std::out_of_range("a position is outside its text");
    return end;
}

// Reads at most `most` digits and leaves `rest` untouched if there are fewer than `fewest`.
// `from_chars` takes no sign for an unsigned value and no "0x", so neither can slip in.
std::optional<char32_t> TakeDigits(std::string_view& rest, int base, size_t fewest, size_t most) {
    uint32_t value = 0;
    const std::string_view digits = rest.substr(0, most);
    const size_t taken =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base).ptr -
        digits.data();
    if (taken < fewest) return std::nullopt;
    rest.remove_prefix(taken);
    return value;
}

/// `rest` starts just after a backslash. False for a bad escape, with `rest` where it was found.
bool TakeEscape(std::string_view& rest, std::string& result) {
    constexpr std::string_view kNames = "abefnrtv";
    constexpr std::string_view kValues = "\a\b\x1b\f\n\r\t\v";
    if (rest.empty()) return false;
    const char c = rest[0];
    if (c >= '0' && c <= '7') {
        // The digit in `c` is still in `rest`, so at least one digit is read and the result can be
        // dereferenced. Three digits reach 0777, or 511, and the mask keeps the low eight bits:
        // 255, written as the two bytes of U+00FF.
        AppendCharacter(result, *TakeDigits(rest, 8, 1, 3) & 0xFF);
        return true;
    }
    rest.remove_prefix(1);
    if (const size_t named = kNames.find(c); named != kNone) {
        // The two strings run in parallel: "e" is at index 2 of `kNames`, and index 2 of `kValues`
        // is the escape character 0x1B.
        result += kValues[named];
    } else if (c == 'x' || c == 'u') {
        const size_t count = c == 'x' ? 2 : 4;
        const std::optional<char32_t> value = TakeDigits(rest, 16, count, count);
        if (!value) return false;
        // Each `uHHHH` stands alone, so a surrogate pair written as two escapes becomes two
        // U+FFFD.
        AppendCharacter(result, *value);
    } else if (c == 'c' && !rest.empty() && IsLetter(rest[0])) {
        // "@" comes just before "A", so `\cA` gives 1 and `\cj` gives 10, a line feed.
        result += static_cast<char>(Upper(rest[0]) - '@');
        rest.remove_prefix(1);
    } else if (IsLetter(c) || c == '8' || c == '9' || c == '_') {
        // A `c` with no letter after it also ends here.
        return false;
    } else {
        // For a character of several bytes this adds only the first; the others follow as ordinary
        // text.
        result += c;
    }
    return true;
}

/// Leaves in `source` what follows a bad escape.
std::optional<std::string> UnescapeOrStop(std::string_view& source) {
    std::string result;
    // The search resumes after the whole escape, so the second backslash of an escaped pair isn't
    // taken for the start of another escape.
    for (size_t at = source.find('\\'); at != kNone; at = source.find('\\')) {
        result += source.substr(0, at);
        source.remove_prefix(at + 1);
        if (!TakeEscape(source, result)) return std::nullopt;
    }
    return result.append(source);
}

}  // namespace

std::vector<std::string> Split(std::string_view source, char separator, Empties empties) {
    return Split(source, std::string_view(&separator, 1), empties);
}

std::vector<std::string> Split(std::string_view source, std::string_view separator,
                               Empties empties) {
    return SplitAt(source, separator.size(), empties,
                   [&](std::string_view rest) { return rest.find(separator); });
}

std::vector<std::string> SplitAny(std::string_view source, std::string_view separators,
                                  Empties empties) {
    return SplitAt(source, 1, empties,
                   [&](std::string_view rest) { return rest.find_first_of(separators); });
}

std::string_view TrimView(std::string_view source, std::string_view characters) {
    // Text made up wholly of `characters` gives `npos` here, and removing more than the size would
    // be undefined, hence the `min`.
    source.remove_prefix(std::min(source.find_first_not_of(characters), source.size()));
    // If nothing remains, `npos + 1` wraps to 0 and the result is empty. `TrimEnd` relies on the
    // same wrap.
    return source.substr(0, source.find_last_not_of(characters) + 1);
}

std::string Trim(std::string_view source, std::string_view characters) {
    return std::string(TrimView(source, characters));
}

std::string TrimStart(std::string_view source, std::string_view characters) {
    const size_t first = source.find_first_not_of(characters);
    return first == kNone ? "" : std::string(source.substr(first));
}

std::string TrimEnd(std::string_view source, std::string_view characters) {
    return std::string(source.substr(0, source.find_last_not_of(characters) + 1));
}

bool IsBlank(std::string_view source) {
    return TrimView(source).empty();
}

bool Contains(std::string_view source, std::string_view part) {
    return source.find(part) != kNone;
}

std::string Replace(std::string_view source, std::string_view from, std::string_view to) {
    // Empty pieces must be kept for this to work: "a--b" with "-" replaced by "+" splits into "a",
    // "" and "b", which join as "a++b". Inserted text is not searched again.
    return Join(Split(source, from), to);
}

std::string ToLower(std::string_view source) {
    std::string result(source);
    std::transform(result.begin(), result.end(), result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view source) {
    std::string result(source);
    std::transform(result.begin(), result.end(), result.begin(), Upper);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string PadLeft(std::string_view source, int width, char fill) {
    const int length = Length(source);
    // The `max` keeps the difference from going negative, which would turn into a huge size; a
    // source that is already wide enough comes back unchanged.
    return std::string(std::max(width, length) - length, fill).append(source);
}

std::string PadRight(std::string_view source, int width, char fill) {
    const int length = Length(source);
    return std::string(source).append(std::max(width, length) - length, fill);
}

std::string Unescape(std::string_view source) {
    std::optional<std::string> result = UnescapeOrStop(source);
    if (!result) {
        // By now `source` has been cut down to what follows the bad escape, and that is what the
        // message quotes.
        throw std::invalid_argument(fmt::format("bad escape sequence before \"{}\"", source));
    }
    return std::move(*result);
}

std::optional<std::string> TryUnescape(std::string_view source) {
    return UnescapeOrStop(source);
}

// `at` must be below the size. On malformed input it has moved by one byte only, so reading
// resumes at the next byte: a three-byte character cut to E2 82 reads as two U+FFFD.
char32_t NextCharacter(std::string_view source, size_t& at) {
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(source[at++]);
    if (lead < 0x80) return lead;
    if (lead < 0xC0 || lead >= 0xF8) return kReplacement;
    const size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (source.size() - at < more) return kReplacement;
    // `more` is the number of bytes after the lead, and the mask keeps the lead's payload bits.
    // For E2 82 AC, `more` is 2 and the mask 0x0F, leaving 2; the next bytes make it 0x82 and then
    // 0x20AC.
    char32_t character = lead & (0x3F >> more);
    for (const char c : source.substr(at, more)) {
        if ((c & 0xC0) != 0x80) return kReplacement;
        character = character << 6 | (c & 0x3F);
    }
    // Refuses values written in more bytes than they need, such as C0 80 for zero, along with
    // surrogates and values above 0x10FFFF.
    if (character < kSmallest[more] || !IsScalarValue(character)) return kReplacement;
    at += more;
    return character;
}

void AppendCharacter(std::string& target, char32_t character) {
    constexpr unsigned kLead[] = {0, 0xC0, 0xE0, 0xF0};
    if (!IsScalarValue(character)) character = kReplacement;
    // Counts the bytes that follow the lead. 0x20AC passes two of the thresholds, so its lead is
    // 0xE0 | 2, or E2, followed by 82 and AC.
    int more = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    target += static_cast<char>(kLead[more] | character >> 6 * more);
    while (more-- > 0) target += static_cast<char>(0x80 | (character >> 6 * more & 0x3F));
}

std::u32string Decode(std::string_view source) {
    std::u32string characters;
    for (size_t at = 0; at < source.size();) characters += NextCharacter(source, at);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string result;
    for (const char32_t character : characters) AppendCharacter(result, character);
    return result;
}

int Length(std::string_view source) {
    int count = 0;
    for (size_t at = 0; at < source.size(); ++count) NextCharacter(source, at);
    return count;
}

std::string Substring(std::string_view source, int start, int count) {
    const size_t from = AdvanceOrThrow(source, 0, start);
    return std::string(source.substr(from, AdvanceOrThrow(source, from, count) - from));
}

std::string Substring(std::string_view source, int start) {
    return std::string(source.substr(AdvanceOrThrow(source, 0, start)));
}

std::string Left(std::string_view source, int count) {
    // When the text is shorter than `count`, `Advance` gives `kNone` and `substr` takes
    // everything. A negative count is treated as zero.
    return std::string(source.substr(0, Advance(source, 0, std::max(count, 0))));
}

int IndexOf(std::string_view source, std::string_view part, int start) {
    const size_t at = source.find(part, AdvanceOrThrow(source, 0, start));
    // Counted from the beginning of the text, not from `start`.
    return at == kNone ? -1 : Length(source.substr(0, at));
}

int LastIndexOf(std::string_view source, std::string_view part) {
    const size_t at = source.rfind(part);
    return at == kNone ? -1 : Length(source.substr(0, at));
}

}  // namespace text
