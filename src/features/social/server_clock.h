#pragma once

#include <cstdint>

/// The server's clock as the modules compare its timestamps with the device's.
namespace ServerClock {

/// Whole seconds that the server's clock runs ahead of the device's, as of the enter-game reply.
int64_t DelaySeconds();
/// The device's Unix time, corrected by that offset.
int64_t Now();

}  // namespace ServerClock
