#pragma once

/// The parts of a bullet, each made once with it and reused over its lives: movement, the
/// collision sweep and its colliders, hits, and the model with its trail, shadow and line.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "engine/animation/curve.h"
#include "engine/math/quat.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"

class BoxCollider;
class CapsuleCollider;
class CBulletLine;
class CBulletObjBase;
class CEntityBase;
class Collider;
class Material;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class SphereCollider;
class TrailRenderer;

/// The per-target cadence of a multi-hit bullet.
struct CBulletColidData {
    static constexpr float delaytime = 1.0f;
    float lastintime = 0;  // game time of the last hit
    Ref<SceneObject> target;
    Ref<Collider> collider;  // seen last
    int lastinframe = -10;   // of the last sweep that overlapped it
    int currentframe = 0;    // of the latest sweep that saw it
    float mCheckHitInterval = 1;

    /// Whether it may be hit in this sweep; also moves its clock on.
    bool GetCanHit();
};

/// The sweep state of a bullet.
struct CBulletTriggerData {
    bool _BMoreEject = false;
    bool _BMoreTroughEnemy = false;
    std::vector<CastHit> _Hits;  // of the last sweep
    float _MoveDist = 0;
    std::vector<std::pair<Ref<SceneObject>, CBulletColidData>> _TigList;  // in order of making
    int _Frame = 0;
    Vec3 _PosCur;
    float _HitBefore = 0;  // how far behind the bullet the sweep starts
    Vec3 _YNorm = Vec3::Up();
    int _Interv = 0;  // frames skipped between sweeps
};

/// The shapes on the bullet's own object.
class CBulletColliderMgr {
public:
    void Init(CBulletObjBase* bullet);
    void SetColliderEnable(bool enable);
    /// Off now, on after `starttime`, off again 0.03 s later.
    void SetColliderEnableOnce(float starttime);

    std::vector<Ref<BoxCollider>> _BoxArr;
    std::vector<Ref<SphereCollider>> _SphrArr;
    std::vector<Ref<Collider>> _Collids;  // accepted by the last sweep
    std::vector<Ref<CapsuleCollider>> _CapArr;

private:
    CBulletObjBase* mBullet = nullptr;
};

/// Casts the bullet's shape along its coming step, and decides what it touched.
class CBulletTrigTestMgr {
public:
    void Init(CBulletObjBase* bullet) { mBullet = bullet; }
    /// What the sweeps of this life meet, by the weapon's row, which stays for the life.
    void InitLayer();
    /// Each frame: the z callback, the sweep, then the move.
    void _TrigTestNormal();
    void _TrigBaseTest();
    void _TrigUpdateList(const Ref<Collider>& collider);
    void _TrigCheckList();
    void _TrigNormalEnter(const Ref<Collider>& collider);
    /// The hit on an entity, what `TrigMore` does unless a kind changes it.
    void _TrigAdditionalBase(const Ref<Collider>& collider);

private:
    /// Sweeps the bullet's shape into `_Hits`.
    void Cast(float length);

    CBulletObjBase* mBullet = nullptr;
    LayerMask mMask = 0;
};

/// Moves a bullet along its row's path kind: 0 straight, 1 straight with a ray sweep, 2 a lob onto
/// a target point, 3 straight down a falling curve.
class CBulletMoveMgr {
public:
    void Init(CBulletObjBase* bullet);
    void InitAfter();
    void _UpdateMoveDir();
    void SetTargetEntity(const Ref<CEntityBase>& entity, int size);
    void SetTargetEnt(const Ref<CEntityBase>& target, const std::vector<Vec3>& tiles);
    void RefreshParaArgs();

    void TickUpdate(int moveType);
    void TickStraight();
    void TickRaycast();
    void TickPara();
    void TickHor();
    void TickMove(float dis);
    void TickTrack();
    void SetRotate();
    void CheckIsFar();
    void CheckOverDisCondition();
    void RefreshSpdRatio();
    void TickScale();
    void CurveMoveFinish();
    void Launch();
    void OnLaunch(float delta);
    /// Takes the launch's step off the update hub, where it may stand.
    void StopLaunch();

    void FrameRotCheckFar();
    void FrameTickSpeedScale();
    float _FrameDist() const;
    static Vec3 _GetMoveDir(float angle);

    float DeltaX() const { return _DeltaX; }
    float DeltaY() const { return _DeltaY; }
    float Angle() const { return _Angle; }
    bool BMoveable() const { return _BMoveable; }
    float Dist() const { return _Dist; }
    float Spd() const { return _Spd; }

    float _DeltaX = 0, _DeltaY = 0;
    float _Angle = 0;  // the heading, degrees
    Vec3 _MoveDir;
    float _LaunchX = 0, _LaunchZ = 0;
    float _LaunchAlpha = 0, _LaunchScale = 0;
    Vec3 _PosStart;  // at y 0
    float _PosStartY = 0;
    /// The path of a lob or a fall that is handed no target.
    static constexpr float kUnaimedPath = 5;
    float _PosBeginToEnd = kUnaimedPath;  // the planned path of kinds 2 and 3
    Vec3 _CastPoint;                      // of the nearest swept hit
    bool _BMoveable = true;
    bool _BRotFly = true;  // turn to the heading when the direction is refreshed
    float _Dist = 0;
    float _Spd = 0;   // units a second
    float _Spin = 0;  // the model's turn a frame, in degrees, as the weapon's row gives it
    float _MaxHeightPara = 2;
    /// This bullet's own copy, so that its launch height is its own.
    std::optional<Curve> _ParaCurve;
    const Curve* _HorCurve = nullptr;
    Vec3 _HorDis;
    Ref<CEntityBase> _TrackingTarget;
    Ref<CEntityBase> _Targ;
    float CurDis = 0;
    float _SpdRatio = 1;  // of enemy bullets, by the player's hero
    float _CastCurDis = 0;
    Vec3 _ParaPos;

private:
    CBulletObjBase* mBullet = nullptr;
    /// Launches whose step may still be on the hub. Each life's end takes one off, and searching
    /// the hub's long list for a bullet that never launched is most of a mass disposal.
    int launchSteps = 0;
};

