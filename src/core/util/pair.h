#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/format.h"
#include "base/ptr.h"

namespace RoDurir {

/// Two values that compare, and hash, as one.
template <class First, class Second>
struct Pair {
    static constexpr uint32_t HashWidth = 64536;

    bool operator==(const Pair&) const = default;
    int32_t GetHashCode() const {
        return static_cast<int32_t>(std::hash<First>()(A) + HashWidth * std::hash<Second>()(B));
    }
    std::string ToString() const { return Format("({0}, {1})", A, B); }

    First A{};
    Second B{};
};

template <class T>
using WeakReference = Ref<T>;

}  // namespace RoDurir

template <class First, class Second>
struct std::hash<RoDurir::Pair<First, Second>> {
    size_t operator()(const RoDurir::Pair<First, Second>& pair) const { return pair.GetHashCode(); }
};
