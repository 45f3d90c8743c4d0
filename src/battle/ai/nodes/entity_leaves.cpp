/*
 * These leaves let a tree act on its monster: they play clips, attack, summon, split and turn, and
 * beside them stand a weighted pick and a cooldown queue. The longer actions are started on the
 * monster's own components and then polled, or flagged by a callback, with RUNNING returned
 * meanwhile. Several leaves return SUCCESS when a component they need is missing, so that a
 * sequence moves on. The queue charges its cooldown wrappers on each tick and holds on to the one
 * it picked until that one succeeds.
 */
#include "battle/ai/nodes/entity_leaves.h"

#include <limits>

#include "base/log.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/session/controls/attack_control.h"
#include "battle/weapon/attack_script.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"

AIBehavior_entity::AIBehavior_entity(const Ref<CEntityBase>& entity) : Entity(entity) {
    if (Entity) {
        // The handler is virtual, so a derived leaf reacts by overriding it and needs no
        // subscription of its own.
        Entity->AddEvent(EntityEvent::BeDizzy, {this, &AIBehavior_entity::OnEntityEvent_BeDizzy});
    }
}

Ref<CEntityBase> AIBehavior_entity::Target() const {
    return Entity ? Entity->AttackTarget() : nullptr;
}

Ref<CEntityAIBase> AIBehavior_entity::EntityAI() const {
    return Entity.As<CEntityAIBase>();
}

AIBehavior_ani::AIBehavior_ani(const Ref<CEntityBase>& entity, std::string aniClipName,
                               float percent, bool isResume, float speed, bool canAbort)
    : AIBehavior_entity(entity),
      _percent(std::clamp(percent, 0.f, 1.f)),
      _aniClipName(std::move(aniClipName)),
      _speed(speed),
      _isResume(isResume),
      _canAbort(canAbort) {}

void AIBehavior_ani::Initialize() {
    // Cleared before PlayAni, so that a callback raised inside that call is not wiped out.
    _shouldSuccess = false;
    if (!Entity || !Entity->AniFSMMachine) return;
    // The callbacks just set the flag that Update reads. A share of 0 lets the first one finish
    // the leaf; a share of 0.5 waits for a progress of 0.5 or more. The last two succeed without a
    // test, so a clip that ends early or is cut off does not leave the leaf RUNNING.
    Entity->AniFSMMachine->PlayAni(_aniClipName, _speed, _isResume,
                                   {this,
                                    [this] {
                                        if (std::abs(_percent) < 0.001f) Succeed();
                                    }},
                                   {this,
                                    [this](float progress) {
                                        if (progress >= _percent) Succeed();
                                    }},
                                   {this, &AIBehavior_ani::Succeed}, _canAbort,
                                   {this, [this](float) { Succeed(); }});
}

EAIBehaviorState AIBehavior_ani::Update(float) {
    return _shouldSuccess ? SUCCESS : RUNNING;
}

AIBehavior_attack::AIBehavior_attack(const Ref<CEntityBase>& entity, int idWeapon, bool needRotate,
                                     bool isSpecial)
    : AIBehavior_entity(entity),
      _idWeapon(idWeapon),
      _needRotate(needRotate),
      _isSpecial(isSpecial) {}

void AIBehavior_attack::Initialize() {
    _isAttacking = false;
    if (const Ref<CEntityAIBase> ai = EntityAI(); ai && ai->AttackManager) {
        ai->AttackManager->UnLoad();
    }
}

EAIBehaviorState AIBehavior_attack::Update(float) {
    const Ref<CEntityAIBase> ai = EntityAI();
    if (!ai) {
        logging::Error("【AI行为树】Entity{}不具备攻击能力，请检查", Entity ? Entity->IDEntity : 0);
        return SUCCESS;
    }
    const Ptr<AttackControl>& aim = ai->AttackCtrl;
    // One run has three phases spread over ticks: turn, fire, wait. _isAttacking separates the
    // last from the others and keeps the weapon from being fired twice in a run.
    if (!_isAttacking) {
        if (_needRotate && aim) {
            aim->RotateUpdate(ai->AttackTarget());
            // Until the turn is over the weapon is held back, and each tick turns further. Without
            // an AttackCtrl the turn is skipped.
            if (!aim->RotateOver()) return RUNNING;
        }
        ai->UpdateAttackManager(_idWeapon, _needRotate, _isSpecial);
        _isAttacking = true;
        // The end is first tested on a later tick, not on the one that fires.
        return RUNNING;
    }
    // Both the script and the control must be done; whichever of them is missing counts as done.
    const bool scriptDone = !ai->AttackManager || ai->AttackManager->DataMgr().GetIsFinish();
    const bool attacking = aim && aim->GetAttacking();
    return scriptDone && !attacking ? SUCCESS : RUNNING;
}

