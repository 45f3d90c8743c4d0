/*
 * Moves that take a monster out of sight and bring it back somewhere else. The dives share a base
 * that picks the exit point in Initialize, ticks a sequence of callbacks and waits, and restores
 * height, collider and health bar in EndRun; each dive supplies its own sequence and steps. Two
 * flags record whether the collider and the bar are currently switched off, so each request is
 * matched by one release. The fading move uses no sequence: it schedules timed actions and lets
 * one overall time of 2.5 s decide when it is done.
 */
#include "battle/ai/move/burrow_leaves.h"

#include <string>

#include "base/log.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/nodes/composites.h"
#include "battle/ai/nodes/simple_leaves.h"
#include "battle/ai_trees/floor_trees.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/c_action.h"

namespace {

constexpr int kSurfacingSound = 5100006;
constexpr int kDiveSound = 3100077;

}  // namespace

AIBehavior_burrow::AIBehavior_burrow(const Ref<CEntityBase>& entity, int range,
                                     const Delegate<>& upCB, const Delegate<>& downCB,
                                     const char* refusal)
    : AIBehavior_move(entity), onDown(downCB), onUp(upCB), range(range) {
    // The floor tree is looked up only here, so it must already be set on the entity when the leaf
    // is built. Otherwise the reference stays null, Initialize picks no exit and Update answers
    // FAIL.
    const Ref<CEntityAIBase> ai = entity ? entity.As<CEntityAIBase>() : nullptr;
    if (ai && ai->BehaviorTree) m_AIGroiund = ai->BehaviorTree.As<AIBehaviorTree_floor>();
    if (!m_AIGroiund && entity) {
        logging::Error("【AI行为树】Entity{}{}", entity->IDEntity, refusal);
    }
}

// The order of the list is the order of the dive: a step starts once the one before it has
// succeeded.
AINode AIBehavior_burrow::Steps(std::initializer_list<AINode> steps) {
    const Ptr<AIBehavior_sequence> sequence = New<AIBehavior_sequence>();
    for (const AINode& step : steps) sequence->AddChild(step);
    return sequence;
}

AINode AIBehavior_burrow::Do(void (AIBehavior_burrow::*step)()) {
    return New<AIBehavior_callback>(Delegate<>{this, step});
}

AINode AIBehavior_burrow::Wait(float seconds) {
    return New<AIBehavior_wait>(seconds);
}

// Gives 0 when the entity has no machine or the machine has no such state.
float AIBehavior_burrow::SkillTime() const {
    AniFSMMachine_entity* fsm = Fsm();
    const auto state = fsm ? fsm->GetState(AniFSMName::s_Skill) : nullptr;
    return state ? state->Time() : 0;
}

void AIBehavior_burrow::Initialize() {
    if (!m_AIGroiund) return;
    bMissHP = false;
    // The exit is chosen before the dive, on a ring around where the monster stands now. The map's
    // second coordinate becomes world z, so (4, 7) turns into (4, 0, 7).
    const Vec2 ring = Map().RandomItemSide(Entity, range);
    endpos = {ring.x, 0, ring.y};
}

EAIBehaviorState AIBehavior_burrow::Update(float deltaTime) {
    // A burrower whose tree is not a floor tree cannot dive.
    if (!m_AIGroiund || !_root) return FAIL;
    return _root->Tick(deltaTime);
}

void AIBehavior_burrow::EndRun() {
    // A dive cut short comes up where it is, starts afresh next time, and takes back what it
    // asked for.
    const Vec3 at = Entity->Position();
    Entity->SetPosition({at.x, 0, at.z});
    // After a dive that ran to its end both flags are already down, so the two releases below do
    // nothing; they matter when the run stops while the monster is under the floor.
    if (_root) _root->Abort();
    ColliderOn();
    if (std::exchange(bMissHP, false)) Entity->ShowHP(true);
}

void AIBehavior_burrow::PlaySkillClip() {
    if (AniFSMMachine_entity* fsm = Fsm()) {
        // The state's name serves here as the name of a clip, played as a one-shot, and the
        // machine's "Skill" state itself is not entered.
        fsm->PlayAni(std::string(AniFSMName::s_Skill), 1, false, {}, {}, {}, true);
    }
}

void AIBehavior_burrow::GroundHide() {
    if (m_AIGroiund) m_AIGroiund->GroundShow(false);
}

void AIBehavior_burrow::GroundShowAgain() {
    if (m_AIGroiund) m_AIGroiund->GroundShow(true);
}

void AIBehavior_burrow::Down() {
    if (onDown) onDown();
}

void AIBehavior_burrow::Up() {
    if (onUp) onUp();
}

void AIBehavior_burrow::HideHP() {
    // Only the first call in a dive sends the request, so the single ShowHP(true) in Surfacing or
    // EndRun balances it.
    if (std::exchange(bMissHP, true)) return;
    Entity->ShowHP(false);
}

