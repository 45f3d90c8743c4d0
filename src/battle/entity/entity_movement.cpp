// An entity's moves, its split push and drag, its colliders and its flying.

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/attacked_mgr.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/weapon_base.h"
#include "config/facades/character_tables.h"
#include "core/timing/game_updater.h"
#include "core/util/common_function.h"
#include "engine/physics/physics.h"

using Ko::Util::CGameUpdater;

namespace {

// The sweep in GetMoveDistance starts this far behind the entity and runs this much longer, so a
// wall that the entity already touches is still met. Hit distances therefore include it, and it
// has to be taken off again.
constexpr float kProbeBack = 0.1f;
constexpr float kProbeSlack = 0.02f;
constexpr float kTiny = 1e-5f;
constexpr int kDivideSteps = 5;
constexpr float kDragTotalTime = 1.0f;
constexpr float kDragArrival = 1.0f;

// A move no longer than kTiny gives the zero vector, which keeps the division away from a zero
// length.
Vec3 Direction(Vec3 move) {
    const float length = move.Length();
    return length > kTiny ? move / length : Vec3{};
}

}  // namespace

// Once the node is gone, the last stored place answers, so a late question about a removed entity
// still gets a position.
Vec3 CEntityBase::Position() const {
    return Node() && !Node()->IsDestroyed() ? Node()->Position() : _position;
}

// Puts the entity there outright: no probe for walls and no PosBy event, unlike SetPositionBy.
void CEntityBase::SetPosition(Vec3 position) {
    if (!Node() || Node()->IsDestroyed()) return;
    Node()->SetPosition(position);
    _position = position;
}

void CEntityBase::SetPositionBy(Vec3 move) {
    if (!Node() || Node()->IsDestroyed() || !GetCanPositionBy()) return;
    SetPositionByInternal(GetMoveDistance(move));
}

// Dizziness stops only moves that come through here. A push that calls SetPositionBy directly
// still shifts a dizzy entity.
void CEntityBase::SelfMoveBy(Vec3 move) {
    if (DataEntity && DataEntity->DizzyCount >= 1) return;
    SetPositionBy(move);
}

void CEntityBase::SetPositionByInternal(Vec3 move) {
    Node()->Translate(move);
    // Listeners get the move as GetMoveDistance trimmed it, after the node has shifted, not the
    // move first asked for.
    DispatchEvent(EntityEvent::PosBy, {move});
    OnSetPositionBy(move);
    _position = Node()->Position();
}

Vec3 CEntityBase::GetMoveDistance(Vec3 move) const {
    // The player's hero is not trimmed here; its move comes back whole.
    if (IsSelf() || !_AttackMgr) return move;
    const float height = _AttackMgr->GetColliderHeight();
    const float radius = _AttackMgr->GetCollidersSize();
    if (radius <= 0) return move;
    const LayerMask mask = _IsFlyStone ? CLayerMgr::Move_Fly : CLayerMgr::Move_Ground;
    const float distance = move.Length() + kProbeBack;
    const Vec3 dir = Direction(move);
    const Vec3 axis{0, 1, 0};
    const Vec3 p = Position();
    // The capsule's end centres lie half of (height - 1) above and below the position: a height of
    // 3 puts them 1 up and 1 down. Both are drawn back against the move by kProbeBack.
    const Vec3 top = p + axis * ((height - 1) * 0.5f) - dir * kProbeBack;
    const Vec3 bottom = p - axis * ((height - 1) * 0.5f) - dir * kProbeBack;
    // Thinner than the real body, so that walls merely brushed along the side do not count as
    // hits. At scale 1 and radius 0.5 the probe's radius is 0.5 - 0.1 - 0.02 = 0.38.
    const float probe = Node()->LocalScale().x * radius - kProbeBack - kProbeSlack;
    const std::vector<CastHit> hits =
        physics::CastAll(Volume::Capsule(top, bottom, probe), dir, distance, mask);
    Vec3 result = move;
    for (const CastHit& hit : hits) {
        // A knocked-back entity does not slide. The first hit in the list ends the push at the
        // wall: a hit distance of 0.35 leaves 0.25 along the move.
        if (EntityState == EEntityState::Hitted) {
            return Direction(result) * (hit.distance - kProbeBack);
        }
        const Vec3 n = hit.normal;
        // Others slide: the axis that the wall mostly faces is dropped. A move of (0.3, 0, 0.2)
        // against the normal (-1, 0, 0) becomes (0, 0, 0.2). Each hit trims what the last one
        // left, so in a corner both axes go and the entity stands still.
        if (std::abs(n.x) > std::abs(n.z)) {
            result.x = 0;
        } else if (std::abs(n.x) < std::abs(n.z)) {
            result.z = 0;
        } else if (std::abs(result.x) > std::abs(result.z)) {
            // With a normal exactly between the axes, the longer part of the move survives.
            result.z = 0;
        } else {
            result.x = 0;
        }
    }
    return result;
}

