/*
 * Implements the bullets that need more than straight flight: growing flame boxes, lobs, hoppers,
 * a sweeping laser, a spiralling ring, and speed or explosion variants. They override the base
 * bullet's hooks: Describe lists the tunable fields, OnInitialize or SetEntTarg prepares a launch,
 * OnTick or OnFrameUpdate advances it from the game clock, and OverDis marks the end of the path.
 * Bullets go back to a pool and are used again, so timers, counters and references left by one
 * life have to be reset at launch or on disposal.
 */
#include "battle/weapon/bullet/bullet_kinds.h"

#include <algorithm>

#include "base/log.h"
#include "base/parse.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/nodes/call_manager.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/hero/entity_hero_fire.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/media_tables.h"
#include "config/schema/tuning.h"
#include "config/schema/weapon.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "engine/physics/collider.h"

namespace {

constexpr int kLobCurve = 100002;
// Serves both as the distance at which a lob or slope bullet counts as arrived and as the height
// above its starting level at which a hopper counts as landed.
constexpr float kArrived = 0.1f;
constexpr int kExplodeEffect = 1005015;
constexpr float kExplodeLeast = 3;  // the shortest lob of an explosion
constexpr char kFireModel[] = "Resource/BulletPrefab/hero/100401_0";

/// A box that grows forward from the muzzle, to `length` at its full size.
void GrowBox(const Ref<BoxCollider>& box, float length) {
    if (!box) return;
    const Vec3 size = box->Size();
    const Vec3 center = box->Center();
    box->SetSize({size.x, size.y, length});
    // Placing the centre at half the length keeps the rear face at the muzzle: a length of 6 puts
    // the centre at 3, so the box spans 0 to 6.
    box->SetCenter({center.x, center.y, length * 0.5f});
}

// Returns null for a bullet without box colliders, so callers have to test the result.
Ref<BoxCollider> FirstBox(CBulletObjBase& bullet) {
    const auto& boxes = bullet.ColidMgr()._BoxArr;
    return boxes.empty() ? nullptr : boxes.front();
}

/// Steps toward `to` by `step`, arriving exactly when it is nearer.
Vec3 StepToward(Vec3 from, Vec3 to, float step) {
    const Vec3 way = to - from;
    const float length = way.Length();
    // The comparison also catches a zero length before the division. Going from 0 to 10 by steps
    // of 4 visits 4, 8 and then exactly 10.
    return length <= step ? to : from + way * (step / length);
}

}  // namespace

REGISTER_COMPONENT(BulletFireLineBase);
REGISTER_COMPONENT(BulletFireLineRange);
REGISTER_COMPONENT(BulletCallBase);
REGISTER_COMPONENT(BulletJumpBase);
REGISTER_COMPONENT(BulletLaser);
REGISTER_COMPONENT(BulletLaserPath);
REGISTER_COMPONENT(BulletRasengan);
REGISTER_COMPONENT(BulletSubRasengan);
REGISTER_COMPONENT(BulletSlopeBase);
REGISTER_COMPONENT(CBulletChangeSpeedBase);
REGISTER_COMPONENT(CBulletExplodeBase);
REGISTER_COMPONENT(CBulletExplodePerson);
REGISTER_COMPONENT(BulletRandomSpeed);

// ---- Growing flame box ----------------------------------------------------------------------

void BulletFireLineBase::Describe(Fields& fields) {
    CBulletObjBase::Describe(fields);
    fields("maxtime", maxtime)("endtime", endtime)("MaxLength", MaxLength)("checkHitInterval",
                                                                           checkHitInterval);
}

void BulletFireLineBase::OnInitialize() {
    // Set ahead of the base initialisation, so anything there that reads the interval finds the
    // configured value.
    mCheckHitInterval = checkHitInterval;
    CBulletObjBase::OnInitialize();
    // OnTick switches the box off at the end of a life, so a reused bullet has to switch it on
    // again.
    ShowColliderBox(true);
    time = 0;
    if ((mBoxCollider = FirstBox(*this))) UpdateBoxColloder(0);
}

void BulletFireLineBase::ShowColliderBox(bool show) {
    if (const Ref<BoxCollider> box = FirstBox(*this)) box->SetEnabled(show);
}

void BulletFireLineBase::UpdateBoxColloder(float share) {
    GrowBox(mBoxCollider, MaxLength * share);
}

