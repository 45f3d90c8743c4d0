// Monster bullets that change their own heading or place every frame: swaying, spiralling,
// homing and tracking bullets, bullets that wait before they set off, bombs that drop and later
// converge, and bullets that ride on their shooter. Each id's template names its class, "Bullet"
// and the id.

#include "battle/weapon/steering_bullets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/parse.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "battle/weapon/bullet_steps.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "config/schema/weapon.h"
#include "core/math/ko_math.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

using bullet_steps::StraightStep;

// ---- The wobble -----------------------------------------------------------------------------

void BulletWobble::OnAwaked() {
    FetchCurve();
}

// Keeps a pointer into the config table rather than a copy, and does not follow later changes of
// curveId. Whoever changes the id must call this again, as BulletWideWobble does.
void BulletWobble::FetchCurve() {
    curve = &CDTMgr::Instance().DT_Curve_Curve.GetCurve(curveId);
}

void BulletWobble::OnInitialize() {
    CBulletObjBase::OnInitialize();
    starttime = CGameUpdater::TimeAlive();
    // The sway is laid over this point, so it must be read after the base has initialized and
    // before the first tick.
    straightpos = Node()->Position();
}

void BulletWobble::OnTick() {
    const float now = CGameUpdater::TimeAlive();
    // Moving the start on by a whole period, instead of setting it to now, carries the remainder
    // into the next sway. With a period of 1 s and 1.02 s elapsed, percent goes on from 0.02 and
    // the sway does not jump.
    if (now - starttime > onetime) starttime += onetime;
    percent = (now - starttime) / onetime;
    CBulletMoveMgr& move = MoveMgr();
    // (-dy, dx) is the heading turned by a quarter, so the offset lies across the flight. Heading
    // (1, 0) with movedis 0.6 and a curve value of 0.5 gives 0.3 along z. Without a curve the
    // bullet flies straight.
    offset =
        Vec3{-move._DeltaY, 0, move._DeltaX} * (movedis * (curve ? curve->Evaluate(percent) : 0));
    const float d = move._FrameDist();
    // The straight position is advanced apart from the node's own. Stepping from the node's
    // position would add every frame's offset to the last and carry the bullet off its line.
    straightpos += Vec3{move._DeltaX, 0, move._DeltaY * bullet_steps::kTileDepth} * d;
    Node()->SetPosition(straightpos + offset);
    move.CurDis += d;
    if (move._Dist <= move.CurDis) CallOverDis();
}

// ---- The target-only homer ------------------------------------------------------------------

void BulletTargetOnlyHomer::OnTick() {
    // The turn comes before the step, so that the step follows the heading just set.
    bullet_steps::TurnTo(*this, MoveMgr()._Targ, 5);
    StraightStep(*this, 1);
}

// Passes on a touch only if it comes from the player or fly layer, belongs to the current target
// and is that target's first. Everything else is dropped without ending the bullet.
void BulletTargetOnlyHomer::TrigMore(const Ref<Collider>& collider) {
    const Ref<SceneObject> object = collider->Node();
    if (object->Layer() != CLayerMgr::Player && object->Layer() != CLayerMgr::Fly) return;
    const Ref<CEntityBase> entity = CEntityManager::GetEntityByChild(object);
    // Tested before the target, so touching the shooter runs its callback, if there is one, and
    // does not count as a hit even if the shooter is the target.
    if (entity && entity == GetEntity()) {
        if (DataMgr()._ActionData.ActHitSelf) DataMgr()._ActionData.ActHitSelf();
        return;
    }
    // With no target set, every entity differs from it and the bullet hits nobody.
    if (!entity || entity != MoveMgr()._Targ) return;
    const auto& hits = HitMgr().HitList();
    if (std::find(hits.begin(), hits.end(), entity) != hits.end()) return;
    HitMgr().TrigHitHero(entity);
}

