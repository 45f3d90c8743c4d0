#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>

namespace KoMvc::QEMode {

/// A value of any type, or none. It is read as exactly the type that was put in, except that every
/// text is a `std::string` and every `Ptr` stays a `Ptr`.
class AnyValue {
public:
    AnyValue() = default;
    AnyValue(const char* text) : value(std::string(text)) {}
    AnyValue(std::string_view text) : value(std::string(text)) {}
    template <class T>
    requires(!std::is_same_v<T, AnyValue>) AnyValue(T held) : value(std::move(held)) {}

    bool IsNone() const { return !value.has_value(); }
    /// `void` for none.
    const std::type_info& Type() const { return value.type(); }
    /// Null unless it holds a `T`.
    template <class T>
    const T* If() const {
        return std::any_cast<T>(&value);
    }
    /// Throws unless it holds a `T`.
    template <class T>
    const T& As() const {
        if (!If<T>()) ThrowMismatch(typeid(T));
        return *If<T>();
    }

private:
    [[noreturn]] void ThrowMismatch(const std::type_info& wanted) const;

    std::any value;
};

/// What a module tells the open windows that listen for its name.
struct Notification {
    std::string Name;
    AnyValue Body;
    std::string Type;
    int Index = 1;
};

}  // namespace KoMvc::QEMode

using KoMvc::QEMode::AnyValue;
using KoMvc::QEMode::Notification;
