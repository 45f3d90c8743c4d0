#include "battle/session/room_framing.h"

#include <algorithm>
#include <cmath>

#include "battle/session/camera_manager.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/session/rooms/room_info.h"
#include "core/game/game_mgr.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"

REGISTER_COMPONENT(RoomFraming);

void RoomFraming::Describe(Fields& fields) {
    fields("hudTop", hudTop)("farMargin", farMargin)("nearMargin", nearMargin);
    fields("sideMargin", sideMargin)("footBottom", footBottom);
}

void RoomFraming::OnCreated() {
    camera = Node()->GetComponent<Camera>();
    base = applied = Node()->LocalPosition();
    if (camera) baseSize = appliedSize = camera->orthographicSize;
}

float RoomFraming::FittingHalfDepth(float near, float far, float halfDepth, float hudShare) {
    return std::max(halfDepth, (far - near) / (2 * (1 - hudShare)));
}

float RoomFraming::FittingHalfWidth(float left, float right, float halfWidth) {
    return std::max({halfWidth, -left, right});
}

float RoomFraming::Shift(float look, float rig, float near, float far, float halfDepth,
                         float hudShare) {
    const float hud = 2 * halfDepth * hudShare;
    const float usable = 2 * halfDepth - hud;
    // The middle of what the HUD leaves free lies half the HUD below the middle of the screen.
    float centre = (near + far + hud) / 2;
    if (far - near > usable)
        centre = std::clamp(rig + hud / 2, near + halfDepth, far - halfDepth + hud);
    return centre - look;
}

void RoomFraming::OnFrame() {
    const Vec3 local = Node()->LocalPosition();
    if (local != applied) base = local;  // placed anew by its owners
    if (camera && camera->orthographicSize != appliedSize) baseSize = camera->orthographicSize;
    float shift = 0;
    float size = baseSize;
    const float down = -Node()->Forward().y;  // the sine of the pitch
    CGameBattleMgr* battle = CGameMgr::IsInGame() ? &CGameBattleMgr::Instance() : nullptr;
    if (camera && battle && battle->CreateRoomInst() && down > 0.1f &&
        battle->MapMgr().MapHeight() > 0) {
        const CMapManager& map = battle->MapMgr();
        const float rowDepth = map.GetWorldPosition(0, 0).z - map.GetWorldPosition(0, 1).z;
        const float far = map.GetWorldPosition(0, 0).z + rowDepth * (0.5f + farMargin);
        const float near =
            map.GetWorldPosition(0, map.MapHeight() - 1).z - rowDepth * (0.5f + nearMargin);
        const Ref<SceneObject> child = Node()->Parent();
        const Ref<SceneObject> rig = child ? child->Parent() : nullptr;
        const float rigZ = rig ? rig->Position().z : 0;
        const float cot = std::sqrt(1 - down * down) / down;
        const float look = rigZ + base.z + base.y * cot;
        // The HUD is laid out at the screen's own height, unshrunk on any shape of screen, so
        // it covers as many units of a short screen as of a tall one.
        const float hudShare = hudTop / static_cast<float>(std::max(CGameMgr::ScreenHeight(), 1));
        // Widened by as much as the size of play must be for the room to fit, so that the zoom
        // as a battle opens keeps its course and ends on the whole room.
        const float play = CameraManager::PlaySize() / down;
        // The rig stays on the room's middle line, and the view's width follows its height.
        const float lookX = (rig ? rig->Position().x : 0) + base.x;
        const float left = map.GetWorldPosition(0, 0).x - 0.5f - sideMargin - lookX;
        const float right =
            map.GetWorldPosition(map.MapWitdh() - 1, 0).x + 0.5f + sideMargin - lookX;
        const float playWide = CameraManager::PlaySize() *
                               static_cast<float>(CGameMgr::ScreenWidth()) /
                               static_cast<float>(std::max(CGameMgr::ScreenHeight(), 1));
        // Where the hero comes in keeps above the resting stick: the room seen from the entry
        // to the far end fits between the HUD and the stick's band.
        CRoomInfo entry;
        entry.RoomHeight = map.MapHeight();
        const float footShare =
            footBottom / static_cast<float>(std::max(CGameMgr::ScreenHeight(), 1));
        size = baseSize *
               std::max({FittingHalfDepth(near, far, play, hudShare) / play,
                         FittingHalfDepth(entry.playery(), far, play, hudShare + footShare) / play,
                         FittingHalfWidth(left, right, playWide) / playWide});
        const float halfDepth = size / down;
        const float clearNear = entry.playery() - 2 * halfDepth * footShare;
        shift = Shift(look, rigZ, std::min(near, clearNear), far, halfDepth, hudShare);
    }
    applied = base + Vec3{0, 0, shift};
    Node()->SetLocalPosition(applied);
    if (camera) camera->orthographicSize = appliedSize = size;
}
