/*
 * Carries a bullet through one life's flight: it turns the weapon row, the shooter's bonus and the
 * node's yaw into speed, reach and heading, then advances the node a step at a time until the path
 * is used up. Straight paths compare `CurDis` with the row's distance, while curved ones divide it
 * by `_PosBeginToEnd` and read their height from a curve at that share. `Init`, `_UpdateMoveDir`
 * and `InitAfter` have to run in that order on a placed bullet, and a target may be given only
 * afterwards, because its distance is measured from the recorded start. The per-frame checks and
 * the fading launch can end the bullet too, through `OverDis` or `Dispose`.
 */
#include <cmath>
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"

#include "base/log.h"
#include "base/parse.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "config/schema/weapon.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"

namespace {

constexpr int kLobCurve = 100002;
constexpr int kFallCurve = 100003;
constexpr float kShortestPath = 0.01f;
constexpr float kScaleReach = 7;       // the muzzle size applies this far
constexpr float kScaleFullAt = 5;      // and grows below this
constexpr float kCameraPitch = -35;    // a model that faces the camera
constexpr float kLaunchSpeed = 6;      // units a second
constexpr float kLaunchFade = 4;       // alpha a second
constexpr float kLaunchShrink = 0.6f;  // scale a second
constexpr float kLaunchEnd = 0.4f;

// Text that does not parse counts as 0: a bullet without a speed stays put, and a straight one
// without a distance ends after its first step.
float Decimal(const std::string& text) {
    return parse::TryFloat(text).value_or(0);
}

/// Whether the object's parents all stand at the world's origin, unturned and unscaled, as the
/// node that bullets fly under does. Its place under its parent is then its place in the world,
/// to the bit, and a move need not walk up the parents to find either.
bool InWorldFrame(const SceneObject& node) {
    // The node's own pose is not tested, and a node without a parent passes, since the loop never
    // runs.
    for (Ref<SceneObject> up = node.Parent(); up; up = up->Parent()) {
        const Vec3 at = up->LocalPosition();
        const Quat& turn = up->LocalRotation();
        const Vec3 scale = up->LocalScale();
        if (at.x != 0 || at.y != 0 || at.z != 0 || turn.x != 0 || turn.y != 0 || turn.z != 0 ||
            turn.w != 1 || scale.x != 1 || scale.y != 1 || scale.z != 1)
            return false;
    }
    return true;
}

/// A node's place in the world, read and then set within the frame that its parents were found
/// to stand in, which walks up them once for both.
class WorldPlace {
public:
    explicit WorldPlace(SceneObject& node) : node(node), flat(InWorldFrame(node)) {}

    Vec3 Get() const { return flat ? node.LocalPosition() : node.Position(); }
    void Set(Vec3 at) const {
        if (flat) return node.SetLocalPosition(at);
        node.SetPosition(at);
    }

private:
    SceneObject& node;
    // Found once, at construction, so an instance holds good only while the parents stay as they
    // are. The curve ticks build a new one for each step.
    const bool flat;
};

void MoveBy(SceneObject& node, Vec3 offset) {
    if (InWorldFrame(node)) return node.SetLocalPosition(node.LocalPosition() + offset);
    node.Translate(offset);
}

}  // namespace

// Needs `_WeaponCfg` set and the node already turned, since the yaw becomes the heading. A bullet
// without a shooter, or whose shooter has no data, keeps the row's plain speed.
void CBulletMoveMgr::Init(CBulletObjBase* bullet) {
    mBullet = bullet;
    const auto& row = bullet->_WeaponCfg;
    CurDis = 0;
    _BMoveable = true;
    // A lob without a target flies the plain path, not the one that this pooled bullet's last
    // life planned.
    _PosBeginToEnd = kUnaimedPath;
    _Spd = Decimal(row->sSpeed);
    if (const Ref<CEntityBase>& shooter = bullet->EntityBase; shooter && shooter->DataEntity) {
        _Spd *= shooter->DataEntity->BulletSpeed;
    }
    // `RefreshParaArgs` rewrites the first key of the lob's curve, whereas the fall's curve is
    // only read.
    if (row->iBallistic == 2) _ParaCurve = CDTMgr::Instance().DT_Curve_Curve.GetCurve(kLobCurve);
    _Dist = Decimal(row->sDistance);
    _Spin = Decimal(row->sRotateSpeed);
    _Angle = bullet->Node()->EulerAngles().y;
    if (row->iBallistic == 3) _HorCurve = &CDTMgr::Instance().DT_Curve_Curve.GetCurve(kFallCurve);
}

void CBulletMoveMgr::InitAfter() {
    const Vec3 position = mBullet->Node()->Position();
    // Ground point and height are kept apart: a start at (1, 1.5, 2) gives `_PosStart` (1, 0, 2)
    // and `_PosStartY` 1.5. The first measures the way to the target, the second sets the height
    // of the curves.
    _PosStart = {position.x, 0, position.z};
    _PosStartY = position.y;
}