void BulletFireLineBase::OnTick() {
    // Growth and lifetime are separate: with maxtime 0.5 and endtime 2, the box is full length at
    // 0.5 seconds, stays so until 2 and is then disabled.
    if (time < endtime) {
        time += CGameUpdater::DeltaTime();
        percent = Ko::Util::KoMath::Clamp01(time / maxtime);
        UpdateBoxColloder(percent);
    } else {
        ShowColliderBox(false);
    }
}

// ---- Flame stream ---------------------------------------------------------------------------

float& BulletFireLineRange::SpeedThreshold() {
    // The struct exists to give this value a slot of its own in PerBoot. The caller gets a
    // reference to one shared value, so a write from one stream changes the limit for the others
    // too.
    struct Threshold {
        float value = 0.25f;
    };
    return PerBoot<Threshold>().value;
}

void BulletFireLineRange::Describe(Fields& fields) {
    CBulletObjBase::Describe(fields);
    fields("maxtime", maxtime)("endtime", endtime)("MaxLength", MaxLength)(
        "EnableInnerFire", EnableInnerFire)("FieldHurtFac", FieldHurtFac);
}

void BulletFireLineRange::OnInitialize() {
    CBulletObjBase::OnInitialize();
    mWaitCancel = false;
    const auto row =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kSpeedThresholdRow);
    // A missing row or text that is not a number leaves the current threshold in place. This has
    // to run before InitCheckInterval, which uses the threshold as its lower limit.
    if (row) SpeedThreshold() = parse::TryFloat(row->sParam1).value_or(SpeedThreshold());
    InitCheckInterval();
    time = 0;
    if ((mBoxCollider = FirstBox(*this))) UpdateBoxColloder(0);
    if (!GetModel()) {
        logging::Error("[BulletFireLineRange] OnInit mBulletModel == null");
        return;
    }
    // The cast below is unchecked, so the role test must come first.
    if (EntityBase && EntityBase->IsFireRole()) {
        SetFireModel(static_cast<EntityHeroFire*>(EntityBase.Get())->HotColidDis());
    }
}

void BulletFireLineRange::InitCheckInterval() {
    if (!EntityBase || !EntityBase->DataEntity || !EntityBase->DataEntity->attribute) return;
    float a = EntityBase->DataEntity->attribute->AttackSpeed.Value();
    if (EntityBase->AniFSMMachine) {
        if (const Ref<AniFSMState_base> windUp =
                EntityBase->AniFSMMachine->GetState("AttackPrev")) {
            a += windUp->SpeedExtraMulti();
        }
    }
    // Attacks per second become seconds between hits: a speed of 2 plus 0.5 from the wind-up gives
    // 0.4. A total of zero or less keeps the previous interval, and the line below still applies
    // the lower limit.
    if (a > 0) mCheckHitInterval = 1 / a;
    mCheckHitInterval = std::max(mCheckHitInterval, SpeedThreshold());
}

void BulletFireLineRange::UpdateBoxColloder(float share) {
    GrowBox(mBoxCollider, MaxLength * share);
}

void BulletFireLineRange::SetFireModel(float fireDis) {
    if (fireDis == mHotColidDis) return;
    // A distance of 0.5 picks variant 0, 3 picks 1 and 5 picks 2. From 9 upwards it is variant 0
    // again.
    const int variant = fireDis < 1 ? 0 : fireDis < 5 ? 1 : fireDis < 9 ? 2 : 0;
    // The old model goes back to the effect cache before the reference is cleared, as nothing here
    // could return it afterwards.
    if (const Ref<SceneObject> model = GetModel()) CGameMgr::EffectCache(model);
    SetModel(nullptr);
    ChildMgr().InitializeModelByID(kFireModel + std::to_string(variant));
}

void BulletFireLineRange::ChangeFireRange(float) {
    // Only the growth clock restarts here. The box itself changes on the next tick, when it grows
    // again from the muzzle.
    time = 0;
}

void BulletFireLineRange::OnTick() {
    if (time < endtime) {
        time += CGameUpdater::DeltaTime();
        percent = Ko::Util::KoMath::Clamp01(time / maxtime);
        UpdateBoxColloder(percent);
        // A cancel that came during growth takes effect here. With maxtime 0.4 and endtime 1, a
        // cancel at 0.2 lets the box reach full length at 0.4, then collapses it and jumps the
        // clock to the end.
        if (time >= maxtime && mWaitCancel) {
            time = endtime;
            UpdateBoxColloder(0);
        }
    } else if (mWaitCancel) {
        UpdateBoxColloder(0);
    }
}

