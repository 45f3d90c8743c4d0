/*
 * Chooses the direction of monsters that march along one axis. A start direction is set at
 * initialization, and each touch of an outer wall or stone is tested against the two directions of
 * the axis. A match sets the new direction and, for a formation, passes it to the formation
 * master.
 */
#include "battle/entity/monster/entity_move_forward.h"

#include <cmath>
#include <numbers>

#include "battle/ai/nodes/call_manager.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"

REGISTER_COMPONENT(CEntityMoveForward);
REGISTER_COMPONENT(CEntityFormationDownUp);
REGISTER_COMPONENT(CEntityFormationUpDown);
REGISTER_COMPONENT(CEntityFormationLeftRight);
REGISTER_COMPONENT(CEntityFormationRightLeft);
REGISTER_COMPONENT(CEntitySingleDownUp);
REGISTER_COMPONENT(CEntitySingleUpDown);
REGISTER_COMPONENT(CEntitySingleLeftRight);
REGISTER_COMPONENT(CEntitySingleRightLeft);

void CEntityMoveForward::OnInitializeBefore() {
    CEntityMonster::OnInitializeBefore();
    // A direction already won from a collision is kept, not reset to the first one.
    if (!isCollided) CurrentMoveDirection = DirectionPriority();
}

void CEntityMoveForward::CollisionEnterExtra(const Collision& collision) {
    CEntityMonster::CollisionEnterExtra(collision);
    if (!collision.collider || !collision.collider->Node()) return;
    const int layer = collision.collider->Node()->Layer();
    if (layer != CLayerMgr::MapOutWall && layer != CLayerMgr::Stone) return;

    const Vec3 contact{collision.point.x, 0, collision.point.z};
    Vec3 first;
    Vec3 second;
    if (MoveType() == MoveType_Vertical) {
        first = MapUpDir;
        second = MapDownDir;
    } else if (MoveType() == MoveType_Horizontal) {
        first = MapLeftDir;
        second = MapRightDir;
    } else {
        return;
    }
    // A contact on the obstacle's upper side sends the walker up, away from it.
    if (Faces(collision, contact, first)) {
        CurrentMoveDirection = first;
    } else if (Faces(collision, contact, second)) {
        CurrentMoveDirection = second;
    } else {
        // A touch that faces neither way, such as on a flank, changes nothing.
        return;
    }
    if (IsFormation()) {
        CGameBattleMgr::Instance().FormationMaster().UpdateFormationDirection(
            CurrentMoveDirection, MoveType(), DirectionPriority());
    }
    isCollided = true;
}

bool CEntityMoveForward::Faces(const Collision& collision, Vec3 contact, Vec3 dir) const {
    Vec3 v = contact - collision.collider->Node()->Position();
    const float length = v.Length();
    v = length <= 0.00001f ? Vec3{} : v / length;
    const Vec3 s = collision.collider->WorldBounds().Size();
    float f = 1;
    if (MoveType() == MoveType_Vertical && s.z != 0) f = s.x / s.z;
    if (MoveType() == MoveType_Horizontal && s.x != 0) f = s.z / s.x;
    const float dot = Dot(dir, v);
    if (dot <= 0) return false;
    // Rounding can lift the product slightly above 1, where acos gives no number.
    const float degrees = std::acos(std::min(dot, 1.f)) * 180 / std::numbers::pi_v<float>;
    // The limit follows the obstacle's shape. On the vertical axis, one 2 wide and 1 deep allows 2
    // * 45 = 90 degrees, one 1 wide and 2 deep only 22.5.
    return degrees < f * 45;
}
