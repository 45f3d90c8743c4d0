#pragma once

/// The lanes of slowing ground that bosses lay about them: each stretches out in 0.5 s with a
/// sweep bullet that hurts along the part still growing, and heroes are slowed by the count of
/// lanes they stand in.
///
///     lane->SetEntity(boss);   // placed by the tree first
///     lane->CreateBullet();

#include "battle/session/rooms/battle_area.h"
#include "engine/math/vector.h"

class BoxCollider;
class SceneObject;

/// A lane that grows forward from its origin.
class Bullet10740202_SlowdownArea : public BattleArea2Hero {
public:
    static constexpr float _timeExtend = 0.5f;  // seconds to its full length
    static constexpr int _idBullet = 10740203;

    /// Its sweep bullet, once the tree has placed the lane and set its entity.
    void CreateBullet();

protected:
    virtual Vec3 GetColliderCenter(float depth) const;

    void AwakeInternal() override;
    void OnEnableInternal() override;
    void OnDisableInternal() override;
    void OnFrameUpdate() override;

private:
    void ReturnBullet();

    Vec3 _colliderSize{2, 4, 10};  // the box's own size, once it is made
    float _tickExtended = 0;
    Ref<BoxCollider> _collider;
    bool _isExtended = false;
    Ref<SceneObject> _bullet;
    Ref<BoxCollider> _colliderBullet;
};

/// A lane that grows both ways from its middle.
class Bullet10740101_SlowdownArea final : public Bullet10740202_SlowdownArea {
protected:
    Vec3 GetColliderCenter(float depth) const override;
};
