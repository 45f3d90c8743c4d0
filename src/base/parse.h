#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// Numbers from text, with no locale. The whole text must be the number; white space around it
/// and a leading "+" are allowed. The `Try` forms give nothing where the strict forms throw
/// `std::invalid_argument`: for an empty text, stray characters, or a value out of range.
namespace parse {

std::optional<int> TryInt(std::string_view source);
std::optional<uint32_t> TryUInt(std::string_view source);
std::optional<int64_t> TryLong(std::string_view source);
std::optional<uint64_t> TryULong(std::string_view source);
/// Digits only, without a prefix, in either case.
std::optional<uint32_t> TryHex(std::string_view source);
/// Takes "1.5", ".5", "5." and "1e3"; never an infinity or NaN.
std::optional<float> TryFloat(std::string_view source);
std::optional<double> TryDouble(std::string_view source);
/// "true" or "false" in any case.
std::optional<bool> TryBool(std::string_view source);

int Int(std::string_view source);
uint32_t UInt(std::string_view source);
int64_t Long(std::string_view source);
uint64_t ULong(std::string_view source);
float Float(std::string_view source);
double Double(std::string_view source);
bool Bool(std::string_view source);

}  // namespace parse