// Replaces the base's reaction instead of extending it. The debuff, the stop and the mark all come
// before Dispose, while the bullet's state is still in place.
void BulletTargetOnlyHomer::OnHitHero(const Ref<CEntityBase>& entity) {
    if (entity && WeaponCfg()) CBattleGame::SendBuff(entity, WeaponCfg()->iDebuffID, {});
    SetColliderEnable(false);
    MoveMgr()._BMoveable = false;
    ChildMgr().SetShowTrail(false);
    if (IsDragMark) EntMark = entity;
    Dispose();
}

// ---- Trackers -------------------------------------------------------------------------------

void BulletTracking::OnTick() {
    // The base tick may end the bullet. Tracking checks GetInit for that reason, and the turn it
    // makes shows in the next tick's movement.
    CBulletObjBase::OnTick();
    Tracking();
}

// The turning rate is stored as text in the weapon row; text that does not parse counts as 0.
void BulletTracking::Tracking() {
    if (!GetInit() || !MoveMgr()._Targ || !WeaponCfg()) return;
    bullet_steps::TurnProportional(*this, MoveMgr()._Targ,
                                   parse::TryFloat(WeaponCfg()->sRotateSpeed).value_or(0));
}

void BulletTracking::OnHitHero(const Ref<CEntityBase>&) {
    Dispose();
}

namespace {

/// Turns more slowly as it flies, so that its path spirals outward.
class BulletSpiral final : public CBulletObjBase {
protected:
    virtual float RotateAngle() const { return 1; }

    void OnInitialize() override {
        CBulletObjBase::OnInitialize();
        dtRotate = 6;
    }
    void OnTick() override {
        // Falls by 4 each second from 6 and stops at 1.3, which it reaches after (6 - 1.3) / 4 =
        // 1.175 s. The decay runs by time, while the turn below is added once a tick.
        dtRotate = std::max(dtRotate - 4 * CGameUpdater::DeltaTime(), 1.3f);
        if (const Ref<SceneObject>& mesh = ChildMgr()._MeshChild) mesh->SetEulerAngles({60, 0, 0});
        SetDir(MoveMgr()._Angle + RotateAngle() * dtRotate);
        RefreshDir();
        StraightStep(*this, 1);
    }

    float dtRotate = 6;  // degrees a frame
};

/// A wobble of a slower, wider sway, whose model keeps its own turn.
class BulletWideWobble final : public BulletWobble {
protected:
    void OnInitialize() override {
        BulletWobble::OnInitialize();
        MoveMgr()._BRotFly = false;
        Node()->SetLocalRotation({});
        onetime = 2.5f;
        movedis = 1;
        curveId = 100011;
        // Must follow the change of curveId, because the tick reads the stored pointer and not the
        // id.
        FetchCurve();
    }
};

/// Hangs for a second, then tracks its target.
class BulletDelayedTracker final : public CBulletObjBase {
protected:
    static constexpr float tracingDelay = 1;
    static constexpr float trackingSpeed = 3;

    void OnInitialize() override { passTime = 0; }
    void OnTick() override {
        passTime += CGameUpdater::DeltaTime();
        // The tick that brings the count to a full second already flies and turns; until then the
        // base tick is skipped altogether.
        if (passTime < tracingDelay) return;
        CBulletObjBase::OnTick();
        if (GetInit()) bullet_steps::TurnProportional(*this, MoveMgr()._Targ, trackingSpeed);
    }

    float passTime = 0;
};

/// Tracks for three seconds and bursts: a hurting burst at a wall or at the end, a harmless one
/// where it hits the hero, whose own hit then counts.
class BulletBurstingTracker final : public BulletTracking {
protected:
    static constexpr int _idBulletBoom = 10640304;
    static constexpr float _timeFly = 3;

