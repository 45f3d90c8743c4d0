#pragma once

/// Monster bullets that steer themselves, which other kinds and weapons build on: the wobbling
/// bullet, the homer that can hit only its target, and the tracking bullet.

#include "battle/weapon/bullet/bullet_obj_base.h"

/// Flies straight while swaying across its heading along a curve, one sway a period. Its
/// forward distance counts only the straight part.
class BulletWobble : public CBulletObjBase {
public:
    float onetime = 1;     // seconds a sway
    float movedis = 0.6f;  // sideways amplitude
    int curveId = 100011;

protected:
    void OnAwaked() override;
    void OnInitialize() override;
    void OnTick() override;
    void FetchCurve();

    const Curve* curve = nullptr;
    float percent = 0;
    float starttime = 0;  // game time of the current sway
    Vec3 straightpos;
    Vec3 offset;
};

/// Turns toward its target and can hit nobody else; the target keeps the row's debuff.
class BulletTargetOnlyHomer final : public CBulletObjBase {
protected:
    void OnTick() override;
    void TrigMore(const Ref<Collider>& collider) override;
    void OnHitHero(const Ref<CEntityBase>& entity) override;
};

/// Turns toward its target at the row's rate and ends at its first hit.
class BulletTracking : public CBulletObjBase {
public:
    void Tracking();

protected:
    void OnTick() override;
    void OnHitHero(const Ref<CEntityBase>& entity) override;
};
