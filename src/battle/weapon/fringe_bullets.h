#pragma once

/// The ring that the gunners beyond the room's edge fire: a harmless centre that flies straight
/// with its radius swinging, and satellites that circle it until it ends.

#include "battle/weapon/bullet/bullet_obj_base.h"

class Bullet20210202 final : public CBulletObjBase {
public:
    static constexpr float radius[2] = {5, 5};  // at the start and at each turn of a swing
    static constexpr float RadLerpTime = 1;     // seconds a swing

    float MaxCheckFar() const override { return 60; }

    float curRad = radius[0];

protected:
    void OnInitialize() override;
    void OnTick() override;

    float radLerp = 0;  // a tick, fixed by the first frame's time
    float passTime = 0;
};

class Bullet20210203 final : public CBulletObjBase {
public:
    static constexpr float rotateSpeed = 1;  // degrees a tick

    float MaxCheckFar() const override { return 50; }

    /// The centre it circles; set by whoever fires the ring.
    Ref<Bullet20210202> MainBullet;

protected:
    void OnInitialize() override;
    void OnTick() override;
    void OnDispose() override;

    bool isElapsed = false;
};