    void OnInitialize() override {
        BulletTracking::OnInitialize();
        _tickFlyEnd = CGameUpdater::TimeAlive() + _timeFly;
    }
    void OnTick() override {
        BulletTracking::OnTick();
        // The tick above may already have ended the bullet at a wall or on a hit. Without the
        // GetInit test an ended bullet could lay a second burst here.
        if (!GetInit() || CGameUpdater::TimeAlive() <= _tickFlyEnd) return;
        // Running out of time is treated like a wall, which gives the hurting burst. OnReachWall
        // only lays the burst, so the bullet has to be disposed separately.
        OnReachWall();
        Dispose();
    }
    void OnReachWall() override { Burst(true); }
    void OnHitHero(const Ref<CEntityBase>& entity) override {
        // Laid before the base call, which disposes the bullet, because the burst takes its
        // position, shooter and target from it.
        Burst(false);
        BulletTracking::OnHitHero(entity);
    }

private:
    // The burst is created either way; `hurts` only decides whether its collider is on. If
    // creation yields no object or no bullet component, there is nothing to switch.
    void Burst(bool hurts) {
        const Ref<SceneObject> boom = CBattleGame::CreateBullet(
            _idBulletBoom, Node()->Position(), GetEntity(), MoveMgr()._Targ, 0, true);
        if (const Ref<CBulletObjBase> bullet =
                boom ? boom->GetComponent<CBulletObjBase>() : nullptr)
            bullet->CallColliderEnable(hurts);
    }

    float _tickFlyEnd = 0;
};

/// Waits half a second before it sets off.
class BulletLateStarter final : public CBulletObjBase {
protected:
    static constexpr float delay = 0.5f;

    void OnInitialize() override { passTime = 0; }
    void OnTick() override {
        // The tick that crosses the delay still returns, so flight begins one tick later: at 0.49
        // s a 0.02 s frame brings the count to 0.51 and the next tick moves. After that the count
        // stands still.
        if (passTime < delay) {
            passTime += CGameUpdater::DeltaTime();
            return;
        }
        CBulletObjBase::OnTick();
    }

    float passTime = 0;
};

/// Starts a way ahead, flies on to a ready point, stands there a while, then flies again.
class BulletPausingRunner final : public CBulletObjBase {
public:
    void Describe(Fields& fields) override {
        CBulletObjBase::Describe(fields);
        fields("distInit", distInit);
        fields("dist2Ready", dist2Ready);
        fields("timeReady", timeReady);
    }

    float distInit = 3;
    // Measured from the point reached after distInit. At 0 the first tick already counts as
    // arrival, and the bullet stands where it starts.
    float dist2Ready = 0;
    float timeReady = 1;  // seconds

protected:
    void OnInitialize() override {
        _isArriveReadyPos = false;
        CBulletObjBase::OnInitialize();
        Node()->Translate(Node()->Forward() * distInit);
        // Read after the shift, so the two distances add up: distInit 3 and dist2Ready 2 put the
        // ready point about 5 ahead of where the bullet was made.
        _posInit = Node()->Position();
    }
    void OnTick() override {
        if (!_isArriveReadyPos) {
            // Tested before moving, so the bullet may stop up to one step beyond the ready
            // distance.
            if ((Node()->Position() - _posInit).Length() < dist2Ready)
                return CBulletObjBase::OnTick();
            _isArriveReadyPos = true;
            _tickArriveReadyPos = CGameUpdater::TimeAlive();
            return;
        }
        if (CGameUpdater::TimeAlive() - _tickArriveReadyPos >= timeReady) CBulletObjBase::OnTick();
    }

    Vec3 _posInit;
    float _tickArriveReadyPos = 0;
    bool _isArriveReadyPos = false;
};

/// A bomb laid by a circling monster: it lies, drops to the ground when given its drop time,
/// and flies to a point when given one.
class BulletDroppedBomb final : public CBulletObjBase {
public:
    void Describe(Fields& fields) override {
        CBulletObjBase::Describe(fields);
        fields("distDrop", distDrop);
    }

