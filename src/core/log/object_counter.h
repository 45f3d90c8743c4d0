#pragma once

#include <typeindex>
#include <unordered_map>

#include "base/boot.h"

namespace RoDurir {

/// Counts live objects by type, for the classes that report to it while a leak is hunted.
class ObjectCounter : public Singleton<ObjectCounter> {
public:
    void AddInstance(std::type_index type);
    /// Ignored for a type that was never added.
    void RemoveInstance(std::type_index type);
    int GetObjectCount() const;

    bool Active = true;

private:
    std::unordered_map<std::type_index, int> counters;
};

}  // namespace RoDurir
