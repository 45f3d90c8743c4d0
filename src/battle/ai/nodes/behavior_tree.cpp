/*
 * Ties a behaviour tree to one monster and builds the nodes its subclasses are made of.
 * MakeEntityTree picks the tree by id, Initialize hooks it to the monster's events and starts a
 * delay, and Update ticks the root once that delay is over. A stun event clears _isUpdate, which
 * holds back the root's ticks until a later event sets it again.
 */
#include "battle/ai/nodes/behavior_tree.h"

#include "base/log.h"
#include "battle/entity/entity_ai_base.h"
#include "config/facades/character_tables.h"
#include "core/timing/game_updater.h"
#include "engine/loop/random.h"

void AIBehaviorTree::Update(float deltaTime) {
    if (root) root->Tick(deltaTime);
}

// Initialize and Terminate both walk this list, so an event added here is also removed. The
// handlers are virtual, so a subclass can override one without registering it again.
AIBehaviorTree_entity::Handlers AIBehaviorTree_entity::DicEntityEventNHandle() {
    return {{EntityEvent::BeDizzy, {this, &AIBehaviorTree_entity::OnEntityEvent_BeDizzy}},
            {EntityEvent::WillDead, {this, &AIBehaviorTree_entity::OnEntityEvent_WillDead}},
            {EntityEvent::Hitted, {this, &AIBehaviorTree_entity::OnEntityEvent_Hitted}}};
}

void AIBehaviorTree_entity::Initialize(const Ref<CEntityBase>& entity) {
    Entity = entity;
    if (Entity) {
        for (const auto& [key, handle] : DicEntityEventNHandle()) Entity->AddEvent(key, handle);
    }
    IsDelayUpdate = true;
    _tickInitialize = CGameUpdater::TimeAlive();
    _timeDelay_room = Random::Float(0.5f, 0.7f);
    _timeDelay_dynamicCreate = 0.3f;
}

void AIBehaviorTree_entity::Terminate() {
    AIBehaviorTree_base::Terminate();
    if (!Entity) return;
    for (const auto& [key, handle] : DicEntityEventNHandle()) Entity->RemoveEvent(key, handle);
}

void AIBehaviorTree_entity::Update(float deltaTime) {
    if (IsDelayUpdate) {
        // A monster flagged bDivide or bCall waits the fixed 0.3 seconds instead of the drawn 0.5
        // to 0.7. The flags are read at each update, so they may be set after Initialize.
        const bool made = Entity && (Entity->bDivide || Entity->bCall);
        const float delay = made ? _timeDelay_dynamicCreate : _timeDelay_room;
        if (CGameUpdater::TimeAlive() - _tickInitialize < delay) return;
    }
    if (_isUpdate && root) root->Tick(deltaTime);
    if (bGuiding) OnGuideUpdate(deltaTime);
}

void AIBehaviorTree_entity::OnEntityEvent_BeDizzy(const EventArgs& args) {
    if (!args.Holds<int64_t>(0)) return;  // a flag travels as a whole number
    const bool dizzy = args.Get<bool>(0);
    _isUpdate = !dizzy;
    // Stopping the ticks alone would leave a running node half done. The abort ends it, and as the
    // root is then no longer RUNNING, its first tick after the stun calls Initialize again.
    if (dizzy && root) root->Abort();
}

bool AIBehaviorTree_entity::IsEntityAlive() const {
    return Entity && !Entity->GetIsDead();
}

bool AIBehaviorTree_entity::GetConditions() {
    // The first test also rules out an empty Entity, so the second may use it.
    return IsEntityAlive() && Entity->AttackTarget();
}

Ref<CEntityAIBase> AIBehaviorTree_entity::EntityAI() const {
    return Entity.As<CEntityAIBase>();
}

int AIBehaviorTree_entity::ConfiguredWeapon() const {
    return Entity && Entity->Data_table ? Entity->Data_table->iWeaponID : 0;
}

AINode AIBehaviorTree_entity::GetActionWait(int waitTime) {
    // The cast comes before the division, so 1500 gives 1.5 seconds; dividing whole numbers would
    // give 1.
    return New<AIBehavior_wait>(static_cast<float>(waitTime) / 1000, 0.f);
}

AINode AIBehaviorTree_entity::GetActionWaitRandom(int min, int max) {
    return New<AIBehavior_wait>(static_cast<float>(min) / 1000, static_cast<float>(max) / 1000);
}

AINode AIBehaviorTree_entity::GetActionAttack(int attackId, bool rotate) {
    return New<AIBehavior_attack>(Entity, attackId, rotate, false);
}

AINode AIBehaviorTree_entity::GetActionAttackSpecial(int attackId, bool rotate) {
    return New<AIBehavior_attack>(Entity, attackId, rotate, true);
}

AINode AIBehaviorTree_entity::GetActionAttackWait(int attackID, int waittime, int waitmaxtime) {
    return Sequence(GetActionAttack(attackID, true),
                    GetActionWaitRandom(waittime, waitmaxtime == -1 ? waittime : waitmaxtime));
}

AINode AIBehaviorTree_entity::GetActionDelegate(const Delegate<>& callback) {
    return New<AIBehavior_callback>(callback);
}

AINode AIBehaviorTree_entity::GetActionWaitDelegate(int time, const Delegate<>& action) {
    return Sequence(GetActionWait(time), GetActionDelegate(action));
}

AINode AIBehaviorTree_entity::GetActionRotate(float angle) {
    return New<AIBehavior_rotateAngle>(Entity, angle);
}

AINode AIBehaviorTree_entity::GetActionRotateToEntity(const Ref<CEntityBase>& target) {
    return New<AIBehavior_rotateToEntity>(Entity, target);
}

AINode AIBehaviorTree_entity::GetActionRotateToPos(Vec3 pos) {
    return New<AIBehavior_rotateToPosi>(Entity, pos);
}

AINode AIBehaviorTree_entity::AliveWithTarget() {
    return If({this, &AIBehaviorTree_entity::GetConditions});
}

Ptr<AIBehaviorTree_entity> MakeEntityTree(const CEntityBase& entity) {
    const int script = entity.Data_table ? entity.Data_table->iAIScriptId : 0;
    // A script id of 0 falls back to the monster's own id. If a nonzero script has no tree, the
    // error is logged and the own id is tried last.
    const int id = script != 0 ? script : entity.IDEntity;
    if (Ptr<AIBehaviorTree_entity> tree = AITreeRegistry::Make(id)) return tree;
    logging::Error("OnCreateModel error ai script id error:{}", entity.IDEntity);
    return AITreeRegistry::Make(entity.IDEntity);
}
