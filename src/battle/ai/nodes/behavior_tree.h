#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "base/registry.h"
#include "battle/ai/nodes/entity_leaves.h"
#include "battle/ai/nodes/node_builders.h"

class CEntityAIBase;

/// A tree of nodes with a root.
class AIBehaviorTree : public Object {
public:
    virtual void Initialize() {}
    virtual void Terminate() {}
    virtual void Update(float deltaTime);

    const AINode& Root() const { return root; }

protected:
    AINode root;
};

class AIBehaviorTree_base : public AIBehaviorTree {
public:
    void Initialize() override {}
    void Terminate() override {}
};

/// The tree of one monster. It waits a moment after it is made, hears when the monster is
/// stunned, is about to die or is hit, and has the words its subclasses build their nodes in.
///
/// A subclass calls `AIBehaviorTree_entity::Initialize(entity)` first, then sets `root`.
class AIBehaviorTree_entity : public AIBehaviorTree_base, public AINodeBuilders {
public:
    using Handlers = std::vector<std::pair<std::string_view, EventHandle>>;

    void Initialize() override { AIBehaviorTree_base::Initialize(); }
    void Terminate() override;
    void Update(float deltaTime) override;

    /// The monster's events that the tree hears, by key.
    Handlers DicEntityEventNHandle();
    virtual void Initialize(const Ref<CEntityBase>& entity);

    bool IsEntityAlive() const;
    /// Alive, and with a target.
    bool GetConditions();
    Ref<CEntityAIBase> EntityAI() const;
    const Ref<CEntityBase>& GetEntity() const { return Entity; }

    bool IsDelayUpdate = false;
    /// The tutorial's scripted moves; it calls `OnGuideUpdate` after each tick.
    bool bGuiding = false;

protected:
    virtual void OnGuideUpdate(float /*dt*/) {}
    virtual void OnEntityEvent_BeDizzy(const EventArgs& args);
    virtual void OnEntityEvent_WillDead(const EventArgs& /*args*/) {}
    virtual void OnEntityEvent_Hitted(const EventArgs& /*args*/) {}

    // The building blocks of the trees. Times are milliseconds.
    AINode GetActionWait(int waitTime);
    AINode GetActionWaitRandom(int min, int max);
    AINode GetActionAttack(int attackId, bool rotate);
    AINode GetActionAttackSpecial(int attackId, bool rotate);
    /// Attacks, turning first, then waits; a maximum of -1 waits exactly the minimum.
    AINode GetActionAttackWait(int attackID, int waittime, int waitmaxtime = -1);
    AINode GetActionDelegate(const Delegate<>& callback);
    AINode GetActionWaitDelegate(int time, const Delegate<>& action);
    AINode GetActionRotate(float angle);
    AINode GetActionRotateToEntity(const Ref<CEntityBase>& target);
    AINode GetActionRotateToPos(Vec3 pos);
    /// The condition node of `GetConditions`.
    AINode AliveWithTarget();
    /// The weapon of the monster's row.
    int ConfiguredWeapon() const;

    Ref<CEntityBase> Entity;

private:
    bool _isUpdate = true;
    float _tickInitialize = 0;
    float _timeDelay_room = 0;
    float _timeDelay_dynamicCreate = 0.3f;
};

/// Makes a monster's tree by its id.
using AITreeRegistry = Registry<AIBehaviorTree_entity>;

/// The tree of the row's script id, or else of the monster's own id; empty when neither has one.
Ptr<AIBehaviorTree_entity> MakeEntityTree(const CEntityBase& entity);
