// Monster bullets that fly on a lob and change where they land: lobs with a least reach or a
// random spread of landing, spinning lobs that hurt only where they land, lobs that land as a
// burning or poisoned patch, a lob that leaves a fire zone, and bouncing bombs. Each id's template
// names its class, "Bullet" and the id.

#include <algorithm>

#include "battle/entity/entity_base.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/schema/weapon.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"

namespace {

constexpr float kArcLeast = 8;        // an arc lob nearer than this overshoots its target
constexpr float kSpinLeast = 3;       // the least reach of a spinning lob
constexpr float kShortest = 0.01f;    // no path may be shorter, as the planner itself keeps
constexpr float kSpinSpeedUp = 0.1f;  // added to a spinning lob's speed every frame
constexpr int kFireZone = 10840403;
constexpr float kPatchStopsHurting = 0.4f;  // seconds before the patch goes
constexpr float kScatteredPath = 3;         // the path of a pool's scattered lob

/// Turns the bullet's mesh child by these degrees every frame; its model, which holds the shadow,
/// keeps still. The angles are built anew each frame: the turning axis moves on, y is kept under
/// a spin about x, and every other axis goes to 0.
void Spin(CBulletObjBase& bullet, Vec3 degrees) {
    const Ref<SceneObject>& mesh = bullet.ChildMgr()._MeshChild;
    if (!mesh) return;
    const Vec3 e = mesh->LocalEulerAngles();
    mesh->SetLocalEulerAngles({degrees.x != 0 ? e.x + degrees.x : 0,
                               degrees.y != 0 || degrees.x != 0 ? e.y + degrees.y : 0,
                               degrees.z != 0 ? e.z + degrees.z : 0});
}

/// A lob of this height that lands at least `kArcLeast` out.
template <int Height>
class ArcLob final : public CBulletObjBase {
public:
    void SetEntTarg(const Ref<CEntityBase>& entity, int size) override {
        CBulletObjBase::SetEntTarg(entity, size);
        MoveMgr()._PosBeginToEnd = std::max(MoveMgr()._PosBeginToEnd, kArcLeast);
    }

protected:
    void OnAwaked() override { MoveMgr()._MaxHeightPara = Height; }
};

/// A lob whose landing is moved along its heading by a draw in [-tenths/10, tenths/10]; some
/// then land at least `Least` out, and some spin about y.
template <int Tenths, int Least = 0, bool SpinY = false>
class SpreadLob final : public CBulletObjBase {
public:
    void SetEntTarg(const Ref<CEntityBase>& entity, int size) override {
        CBulletObjBase::SetEntTarg(entity, size);
        const float range = static_cast<float>(Tenths) / 10;
        float& path = MoveMgr()._PosBeginToEnd;
        // A spread longer than the way to a near target would otherwise turn the lob round.
        path = std::max(path + CGameMgr::Random(-range, range), kShortest);
        path = std::max(path, static_cast<float>(Least));
    }

protected:
    void OnFrameUpdate() override {
        CBulletObjBase::OnFrameUpdate();
        if (SpinY) Spin(*this, {0, 20, 0});
    }
};

/// A lob that reaches at least `kSpinLeast` out and flies with its collider off, speeding up.
class SpeedingLob : public CBulletObjBase {
public:
    void SetEntTarg(const Ref<CEntityBase>& entity, int size) override {
        CBulletObjBase::SetEntTarg(entity, size);
        MoveMgr()._PosBeginToEnd = std::max(MoveMgr()._PosBeginToEnd, kSpinLeast);
    }
    bool IsCanFlyHit() const override { return true; }

protected:
    void OnTick() override {
        CBulletObjBase::OnTick();
        MoveMgr()._Spd += kSpinSpeedUp;
    }
};

/// Flies with its collider off, speeding up, and hurts only where it lands.
template <int SpinX, int SpinZ>
class SpinningLob final : public SpeedingLob {
protected:
    void OnAwaked() override { MoveMgr()._MaxHeightPara = 4; }
    void OnFrameUpdate() override {
        CBulletObjBase::OnFrameUpdate();
        Spin(*this, {SpinX, 0, SpinZ});
    }
};

/// A lob that its pool scatters, without a target: it flies a short fixed way, spinning.
class ScatteredLob final : public CBulletObjBase {
protected:
    void OnInitialize() override { MoveMgr()._PosBeginToEnd = kScatteredPath; }
    void OnFrameUpdate() override {
        CBulletObjBase::OnFrameUpdate();
        Spin(*this, {0, 20, 0});
    }
};

/// What a pool leaves where it lands.
struct PatchKind {
    bool fire;     // else poison
    bool hurts;    // the patch hurts by itself
    int children;  // lobs scattered round the landing, evenly
    int child;     // their bullet id
    int sound;     // the shooter's, at the landing
};

constexpr PatchKind kFirePool{.fire = true, .hurts = true};
constexpr PatchKind kFirePoolOfEight{.fire = true, .hurts = true, .children = 8, .child = 10240303};
constexpr PatchKind kEmberPool{
    .fire = true, .hurts = false, .children = 4, .child = 10810302, .sound = 3100096};
constexpr PatchKind kEmberPoolOfEight{
    .fire = true, .hurts = false, .children = 8, .child = 10810302, .sound = 3100096};
constexpr PatchKind kPoisonPool{.fire = false, .hurts = true};

/// Flies with its collider off, speeding up, and lands as a patch of fire or poison that lasts the
/// row's alive time from then and stops hurting shortly before it goes.
template <PatchKind Kind>
class GroundPool final : public SpeedingLob {
protected:
    void OnAwaked() override {
        MoveMgr()._MaxHeightPara = Kind.fire ? 4 : 3;
        patch = Node()->Find(Kind.fire ? "fire" : "poison");
    }
    void OnInitialize() override {
        ChildMgr().ShowModelBullet(true);
        if (patch) patch->SetActive(false);
    }
    void OnFrameUpdate() override {
        CBulletObjBase::OnFrameUpdate();
        Spin(*this, {0, 0, 20});
    }
    void CurveMoveOver() override {
        Node()->SetRotation(Quat());
        MoveMgr()._BMoveable = false;
        ChildMgr().ShowModelBullet(false);
        if (patch) patch->SetActive(true);
        if (Kind.hurts) SetColliderEnable(true);
        const Vec3 at = Node()->Position();
        for (int i = 0; i < Kind.children; ++i) {
            CBulletCreater::GenerateBullet(GetEntity(), Kind.child, at,
                                           static_cast<float>(i * 360 / Kind.children));
        }
        if (Kind.sound != 0 && GetEntity()) GetEntity()->PlaySound(Kind.sound);
        const int alive = WeaponCfg()->iAliveTime;
        SeqPool()
            .Get()
            .Interval(static_cast<float>(alive) / 1000 - kPatchStopsHurting)
            .Call({this, [this] { SetColliderEnable(false); }});
        _Condition = ActionConditionTime::GetConditionTime(alive);
    }

private:
    Ref<SceneObject> patch;
};

/// Leaves a fire zone where it ends, unless a room change or the battle's end takes it back.
class FireZoneLob final : public CBulletObjBase {
protected:
    void OnAwaked() override { MoveMgr()._MaxHeightPara = 3; }
    void OnDispose() override {
        CBulletObjBase::OnDispose();
        if (EndedInPlay() && Node())
            CBulletCreater::GenerateBullet(GetEntity(), kFireZone, Node()->Position(), 0);
    }
};

/// Bounces `Jumps` times `Height` high once its path ends; `Spread` moves its landing by a draw
/// in [-Spread, Spread].
template <int Jumps, int Height, bool Rebound, int Spread = 0>
class BouncingBomb final : public BulletJumpBase {
public:
    void SetEntTarg(const Ref<CEntityBase>& entity, int size) override {
        BulletJumpBase::SetEntTarg(entity, size);
        if (Spread == 0) return;
        const float range = static_cast<float>(Spread);
        float& path = MoveMgr()._PosBeginToEnd;
        path = std::max(path + CGameMgr::Random(-range, range), kShortest);
    }

protected:
    int NUM_JUMP() const override { return Jumps; }
    float MAX_Y() const override { return Height; }
    bool NeedReboundWall() const override { return Rebound; }
};

/// A bouncing bomb whose spread its template gives.
class OffsetBomb final : public BulletJumpBase {
public:
    void Describe(Fields& fields) override {
        BulletJumpBase::Describe(fields);
        fields("PosOffsetMin", PosOffsetMin);
        fields("PosOffsetMax", PosOffsetMax);
    }
    void SetEntTarg(const Ref<CEntityBase>& entity, int size) override {
        BulletJumpBase::SetEntTarg(entity, size);
        PosOffsetMax = std::max(PosOffsetMax, PosOffsetMin);
        float& path = MoveMgr()._PosBeginToEnd;
        path = std::max(path + CGameMgr::Random(PosOffsetMin, PosOffsetMax), kShortest);
    }

