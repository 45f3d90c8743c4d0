#include "features/social/server_clock.h"

#include "base/log.h"
#include "core/timing/time_util.h"

namespace ServerClock {

int64_t DelaySeconds() {
    NOT_BUILT("login");  // Login_Module::ModuleData::serverDelay
    return 0;
}

int64_t Now() {
    return TimeUtil::GetLocationTimeStamp() + DelaySeconds();
}

}  // namespace ServerClock
