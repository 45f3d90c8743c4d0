#include "battle/session/boss/soldier_catch_mgr.h"

#include <algorithm>

#include "core/timing/time_util.h"

void SoldierCatchMgr::setFightPause(bool pause) {
    if (startFightTime == 0) return;
    const int64_t now = TimeUtil::GetLocationTimeStamp();
    if (pause) {
        startPauseTime = now;
    } else if (startPauseTime != 0) {
        startFightTime += std::max<int64_t>(0, now - startPauseTime);
        startPauseTime = 0;
    }
}
