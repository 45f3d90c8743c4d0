#pragma once

#include <string>

#include "battle/ai/nodes/call_manager.h"
#include "battle/ai/nodes/composites.h"
#include "battle/ai/nodes/decorators.h"
#include "battle/ai/nodes/simple_leaves.h"
#include "core/events/event_mgr.h"
#include "core/math/weight_random.h"
#include "engine/math/vector.h"

class CEntityAIBase;
class CEntityBase;

/// A leaf that acts on its monster. It hears when the monster is stunned.
class AIBehavior_entity : public AIBehavior_base {
public:
    explicit AIBehavior_entity(const Ref<CEntityBase>& entity);

    /// The monster's attack target, which it looks up when it has none.
    Ref<CEntityBase> Target() const;
    const Ref<CEntityBase>& GetEntity() const { return Entity; }

protected:
    virtual void OnEntityEvent_BeDizzy(const EventArgs& /*args*/) {}
    /// The monster as one that thinks, or empty.
    Ref<CEntityAIBase> EntityAI() const;

    Ref<CEntityBase> Entity;
};

/// Plays a clip once and succeeds when it has run a share of its length, ended or was cut off.
class AIBehavior_ani : public AIBehavior_entity {
public:
    AIBehavior_ani(const Ref<CEntityBase>& entity, std::string aniClipName, float percent,
                   bool isResume, float speed, bool canAbort);

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

private:
    void Succeed() { _shouldSuccess = true; }

    float _percent;
    bool _shouldSuccess = false;
    std::string _aniClipName;
    float _speed;
    bool _isResume;
    bool _canAbort;
};

/// Fires a weapon once, turning to the target first if asked, and waits for the attack to end.
class AIBehavior_attack : public AIBehavior_entity {
public:
    AIBehavior_attack(const Ref<CEntityBase>& entity, int idWeapon, bool needRotate,
                      bool isSpecial);

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

private:
    int _idWeapon;
    bool _needRotate;
    bool _isSpecial;
    bool _isAttacking = false;
};

/// Summons a batch by a record that it registers when built. A dragon plays its "Call" clip
/// around the summons.
class AIBehavior_call : public AIBehavior_entity {
public:
    AIBehavior_call(const Ref<CEntityBase>& entity, int idCall, int maxNumAlive, int maxNumCall,
                    int perNumCall, int minRadiusCall, int maxRadiusCall,
                    CallData::Placement calPosiCall = {}, bool aDragon = false);

    int64_t CallUID() const { return Calldata.UID; }

protected:
    EAIBehaviorState Update(float deltaTime) override;

private:
    bool CanCall() const;
    void DoCall();

    CallData Calldata;
    AINode _treeCall;
};

/// Splits the monster into pieces, and succeeds at once.
class AIBehavior_divide : public AIBehavior_entity {
public:
    AIBehavior_divide(const Ref<CEntityBase>& entity, int idDivide, int numDivide)
        : AIBehavior_entity(entity), _idDivide(idDivide), _numDivide(numDivide) {}

protected:
    EAIBehaviorState Update(float deltaTime) override;

private:
    int _idDivide;
    int _numDivide;
};

/// Turns the monster to a heading, and succeeds once it is round.
class AIBehavior_rotate : public AIBehavior_entity {
protected:
    using AIBehavior_entity::AIBehavior_entity;

    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    virtual float Heading() const = 0;
    /// False when there is nothing to turn toward: the turn then succeeds where it stands.
    virtual bool HasHeading() const { return true; }
};

class AIBehavior_rotateAngle : public AIBehavior_rotate {
public:
    AIBehavior_rotateAngle(const Ref<CEntityBase>& entity, float angle)
        : AIBehavior_rotate(entity), _angle(angle) {}

protected:
    float Heading() const override { return _angle; }

private:
    float _angle;
};

class AIBehavior_rotateToEntity : public AIBehavior_rotate {
public:
    AIBehavior_rotateToEntity(const Ref<CEntityBase>& entity, const Ref<CEntityBase>& target)
        : AIBehavior_rotate(entity), _target(target) {}

protected:
    float Heading() const override;
    bool HasHeading() const override { return static_cast<bool>(_target); }

private:
    Ref<CEntityBase> _target;  // bound when the tree was built; it may be gone by now
};

class AIBehavior_rotateToPosi : public AIBehavior_rotate {
public:
    AIBehavior_rotateToPosi(const Ref<CEntityBase>& entity, Vec3 posi)
        : AIBehavior_rotate(entity), _posi(posi) {}

protected:
    float Heading() const override;

private:
    Vec3 _posi;
};

/// Runs one child picked by weight each time it starts.
class AIBehavior_random : public AIBehavior_composite {
public:
    explicit AIBehavior_random(int maxContinue) : _random(maxContinue) {}

    void AddChild(AINode child) override { AddChild(std::move(child), 1); }
    void AddChild(AINode child, int weight);
    /// Refused: the weights stand by the children's places.
    void RemoveChild(const AINode& child) override;
    void ClearChild() override;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

private:
    Ko::Util::WeightRandomCount _random;
    AINode _curChild;
};

enum class ECDType { BEGIN_CD, END_CD };

/// Guards a node by a cooldown; the queue that holds it decides when it is ready.
class AIBehavior_cd : public AIBehavior_decorator {
public:
    explicit AIBehavior_cd(float timeCD);

    void Progress(float deltaTime);
    bool Ready() const { return Percent >= 1; }
    void RestartCooldown();

    std::string Name;
    int Priority = 0;
    ECDType CDType = ECDType::BEGIN_CD;
    float timeCD;
    float Percent = 0;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override;
    /// An abort restarts the cooldown, whatever its type.
    void AbortChildren() override;

private:
    float _tickTick;
    float _tickCur;
};

/// Runs the first ready one of its cooled-down nodes, by priority, to its success.
class AIBehavior_cdQueue : public AIBehavior_base {
public:
    void AddChild(const AINode& behavior, float timeCD, int priority, ECDType cdType,
                  std::string name);
    Ref<AIBehavior_cd> GetCD(std::string_view nameCD) const;

protected:
    EAIBehaviorState Update(float deltaTime) override;
    void AbortChildren() override;

private:
    std::vector<Ptr<AIBehavior_cd>> _listCD;
    Ref<AIBehavior_cd> CurChild;
};