void BulletFireLineRange::_SetEmissionEnable(bool enable) {
    if (!enable) {
        if (time >= endtime) {
            time = endtime;
            UpdateBoxColloder(0);
        } else {
            mWaitCancel = true;  // it finishes growing first
        }
    }
    // The base class is told at once in either case, so only the hit box can outlast the
    // switch-off.
    CBulletObjBase::_SetEmissionEnable(enable);
}

void BulletFireLineRange::OnDispose() {
    CBulletObjBase::OnDispose();
    UpdateBoxColloder(0);
}

// ---- Summoning lob --------------------------------------------------------------------------

void BulletCallBase::Describe(Fields& fields) {
    CBulletObjBase::Describe(fields);
    fields("height", height)("bShowCallEffect", bShowCallEffect);
}

void BulletCallBase::OnAwaked() {
    CBulletObjBase::OnAwaked();
    // The pointer refers to a curve held by the config tables, so the bullet does not own it and
    // must not free it.
    curve = &CDTMgr::Instance().DT_Curve_Curve.GetCurve(kLobCurve);
}

// The start is read from the node, so the bullet has to be placed before this is called.
void BulletCallBase::SetEndPos(Vec3 end) {
    startpos = straightpos = Node()->Position();
    endpos = end;
}

void BulletCallBase::OnTick() {
    // The straight position is kept apart from the displayed one. Stepping from the displayed
    // position would feed the arc's height back into the path.
    straightpos = StepToward(straightpos, endpos, MoveMgr()._FrameDist());
    const float whole = (endpos - startpos).Length();
    // A lob whose start and end coincide counts as complete, which avoids dividing by zero.
    percent = whole > 0 ? (straightpos - startpos).Length() / whole : 1;
    curvepos.y = (curve ? curve->Evaluate(percent) : 0) * height;
    temppos = straightpos + curvepos;
    Node()->SetPosition(temppos);
    // The distance includes the arc's height, so the curve has to return close to zero at its end
    // or the lob would not count as arrived.
    if ((temppos - endpos).Length() < kArrived) OverDis();
}

void BulletCallBase::_OnOverDis() {
    // The cast gives null for an owner that is no monster, and then the lob lands without
    // summoning anything.
    const Ref<CEntityMonster> monster = EntityBase.As<CEntityMonster>();
    if (monster && monster->CallManager) {
        monster->CallManager->Call(monster->IDEntity, Vec2{endpos.x, endpos.z}, bShowCallEffect);
    }
}

// ---- Ground hopper --------------------------------------------------------------------------

void BulletJumpBase::Describe(Fields& fields) {
    CBulletObjBase::Describe(fields);
    fields("jumpCurve", jumpCurve);
}

void BulletJumpBase::OnAwaked() {
    canJump = false;
    jumpCount = 0;
    reboundCount = 0;
    firstJump = true;
    SetColliderEnable(true);
}

// Using up the flight distance starts the hopping instead of ending the bullet, unless no jumps
// are configured.
void BulletJumpBase::OverDis() {
    if (NUM_JUMP() < 1) {
        OverJump();
        _OnOverDis();
    }
    // The canJump test keeps repeated calls during a hop from resetting its start time and ground
    // level.
    if (!canJump && jumpCount < NUM_JUMP()) {
        canJump = true;
        jumpStartTime = CGameUpdater::TimeAlive();
        originY = Node()->Position().y;
    }
}

void BulletJumpBase::OnFrameUpdate() {
    CBulletObjBase::OnFrameUpdate();
    if (canJump && GetInit()) Jumping();
}

void BulletJumpBase::Jumping() {
    const Vec3 at = Node()->Position();
    // Only the first frame starts from the ground level. Later frames add the curve's value to the
    // height already reached, so the curve acts as a change per frame and has to switch sign to
    // bring the bullet down.
    const float base = std::exchange(firstJump, false) ? originY : at.y;
    const float y = base + jumpCurve.Evaluate(CGameUpdater::TimeAlive() - jumpStartTime) * MAX_Y();
    Node()->SetPosition({at.x, y, at.z});
    if (y <= originY + kArrived) ++jumpCount;
    // The test is strict: with two jumps it takes a third count to end the bullet. A first frame
    // that barely leaves the ground is already one of them.
    if (jumpCount > NUM_JUMP()) OverJump();
}