AIBehavior_call::AIBehavior_call(const Ref<CEntityBase>& entity, int idCall, int maxNumAlive,
                                 int maxNumCall, int perNumCall, int minRadiusCall,
                                 int maxRadiusCall, CallData::Placement calPosiCall, bool aDragon)
    : AIBehavior_entity(entity) {
    // Without a CallManager, _treeCall stays empty and Update succeeds at once.
    const Ref<CEntityAIBase> ai = EntityAI();
    if (!ai || !ai->CallManager) {
        logging::Error("【召唤】Entity{}不具备召唤能力，请检查", Entity ? Entity->IDEntity : 0);
        return;
    }
    // The UID is the key that CanCall and DoCall later hand to the manager, so the record has to
    // be registered under it first.
    Calldata = {.UID = ai->CallManager->ApplyUIDCalldata(),
                .IDCall = idCall,
                .maxNumAlive = maxNumAlive,
                .maxNumCall = maxNumCall,
                .perNumCall = perNumCall,
                .minRadiusCall = minRadiusCall,
                .maxRadiusCall = maxRadiusCall,
                .calPosiCall = std::move(calPosiCall)};
    ai->CallManager->RegisterCalldata(Calldata);
    if (!aDragon) {
        // This short form calls without asking CanCall; the tree below asks it as a condition.
        _treeCall = New<AIBehavior_callback>(Delegate<>{this, &AIBehavior_call::DoCall});
        return;
    }
    const Ref<AniFSMState_base> callState =
        ai->AniFSMMachine ? ai->AniFSMMachine->GetState(AniFSMName::s_Call) : nullptr;
    // Without the state the time is 0, and both waits pass on their first tick.
    const float time = callState ? callState->Time() : 0;
    const auto sequence = New<AIBehavior_condiSequence>();
    sequence->AddCondi(New<AIBehavior_condi>(
        Delegate<bool()>{this, [this] { return Entity && !Entity->GetIsDead(); }}));
    sequence->AddCondi(New<AIBehavior_condi>(Delegate<bool()>{this, &AIBehavior_call::CanCall}));
    sequence->AddChild(New<AIBehavior_callback>(
        Delegate<>{this, [this] { Entity->ChangeAnimation(AniFSMName::s_Call); }}));
    // The two waits split the clip around the summons: a 2 s clip waits 0.8 s, calls, then waits
    // 1.2 s. Each step takes at least one tick, so the whole runs slightly longer than the clip.
    sequence->AddChild(New<AIBehavior_wait>(0.4f * time));
    sequence->AddChild(New<AIBehavior_callback>(Delegate<>{this, &AIBehavior_call::DoCall}));
    sequence->AddChild(New<AIBehavior_wait>(0.6f * time));
    _treeCall = sequence;
}

bool AIBehavior_call::CanCall() const {
    const Ref<CEntityAIBase> ai = EntityAI();
    return ai && ai->CallManager && ai->CallManager->CanCall(Calldata.UID);
}

void AIBehavior_call::DoCall() {
    if (const Ref<CEntityAIBase> ai = EntityAI(); ai && ai->CallManager) {
        ai->CallManager->Call(Calldata.UID);
    }
}

EAIBehaviorState AIBehavior_call::Update(float deltaTime) {
    return _treeCall ? _treeCall->Tick(deltaTime) : SUCCESS;
}

EAIBehaviorState AIBehavior_divide::Update(float) {
    if (const Ref<CEntityAIBase> ai = EntityAI()) {
        if (ai->DivideManager) ai->DivideManager->Divide(_idDivide, _numDivide, false);
    } else {
        logging::Info("【AI行为树】{}不具备分裂能力，请检查", Entity ? Entity->IDEntity : 0);
    }
    return SUCCESS;
}

void AIBehavior_rotate::Initialize() {
    // The heading is worked out once, when the turn is ordered, so a target that moves afterwards
    // is not followed.
    if (Entity && Entity->AttackCtrl && HasHeading()) Entity->AttackCtrl->RotateHero(Heading());
}

EAIBehaviorState AIBehavior_rotate::Update(float) {
    // The order matters: RotateOver() is reached only when the entity and its control exist.
    return !Entity || !Entity->AttackCtrl || !HasHeading() || Entity->AttackCtrl->RotateOver()
               ? SUCCESS
               : RUNNING;
}

float AIBehavior_rotateToEntity::Heading() const {
    if (!Entity || !_target) return 0;
    // The direction runs from the monster to the target on the ground plane; height is left out.
    const Vec3 to = _target->Position() - Entity->Position();
    return Utils::getAngle(to.x, to.z);
}

float AIBehavior_rotateToPosi::Heading() const {
    if (!Entity) return 0;
    const Vec3 to = _posi - Entity->Position();
    return Utils::getAngle(to.x, to.z);
}

