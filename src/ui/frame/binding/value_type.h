#pragma once

#include <string>
#include <string_view>
#include <typeindex>

#include "base/format.h"
#include "base/parse.h"
#include "engine/scene/fields.h"
#include "ui/frame/mvc/notification.h"

namespace VuzavErizevo {

/// A type of value as the binding library knows it: its name, and how a text becomes one. The
/// standard types and the named enumerations parse; every other type converts from no text.
struct ValueType {
    std::type_index type;
    std::string name;
    bool isEnum = false;
    /// Null where no text converts. Throws `std::invalid_argument` as the strict parsers do.
    AnyValue (*parse)(std::string_view text) = nullptr;
    /// Null where the value has no text of its own, which is then its type's name.
    std::string (*text)(const AnyValue& value) = nullptr;
};

namespace detail {
const ValueType& Remember(ValueType type);
AnyValue ParseBool(std::string_view text);
AnyValue ParseInt(std::string_view text);
AnyValue ParseShort(std::string_view text);
AnyValue ParseLong(std::string_view text);
AnyValue ParseFloat(std::string_view text);
AnyValue ParseDouble(std::string_view text);
AnyValue ParseString(std::string_view text);
std::string TypeName(std::type_index type);
[[noreturn]] void FailEnum(std::string_view text, const std::string& type);

template <class T>
std::string TextOf(const AnyValue& value) {
    const T& held = value.As<T>();
    if constexpr (NamedEnum<T>) {
        const auto names = EnumNames(held);
        const auto index = static_cast<size_t>(held);
        return index < names.size() ? std::string(names[index])
                                    : std::to_string(static_cast<int64_t>(held));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return held;
    } else {
        return ToText(held);
    }
}

/// By a spelling, or by a number.
template <NamedEnum T>
AnyValue ParseEnum(std::string_view text) {
    const auto names = EnumNames(T{});
    for (size_t index = 0; index < names.size(); ++index) {
        if (text == names[index]) return static_cast<T>(index);
    }
    if (const std::optional<int> number = parse::TryInt(text)) return static_cast<T>(*number);
    FailEnum(text, TypeName(typeid(T)));
}
}  // namespace detail

/// The one description of `T`.
template <class T>
const ValueType& TypeOf() {
    static const ValueType& type = [] {
        ValueType made{.type = typeid(T), .name = detail::TypeName(typeid(T))};
        if constexpr (std::is_same_v<T, bool>) {
            made.parse = &detail::ParseBool;
        } else if constexpr (std::is_same_v<T, int>) {
            made.parse = &detail::ParseInt;
        } else if constexpr (std::is_same_v<T, short>) {
            made.parse = &detail::ParseShort;
        } else if constexpr (std::is_same_v<T, int64_t>) {
            made.parse = &detail::ParseLong;
        } else if constexpr (std::is_same_v<T, float>) {
            made.parse = &detail::ParseFloat;
        } else if constexpr (std::is_same_v<T, double>) {
            made.parse = &detail::ParseDouble;
        } else if constexpr (std::is_same_v<T, std::string>) {
            made.parse = &detail::ParseString;
        } else if constexpr (NamedEnum<T>) {
            made.isEnum = true;
            made.parse = &detail::ParseEnum<T>;
        }
        if constexpr (NamedEnum<T> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            made.text = &detail::TextOf<T>;
        }
        return detail::Remember(std::move(made));
    }();
    return type;
}

/// A value's text: a number or truth as the game writes it, an enumeration by its spelling, and
/// anything else by its type's name. None is "".
std::string ValueText(const AnyValue& value);

namespace ConverterHelper {

/// The value unchanged when there is none, no type, or it is of the type already; else parsed
/// from its text, which throws as the strict parsers do, or none for a type that does not parse.
AnyValue ConvertTo(const ValueType* desiredType, const AnyValue& paramater);

template <class T>
AnyValue ConvertTo(const AnyValue& paramater) {
    return ConvertTo(&TypeOf<T>(), paramater);
}

}  // namespace ConverterHelper
}  // namespace VuzavErizevo