void BulletJumpBase::OverJump() {
    ShowDeadEff();
    // Passing no entity reuses the hit path purely for stopping the bullet and starting its death
    // delay.
    HitMgr().TrigHitHero(nullptr);
    canJump = false;
    if (const int sound = _WeaponCfg->iDeadSoundID; sound != 0) {
        SoundManager::Instance().PlayBulletDead(sound);
    }
}

void BulletJumpBase::OnTriggerEnter(const Ref<Collider>& other) {
    if (!GetInit() || !other || other->Node()->Layer() != CLayerMgr::MapOutWall) return;
    if (!NeedReboundWall()) return OverJump();
    SetDir(Utils::ExcuteReboundWall(Node()->Position(), Node()->EulerAngles().y, other));
    RefreshDir();
    // One more rebound than jumps is allowed: with two jumps the bullet survives three walls and
    // ends at the fourth.
    if (++reboundCount > NUM_JUMP() + 1) OverJump();
}

void BulletJumpBase::OnDispose() {
    canJump = false;
    jumpCount = 0;
    reboundCount = 0;
    originY = 0;
    jumpStartTime = -1;
    firstJump = true;  // its next life's first bounce starts from the ground again
}

// ---- Boss laser -----------------------------------------------------------------------------

void BulletLaser::Describe(Fields& fields) {
    CBulletObjBase::Describe(fields);
    fields("canCreatePath", canCreatePath)("offsetBegin", offsetBegin)("_time", _time)(
        "_diameter", _diameter)("_idBulletPath", _idBulletPath)("_idBulletDamage", _idBulletDamage)(
        "_idVFXHuohua", _idVFXHuohua);
}

// Runs from both OnDispose and Cache. Clearing the reference makes a second call harmless, so the
// spark is not returned twice. The path bullets are only forgotten here, not returned.
void BulletLaser::ReleaseSpark() {
    if (_VFXHuohua) CGameMgr::EffectCache(_VFXHuohua);
    _VFXHuohua = nullptr;
    _bulletsLaserPath.clear();
}

void BulletLaser::OnInitialize() {
    _bulletsLaserPath.clear();
    _tickEnd = CGameUpdater::TimeAlive() + _time;
    // ReleaseSpark leaves the damage bullet alone, so one from the previous life is returned here.
    // Its collider belongs to the same object and must be dropped with it.
    if (damageBullet) {
        CBattleGame::BulletCache(_idBulletDamage, damageBullet->Node());
        damageBullet = nullptr;
        _colliderDamage = nullptr;
    }
    if (_VFXHuohua) CGameMgr::EffectCache(_VFXHuohua);
    _VFXHuohua = nullptr;
    if (CDTMgr::Instance().DT_Fx_Fx.GetItemByID(_idVFXHuohua)) {
        _VFXHuohua = CGameMgr::EffectGet(CDTMgr::Instance().DT_Fx_Fx.GetFxPath(_idVFXHuohua));
    }
}

void BulletLaser::OnTick() {
    const float now = CGameUpdater::TimeAlive();
    // Besides ending the sweep, this keeps a zero _time from reaching the division below.
    if (now >= _tickEnd) return;
    Vec3 at = posiBegin;
    if (EntityBase && EntityBase->BodyObj) {
        const Ref<SceneObject> body = EntityBase->BodyObj->Node();
        // The offset is applied along the owner's own axes, so the muzzle follows the body as it
        // turns.
        at += body->Right() * offsetBegin.x + body->Forward() * offsetBegin.z +
              body->Up() * offsetBegin.y;
    }
    Node()->SetPosition(at);
    // The share runs down from 1 to 0, moving the aim from the near point to the far one. With
    // _time 2 and 0.5 seconds left it is 0.25, three quarters of the way out.
    const float v = Ko::Util::KoMath::Clamp01((_tickEnd - now) / _time);
    const Vec3 aim = posiEndFar + (posiEndNear - posiEndFar) * v;
    Node()->LookAt(at + (at - aim));  // forward points from the aim to the laser
    if (canCreatePath) {
        const Ref<CEntityBase> target = EntityBase ? EntityBase->AttackTarget() : nullptr;
        const float w = Vec2{aim.x - posiEndNear.x, aim.z - posiEndNear.z}.Length();
        const auto k = static_cast<float>(_bulletsLaserPath.size());
        const float half = _diameter * 0.5f;
        // Path bullets are laid one diameter apart, at most one a tick. With a diameter of 2 the
        // first comes at distance 1, the next beyond 3 and then beyond 5. A failed creation is not
        // counted, so it is tried again next tick.
        if ((k == 0 && w >= half) || (k >= 1 && w - half > _diameter * k)) {
            if (const Ref<SceneObject> path =
                    CBattleGame::CreateBullet(_idBulletPath, aim, EntityBase, target, 0, true)) {
                _bulletsLaserPath.push_back(path->GetComponent<CBulletObjBase>());
            }
        }
        if (!damageBullet) {
            const Vec3 way = posiEndFar - posiEndNear;
            if (const Ref<SceneObject> damage =
                    CBattleGame::CreateBullet(_idBulletDamage, posiEndNear, EntityBase, target,
                                              Utils::getAngle(way.x, way.z), true)) {
                damageBullet = damage->GetComponent<CBulletObjBase>();
                _colliderDamage = damage->GetComponent<BoxCollider>();
            }
        }
        if (_colliderDamage) {
            // The damage bullet stays at the near point facing the far one, and its box is
            // stretched each tick to cover the ground from there to the current aim.
            _colliderDamage->SetSize({2, 4, w});
            _colliderDamage->SetCenter({0, 0, w * 0.5f});
        }
    }
    if (_VFXHuohua) _VFXHuohua->SetPosition(aim);
}