    float distDrop = 0;  // the share of its height that it drops, 0 to 1

protected:
    void OnInitialize() override {
        CBulletObjBase::OnInitialize();
        _heightOrigin = Node()->Position().y;
        // A height of 4 with distDrop 0.75 gives 4 * 0.25 = 1; a share of 1 brings it down to y =
        // 0.
        _heightDroped = _heightOrigin * (1 - distDrop);
    }
    // The number of values selects the order: three are a point to fly to, one is a drop time in
    // seconds, and any other count is ignored. Either may arrive while the bomb is already in
    // play.
    void _OnSetPara() override {
        const std::vector<float>& args = GetParas();
        if (args.size() == 3) {
            _vecTarget = {args[0], args[1], args[2]};
            const Vec3 v = _vecTarget - Node()->Position();
            // The height difference is left out, so the heading is level. The point serves only to
            // set this heading; the tick does not compare the bomb's position with it.
            SetDir(Utils::getAngle(Vec3{v.x, 0, v.z}));
            RefreshDir();
            _canUpdate = true;
        } else if (args.size() == 1) {
            _timeDrop = args[0];
            _canDrop = true;
            _tickDroped = CGameUpdater::TimeAlive() + _timeDrop;
        }
    }
    void OnTick() override {
        // Flight takes precedence, so a point that arrives during a drop breaks the drop off at
        // the height reached.
        if (_canUpdate) return CBulletObjBase::OnTick();
        if (!_canDrop) return;
        const float now = CGameUpdater::TimeAlive();
        Vec3 at = Node()->Position();
        if (now < _tickDroped) {
            // The share of the drop time still left, going from 1 to 0. From height 4 to 1 in 0.5
            // s, with 0.2 s left, it is 0.4 and y is 1 + 3 * 0.4 = 2.2.
            const float share =
                _timeDrop > 0 ? Ko::Util::KoMath::Clamp01((_tickDroped - now) / _timeDrop) : 0;
            at.y = _heightDroped + (_heightOrigin - _heightDroped) * share;
            Node()->SetPosition(at);
        } else if (std::abs(at.y - _heightDroped) > 0.01f) {
            at.y = _heightDroped;
            Node()->SetPosition(at);
        }
    }
    void OnDispose() override {
        CBulletObjBase::OnDispose();
        // OnInitialize leaves these flags alone. Clearing them here makes an object that is
        // initialized again lie still until it gets new values.
        _canDrop = false;
        _canUpdate = false;
    }