// Sine goes to x and cosine to z, so heading 0 flies along +z and 90 along +x. A new `_Angle` has
// no effect on the flight until this runs. Without `_BRotFly` the direction changes but the node
// keeps its yaw.
void CBulletMoveMgr::_UpdateMoveDir() {
    _DeltaX = Ko::Util::KoMath::Sin(_Angle);
    _DeltaY = Ko::Util::KoMath::Cos(_Angle);
    if (_BRotFly) {
        const Ref<SceneObject>& node = mBullet->Node();
        const Vec3 euler = node->EulerAngles();
        node->SetEulerAngles({euler.x, Utils::getAngle(_DeltaX, _DeltaY), euler.z});
    }
    _MoveDir = {_DeltaX, 0, _DeltaY};
}

// The distance of this frame: speed 10 at ratio 0.5 over 0.02 s gives 0.1.
float CBulletMoveMgr::_FrameDist() const {
    return _Spd * _SpdRatio * CGameUpdater::DeltaTime();
}

Vec3 CBulletMoveMgr::_GetMoveDir(float angle) {
    return {Ko::Util::KoMath::Sin(angle), 0, Ko::Util::KoMath::Cos(angle)};
}

// With no entity the earlier target and path length stay, but a lob's first key is still matched
// to the launch height. Call it after `InitAfter`, which records the start that both depend on.
void CBulletMoveMgr::SetTargetEntity(const Ref<CEntityBase>& entity, int size) {
    if (entity) {
        _Targ = entity;
        // One of the free cells round it.
        SetTargetEnt(entity,
                     CGameBattleMgr::Instance().MapMgr().GetRoundEmpty(entity->Position(), size));
    }
    RefreshParaArgs();
}

void CBulletMoveMgr::SetTargetEnt(const Ref<CEntityBase>& target, const std::vector<Vec3>& tiles) {
    const Vec3 point =
        tiles.empty()
            ? target->Position()
            : tiles.at(static_cast<size_t>(CGameMgr::Random(0, static_cast<int>(tiles.size()))));
    // The floor keeps the divisor of the curve ticks above zero. A target right at the start gives
    // 0.01, so a first step of 0.1 already makes the share 10 and the bullet lands. The length is
    // fixed here and does not follow a target that moves on.
    _PosBeginToEnd = std::max((point - _PosStart).Length(), kShortestPath);
}

void CBulletMoveMgr::RefreshParaArgs() {
    const int kind = mBullet->_WeaponCfg->iBallistic;
    if (kind == 2 && _ParaCurve && !_ParaCurve->Keys().empty()) {
        // The lob starts at the launch height.
        const CurveKey before = _ParaCurve->Keys().front();
        // Divided by the peak height because `TickPara` multiplies by it again: a launch at 1.5
        // under a peak of 3 stores 0.5, which comes back as 1.5. The old tangents are kept, so the
        // curve leaves its first key at the same slope.
        const CurveKey after{.time = 0,
                             .value = _PosStartY / _MaxHeightPara,
                             .inTangent = before.inTangent,
                             .outTangent = before.outTangent};
        _ParaCurve->MoveKey(0, after);
    }
}

// A kind outside 0 to 3 neither moves the node nor adds to `CurDis`.
void CBulletMoveMgr::TickUpdate(int moveType) {
    switch (moveType) {
        case 0: return TickStraight();
        case 1: return TickRaycast();
        case 2: return TickPara();
        case 3: return TickHor();
        default: return;
    }
}

void CBulletMoveMgr::TickStraight() {
    if (!_BMoveable || mBullet->_DataMgr._BReboundWall) return;
    // Goes through the virtual step so that a kind can replace it; the base one comes back to
    // `TickMove`. A replacement has to advance `CurDis` itself, or the limit below is not reached.
    // The check follows the move, so the last step may overshoot: at 9.8 of 10, a step of 0.4 ends
    // at 10.2.
    mBullet->OnMove();
    if (CurDis >= _Dist) mBullet->OverDis();
}

void CBulletMoveMgr::TickMove(float dis) {
    MoveBy(*mBullet->Node(), _MoveDir * dis);
    // Length flown, not distance from the start, so a bullet that turns or rebounds still uses up
    // its reach.
    CurDis += dis;
}

void CBulletMoveMgr::TickRaycast() {
    if (!_BMoveable || mBullet->_DataMgr._BReboundWall) return;
    // Steps without `OnMove`, so a kind's own step does not apply here, and leaves the step's
    // length in `_CastCurDis`.
    _CastCurDis = _FrameDist();
    MoveBy(*mBullet->Node(), _MoveDir * _CastCurDis);
    CurDis += _CastCurDis;
    if (_Dist <= CurDis) mBullet->OverDis();
}