void BulletLaser::OnDispose() {
    ReleaseSpark();
    CBulletObjBase::OnDispose();
}

void BulletLaser::Cache() {
    ReleaseSpark();
    CBulletObjBase::Cache();
}

// ---- Spiral ---------------------------------------------------------------------------------

void BulletRasengan::Describe(Fields& fields) {
    CBulletObjBase::Describe(fields);
    fields("subBulletID", subBulletID)("numSubBullet", numSubBullet)("angular", angular)(
        "radiusMin", radiusMin)("radiusMax", radiusMax)("time2Max", time2Max)("enableCollider",
                                                                              enableCollider);
}

void BulletRasengan::OnInitialize() {
    _curRadius = radiusMin;
    const Vec3 centre = Node()->Position();
    const float height = EntityBase && EntityBase->BodyObj && EntityBase->BodyObj->BodyCenter
                             ? EntityBase->BodyObj->BodyCenter->Position().y
                             : centre.y;
    for (int i = 0; i < numSubBullet; ++i) {
        const Ref<CBulletObjBase> sub = CBulletCreater::GenerateBulletInner(
            EntityBase, subBulletID, centre, 0, true, GameBattleElementEnum::eNone);
        // A sub-bullet that could not be made is left out, so the list can be shorter than
        // numSubBullet.
        if (!sub) continue;
        const Vec3 at = sub->Node()->Position();
        sub->Node()->SetPosition({at.x, height, at.z});
        _subBullets.push_back(sub);
    }
    _tick2Max = CGameUpdater::TimeAlive() + time2Max;
    SetColliderEnable(enableCollider);
}

void BulletRasengan::OnTick() {
    // The base tick goes first, so the ring is placed around the centre's position for this frame.
    CBulletObjBase::OnTick();
    Spiral();
}

void BulletRasengan::Spiral() {
    const float now = CGameUpdater::TimeAlive();
    if (now < _tick2Max && time2Max > 0) {
        // The radius widens evenly over time2Max: from 1 to 5, it is 3 at half time. With time2Max
        // at zero or below, the other branch takes the full radius at once.
        _curRadius = radiusMax + (radiusMin - radiusMax) *
                                     Ko::Util::KoMath::Clamp01((_tick2Max - now) / time2Max);
    } else {
        _curRadius = std::max(_curRadius, radiusMax);
    }
    const Vec3 centre = Node()->Position();
    const int count = std::min(numSubBullet, static_cast<int>(_subBullets.size()));
    for (int i = 0; i < count; ++i) {
        const Ref<CBulletObjBase>& sub = _subBullets[static_cast<size_t>(i)];
        if (!sub) continue;
        // Spacing follows the configured number, not the list size: four sub-bullets sit at 0, 90,
        // 180 and 270 degrees plus the current turn, and missing ones leave a gap at the end.
        const float a =
            360.0f / static_cast<float>(numSubBullet) * static_cast<float>(i) + _curSpiralDegree;
        const Vec3 at = sub->Node()->Position();
        sub->Node()->SetPosition({centre.x + Ko::Util::KoMath::Cos(a) * _curRadius, at.y,
                                  centre.z + Ko::Util::KoMath::Sin(a) * _curRadius});
    }
    // The turn is added once a tick and is not scaled by frame time. The remainder keeps the angle
    // from growing without limit.
    _curSpiralDegree = std::fmod(_curSpiralDegree + angular, 360.0f);
}