void AIBehavior_burrow::ColliderOff() {
    if (std::exchange(colliderOff, true)) return;
    Entity->SetCollider(false);
}

void AIBehavior_burrow::ColliderOn() {
    // Without an earlier ColliderOff this does nothing, so it may be called from several steps and
    // again from EndRun without releasing a request twice.
    if (!std::exchange(colliderOff, false)) return;
    Entity->SetCollider(true);
}

void AIBehavior_burrow::PlaceUnder(float depth) {
    // The collider goes off before the body moves below the floor, which lies at height 0. Only
    // the height changes here; the move to the exit waits for Surfacing.
    ColliderOff();
    const Vec3 at = Entity->Position();
    Entity->SetPosition({at.x, depth, at.z});
}

// Brings the body to the exit chosen at the start and gives back the decal and the bar. The
// collider is still off at this point; each sequence switches it on in a later step.
void AIBehavior_burrow::Surfacing() {
    EndWalk();
    Entity->SetPosition({endpos.x, 0, endpos.z});
    GroundShowAgain();
    if (std::exchange(bMissHP, false)) Entity->ShowHP(true);
    SoundManager::Instance().PlayMonsterSkill(kSurfacingSound);
}

// The shallow dive.

AIBehavior_move103104::AIBehavior_move103104(const Ref<CEntityBase>& entity, int range,
                                             const Delegate<>& upCB, const Delegate<>& downCB)
    : AIBehavior_burrow(entity, range, upCB, downCB, "无法使用AI行为103104，请检查") {
    const float skill = SkillTime();
    // A pointer to a method of this class does not convert to a pointer to a base method, so Do
    // cannot take the class's own steps and this helper wraps them.
    const auto self = [this](void (AIBehavior_move103104::*step)()) {
        return New<AIBehavior_callback>(Delegate<>{this, step});
    };
    // With a Skill time of 1 s: the decal goes at 1.0, the body sinks at 1.5, surfaces at 3.0, and
    // the collider returns at 3.5 with a second clip. Ticks add a little to each wait.
    _root =
        Steps({Do(&AIBehavior_move103104::PlaySkillClip), Wait(skill),
               self(&AIBehavior_move103104::SinkStart), Wait(0.5f),
               self(&AIBehavior_move103104::SinkShallow), Wait(1.5f),
               Do(&AIBehavior_move103104::Surfacing), Do(&AIBehavior_move103104::Up), Wait(0.5f),
               Do(&AIBehavior_move103104::ColliderOn), Do(&AIBehavior_move103104::PlaySkillClip)});
}

void AIBehavior_move103104::Initialize() {
    // The base must run first because it clears bMissHP. Hiding the bar before it would lose the
    // flag, and nothing would show the bar again.
    AIBehavior_burrow::Initialize();
    if (m_AIGroiund) HideHP();
}

// The deep dive.

AIBehavior_move103401::AIBehavior_move103401(const Ref<CEntityBase>& entity, int range,
                                             const Delegate<>& upCB, const Delegate<>& downCB)
    : AIBehavior_burrow(entity, range, upCB, downCB, "无法使用AI行为103401，请检查") {
    // Read once, when the leaf is built, so a later change of the state's time does not move the
    // waits below.
    const float skill = SkillTime();
    const auto self = [this](void (AIBehavior_move103401::*step)()) {
        return New<AIBehavior_callback>(Delegate<>{this, step});
    };
    // With a Skill time of 1 s: the down callback comes at 0.9, the decal goes at 1.7, the body
    // sinks at 1.8, surfaces at 2.3, and the collider returns at 2.6.
    _root = Steps({Do(&AIBehavior_move103401::PlaySkillClip), Wait(skill - 0.1f),
                   Do(&AIBehavior_move103401::Down), Wait(skill - 0.2f),
                   Do(&AIBehavior_move103401::GroundHide), Wait(0.1f),
                   self(&AIBehavior_move103401::SinkDeep), Wait(0.5f),
                   self(&AIBehavior_move103401::SurfaceRunning), Wait(0.3f),
                   Do(&AIBehavior_move103401::ColliderOn)});
}

void AIBehavior_move103401::Initialize() {
    AIBehavior_burrow::Initialize();
    if (m_AIGroiund) HideHP();
}

void AIBehavior_move103401::SinkDeep() {
    PlaceUnder(-10);
}

void AIBehavior_move103401::SurfaceRunning() {
    Surfacing();
    if (AniFSMMachine_entity* fsm = Fsm()) {
        fsm->PlayAni(std::string(AniFSMName::s_Run), 1, false, {}, {}, {}, true);
    }
    // The callback comes last, when the monster is already at its new place and the Run clip has
    // been asked for.
    Up();
}

// The dive that comes up casting.