void CBulletMoveMgr::TickPara() {
    if (!_BMoveable || mBullet->_DataMgr._BReboundWall) return;
    const float s = _FrameDist();
    CurDis += s;
    const WorldPlace place(*mBullet->Node());
    const Vec3 at = place.Get();
    const float share = CurDis / _PosBeginToEnd;
    // The heading steers x and z while the target has set only the length, so the two must agree
    // for the lob to land on its cell. Height is set outright rather than added up: 3 of 6 units
    // flown reads the curve at 0.5, whatever y was before.
    _ParaPos = {at.x + s * _DeltaX, (_ParaCurve ? _ParaCurve->Evaluate(share) : 0) * _MaxHeightPara,
                at.z + s * _DeltaY};
    place.Set(_ParaPos);
    if (share >= 1) {
        if (const int sound = mBullet->_WeaponCfg->iDeadSoundID; sound != 0) {
            SoundManager::Instance().PlayBulletDead(sound);
        }
        mBullet->CurveMoveOver();
    }
}

void CBulletMoveMgr::TickHor() {
    if (!_BMoveable || mBullet->_DataMgr._BReboundWall) return;
    const float s = _FrameDist();
    CurDis += s;
    const WorldPlace place(*mBullet->Node());
    const Vec3 at = place.Get();
    const float share = CurDis / _PosBeginToEnd;
    // The curve scales the launch height: from 2 units up, a curve value of 0.25 puts the bullet
    // at 0.5. Without a curve it flies at height 0.
    _HorDis = {at.x + _DeltaX * s, (_HorCurve ? _HorCurve->Evaluate(share) : 0) * _PosStartY,
               at.z + _DeltaY * s};
    place.Set(_HorDis);
    if (share >= 1) mBullet->OverDis();
}

// Kinds that hit only where they land have flown with colliders off since `Initialize`, so this is
// where they become able to hit. Movement has to stop here: the share stays at 1 or more, and
// another tick would land the bullet again.
void CBulletMoveMgr::CurveMoveFinish() {
    if (!mBullet->IsCanFlyHit()) return mBullet->OverDis();
    mBullet->SetColliderEnable(true);
    _BMoveable = false;
    mBullet->_ChildMgr.SetShowTrail(false);
    mBullet->_ChildMgr.ShadowShow(false);
    mBullet->ShowDeadEff();
    if (mBullet->_ChildMgr._MeshChild) mBullet->_ChildMgr._MeshChild->SetActive(false);
    // The landed bullet can still hit during this last moment.
    mBullet->_SeqPool.Get().Interval(0.1f).Call(
        {mBullet, [bullet = mBullet] { bullet->_HitMgr.TrigHitHero(nullptr); }});
}

void CBulletMoveMgr::TickTrack() {
    const Ptr<CBulletAtkData>& attack = mBullet->_DataMgr._RunningAtkData;
    if (!attack || !attack->attribute || !attack->attribute->ArrowTrack.Enable()) return;
    if (!mBullet->EntityBase) return;
    if (!mBullet->_DataMgr._BGetTrackTarget) {
        // Set before the search, so each life searches once, even when it finds nobody.
        mBullet->_DataMgr._BGetTrackTarget = true;
        _TrackingTarget = CEntityManager::Current().FindTargetExclude(nullptr);
    }
    // With the target dead the bullet keeps its last heading.
    if (!_TrackingTarget || _TrackingTarget->GetIsDead()) return;
    const Vec3 to = _TrackingTarget->Position() - mBullet->Node()->Position();
    // Turns fully towards the target at once: one that is 3 ahead in x and 3 in z gives 45.
    _Angle = Utils::getAngle(to.x, to.z);
    _UpdateMoveDir();
}

void CBulletMoveMgr::SetRotate() {
    if (!_BMoveable) return;
    const auto& row = mBullet->_WeaponCfg;
    const Ref<SceneObject>& mesh = mBullet->_ChildMgr._MeshChild;
    // Set again every frame, because a turn of the bullet carries its mesh along.
    if (row->iLookCamera != 0 && mesh) mesh->SetEulerAngles({kCameraPitch, 0, 0});
    if (_Spin <= 0) return;
    const Ref<SceneObject>& rotate = mBullet->_ChildMgr._TransRot;
    const Ref<SceneObject> node = rotate ? rotate : mesh;
    if (node) node->Rotate({0, _Spin, 0});  // a frame, whatever its length
}

