/*
 * Turns text into numbers and truth values. The numeric `Try` functions share one reader, which
 * must use up the whole trimmed text and otherwise gives no value. The throwing functions wrap
 * them and turn a missing value into `std::invalid_argument` that quotes the text as it was passed
 * in.
 */
#include "base/parse.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "base/text.h"

namespace parse {
namespace {

// `base` is empty for decimal integers and for floating point, and 16 for hexadecimal.
template <class Number, class... Base>
std::optional<Number> Read(std::string_view source, Base... base) {
    source = text::TrimView(source);
    // `from_chars` takes no leading plus, so one is dropped: "+5" gives 5. "+-5" keeps its plus
    // and fails instead of reading as -5.
    if (source.starts_with('+') && !source.starts_with("+-")) source.remove_prefix(1);
    Number value{};
    const char* end = source.data() + source.size();
    const auto [stop, error] = std::from_chars(source.data(), end, value, base...);
    // An empty text or a number out of range sets `error`, and "12px" stops before the end. The
    // last test refuses "inf" and "nan", which `from_chars` accepts for floating point.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class Value>
Value Require(std::optional<Value> value, std::string_view source, std::string_view kind) {
    if (!value) throw std::invalid_argument(fmt::format("\"{}\" is not {}", source, kind));
    return *value;
}

}  // namespace

std::optional<int> TryInt(std::string_view source) {
    return Read<int>(source);
}

std::optional<uint32_t> TryUInt(std::string_view source) {
    // A minus sign is refused for unsigned types, so "-1" gives no value and does not wrap.
    return Read<uint32_t>(source);
}

std::optional<int64_t> TryLong(std::string_view source) {
    return Read<int64_t>(source);
}

std::optional<uint64_t> TryULong(std::string_view source) {
    return Read<uint64_t>(source);
}

std::optional<float> TryFloat(std::string_view source) {
    return Read<float>(source);
}

std::optional<double> TryDouble(std::string_view source) {
    return Read<double>(source);
}

std::optional<uint32_t> TryHex(std::string_view source) {
    // Takes bare digits only: "1F" gives 31, while "0x1F" stops at the x and fails.
    return Read<uint32_t>(source, 16);
}

std::optional<bool> TryBool(std::string_view source) {
    // Only the two words count, in any case; "1" and "0" give no value.
    source = text::TrimView(source);
    if (text::EqualsIgnoringCase(source, "true")) return true;
    if (text::EqualsIgnoringCase(source, "false")) return false;
    return std::nullopt;
}

int Int(std::string_view source) {
    return Require(TryInt(source), source, "an integer");
}

uint32_t UInt(std::string_view source) {
    return Require(TryUInt(source), source, "an unsigned integer");
}

int64_t Long(std::string_view source) {
    return Require(TryLong(source), source, "an integer");
}

uint64_t ULong(std::string_view source) {
    return Require(TryULong(source), source, "an unsigned integer");
}

float Float(std::string_view source) {
    return Require(TryFloat(source), source, "a number");
}

double Double(std::string_view source) {
    return Require(TryDouble(source), source, "a number");
}

bool Bool(std::string_view source) {
    return Require(TryBool(source), source, "true or false");
}

}  // namespace parse
