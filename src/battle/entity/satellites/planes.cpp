#include "battle/entity/satellites/planes.h"

#include "base/log.h"

// The drones themselves are still to come; a skill's settings are listed on the data meanwhile.

void PlaneSquad::AddPlane(const Ptr<NobodyPlaneData>&) {
    NOT_BUILT("battle/entity");  // OnAddPlane, the timing of all, and the attack loop
}

void PlaneSquad::RemovePlane(const Ptr<NobodyPlaneData>&) {
    NOT_BUILT("battle/entity");  // the drone of that element goes, and the loop with the last
}

void PlaneSquad::ResetPlanePos() {
    NOT_BUILT("battle/entity");  // each drone back to its slot
}

bool PlaneSquad::IsPlaneClose(GameBattleElementEnum, Vec3) const {
    NOT_BUILT("battle/entity");  // another element's drone flying to within 0.3
    return false;
}