    float _timeDrop = 0.5f;
    float _heightOrigin = 0;
    float _heightDroped = 0;
    float _tickDroped = 0;
    Vec3 _vecTarget;
    bool _canDrop = false;
    bool _canUpdate = false;
};

/// A whirl whose sub-bullets circle its shooter.
class BulletShooterWhirl final : public BulletRasengan {
protected:
    void OnTick() override {
        // Moved first, so that the sub-bullets are placed around the shooter's current position.
        // If the shooter is gone, the whirl goes on where it last was.
        if (GetEntity()) Node()->SetPosition(GetEntity()->Position());
        Spiral();
    }
};

/// Rides on its shooter: on its body, on its root, or after its own move.
enum class Ride { Body, Root, AfterMove };

template <Ride Where>
class BulletRider final : public CBulletObjBase {
protected:
    void OnTick() override {
        // The base tick runs for its other effects, since the position it gives is overwritten
        // below. It may also end the bullet, hence the GetInit test after it.
        if (Where == Ride::AfterMove) CBulletObjBase::OnTick();
        const Ref<CEntityBase>& shooter = GetEntity();
        if (!GetInit() || !shooter) return;
        // A shooter without a body object is followed by its root position instead.
        if (Where == Ride::Body && shooter->BodyObj) {
            Node()->SetPosition(shooter->BodyObj->Node()->Position());
        } else {
            Node()->SetPosition(shooter->Position());
        }
    }
};

// The empty tick keeps the base's movement from running.
class BulletStanding final : public CBulletObjBase {
protected:
    void OnTick() override {}
};

/// Ends after its row's alive time, whether or not the row marks it as lasting.
class BulletTimed final : public CBulletObjBase {
protected:
    void OnInitialize() override {
        CBulletObjBase::OnInitialize();
        // Set after the base has initialized, so that it replaces whatever end condition the base
        // chose.
        _Condition = ActionConditionTime::GetConditionTime(WeaponCfg()->iAliveTime);
    }
};

/// Flies with no travel limit.
class BulletUnbounded final : public CBulletObjBase {
protected:
    void OnInitialize() override {
        CBulletObjBase::OnInitialize();
        Node()->SetLocalRotation({});
        MoveMgr()._BRotFly = false;
        // 2 to the 31st, which a float holds exactly and which is far beyond any distance flown in
        // play.
        MoveMgr()._Dist = 2147483648.0f;
    }
    void OnAttrSet() override {
        const Ptr<CBulletAtkData>& attack = RunningAtkData();
        if (!attack || !attack->attribute) return;
        attributes::ValueRange& range = attack->attribute->ReboundWall;
        // Raised as far as an int goes, never past it.
        constexpr int kTop = std::numeric_limits<int>::max();
        range.UpdateCount(1);
        // The argument is the amount to add: a minimum of 3 gets kTop - 3 and ends at kTop.
        // Negative values count as 0, because kTop - (-2) would overflow an int; -2 therefore ends
        // at kTop - 2.
        range.UpdateMin(kTop - std::max(range.Min(), 0));
        range.UpdateMax(kTop - std::max(range.Max(), 0));
    }
};

// Ties each name to a factory for Kind. It returns true so that calls can be chained in one
// initializer.
template <class Kind>
bool Add(std::initializer_list<const char*> names) {
    for (const char* name : names) RegisterComponent(name, &Component::Make<Kind>);
    return true;
}

// Exists for its side effect: initializing this constant at program start registers the kinds. The
// && chain runs to its end only because Add returns true; a false result would leave all later
// names unregistered.
[[maybe_unused]] const bool registered =
    Add<BulletWobble>({"Bullet10210900"}) &&
    Add<BulletWideWobble>({"Bullet10210901", "Bullet10220901", "Bullet10240502", "Bullet10240503",
                           "Bullet10240504"}) &&
    Add<BulletSpiral>({"Bullet10410401", "Bullet10420401", "Bullet10440501"}) &&
    Add<BulletTargetOnlyHomer>({"Bullet10410201", "Bullet10420201", "Bullet10440301"}) &&
    Add<BulletTracking>({"Bullet20210201"}) && Add<BulletDelayedTracker>({"Bullet10540803"}) &&
    Add<BulletBurstingTracker>({"Bullet10640303"}) &&
    Add<BulletLateStarter>({"Bullet10610402", "Bullet10640401", "Bullet10640402"}) &&
    Add<BulletPausingRunner>({"Bullet10340203"}) && Add<BulletDroppedBomb>({"Bullet10340202"}) &&
    Add<BulletShooterWhirl>({"Bullet10340401"}) &&
    Add<BulletRider<Ride::Body>>({"Bullet10540104"}) &&
    Add<BulletRider<Ride::Root>>({"Bullet10640302"}) &&
    Add<BulletRider<Ride::AfterMove>>({"Bullet10710201"}) &&
    Add<BulletStanding>({"Bullet10540106"}) && Add<BulletTimed>({"Bullet10340402"}) &&
    Add<BulletUnbounded>({"Bullet10240501"}) &&
    // Common bullets that add nothing to the base.
    Add<CBulletObjBase>(
        {"Bullet10310501", "Bullet10320501", "Bullet10440102", "Bullet10440104", "Bullet10640304"});

}  // namespace