void AIBehavior_move10740501::Initialize() {
    AIBehavior_burrow::Initialize();
    if (!m_AIGroiund) return;
    const float skill = SkillTime();
    const auto self = [this](void (AIBehavior_move10740501::*step)()) {
        return New<AIBehavior_callback>(Delegate<>{this, step});
    };
    // Built anew at each start, with the Skill time as it stands then. For 1 s: down callback at
    // 0.2, under the floor at 1.2, up again at 2.2, the shot at 2.7 and the end at 3.7.
    _root =
        Steps({self(&AIBehavior_move10740501::Dive), Wait(0.2f), Do(&AIBehavior_move10740501::Down),
               Wait(skill), self(&AIBehavior_move10740501::SinkDeep), Wait(1),
               self(&AIBehavior_move10740501::SurfaceCasting),
               Do(&AIBehavior_move10740501::ColliderOn), Do(&AIBehavior_move10740501::Up),
               Wait(0.5f), self(&AIBehavior_move10740501::ComeOut), Wait(1)});
}

void AIBehavior_move10740501::Dive() {
    SoundManager::Instance().PlayUI(kDiveSound);
    if (AniFSMMachine_entity* fsm = Fsm()) {
        // A state takes a changed clip from its next entry on, so the clip is swapped before the
        // state is forced.
        fsm->ChangeAni(AniFSMName::s_Skill, "Attack2Prev");
        fsm->ForceState(AniFSMName::s_Skill);
    }
    HideHP();
}

void AIBehavior_move10740501::SinkDeep() {
    GroundHide();
    PlaceUnder(-10);
}

void AIBehavior_move10740501::SurfaceCasting() {
    Surfacing();
    if (AniFSMMachine_entity* fsm = Fsm()) {
        fsm->ChangeAni(AniFSMName::s_Skill, "Attack2End");
        fsm->ForceState(AniFSMName::s_Skill);
    }
    Up();
}

void AIBehavior_move10740501::ComeOut() {
    // Does nothing when the step after surfacing has already switched the collider on.
    ColliderOn();
    FireWeapon(10740503);
}

// Fade and reappear.

AIBehavior_move1033::AIBehavior_move1033(const Ref<CEntityBase>& entity, float maxUnits, int range,
                                         bool move2target)
    : AIBehavior_move(entity), range(range), maxUnits(maxUnits), move2target(move2target) {}

void AIBehavior_move1033::Initialize() {
    bExcuteShow = false;
    mCondition.reset();
    const Ref<CEntityBase> target = Target();
    // Without a target there is nothing to be far from.
    if (!target || Distance(Entity->Position(), target->Position()) < maxUnits) return;
    if (AniFSMMachine_entity* fsm = Fsm()) {
        fsm->ChangeAni(AniFSMName::s_Skill, "MoveMiss");
        fsm->ChangeState(AniFSMName::s_Skill);
    }
    // Drops the schedule of an earlier run before a new one is made, so the two do not overlap.
    if (action) action->Dispose();
    action = New<CActionFight>(this);
    action->Initialize(Entity);
    // The waits follow one another: effect at 0.5 s, hidden at 0.9, spot chosen at 1.5, back in
    // view at 1.9. That leaves 0.6 s of the 2.5 s run for the appearing clip.
    action->AddActionWaitDelegate(0.5f, {this, [this] { Entity->PlayEffect(3100018); }});
    action->AddActionWaitDelegate(0.4f, {this, [this] {
                                             Entity->ShowEntity(false);
                                             bExcuteShow = true;
                                         }});
    action->AddActionWaitDelegate(
        0.6f, {this, [this] {
                   const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
                   // Chosen while the monster is hidden, so the ring lies around the hero's
                   // position at that moment and not at the start of the fade. Without the flag or
                   // a hero, any random map position is taken and the range plays no part.
                   const Vec2 spot = move2target && hero ? Map().RandomItemSide(hero, range)
                                                         : Map().RandomPosition();
                   endpos = {spot.x, 0, spot.y};
               }});
    action->AddActionWaitDelegate(0.4f, {this, [this] {
                                             Entity->SetPosition(endpos);
                                             Entity->ShowEntity(true);
                                             // Lowered together with showing the entity, so
                                             // Terminate does not show it a second time.
                                             bExcuteShow = false;
                                             if (AniFSMMachine_entity* fsm = Fsm()) {
                                                 fsm->ChangeAni(AniFSMName::s_Skill, "MoveShow");
                                                 fsm->ChangeState(AniFSMName::s_Skill);
                                             }
                                             Entity->PlayEffect(3100018);
                                         }});
    mCondition = ActionConditionTime(2.5f);
}

EAIBehaviorState AIBehavior_move1033::Update(float) {
    if (!mCondition || !mCondition->IsFinish()) return RUNNING;
    mCondition.reset();
    return SUCCESS;
}

void AIBehavior_move1033::Terminate() {
    // Stopping between hiding and showing would leave the monster invisible. It reappears where it
    // vanished, since the step that moves it is also the one that lowers this flag.
    if (std::exchange(bExcuteShow, false)) Entity->ShowEntity(true);
    if (action) action->Dispose();
    action = nullptr;
}
