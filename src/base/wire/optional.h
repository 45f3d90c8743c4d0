#pragma once

#include <optional>
#include <utility>

namespace wire {

/// A member that a message may lack: a nested message, or bytes. Unlike `std::optional`, going
/// through an absent one throws, since what is present is the peer's choice.
template <class T>
class Optional : public std::optional<T> {
public:
    using std::optional<T>::optional;
    using std::optional<T>::operator=;

    T* operator->() { return &this->value(); }
    const T* operator->() const { return &this->value(); }
    T& operator*() { return this->value(); }
    const T& operator*() const { return this->value(); }

    /// The value, made with its defaults first if it was absent.
    T& Ensure() { return this->has_value() ? this->value() : this->emplace(); }

    friend bool operator==(const Optional& left, const Optional& right) {
        return left.has_value() == right.has_value() && (!left.has_value() || *left == *right);
    }
};

}  // namespace wire
