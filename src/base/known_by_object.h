#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "base/ptr.h"

/// What was worked out from an object's components, kept until they change: asked about the same
/// objects again and again, it works each out once. An object is known by its anchor, which the
/// entry keeps, so that no other object can take its place; the entries of freed objects go once
/// the list has doubled.
template <class Object, class Value>
class KnownByObject {
public:
    /// `make(object)` gives the value, for an object not known or whose components have changed.
    template <class Make>
    const Value& Of(const Object& object, const Make& make) {
        if (byAnchor.size() >= 2 * keptAfterForgetting) ForgetFreed();
        Known& known = byAnchor[object.GetAnchor()];
        if (!known.object || known.edits != object.ComponentEdits()) {
            known = {.object = &object, .edits = object.ComponentEdits(), .value = make(object)};
        }
        return known.value;
    }

private:
    static constexpr size_t kFewObjects = 64;

    void ForgetFreed() {
        std::erase_if(byAnchor, [](const auto& entry) { return !entry.second.object.Get(); });
        keptAfterForgetting = std::max(byAnchor.size(), kFewObjects);
    }

    struct Known {
        Ref<const Object> object;
        uint64_t edits = 0;
        Value value;
    };

    std::unordered_map<const Anchor*, Known> byAnchor;
    size_t keptAfterForgetting = kFewObjects;
};
