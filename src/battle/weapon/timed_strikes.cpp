// Monster bullets that stand where they are made and hurt only for a while: strikes whose collider
// opens after a delay, for a short window or until their first hit, a laser that turns with its
// shooter, boxes that grow out from the bullet, and the components that animate the lightning
// and the falling things of their templates. Most never move; their alive time ends them.

#include <algorithm>
#include <optional>

#include "battle/entity/entity_base.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/schema/weapon.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/sound/sound_manager.h"
#include "core/timing/action_condition.h"
#include "core/timing/game_updater.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace {

constexpr int kFireZone = 10840403;
constexpr int _idTowerIce = 8001;

/// Lays the first box out along +z from the bullet: `depth` deep, its centre at `centreZ`.
void LayBox(const Ref<BoxCollider>& box, float depth, float centreZ) {
    if (!box) return;
    const Vec3 size = box->Size();
    const Vec3 center = box->Center();
    box->SetSize({size.x, size.y, depth});
    box->SetCenter({center.x, center.y, centreZ});
}

Ref<BoxCollider> FirstBox(CBulletObjBase& bullet) {
    const auto& boxes = bullet.ColidMgr()._BoxArr;
    return boxes.empty() ? nullptr : boxes.front();
}

// ---- Window strikes ----------------------------------------------------------------------

struct WindowRow {
    int id;
    int delay;   // ms before the collider opens
    int window;  // ms it stays open
    bool identity = false;
};

constexpr WindowRow kWindows[] = {
    {.id = 10210501, .delay = 100, .window = 100},
    {.id = 10220501, .delay = 100, .window = 100},
    {.id = 10240101, .delay = 100, .window = 2000},
    {.id = 10340102, .delay = 1850, .window = 100, .identity = true},
    {.id = 10440503, .delay = 1500, .window = 100, .identity = true},
    {.id = 10510201, .delay = 100, .window = 100},
    {.id = 10520201, .delay = 100, .window = 100},
    {.id = 10610401, .delay = 100, .window = 100},
    {.id = 10640502, .delay = 1700, .window = 100},
    {.id = 10840105, .delay = 1000, .window = 100},
    {.id = 10840402, .delay = 100, .window = 100},
    {.id = 10610301, .delay = 0, .window = 100},
    {.id = 10540103, .delay = 1200, .window = 100},
};

/// Opens its collider `DelayTimeEnable` ms after it is made, and closes it a window later.
class BulletWindowStrike : public CBulletObjBase {
protected:
    void OnInitialize() override {
        CBulletObjBase::OnInitialize();
        SetColliderEnable(false);
        const auto row = std::ranges::find(kWindows, DataMgr()._BulletID, &WindowRow::id);
        const WindowRow plan =
            row != std::end(kWindows) ? *row : WindowRow{.id = 0, .delay = 100, .window = 100};
        DelayTimeEnable = plan.delay;
        mCondition1 = ActionConditionTime::GetConditionTime(DelayTimeEnable);
        mCondition2 = ActionConditionTime::GetConditionTime(DelayTimeEnable + plan.window);
        if (plan.identity) Node()->SetLocalRotation({});
    }
    void OnTick() override {
        if (mCondition1 && mCondition1->IsFinish()) {
            SetColliderEnable(true);
            mCondition1.reset();
        }
        if (mCondition2 && mCondition2->IsFinish()) {
            SetColliderEnable(false);
            mCondition2.reset();
            OnWindowClosed();
        }
    }
    virtual void OnWindowClosed() {}

    std::optional<ActionConditionTime> mCondition1;
    std::optional<ActionConditionTime> mCondition2;
    int DelayTimeEnable = 100;
};

/// Drifts down the room on each physics step, drawn among the plain layer.
class BulletDriftingStrike final : public BulletWindowStrike {
public:
    void OnPhysicsStep() override {
        if (GetInit() && !CGameMgr::Paused()) Node()->Translate({0, 0, -0.1675f});
    }

protected:
    void OnInitialize() override {
        BulletWindowStrike::OnInitialize();
        for (const Ref<Renderer>& renderer : Node()->GetComponentsInChildren<Renderer>())
            renderer->SetSortingLayer("Default");
    }
};

/// Leaves a fire zone where it ends, unless a room change or the battle's end takes it back.
class BulletFireZoneStrike final : public BulletWindowStrike {
protected:
    void OnDispose() override {
        BulletWindowStrike::OnDispose();
        if (EndedInPlay() && Node())
            CBulletCreater::GenerateBullet(GetEntity(), kFireZone, Node()->Position(), 0);
    }
};

