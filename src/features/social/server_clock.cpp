/*
 * Keeps one offset, in seconds, which the setter overwrites and the getter returns, zero until
 * first set.
 */
#include "features/social/server_clock.h"

#include "base/boot.h"

namespace ServerClock {
namespace {

struct Offset {
    int64_t seconds = 0;
};

}  // namespace

int64_t DelaySeconds() {
    return PerBoot<Offset>().seconds;
}

void SetDelaySeconds(int64_t seconds) {
    PerBoot<Offset>().seconds = seconds;
}

}  // namespace ServerClock
