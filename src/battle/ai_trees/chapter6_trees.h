#pragma once

#include <string>

#include "battle/ai_trees/table_tree.h"

class SceneObject;

/// What several of the pass's monsters and bosses share: a charged shot, aimed at the target for
/// as long as the charge glows, and a turn to the target into a clip of their own.
class AIBehaviorTree_frost : public AIBehaviorTree_table {
public:
    void Terminate() override;

protected:
    /// Glows and keeps turning to the target for half a second, then fires `weapon`.
    AINode ChargedShot(int weapon);
    /// Turns to the target and plays `animationName` as its call; nothing without a target, and
    /// no clip for an empty name.
    void RotateToHero(const std::string& animationName);

private:
    void TimerRotate(float deltaTime);
    void Aim();
    void StopAiming();
    void ShowCharge(bool show);

    Ref<SceneObject> _charge;  // the glow at the muzzle while it charges
    bool _aiming = false;
};

/// The pass's sniper: walks a little, charges and fires.
class AIBehaviorTree_106101 final : public AIBehaviorTree_frost {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
};

/// Walks, then jumps at the target and fires on landing.
class AIBehaviorTree_106103 final : public AIBehaviorTree_frost {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
};

/// Walks a little and shoots its beam; the frost warden builds on its shot.
class AIBehaviorTree_106105 : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

protected:
    AINode GetSkillShoot();
};

/// A minor boss: the shot of 106105, a flight up and round the target over a spinning blade, and
/// a bursting tracker. Up in the air it cannot be targeted or touched; a stun or its death brings
/// it back down to where it stood, targetable and solid again.
class AIBehaviorTree_106405 final : public AIBehaviorTree_106105 {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

private:
    AINode GetSkillRound();
    AINode GetSkillTrack();
    void CirclingBullet();
    void EndCirclingBullet();
    void Untouchable();
    void Touchable();
    /// Gives back what the flight holds: its height, its targeting, its colliders and its blade.
    void ComeDown();

    const int _idBulletTrack = 10640303;
    const int _idBulletRound = 10640302;
    const float _height = 5;
    Ref<SceneObject> _bulletRound;
    float _heightOrigin = 0;
    bool _aloft = false;        // off the ground in its flight
    bool _untouchable = false;  // holds a collider-off request
};