/// An ice pillar that leaves an ice tower on its tile as its window closes.
class BulletIcePillar final : public BulletWindowStrike {
protected:
    void OnWindowClosed() override {
        CMapManager& map = CGameBattleMgr::Instance().MapMgr();
        const MapCell cell = map.GetRoomXY(Node()->Position());
        map.GetTower(GetEntity(), _idTowerIce, cell.x, cell.y, true, 1);
    }
};

// ---- Strikes that open once ----------------------------------------------------------------

/// Opens after `enableCollideDelay`; either for 0.1 s, or until its first hit.
template <int DelayMs, bool UntilHit>
class BulletOpeningStrike final : public CBulletObjBase {
protected:
    static constexpr float enableCollideDelay = static_cast<float>(DelayMs) / 1000;
    static constexpr int kOpenSound = 3100075;

    void OnInitialize() override {
        passTime = 0;
        colliderEnabled = false;
        SetColliderEnable(false);
        if (UntilHit) SoundManager::Instance().PlayUI(kOpenSound);
    }
    void OnTick() override {
        passTime += CGameUpdater::DeltaTime();
        if (passTime > enableCollideDelay && !colliderEnabled) {
            SetColliderEnable(true);
            colliderEnabled = true;
        }
        if (!UntilHit && passTime > enableCollideDelay + 0.1f) SetColliderEnable(false);
    }
    void OnHitHero(const Ref<CEntityBase>& entity) override {
        CBulletObjBase::OnHitHero(entity);
        if (UntilHit) SetColliderEnable(false);
    }

    bool colliderEnabled = false;
    float passTime = 0;
};

/// The rotating laser: it opens after 1.2 s, turns with its shooter and ends with it.
class BulletTurningLaser final : public CBulletObjBase {
protected:
    static constexpr float enableColliderDelay = 1.2f;
    static constexpr int kOpenSound = 3100089;

    void OnInitialize() override {
        passTime = 0;
        done = false;
        SetColliderEnable(false);
    }
    void OnTick() override {
        const Ref<CEntityBase>& shooter = GetEntity();
        if (!shooter || shooter->GetIsDead()) return Dispose();
        if (passTime < enableColliderDelay) {
            passTime += CGameUpdater::DeltaTime();
        } else if (!done) {
            SetColliderEnable(true);
            shooter->PlaySound(kOpenSound);
            done = true;
        }
        const float yaw = shooter->Child() ? shooter->Child()->EulerAngles().y : 0;
        Node()->SetEulerAngles({0, yaw, 0});
    }

    float passTime = 0;
    bool done = false;
};

/// Every box open at once for 0.3 s.
class BulletShortStrike final : public CBulletObjBase {
protected:
    void OnInitialize() override {
        for (const Ref<BoxCollider>& box : ColidMgr()._BoxArr)
            if (box) box->SetEnabled(true);
        fAliveTime = 0;
        CBulletObjBase::OnInitialize();
    }
    void OnTick() override {
        fAliveTime += CGameUpdater::DeltaTime();
        if (fAliveTime <= 0.3f) return;
        for (const Ref<BoxCollider>& box : ColidMgr()._BoxArr)
            if (box && box->Enabled()) box->SetEnabled(false);
    }

    float fAliveTime = 0;
};

/// A spinning capsule that opens after half a second; one kind rides on its shooter's muzzle.
template <bool Rides>
class BulletCapsuleStrike final : public CBulletObjBase {
protected:
    void OnInitialize() override {
        mCapsuleCollider = ColidMgr()._CapArr.empty() ? nullptr : ColidMgr()._CapArr.front();
        if (mCapsuleCollider) mCapsuleCollider->SetEnabled(false);
        colliderDelayTime = 0.5f;
        if (Rides && GetEntity() && WeaponCfg())
            parentTrans = GetEntity()->GetBulletCreateNode(WeaponCfg()->iCreateNode);
    }
    void OnFrameUpdate() override {
        CBulletObjBase::OnFrameUpdate();
        if (!GetInit()) return;
        // The blade turns; its shadow and the model's root stay put.
        if (const Ref<SceneObject>& mesh = ChildMgr()._MeshChild)
            mesh->SetLocalEulerAngles({0, mesh->LocalEulerAngles().y + 20, 0});
        if (colliderDelayTime <= 0) {
            if (mCapsuleCollider) mCapsuleCollider->SetEnabled(true);
        } else {
            colliderDelayTime -= CGameUpdater::DeltaTime();
        }
        if (Rides && parentTrans) Node()->SetPosition(parentTrans->Position());
    }

    Ref<CapsuleCollider> mCapsuleCollider;
    float colliderDelayTime = 0.5f;
    Ref<SceneObject> parentTrans;
};

