#pragma once

#include <string>

#include "core/events/event_args.h"

namespace RoDurir {

/// The base of the framework's event payloads.
struct NBEventArgs {
    virtual ~NBEventArgs() = default;
};

/// A named happening with its parameters.
struct EventRaiseEventArgs : NBEventArgs {
    EventRaiseEventArgs(std::string name, EventArgs parameters)
        : EventName(std::move(name)), Parameters(std::move(parameters)) {}

    std::string EventName;
    EventArgs Parameters;
};

}  // namespace RoDurir