// The split push and the drag.

void CEntityBase::DivideAction(float x, float z) {
    _DivideVector = {x, 0, z};
    // To the middle of a cell inside the room's edge, when there is a room.
    const CMapManager& map = CGameBattleMgr::Instance().MapMgr();
    // In a smaller map the raw offset stays as it was passed.
    if (map.MapWitdh() >= 2 && map.MapHeight() >= 2) {
        const MapCell cell = map.GetRoomXYInside(Position() + _DivideVector);
        _DivideVector = map.GetWorldPosition(cell.x, cell.y) - Position();
    }
    // The push is not made here; OnDivideUpdate spreads it over the coming updates.
    CGameUpdater::AddToUpdater({this, &CEntityBase::OnDivideUpdate});
}

void CEntityBase::OnDivideUpdate(float) {
    // Steps are counted by updates, not by time, so delta is ignored: a push of (2, 0, 0) goes in
    // five moves of 0.4. Each passes through SetPositionBy, so a wall may shorten it, and the lost
    // part is not made up.
    SetPositionBy(_DivideVector / static_cast<float>(kDivideSteps));
    divide_frame += 1;
    if (divide_frame >= kDivideSteps) RemoveDivideUpdate();
}

void CEntityBase::RemoveDivideUpdate() {
    CGameUpdater::RemoveFromUpdater({this, &CEntityBase::OnDivideUpdate});
}

void CEntityBase::SetDivideID(const std::string& id) {
    // The first id stays. Leaving here on a second call also keeps AddDivide from counting this
    // entity twice.
    if (!_DivideID.empty()) return;
    _DivideID = id;
    // The group is given the type that the entity has now, so EntityType has to be settled before
    // this call.
    CEntityManager::Current().AddDivide(id, EntityType);
}

void CEntityBase::SetCallID(int callid, Vec3 endpos) {
    CallID = callid;
    _CallEndPos = endpos;
}

void CEntityBase::StartBeDrag(Vec3 destPos, float dragFactor) {
    // A drag under way is neither redirected nor prolonged by a second one.
    if (mBeingDrag) return;
    mDragDestPos = destPos;
    mBeingDrag = true;
    mDragPastTime = 0;
    // With a back ratio of 1.5 and a factor of 0.5 this is 7.5.
    Hitted_Dis = BackRatio() * 10 * dragFactor;
    CGameUpdater::AddToUpdater({this, &CEntityBase::OnDragUpdate});
}

// Moves nothing itself; it only watches for the end. The drag is over within 1 unit of the goal or
// after 1 second, so an entity held up on its way is released too. The goal is compared with the
// local position, so it must be in the space of the node's parent.
void CEntityBase::OnDragUpdate(float delta) {
    mDragPastTime += delta;
    if ((Node()->LocalPosition() - mDragDestPos).Length() < kDragArrival ||
        mDragPastTime > kDragTotalTime) {
        if (WalkCtrl) WalkCtrl->ResetRigidBody();
        EndBeDrag();
    }
}

