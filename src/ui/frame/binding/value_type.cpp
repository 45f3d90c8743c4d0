/*
 * Turns values into text and text into values, with a type's description deciding how. `TypeOf`
 * builds a description once and hands it to `Remember`, which files it by type; `ValueText` looks
 * there for types it does not handle itself. `ConvertTo` joins the two halves: it writes the value
 * as text and has the wanted type parse that.
 */
#include "ui/frame/binding/value_type.h"

#include <cxxabi.h>

#include <limits>
#include <map>
#include <memory>
#include <stdexcept>

namespace VuzavErizevo {
namespace {

/// Every type described so far, so that a value's text can be found from its type alone. It only
/// grows, and each entry is the same at every boot.
std::map<std::type_index, ValueType>& Known() {
    // Made at the first call, so a description may be registered while other static objects are
    // still being set up.
    static std::map<std::type_index, ValueType> known;
    return known;
}

}  // namespace

const ValueType& detail::Remember(ValueType type) {
    // Copied out first, because `type` is moved from in the next statement.
    const std::type_index key = type.type;
    // A type that is already known keeps its first entry. Map entries do not move when others are
    // added, so the reference that `TypeOf` holds stays valid.
    return Known().try_emplace(key, std::move(type)).first->second;
}

AnyValue detail::ParseBool(std::string_view text) {
    return parse::Bool(text);
}

AnyValue detail::ParseInt(std::string_view text) {
    return parse::Int(text);
}

AnyValue detail::ParseShort(std::string_view text) {
    const int value = parse::Int(text);
    // The text "40000" is a good int but above 32767, so it throws here; the cast alone would turn
    // it into -25536.
    if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max()) {
        throw std::invalid_argument("Out of the range of a short: " + std::string(text));
    }
    return static_cast<short>(value);
}

AnyValue detail::ParseLong(std::string_view text) {
    return parse::Long(text);
}

AnyValue detail::ParseFloat(std::string_view text) {
    return parse::Float(text);
}

AnyValue detail::ParseDouble(std::string_view text) {
    return parse::Double(text);
}

AnyValue detail::ParseString(std::string_view text) {
    return std::string(text);
}

std::string detail::TypeName(std::type_index type) {
    int status = 0;
    // The returned buffer comes from `malloc`, so it must be released with `free`, not `delete`.
    const std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // When the name cannot be demangled, the raw name from `type_index` is used.
    return status == 0 && plain ? plain.get() : type.name();
}

void detail::FailEnum(std::string_view text, const std::string& type) {
    throw std::invalid_argument("\"" + std::string(text) + "\" is no value of " + type);
}

std::string ValueText(const AnyValue& value) {
    if (value.IsNone()) return {};
    // The standard types have their text whether or not anything has described them yet.
    if (const auto* text = value.If<std::string>()) return *text;
    if (const auto* truth = value.If<bool>()) return ToText(*truth);
    if (const auto* number = value.If<int>()) return ToText(*number);
    if (const auto* number = value.If<short>()) return ToText(*number);
    if (const auto* number = value.If<int64_t>()) return ToText(*number);
    if (const auto* number = value.If<float>()) return ToText(*number);
    if (const auto* number = value.If<double>()) return ToText(*number);
    // An enumeration has its spelling here once `TypeOf` has run for it; before that the result is
    // its type's name.
    const auto found = Known().find(value.Type());
    if (found != Known().end() && found->second.text) return found->second.text(value);
    return detail::TypeName(value.Type());
}

AnyValue ConverterHelper::ConvertTo(const ValueType* desiredType, const AnyValue& paramater) {
    if (paramater.IsNone() || !desiredType || paramater.Type() == desiredType->type) {
        return paramater;
    }
    // A type without a parser gives none instead of throwing, so a caller has to tell that apart
    // from a failed parse.
    if (!desiredType->parse) return {};
    // The string "12" wanted as an int is parsed from its own text and gives 12; the string "x"
    // throws.
    return desiredType->parse(ValueText(paramater));
}

}  // namespace VuzavErizevo