// ---- Growing boxes -------------------------------------------------------------------------

/// Grows its box from the bullet to `MaxLength` in `maxtime`, holds until `endtime`, then
/// collapses it. Its template may give other values.
template <int LengthTenths, int MaxMs, int EndMs>
class BulletGrowingBox final : public CBulletObjBase {
public:
    void Describe(Fields& fields) override {
        CBulletObjBase::Describe(fields);
        fields("maxtime", maxtime);
        fields("endtime", endtime);
        fields("MaxLength", MaxLength);
    }

    float maxtime = static_cast<float>(MaxMs) / 1000;
    float endtime = static_cast<float>(EndMs) / 1000;
    float MaxLength = static_cast<float>(LengthTenths) / 10;

protected:
    void OnInitialize() override {
        CBulletObjBase::OnInitialize();
        time = 0;
        mBoxCollider = FirstBox(*this);
        Lay(0);
    }
    void OnTick() override {
        float p = 0;
        if (time < endtime) {
            time += CGameUpdater::DeltaTime();
            p = Ko::Util::KoMath::Clamp01(time / maxtime);
        }
        percent = p;
        Lay(p);
    }

private:
    void Lay(float p) { LayBox(mBoxCollider, MaxLength * p, MaxLength * p / 2); }

    Ref<BoxCollider> mBoxCollider;
    float time = 0;
    float percent = 0;
};

/// A flame line whose model sits at its own height; the long one lasts 3 s.
template <int Y, bool Long = false>
class BulletFlameLine final : public BulletFireLineBase {
protected:
    void OnInitialize() override {
        BulletFireLineBase::OnInitialize();
        if (Long) {
            MaxLength = 10;
            maxtime = 0.3f;
            endtime = 3;
        }
        if (const Ref<SceneObject> model = GetModel())
            model->SetLocalPosition({0, static_cast<float>(Y) / 10, 0.3f});
    }
};

/// Grows backwards from the bullet, to full depth after two thirds of its alive time.
class BulletBackwardBox final : public CBulletObjBase {
public:
    void Describe(Fields& fields) override {
        CBulletObjBase::Describe(fields);
        fields("maxLength", maxLength);
    }

    float maxLength = -1;  // below 0: the box's own depth when the object is made
    float speed = 1.5f;

protected:
    void OnAwaked() override {
        if (maxLength < 0) maxLength = FirstBox(*this) ? FirstBox(*this)->Size().z : 0;
    }
    void OnInitialize() override {
        createTime = CGameUpdater::TimeAlive();
        aliveTime = static_cast<float>(WeaponCfg()->iAliveTime / 1000);  // whole seconds
        boxCollider = FirstBox(*this);
        LayBox(boxCollider, 0, 0);
    }
    void OnTick() override {
        const float past = CGameUpdater::TimeAlive() - createTime;
        if (past > aliveTime || aliveTime <= 0) return;
        const float p = Ko::Util::KoMath::Clamp01(past * speed / aliveTime);
        LayBox(boxCollider, maxLength * p, -maxLength * p / 2);
    }

    float createTime = 0;
    float aliveTime = 0;
    Ref<BoxCollider> boxCollider;
};

/// A box that runs ahead of the standing bullet, open from 1 s on.
class BulletRushingBox final : public CBulletObjBase {
protected:
    static constexpr float enableCollideDelay = 1;
    static constexpr float _speedRush = 0.6f;
    static constexpr Vec3 mColidCenter{0, 0.1f, 1};

    void OnInitialize() override {
        passTime = 0;
        colliderEnabled = false;
        mBoxColid = Node()->GetComponent<BoxCollider>();
        mPastTime = 0;
        if (mBoxColid) mBoxColid->SetCenter(mColidCenter);
        SetColliderEnable(false);
    }
    void OnTick() override {
        passTime += CGameUpdater::DeltaTime();
        mPastTime += CGameUpdater::DeltaTime();
        if (mBoxColid) mBoxColid->SetCenter({0, 0.1f, mPastTime * _speedRush + 1});
        if (passTime > enableCollideDelay && !colliderEnabled) {
            SetColliderEnable(true);
            colliderEnabled = true;
        }
    }

    float passTime = 0;
    bool colliderEnabled = false;
    Ref<BoxCollider> mBoxColid;
    float mPastTime = 0;
};

template <class Kind>
bool Add(std::initializer_list<const char*> names) {
    for (const char* name : names) RegisterComponent(name, &Component::Make<Kind>);
    return true;
}

