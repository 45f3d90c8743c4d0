#pragma once

/// Reusable kinds of bullet between the base and the bullets of single ids. Each is the component
/// of its ids' templates; what the code only reads is set there.

#include <vector>

#include "battle/weapon/bullet/bullet_obj_base.h"
#include "engine/physics/contact_listener.h"

class BoxCollider;

/// A box that grows forward from the muzzle, stays, then switches off. It does not move.
class BulletFireLineBase : public CBulletObjBase {
public:
    void Describe(Fields& fields) override;
    void ShowColliderBox(bool show);
    void UpdateBoxColloder(float percent);

    float maxtime = 0.3f;
    float endtime = 0.8f;
    float MaxLength = 7;
    float checkHitInterval = 1;

protected:
    void OnInitialize() override;
    void OnTick() override;

    Ref<BoxCollider> mBoxCollider;
    float time = 0;
    float percent = 0;
};

/// The flame thrower's stream: a growing box that hits at its hero's attack rate, a model by
/// the fire's reach, and a cancel that waits for the box to finish growing.
class BulletFireLineRange : public CBulletObjBase {
public:
    static constexpr float RANGE_INIT = 8.0f;
    static constexpr int kSpeedThresholdRow = 220;

    void Describe(Fields& fields) override;
    void InitCheckInterval();
    void UpdateBoxColloder(float percent);
    void SetFireModel(float fireDis);
    void ChangeFireRange(float range);

    float maxtime = 0.6f;
    float endtime = 0.8f;
    float MaxLength = 8;
    bool EnableInnerFire = true;  // the hero's hot area applies
    float FieldHurtFac = 1;       // the hit factor where it does not
    /// Class-wide: the shortest gap between two hits on one target.
    static float& SpeedThreshold();

protected:
    void OnInitialize() override;
    void OnTick() override;
    void OnDispose() override;
    void _SetEmissionEnable(bool enable) override;

    Ref<BoxCollider> mBoxCollider;
    float time = 0;
    float percent = 0;
    bool mWaitCancel = false;
    float mHotColidDis = 0;
};

/// A lob to an end point along a height curve; a monster's summons a monster there.
class BulletCallBase : public CBulletObjBase {
public:
    void Describe(Fields& fields) override;
    void SetEndPos(Vec3 end);

    float height = 2;
    bool bShowCallEffect = true;

protected:
    void OnAwaked() override;
    void OnTick() override;
    void _OnOverDis() override;

    Vec3 endpos;
    const Curve* curve = nullptr;
    Vec3 temppos, curvepos;
    float percent = 0;
    Vec3 startpos, straightpos;
};

/// After its travel distance it hops along the ground, and rebounds off the outer walls.
class BulletJumpBase : public CBulletObjBase, public ContactListener {
public:
    void Describe(Fields& fields) override;
    void Jumping();
    void OverJump();
    void OnTriggerEnter(const Ref<Collider>& other) override;
    void OverDis() override;

    Curve jumpCurve;

protected:
    virtual int NUM_JUMP() const { return 2; }
    virtual float MAX_Y() const { return 3; }
    virtual bool NeedReboundWall() const { return true; }

    void OnFrameUpdate() override;
    void OnAwaked() override;
    void OnDispose() override;

    bool canJump = false;
    int jumpCount = 0;
    float originY = 0;
    float jumpStartTime = -1;
    bool firstJump = true;
    int reboundCount = 0;
};

/// The boss laser: it follows its body, sweeps its aim from a near to a far point, drops burning
/// path bullets along the way and stretches a damage box over the swept part.
class BulletLaser : public CBulletObjBase {
public:
    void Describe(Fields& fields) override;
    void Cache() override;

    bool canCreatePath = true;
    Vec3 offsetBegin;
    Vec3 posiBegin;
    Vec3 posiEndNear;
    Vec3 posiEndFar;
    float _time = 1.2f;  // seconds of the sweep
    int _idVFXHuohua = 4000094;
    float _diameter = 2;
    int _idBulletPath = 10640102;
    int _idBulletDamage = 10640106;

protected:
    void OnInitialize() override;
    void OnTick() override;
    void OnDispose() override;

    std::vector<Ref<CBulletObjBase>> _bulletsLaserPath;
    Ref<CBulletObjBase> damageBullet;
    Ref<BoxCollider> _colliderDamage;
    float _tickEnd = 0;
    Ref<SceneObject> _VFXHuohua;

private:
    void ReleaseSpark();
};

/// A path bullet of the laser: it never hits through the sweep.
class BulletLaserPath : public CBulletObjBase {
protected:
    void TrigMore(const Ref<Collider>&) override {}
};

/// Carries sub-bullets that orbit it on a growing circle.
class BulletRasengan : public CBulletObjBase {
public:
    void Describe(Fields& fields) override;
    virtual void Spiral();

    int subBulletID = 0;
    int numSubBullet = 0;
    float angular = 0;  // degrees a frame
    float radiusMin = 0;
    float radiusMax = 0;
    float time2Max = 0;
    bool enableCollider = true;

protected:
    void OnInitialize() override;
    void OnTick() override;
    void OnDispose() override;

    float _tick2Max = 0;
    float _curRadius = 0;
    float _curSpiralDegree = 0;
    std::vector<Ref<CBulletObjBase>> _subBullets;
};

/// A sub-bullet of a spiral: it goes only where the spiral puts it.
class BulletSubRasengan : public CBulletObjBase {
protected:
    void OnTick() override {}
};

/// Flies straight to an end point and ends there.
class BulletSlopeBase : public CBulletObjBase {
public:
    void SetEndPos(Vec3 end) { endpos = end; }

protected:
    void OnInitialize() override {}
    void OnTick() override;

    Vec3 endpos;
    Vec3 dir;
};

/// Straight, with a burst of speed along a curve.
class CBulletChangeSpeedBase : public CBulletObjBase {
public:
    static constexpr int kCurve = 100006;

    float alltime = 0.7f;
    float speedratio = 4;

protected:
    void OnInitialize() override;
    void OnTick() override;

    const Curve* curve = nullptr;
    float time = 0;
};

/// After a delay, a cross of two boxes grows to 11 units; then it ends.
class CBulletExplodeBase : public CBulletObjBase {
public:
    static constexpr float MaxColliderSize = 11.0f;

    void SetEntTarg(const Ref<CEntityBase>& entity, int size) override;

    float DelayTime = 1;
    float BombTime = 0.5f;

protected:
    void OnAwaked() override;
    void OnInitialize() override {}
    void OnFrameUpdate() override;

    float mDelaytime = 0;
    float mBombTime = 0;
    bool bColliderUpdate = false;
};

class CBulletExplodePerson : public CBulletExplodeBase {
protected:
    void OnInitialize() override {}
    void _OnOverDis() override {}
};

/// A random speed at start, in place of the row's.
class BulletRandomSpeed : public CBulletObjBase {
protected:
    virtual bool NeedRandomSpeed() const { return true; }
    virtual float MinRandomSpeed() const { return 0.5f; }
    virtual float MaxRandomSpeed() const { return 1.5f; }

    void OnInitialize() override;
};