    float PosOffsetMin = 0;
    float PosOffsetMax = 0;

protected:
    int NUM_JUMP() const override { return 2; }
    float MAX_Y() const override { return 3; }
    bool NeedReboundWall() const override { return false; }
};

template <class Kind>
bool Add(std::initializer_list<const char*> names) {
    for (const char* name : names) RegisterComponent(name, &Component::Make<Kind>);
    return true;
}

[[maybe_unused]] const bool registered =
    Add<ArcLob<3>>({"Bullet10010401", "Bullet10110301", "Bullet10110701", "Bullet10120701",
                    "Bullet10510301", "Bullet10510401", "Bullet10520301", "Bullet10520401",
                    "Bullet10810101"}) &&
    Add<ArcLob<1>>({"Bullet10310301"}) && Add<SpreadLob<30, 8>>({"Bullet10120301"}) &&
    Add<SpreadLob<50>>({"Bullet10140201", "Bullet10140202", "Bullet10140203", "Bullet10140701",
                        "Bullet10140702", "Bullet10440401"}) &&
    Add<SpreadLob<1>>({"Bullet10140703"}) &&
    Add<SpreadLob<1, 0, true>>({"Bullet10240102", "Bullet10240303"}) &&
    Add<SpinningLob<10, 0>>({"Bullet10110501"}) && Add<SpinningLob<0, 20>>({"Bullet10120501"}) &&
    Add<ScatteredLob>({"Bullet10810302"}) &&
    Add<GroundPool<kFirePoolOfEight>>({"Bullet10240304", "Bullet10640101"}) &&
    Add<GroundPool<kFirePool>>({"Bullet10440403"}) &&
    Add<GroundPool<kEmberPool>>({"Bullet10810301"}) &&
    Add<GroundPool<kEmberPoolOfEight>>({"Bullet10840301"}) &&
    Add<GroundPool<kPoisonPool>>(
        {"Bullet10310302", "Bullet10340103", "Bullet10320301", "Bullet10840203"}) &&
    Add<FireZoneLob>({"Bullet10840103"}) &&
    Add<BouncingBomb<2, 1, false>>({"Bullet10210101", "Bullet10230201"}) &&
    Add<BouncingBomb<2, 3, false>>({"Bullet10220101"}) &&
    Add<BouncingBomb<1, 3, false, 5>>({"Bullet10410301"}) &&
    Add<BouncingBomb<1, 3, true, 5>>({"Bullet10420301", "Bullet10440402"}) &&
    Add<OffsetBomb>({"Bullet10240401", "Bullet10640301"});

}  // namespace