void BulletRasengan::OnDispose() {
    _curSpiralDegree = 0;
    // OnInitialize appends to this list, so leftovers would join the ring of the next life.
    _subBullets.clear();
    CBulletObjBase::OnDispose();
}

// ---- Slope, speed-up, explosion, random speed -----------------------------------------------

void BulletSlopeBase::OnTick() {
    const Vec3 at = Node()->Position();
    // Points from the end back to the bullet, against the direction of travel, and is taken before
    // this tick's step.
    dir = (at - endpos).Normalized();
    const Vec3 next = StepToward(at, endpos, MoveMgr()._FrameDist());
    Node()->SetPosition(next);
    if ((next - endpos).Length() < kArrived) OverDis();
}

void CBulletChangeSpeedBase::OnInitialize() {
    curve = &CDTMgr::Instance().DT_Curve_Curve.GetCurve(kCurve);
    time = 0;
}

void CBulletChangeSpeedBase::OnTick() {
    CBulletMoveMgr& move = MoveMgr();
    time += CGameUpdater::DeltaTime();
    // The curve adds to the normal step: with a ratio of 0.5 and a curve value of 1, the bullet
    // covers 1.5 times its frame distance. Without a curve it flies at plain speed.
    const float s =
        move._FrameDist() * (1 + speedratio * (curve ? curve->Evaluate(time / alltime) : 0));
    RefreshDir();
    // Depth is stretched by the cell's depth.
    Node()->Translate({move._DeltaX * s, 0, move._DeltaY * 1.23f * s});
    // The range counts the step before the depth stretch, so it runs out after the same count
    // whichever way the bullet flies.
    move.CurDis += s;
    if (move._Dist <= move.CurDis) OverDis();
}

void CBulletExplodeBase::OnAwaked() {
    MoveMgr()._MaxHeightPara = 4;
}

void CBulletExplodeBase::SetEntTarg(const Ref<CEntityBase>& entity, int size) {
    CBulletObjBase::SetEntTarg(entity, size);
    // A target only 1 away is still lobbed as if it were 3 away. The base call sets up the target
    // first, so the limit has to be applied after it.
    MoveMgr()._PosBeginToEnd = std::max(MoveMgr()._PosBeginToEnd, kExplodeLeast);
    mBombTime = 0;
    bColliderUpdate = false;
    mDelaytime = DelayTime;
    // The collider stays off while the fuse runs, so the bullet cannot hurt anything before it
    // explodes.
    SetColliderEnable(false);
    if (ChildMgr()._MeshChild) ChildMgr()._MeshChild->SetActive(true);
}

void CBulletExplodeBase::OnFrameUpdate() {
    CBulletObjBase::OnFrameUpdate();
    if (!GetInit()) return;
    const float dt = CGameUpdater::DeltaTime();
    // This branch runs until the fuse is spent, then swaps the mesh for the effect and arms the
    // collider. The blast starts growing in that same frame.
    if (!bColliderUpdate) {
        mDelaytime -= dt;
        if (mDelaytime <= 0) {
            mDelaytime = 0;
            bColliderUpdate = true;
            CBattleGame::PlayEffect(kExplodeEffect, Node()->Position());
            if (ChildMgr()._MeshChild) ChildMgr()._MeshChild->SetActive(false);
            ChildMgr().ShadowShow(false);
            SetColliderEnable(true);
        }
    }
    if (!bColliderUpdate) return;
    mBombTime += dt;
    const auto& boxes = ColidMgr()._BoxArr;
    if (boxes.size() == 2 && boxes[0] && boxes[1]) {
        // The two boxes form a cross whose arms grow evenly: with BombTime 0.5 and MaxColliderSize
        // 4, they are 2 long after 0.25 seconds. Any other number of boxes keeps its size, but the
        // bullet still ends on time.
        const float reach = mBombTime / BombTime * MaxColliderSize;
        boxes[0]->SetSize({reach, 1, 1});
        boxes[1]->SetSize({1, 1, reach});
    }
    if (mBombTime >= BombTime) OverDis();
}

void BulletRandomSpeed::OnInitialize() {
    // The speed is drawn once for a launch and then holds. Without the option, the speed set
    // earlier stays.
    if (NeedRandomSpeed()) MoveMgr()._Spd = CGameMgr::Random(MinRandomSpeed(), MaxRandomSpeed());
}