/// What a bullet does once its sweep found something.
class CBulletHitMgr {
public:
    void Init(CBulletObjBase* bullet) { mBullet = bullet; }
    /// Stops at the entity, or ends with none.
    void TrigHitHero(const Ref<CEntityBase>& entity, const Ref<Collider>& collider = nullptr);
    void TrigHitWall(const Ref<Collider>& collider);
    void SetPlayHitWallSound();
    void OnTrigHit(const Ref<CEntityBase>& entity, float hittedAngle);
    /// Two side bullets.
    void OnTrigHitInternal(const Ref<CEntityBase>& entity, float hittedAngle);
    /// Half the attack into a sector behind the target, once a bullet.
    void OnHitRush(const Ref<CEntityBase>& entity, float hittedAngle);
    void Dispose() { _GoHitWall = nullptr; }

    std::vector<Ref<CEntityBase>>& HitList() { return mHitList; }

    Ref<SceneObject> _GoHitWall;
    Ref<SceneObject> _GoHitRush;
    std::vector<Ref<CEntityBase>> _HitRushList;
    std::vector<Ref<CEntityBase>> mHitList;

private:
    CBulletObjBase* mBullet = nullptr;
};

/// The trail parts under a model's "trail".
class CBulletTrailPartMgr {
public:
    struct TrailWidth {
        float startWidth = 0;
        float endWidth = 0;
    };

    void Init(const Ref<SceneObject>& trail);
    void SetShow(bool show);
    void SetTime(float ratio);
    void RefreshScaleAndWidth(float scale);

    std::vector<Ref<TrailRenderer>> _RenderList;
    std::vector<Ref<MeshRenderer>> _MeshList;
    std::vector<Ref<ParticleSystem>> _ParticleList;
    std::vector<float> _TimeList;
    std::vector<TrailWidth> _WidthList;
    Ref<SceneObject> mGo;
};

/// The model trail of one life.
class CBulletTrailCtrl {
public:
    explicit CBulletTrailCtrl(const Ref<SceneObject>& trail);

    bool bShow = false;
    CBulletTrailPartMgr _PartMgr;
};

/// The look and sound of a bullet: its model and named parts, element trail and head, effects,
/// the delayed end and the line to the shooter's previous bullet.
class CBulletChildObjMgr {
public:
    CBulletChildObjMgr();
    ~CBulletChildObjMgr();

    void Init(CBulletObjBase* bullet) { mBullet = bullet; }
    void InitializeModel(const std::string& sModelID);
    void InitializeModelByID(const std::string& sModelID);
    void ModelScaleInit();
    Ref<SceneObject> GetTransTrail();
    void InitializeTrail();
    void SetTrailClear();

    void SetShowTrail(bool show);
    void ShowTrail(bool show);
    void ShowHead(bool show);
    void ShowTrailThrough(bool show);

    void InitAtkSnd(bool bPlaySound);
    void CheckBulletEffCreate();
    void BulletEffCreate();
    Ref<SceneObject> EffPlay(int fxId, Vec3 position, const Quat& rotation);

    void InitSetChildMesh(bool setActive);
    void TickShadow();
    void ShadowShow(bool show);
    void SetShadowShow(bool show);
    void ShowModelBullet(bool show);
    void SetChildMeshMat(const Ptr<Material>& material);

    /// In milliseconds; 0 or less ends the bullet at once.
    void DeadDelay(float delay);
    void InitializeLine();
    void RemoveLine();

    Ref<SceneObject> _Model;
    Ref<SceneObject> _TransShadow;
    Ref<SceneObject> _MeshChild;
    Ref<MeshRenderer> _RenderChild;
    Ref<SceneObject> _GoTrail;
    Ref<SceneObject> _GoHead;
    Ref<SceneObject> _TransRot;
    Vec3 _PosStartChild;
    std::unique_ptr<CBulletTrailCtrl> _TrailCtrl;

private:
    /// What the shadow's last turn was worked out from, and the turn it left.
    struct ShadowTurn {
        Quat heading;
        Quat held;
        Quat local;
    };

    /// What the shadow's last place was worked out from: its parent's axes and height in the
    /// world, and the place under the parent that they gave.
    struct ShadowPlace {
        std::array<Vec3, 3> axes;
        float height = 0;
        Vec3 local;
    };

    void PlaceShadow(const Ref<SceneObject>& holder);

    std::unique_ptr<CBulletLine> _Line;
    CBulletObjBase* mBullet = nullptr;
    std::optional<ShadowTurn> _ShadowTurn;
    std::optional<ShadowPlace> _ShadowPlace;
};
