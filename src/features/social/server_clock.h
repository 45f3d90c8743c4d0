#pragma once

#include <cstdint>

/// The server's clock as the modules compare its timestamps with the device's. The login sets
/// the offset from each enter-game reply.
namespace ServerClock {

/// Whole seconds that the server's clock runs ahead of the device's; 0 before the first entry.
int64_t DelaySeconds();
void SetDelaySeconds(int64_t seconds);

}  // namespace ServerClock
