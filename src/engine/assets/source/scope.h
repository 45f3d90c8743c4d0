#pragma once

#include <deque>

#include "engine/scene/data_node.h"

/// The names that "$" can reach at one place of a source: its own, then those of the scopes around
/// it. The outermost holds the theme.
class Scope {
public:
    explicit Scope(const Scope* outer = nullptr) : outer(outer) {}

    void Define(std::string name, DataNode value);
    const std::deque<DataNode>& Values() const { return values; }

    /// Replaces each `$name`, `$name.member`, `$function(arguments)` and `$(expression)` of a
    /// scalar. One that is the whole text may give a list or a map. "$$" is a dollar sign.
    DataNode Substitute(const DataNode& scalar) const;
    /// The same for the key of `entry`.
    std::string SubstituteKey(const DataNode& entry) const;

    /// Fails `at` when there is no such name.
    DataNode Lookup(std::string_view name, const DataNode& at) const;

private:
    const Scope* outer;
    std::deque<DataNode> values;
};

/// A scalar that seems written where `at` is.
DataNode ScalarAt(const DataNode& at, std::string text);

/// False for nothing, false, 0, and an empty text, list or map.
bool IsTrue(const DataNode& value);
