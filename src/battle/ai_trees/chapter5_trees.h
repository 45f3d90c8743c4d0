#pragma once

#include <memory>
#include <string>

#include "battle/ai/move/thunder_strikes.h"
#include "battle/ai_trees/table_tree.h"

class ParticleSystem;

/// The frost caller: a short series of lightning strikes on the room's quarters each pass of 4 s,
/// the strikes at a lead drawn once for each monster, then a wander.
class AIBehaviorTree_105102 final : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
    void Terminate() override;

    const std::shared_ptr<ActionThunder::ThunderPartDown>& Series() const { return receive; }

private:
    void Thunder();

    int bulletid = 10510201;
    float prev_scale = 1;
    int count = 3;
    float delay = 0.15f;  // seconds between strikes
    std::string prev_effect = "Assets/DynamicAssets/Resource/preveffect/BulletPrev_10510201.tpl";
    std::shared_ptr<ActionThunder::ThunderPartDown> receive;  // the last series started
};

/// The javelin thrower, whose throw the homies and the tribe's chief share.
class AIBehaviorTree_105103 : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

protected:
    /// Throws one javelin, then wanders a little.
    AINode GetSkillJavelin();
};

/// Jumps at its target now and then, and wanders in between.
class AIBehaviorTree_105105 : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

protected:
    /// A wander, or an aimed jump with the given move.
    AINode GetSkillJump(const AINode& move);
};

/// The frost hound's mother: bites, jumps, and calls pups of its kind two at a time.
class AIBehaviorTree_105406 final : public AIBehaviorTree_105105 {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

private:
    AINode Bite();
    AINode Call();
    void BiteBullet();

    float _distNear = 5;
    float _speedAniRunIncrease = 0;
    int _bulletIDBite = 10540601;
    float _offsetVFX = 3;  // how far ahead of its body the bite lands
    int _numAlive = 4;
    int _numCallEvery = 2;
    int _callRadiusMin = 2;
    int _callRadiusMax = 2;
    int _callID = 105105;
};

/// Gathers frost in its body before each shot, or rushes at the hero; it breaks in two at death.
class AIBehaviorTree_105407 : public AIBehaviorTree_table {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

protected:
    void OnEntityEvent_WillDead(const EventArgs& args) override;

    Ref<SceneObject> prepareEff;  // the charge-up effect under its body
    Ref<ParticleSystem> effParticle;
    bool _canDivide = true;
};

/// The shards of 105407, which break no further.
class AIBehaviorTree_105301 final : public AIBehaviorTree_105407 {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;
};

/// The homie that the tribe's chief calls: it stands, faces its target and throws only when its
/// chief tells it to. Nothing takes it as a target.
class AIBehaviorTree_105309 final : public AIBehaviorTree_105103 {
public:
    void Initialize(const Ref<CEntityBase>& entity) override;

protected:
    void OnEntityEvent_WillDead(const EventArgs& args) override;
};

/// Takes the charge-up effect from the pool and hangs it, still, under the body's effect mount;
/// with its first particle system, or none.
void AttachStillEffect(const Ref<CEntityBase>& entity, const std::string& path,
                       Ref<SceneObject>& effect, Ref<ParticleSystem>& particles);
/// Plays the particles when there are any.
void PlayParticles(const Ref<ParticleSystem>& particles);
