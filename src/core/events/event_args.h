#pragma once

#include <any>
#include <initializer_list>
#include <vector>

#include "base/numbers.h"
#include "base/ptr.h"

/// The loosely typed arguments of a keyed event: `{true}`, `{victim, damage}`. A number can be read
/// back as any kind of number, and an object as a `Ref` to any of its classes.
class EventArgs {
public:
    class Value {
    public:
        template <class T>
        Value(const T& value) {  // NOLINT(google-explicit-constructor)
            if constexpr (std::integral<T> || std::is_enum_v<T>) {
                held = static_cast<int64_t>(value);
            } else if constexpr (std::floating_point<T>) {
                held = static_cast<double>(value);
            } else if constexpr (std::convertible_to<T, Ref<Object>>) {
                held = Ref<Object>(value);
            } else if constexpr (std::convertible_to<const T&, std::string>) {
                held = std::string(value);
            } else {
                held = value;
            }
        }

    private:
        friend class EventArgs;

        std::any held;
    };

    EventArgs() = default;
    EventArgs(std::initializer_list<Value> values) : values(values) {}

    int Count() const { return CountOf(values); }

    /// Throws for an index out of range or a value of another kind.
    template <class T>
    T Get(int index) const {
        const std::any& held = At(values, index).held;
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            if (const auto* whole = std::any_cast<int64_t>(&held)) return static_cast<T>(*whole);
            const auto real = std::any_cast<double>(held);
            return std::floating_point<T> ? static_cast<T>(real)
                                          : static_cast<T>(num::ToLong(real));
        } else {
            return std::any_cast<T>(held);
        }
    }

    /// Whether the value is held as a `T`; whole numbers are held as `int64_t`.
    template <class T>
    bool Holds(int index) const {
        return index >= 0 && index < Count() && std::any_cast<T>(&values[index].held) != nullptr;
    }

    /// Empty unless the object is a `T`.
    template <class T>
    Ref<T> GetRef(int index) const {
        return Get<Ref<Object>>(index).template As<T>();
    }

private:
    std::vector<Value> values;
};