// Flat, but divided by the full length, so a difference in height makes it shorter than 1: an
// offset of (3, 4, 0) gives (0.6, 0, 0). At the goal it is zero.
Vec3 CEntityBase::GetDraggingDir() const {
    const Vec3 to = mDragDestPos - Node()->LocalPosition();
    const float length = to.Length();
    if (length <= kTiny) return {};
    return Vec3{to.x, 0, to.z} / length;
}

void CEntityBase::EndBeDrag() {
    mBeingDrag = false;
    CGameUpdater::RemoveFromUpdater({this, &CEntityBase::OnDragUpdate});
}

// Colliders and flying.

void CEntityBase::SetCollider(bool enable) {
    // A count and not a flag: the colliders are on only while it is above zero, so whoever turns
    // them off twice must turn them on twice.
    collidercount += enable ? 1 : -1;
    if (_AttackMgr) _AttackMgr->SetCollider(collidercount > 0);
    // The stored flying flags are applied again after the switch. This also raises OnSetFlying on
    // each call.
    SetFlyStone(_IsFlyStone);
    SetFlyWater(_IsFlyWater);
}

bool CEntityBase::GetColliderEnable() const {
    return _AttackMgr && _AttackMgr->GetColliderEnable();
}

void CEntityBase::SetTrigger(bool on) {
    if (_AttackMgr) _AttackMgr->SetTrigger(on);
}

bool CEntityBase::GetColliderTrigger() const {
    return _AttackMgr && _AttackMgr->GetColliderTrigger();
}

float CEntityBase::GetCollidersSize() const {
    return _AttackMgr ? _AttackMgr->GetCollidersSize() : 0;
}

void CEntityBase::RemoveColliders() {
    if (_AttackMgr) _AttackMgr->RemoveColliders();
}

void CEntityBase::SetObstacleCollider(bool value) {
    if (value) {
        SetFlyStone(_IsFlyStone);
        SetFlyWater(_IsFlyWater);
    } else {
        SetFlyStone(true);
        SetFlyWater(true);
    }
}

void CEntityBase::SetFlying(bool fly) {
    SetFlyWater(fly);
    SetFlyStone(fly);
    // SetFlyStone has already raised this once, so an override is called twice for one change and
    // has to bear the repeat.
    OnSetFlying(fly);
}

void CEntityBase::SetFlyWater(bool fly) {
    _IsFlyWater = fly;
    SetFlyOne(CAttackedMgr::Entity2Water, fly);
}

void CEntityBase::SetFlyStone(bool fly) {
    // This flag also picks the layers that GetMoveDistance probes, so it changes which obstacles
    // stop a move. The water flag has no part in that.
    _IsFlyStone = fly;
    SetFlyOne(CAttackedMgr::Entity2Stone, fly);
    if (BodyObj) BodyObj->SetFlyStone(fly);
    if (WeaponObj && WeaponObj->EntSelf) {
        CommonFunction::SetWeaponFly(WeaponObj->EntSelf->m_WeaponHand, fly);
    }
    OnSetFlying(fly);
}

void CEntityBase::SetFlyOne(std::string_view layer, bool fly) {
    if (_AttackMgr) _AttackMgr->SetFlyOne(layer, fly);
}

void CEntityBase::SetWaterColider(bool bEnable) {
    if (_AttackMgr) _AttackMgr->SetWaterColider(bEnable);
}

void CEntityBase::SetWallColider(bool bEnable, const Delegate<>& leaveWallCb) {
    if (_AttackMgr) _AttackMgr->SetWallColider(bEnable, leaveWallCb);
}

void CEntityBase::SetBodyScale(float value) {
    if (_AttackMgr) _AttackMgr->SetBodyScale(value);
    if (BodyObj) BodyObj->SetBodyScale(value);
}
