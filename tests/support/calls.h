#pragma once

#include <memory>

#include "base/delegate.h"

/// Counts the calls of the delegates that it hands out, which may outlive it.
struct Calls {
    Delegate<> Count() {
        return Delegate<>::Unowned([count = count] { ++*count; });
    }
    int operator*() const { return *count; }

    std::shared_ptr<int> count = std::make_shared<int>(0);
};