[[maybe_unused]] const bool registered =
    Add<BulletWindowStrike>({"Bullet10210501", "Bullet10220501", "Bullet10340102", "Bullet10440503",
                             "Bullet10510201", "Bullet10520201", "Bullet10610401", "Bullet10640502",
                             "Bullet10840105", "Bullet10610301"}) &&
    Add<BulletDriftingStrike>({"Bullet10240101"}) &&
    Add<BulletFireZoneStrike>({"Bullet10840402"}) && Add<BulletIcePillar>({"Bullet10540103"}) &&
    Add<BulletOpeningStrike<1000, false>>({"Bullet10540802"}) &&
    Add<BulletOpeningStrike<700, true>>({"Bullet10710301", "Bullet10740301"}) &&
    Add<BulletTurningLaser>({"Bullet10640403"}) &&
    Add<BulletShortStrike>({"Bullet10211001", "Bullet10230101"}) &&
    Add<BulletCapsuleStrike<true>>({"Bullet10440103"}) &&
    Add<BulletCapsuleStrike<false>>({"Bullet10640103"}) &&
    Add<BulletGrowingBox<80, 6000, 6000>>({"Bullet10010402"}) &&
    Add<BulletGrowingBox<100, 500, 2000>>({"Bullet10440101", "Bullet10610201"}) &&
    Add<BulletGrowingBox<100, 300, 2000>>({"Bullet10440201"}) &&
    Add<BulletFlameLine<3>>({"Bullet10810201"}) &&
    Add<BulletFlameLine<5>>({"Bullet10810202", "Bullet10840201"}) &&
    Add<BulletFlameLine<11, true>>({"Bullet10840202"}) &&
    Add<BulletBackwardBox>({"Bullet10440303"}) && Add<BulletRushingBox>({"Bullet10710101"});

// ---- The template components ---------------------------------------------------------------

/// Strikes a bolt down: it stretches up in 0.1 s, shows its hit, holds 0.2 s and thins away.
class BulletLightningCtrl final : public Component {
public:
    void Describe(Fields& fields) override {
        fields("lightning", lightning);
        fields("hit", hit);
    }
    void OnEnabled() override {
        seq.Kill();
        if (hit) hit->SetActive(false);
        if (!lightning) return;
        lightning->SetLocalScale(startscale);
        const Ref<SceneObject> bolt = lightning;
        const Ref<SceneObject> flash = hit;
        seq = tween::Sequence()
                  .Append(tween::ScaleY(bolt, 1, 0.1f))
                  .Call({this,
                         [flash] {
                             if (flash) flash->SetActive(true);
                         }})
                  .Interval(0.2f)
                  .Append(tween::ScaleX(bolt, 0, 0.2f));
    }
    void OnDisabled() override { seq.Kill(); }

    Ref<SceneObject> lightning;
    Ref<SceneObject> hit;

private:
    static constexpr Vec3 startscale{1, 0, 1};
    Tween seq;
};

/// Something that grows in the air in 0.3 s, hangs until 1.2 s and drops from 15 to the ground in
/// the last 0.2 s.
class Bullet1021_01Ctrl final : public Component {
public:
    void Describe(Fields& fields) override { fields("child", child); }
    void OnEnabled() override {
        time = 0;
        state = 0;
        if (!child) return;
        child->SetActive(true);
        child->SetLocalPosition({0, 0, 15});
        child->SetLocalScale({});
    }
    void OnFrame() override {
        if (!child) return;
        time += CGameUpdater::DeltaTime();
        if (state == 0) {
            const float s = std::clamp(time, 0.0f, 0.3f) / 0.3f;
            child->SetLocalScale({s, s, s});
            if (time > downtime) state = 1;
        }
        if (state == 1) {
            time = std::min(time, alltime);
            const Vec3 at = child->LocalPosition();
            child->SetLocalPosition(
                {at.x, at.y, (1 - (time - downtime) / (alltime - downtime)) * 15});
            if (time >= alltime) child->SetActive(false);
        }
    }

    Ref<SceneObject> child;

private:
    static constexpr float alltime = 1.4f;
    static constexpr float downtime = 1.2f;
    float time = 0;
    int state = 0;
};

[[maybe_unused]] const bool registeredControllers =
    RegisterComponent("Bullet10210501Ctrl", &Component::Make<BulletLightningCtrl>) &&
    RegisterComponent("Bullet10240101Ctrl", &Component::Make<BulletLightningCtrl>) &&
    RegisterComponent("Bullet10510201_Mgr", &Component::Make<BulletLightningCtrl>) &&
    RegisterComponent("Bullet10610401_Mgr", &Component::Make<BulletLightningCtrl>) &&
    RegisterComponent("Bullet1021_01Ctrl", &Component::Make<Bullet1021_01Ctrl>);
}  // namespace