void AIBehavior_random::AddChild(AINode child, int weight) {
    // The child goes in first, so that size minus one is its own place: the third child is
    // registered as 2.
    AIBehavior_composite::AddChild(std::move(child));
    _random.Add(static_cast<int>(_listChild.size()) - 1, weight);
}

// The call is logged and the list stays as it was, as in ClearChild below.
void AIBehavior_random::RemoveChild(const AINode&) {
    logging::Error("【AI行为树】WeightRandomCount暂不支持移除子节点，该操作可能引发错误");
}

void AIBehavior_random::ClearChild() {
    logging::Error("【AI行为树】WeightRandomCount暂不支持清空子节点，该操作可能引发错误");
}

void AIBehavior_random::Initialize() {
    AIBehavior_composite::Initialize();
    _curChild = nullptr;
    if (_listChild.empty()) return;
    const int index = _random.GetRandom();
    // An index outside the list leaves _curChild empty, and Update then succeeds. A valid pick is
    // held for the whole run, so a child that takes several ticks is not swapped midway.
    if (index >= 0 && index < CountOf(_listChild)) _curChild = _listChild[index];
}

EAIBehaviorState AIBehavior_random::Update(float deltaTime) {
    return _curChild ? _curChild->Tick(deltaTime) : SUCCESS;
}

// The start mark lies so far in the past that the first Progress clamps to 1: a new node is ready
// at once, not after a full cooldown.
AIBehavior_cd::AIBehavior_cd(float timeCD)
    : timeCD(timeCD),
      _tickTick(std::numeric_limits<float>::lowest()),
      _tickCur(CGameUpdater::TimeAlive()) {}

void AIBehavior_cd::Progress(float deltaTime) {
    if (Percent >= 1) return;
    _tickCur += deltaTime;
    // With a timeCD of 4, 2 s after a restart give 0.5. A timeCD of 0 or less is ready straight
    // away and avoids the division.
    Percent = timeCD > 0 ? std::clamp((_tickCur - _tickTick) / timeCD, 0.f, 1.f) : 1;
}

void AIBehavior_cd::RestartCooldown() {
    Percent = 0;
    // Both marks take the same moment, so the elapsed time starts at 0 and grows by what Progress
    // adds.
    _tickTick = _tickCur = CGameUpdater::TimeAlive();
}

void AIBehavior_cd::Initialize() {
    // With BEGIN_CD the cooldown already charges while the child runs; with END_CD it starts in
    // Terminate, so the child's running time is not counted.
    if (CDType == ECDType::BEGIN_CD) RestartCooldown();
}

EAIBehaviorState AIBehavior_cd::Update(float deltaTime) {
    return Child ? Child->Tick(deltaTime) : SUCCESS;
}

void AIBehavior_cd::Terminate() {
    if (CDType == ECDType::END_CD) RestartCooldown();
}

void AIBehavior_cd::AbortChildren() {
    if (Child) Child->Abort();
    RestartCooldown();
}

void AIBehavior_cdQueue::AddChild(const AINode& behavior, float timeCD, int priority,
                                  ECDType cdType, std::string name) {
    const auto cd = New<AIBehavior_cd>(timeCD);
    cd->AddChild(behavior);
    // The priority must be set before the sort below. Lower numbers come first, and equal ones
    // keep the order in which they were added.
    cd->Priority = priority;
    cd->CDType = cdType;
    cd->Name = std::move(name);
    _listCD.push_back(cd);
    std::stable_sort(_listCD.begin(), _listCD.end(),
                     [](const auto& a, const auto& b) { return a->Priority < b->Priority; });
}

Ref<AIBehavior_cd> AIBehavior_cdQueue::GetCD(std::string_view nameCD) const {
    for (const Ptr<AIBehavior_cd>& cd : _listCD) {
        // If a name is used twice, the entry earlier in priority order is returned.
        if (cd->Name == nameCD) return cd;
    }
    return nullptr;
}

EAIBehaviorState AIBehavior_cdQueue::Update(float deltaTime) {
    // The loop does not stop at a pick, since the remaining cooldowns must charge too. A node that
    // becomes ready while another is current has to wait, even with a better priority.
    for (const Ptr<AIBehavior_cd>& cd : _listCD) {
        cd->Progress(deltaTime);
        if (!CurChild && cd->Ready()) CurChild = cd;
    }
    if (!CurChild) return RUNNING;
    // A FAIL also keeps the node current, and it is ticked again next time.
    if (CurChild->Tick(deltaTime) != SUCCESS) return RUNNING;
    CurChild = nullptr;
    return SUCCESS;
}

void AIBehavior_cdQueue::AbortChildren() {
    for (const Ptr<AIBehavior_cd>& cd : _listCD) cd->Abort();
    CurChild = nullptr;
}