void CBulletMoveMgr::CheckIsFar() {
    // A bullet that has stopped is already ending; ending it again every frame would restart its
    // delayed end for good.
    if (!_BMoveable || !CGameBattleMgr::Instance().IsRunning()) return;
    const Vec3 at = mBullet->Node()->Position();
    const float far = mBullet->MaxCheckFar();
    // The bound is a square round the world's origin, not a circle: at the default 30, (29, 29)
    // flies on while (31, 0) ends.
    if (std::abs(at.x) > far || std::abs(at.z) > far) mBullet->OverDis();
}

void CBulletMoveMgr::CheckOverDisCondition() {
    if (mBullet->_Condition && mBullet->_Condition->IsFinish()) {
        mBullet->OverDis();
        // `OverDis` is virtual and may leave the bullet alive, so the condition is dropped here to
        // fire once.
        mBullet->_Condition.reset();
    }
}

void CBulletMoveMgr::FrameRotCheckFar() {
    SetRotate();
    if (!mBullet->GetInit()) return;  // it ended while turning
    CheckIsFar();
    if (!mBullet->GetInit()) return;
    CheckOverDisCondition();
}

// The ratio depends on where the bullet is, so it is asked anew each frame, and `_FrameDist`
// multiplies it in. Bullets of the hero's own team are left out.
void CBulletMoveMgr::RefreshSpdRatio() {
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero || !hero->DataEntity) return;
    if (CBattleGame::IsSameTeam(mBullet->EntityBase, hero)) return;
    _SpdRatio = hero->DataEntity->GetBulletSpeedRatio(mBullet->Node()->Position());
}

void CBulletMoveMgr::TickScale() {
    const Ref<CEntityBase>& shooter = mBullet->EntityBase;
    if (!shooter || !shooter->DataEntity || !shooter->DataEntity->GetBulletScale()) return;
    if (CurDis > kScaleReach) return;
    // Falls from 1.5 at the muzzle through 1.25 at 2.5 units to 1 at 5. The stretch from 5 to 7
    // writes plain 1, so a bullet that steps past 5 does not keep a size slightly above normal.
    const float factor =
        CurDis <= kScaleFullAt ? 1 + 0.5f * (kScaleFullAt - CurDis) / kScaleFullAt : 1;
    mBullet->Node()->SetLocalScale(Vec3::One() * factor);
    // Once a frame, so a bullet that lingers near the muzzle keeps growing stronger.
    if (const Ptr<CBulletAtkData>& attack = mBullet->_DataMgr._RunningAtkData) {
        attack->_attackPercent *= factor;
    }
}

void CBulletMoveMgr::FrameTickSpeedScale() {
    RefreshSpdRatio();
    TickScale();
}

void CBulletMoveMgr::Launch() {
    if (!mBullet->_DataMgr._ActionData.ActMeshAlpha) {
        logging::Error("bullet base Catapult null bullet id :{}", mBullet->_DataMgr._BulletID);
    }
    // Backwards within 60 degrees either side: from yaw 0, an added 180 flies along -z.
    const float yaw = mBullet->Node()->EulerAngles().y + CGameMgr::Random(120.0f, 240.0f);
    _LaunchX = Ko::Util::KoMath::Sin(yaw);
    _LaunchZ = Ko::Util::KoMath::Cos(yaw);
    _LaunchAlpha = 1;
    _LaunchScale = 1;
    _BMoveable = false;
    mBullet->SetColliderEnable(false);
    CGameUpdater::AddToUpdater({mBullet, &CBulletObjBase::LaunchStep});
    // Counts the subscriptions, so that `StopLaunch`, which runs at the end of each life, removes
    // nothing for a bullet that was not launched.
    ++launchSteps;
}

void CBulletMoveMgr::StopLaunch() {
    if (launchSteps == 0) return;
    --launchSteps;
    CGameUpdater::RemoveFromUpdater({mBullet, &CBulletObjBase::LaunchStep});
}

// Alpha drops from 1 to below 0.4 in about 0.15 s; by then the bullet has gone about 0.9 units and
// shrunk to about 0.91. `Dispose` takes this step off the hub through `DataDispose`, and the last
// callback then reports 0 instead of the leftover alpha.
void CBulletMoveMgr::OnLaunch(float) {
    if (mBullet->IsDestroyed() || !mBullet->Node()) return StopLaunch();
    const float dt = CGameUpdater::DeltaTime();
    mBullet->Node()->Translate(Vec3{_LaunchX, 0, _LaunchZ} * dt * kLaunchSpeed);
    _LaunchAlpha -= kLaunchFade * dt;
    _LaunchScale -= kLaunchShrink * dt;
    mBullet->Node()->SetLocalScale(Vec3::One() * _LaunchScale);
    if (_LaunchAlpha < kLaunchEnd) {
        _LaunchAlpha = 0;
        mBullet->Dispose();
    }
    if (const auto& alpha = mBullet->_DataMgr._ActionData.ActMeshAlpha) alpha(_LaunchAlpha);
}
