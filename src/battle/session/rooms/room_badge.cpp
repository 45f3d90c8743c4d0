/*
 * Finds the screen rectangle and the wall foot of the room on show, and moves boxes off such a
 * rectangle. Both queries go through ShownRoom, which gives null until there is a camera and a
 * room builder, so callers get nullopt instead of a failure. KeptOff works only on its arguments
 * and the screen width; a caller passes it the rectangle that OnScreen returned.
 */
#include "battle/session/rooms/room_badge.h"

#include <algorithm>
#include <cmath>

#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "engine/render/mesh_renderer.h"

namespace room_badge {

namespace {

Ref<CreateRoomControlBase> ShownRoom() {
    if (!CGameMgr::ObjNode().m_Camera()) return nullptr;
    const Ptr<CreateRoomBase>& rooms = CGameBattleMgr::Instance().CreateRoomInst();
    return rooms ? rooms->roomCtrl() : nullptr;
}

}  // namespace

std::optional<Rect> OnScreen() {
    const Ref<CreateRoomControlBase> room = ShownRoom();
    const Ref<SceneObject> badge = room ? room->Badge() : nullptr;
    if (!badge) return std::nullopt;
    // The limits start inside out, so the first projected corner replaces both. If no model has
    // bounds they stay inverted, which the test after the loop reports as nullopt.
    Vec2 low(INFINITY, INFINITY), high(-INFINITY, -INFINITY);
    for (const Ref<MeshRenderer>& model : badge->GetComponentsInChildren<MeshRenderer>()) {
        const std::optional<Bounds> box = model->WorldBounds();
        if (!box) continue;
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the counter picks a side of one axis: corner 5, binary 101, gives (1,
            // -1, 1). All eight are projected because a tilted view can put any of them outermost.
            const Vec3 side((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
            const Vec3 point = Ko::Util::Utils::World2Screen(box->center + box->extents * side);
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
    }
    if (low.x > high.x) return std::nullopt;
    return Rect::FromCorners(low, high);
}

std::optional<Vec3> FarWallFoot() {
    const Ref<CreateRoomControlBase> room = ShownRoom();
    return room ? room->FarWallFoot() : std::nullopt;
}

// Grows the badge by the margins and leaves a box that misses the grown area where it is. With a
// badge from (100, 200) to (140, 220), gap 5 and reach 10, that area runs from (90, 195) to (150,
// 225). A box of half size (20, 10) at (120, 210) then moves to y 185 for Under, or to x 170 for
// Aside if the screen is at least 190 wide.
Vec2 KeptOff(Vec2 at, Vec2 half, const Rect& badge, float gap, float reach, Dodge dodge) {
    const Rect kept =
        Rect::FromCorners(badge.Min() - Vec2(reach, gap), badge.Max() + Vec2(reach, gap));
    if (!kept.Overlaps(Rect::FromCorners(at - half, at + half))) return at;
    if (dodge == Dodge::Aside) {
        const float left = kept.x - half.x;
        const float right = kept.Max().x + half.x;
        const bool leftFits = left - half.x >= 0;
        const bool rightFits = right + half.x <= static_cast<float>(CGameMgr::ScreenWidth());
        if (leftFits && (at.x < badge.Center().x || !rightFits)) return {left, at.y};
        if (rightFits) return {right, at.y};
    }
    return {at.x, kept.y - half.y};
}

}  // namespace room_badge
