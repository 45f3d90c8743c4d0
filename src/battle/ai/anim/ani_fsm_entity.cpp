/*
 * Builds the animation states of a battle entity and ties their clips to combat: the begin and end
 * of a clip tell the weapon how the attack stands, strike the blow and send the machine on.
 * Initialize turns two tables into states and transitions, and the states take Entity at that
 * point, so it has to be set by then. A normal attack runs from AttackPrev, whose end strikes,
 * into AttackEnd, whose end resumes the history state. PlayAni plays a clip of the caller's choice
 * through two reusable raw states, which carry the caller's callbacks for one play. A fire role
 * swaps in its own AttackPrev and conditional ways into it.
 */
#include "battle/ai/anim/ani_fsm_entity.h"

#include "base/log.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/hero/entity_hero_fire.h"
#include "battle/weapon/weapon_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "engine/animation/clip_player.h"

namespace N = AniFSMName;

namespace {

/// What the weapon is told as an attack goes through its states.
enum class WeaponAct { FightStart, FightStartEnd, FightEndStart, FightEndEnd, FightInterrupt };

// Does nothing without an entity or a weapon, so the states run the same for an unarmed entity.
void TellWeapon(const Ref<CEntityBase>& entity, WeaponAct act) {
    if (!entity || !entity->WeaponObj) return;
    // Held, so that a handler which changes the weapon finishes the call on this one.
    const Ptr<WpObj_Base> weapon = entity->WeaponObj;
    CWeaponEventActionData& events = weapon->ActionData();
    switch (act) {
        case WeaponAct::FightStart: events.Act_FightStart(); break;
        case WeaponAct::FightStartEnd: events.Act_FightStartEnd(); break;
        case WeaponAct::FightEndStart: events.Act_FightEndStart(); break;
        case WeaponAct::FightEndEnd: events.Act_FightEndEnd(); break;
        case WeaponAct::FightInterrupt: events.Act_FightInterrupt(); break;
    }
}

/// What a standard state does at the begin and the end of its clip.
enum class Hook { None, Run, Hitted, Resume, AttackEnd, Skill, JumpEnd };

struct StandardState {
    std::string_view name;
    std::string_view clip;
    int speedIndex;  // into the row's speeds; -1 for 1
    bool crossFade;
    Hook hook;
};

// In the order that they are made; "AttackPrev" has a class of its own.
constexpr StandardState kStates[] = {
    {N::s_Idle, "Idle", 0, true, Hook::None},
    {N::s_Run, "Run", 1, true, Hook::Run},
    {N::s_Hitted, "Hitted", 2, false, Hook::Hitted},
    {N::s_Dizzy, "Idle", 9, false, Hook::Resume},
    {N::s_Dead, "Dead", 5, false, Hook::None},
    {N::s_AttackPrev, "AttackPrev", 3, false, Hook::None},
    {N::s_AttackEnd, "AttackEnd", 4, false, Hook::AttackEnd},
    {N::s_Skill, "Skill", 7, false, Hook::Skill},
    {N::s_SkillEnd, "SkillEnd", -1, false, Hook::None},
    {N::s_Call, "Call", 6, false, Hook::Resume},
    {N::s_Continuous, "Continuous", 8, false, Hook::None},
    {N::s_JumpPrev, "JumpPrev", -1, true, Hook::None},
    {N::s_JumpEnd, "JumpEnd", -1, true, Hook::JumpEnd},
};

struct Ways {
    std::string_view from;
    std::initializer_list<std::string_view> to;
};

// A hit breaks into Idle and Run alone, as no other row leads to Hitted. Dizzy leads to itself, so
// it can be started afresh while it lasts. Dead has no row: Initialize opens it from everywhere
// with IsAnyToState, and no row leads out of it.
const Ways kTransitions[] = {
    {N::s_Idle,
     {N::s_Run, N::s_Hitted, N::s_AttackPrev, N::s_Skill, N::s_Call, N::s_Continuous, N::s_Dizzy,
      N::s_JumpPrev}},
    {N::s_AttackPrev, {N::s_Run, N::s_AttackEnd, N::s_Dizzy}},
    {N::s_AttackEnd, {N::s_Idle, N::s_Run, N::s_Dizzy}},
    {N::s_Call, {N::s_Dizzy, N::s_Idle, N::s_Run}},
    {N::s_Hitted,
     {N::s_AttackPrev, N::s_Skill, N::s_Call, N::s_Continuous, N::s_Dizzy, N::s_Run, N::s_Idle,
      N::s_JumpPrev}},
    {N::s_Run,
     {N::s_Idle, N::s_Hitted, N::s_AttackPrev, N::s_Skill, N::s_Call, N::s_Continuous, N::s_Dizzy,
      N::s_JumpPrev}},
    {N::s_Skill, {N::s_Dizzy, N::s_SkillEnd, N::s_Idle, N::s_Run}},
    {N::s_SkillEnd, {N::s_Skill, N::s_Idle, N::s_Run}},
    {N::s_Continuous, {N::s_Dizzy}},
    {N::s_Dizzy, {N::s_Idle, N::s_Dizzy}},
    {N::s_JumpPrev, {N::s_JumpEnd}},
    {N::s_JumpEnd, {N::s_Idle, N::s_Run}},
};

/// Gives a standard state its hooks, as closures over the state and its entity.
void Hooks(AniFSMState_aniCallback& state, Hook hook, const Ref<CEntityBase>& entity) {
    const Ref<AniFSMState_aniCallback> self = &state;
    // Read when a hook fires, not now: Initialize calls Hooks before AddState sets Machine, so a
    // copy taken here would still be null.
    const auto machine = [self] { return self->Machine; };
    switch (hook) {
        case Hook::None: break;
        case Hook::Run:
            // Run can cut off AttackPrev or AttackEnd, whose Exit stops their timing, so their own
            // end hooks do not come. The weapon's attack is closed from here instead, each time
            // the Run clip begins, whether or not an attack was under way.
            state.CallbackAniBegin = {&state, [entity] {
                                          TellWeapon(entity, WeaponAct::FightInterrupt);
                                          TellWeapon(entity, WeaponAct::FightEndEnd);
                                      }};
            break;
        case Hook::Hitted:
            state.CallbackAniEnd = {&state, [entity, machine] {
                                        if (entity) entity->OnHittedAnimationEnd();
                                        if (machine()) machine()->ResumeHistory();
                                    }};
            break;
        case Hook::Resume:
            state.CallbackAniEnd = {&state, [machine] {
                                        if (machine()) machine()->ResumeHistory();
                                    }};
            break;
        case Hook::AttackEnd:
            state.CallbackAniBegin = {&state,
                                      [entity] { TellWeapon(entity, WeaponAct::FightEndStart); }};
            state.CallbackAniEnd = {&state, [entity, machine] {
                                        TellWeapon(entity, WeaponAct::FightEndEnd);
                                        if (machine()) machine()->ResumeHistory();
                                    }};
            break;
        case Hook::Skill:
            // Goes on to SkillEnd if that state has its clip, and to the history state otherwise.
            // SkillEnd has no hook of its own, so it lasts until something else changes the state.
            // The event goes out after the change has been asked for.
            state.CallbackAniEnd = {
                &state, [self, entity] {
                    const Ref<AniFSMMachine_base> fsm = self->Machine;
                    if (!fsm) return;
                    if (const auto end = fsm->GetState(N::s_SkillEnd)) {
                        if (!end->Ani() || !end->Ani()->Has(end->AniClipName)) {
                            logging::Warning(
                                "【动画状态机】存在动画状态{}但其动画片段不存在{}"
                                "，记录为该警告",
                                end->Name, end->AniClipName);
                            fsm->ResumeHistory();
                        } else {
                            fsm->ChangeState(N::s_SkillEnd);
                        }
                    } else {
                        fsm->ResumeHistory();
                    }
                    if (entity) entity->DispatchEvent(EntityEvent::SkillEnd);
                }};
            break;
        case Hook::JumpEnd:
            // Goes to Idle by the checked transition, not to the history state as the other hooks
            // do.
            state.CallbackAniEnd = {&state, [machine] {
                                        if (machine()) machine()->ChangeState(N::s_Idle);
                                    }};
            break;
    }
}

}  // namespace

// Restrains fire heroes alone; without an entity, or for another role, the way is open. A fire
// hero needs a target in range, a state other than CannotAttack and no wait for oil.
bool AniFSMTransition_toAttackPrev_roleFire::isVaild() const {
    if (!Entity || !Entity->IsFireRole()) return true;
    const Ref<EntityHeroFire> fire = Entity.As<EntityHeroFire>();
    if (!fire) return true;
    return fire->CheckTargetInRange() && fire->GetFsmState() != EntityFireState::CannotAttack &&
           !fire->mWaitOilFull;
}

AniFSMState_entityPlay::AniFSMState_entityPlay(std::string name, std::string clip,
                                               const Ref<CEntityBase>& entity, Ref<ClipPlayer> ani,
                                               float speedInit)
    : AniFSMState_play(std::move(name), std::move(clip), std::move(ani), speedInit),
      Entity(entity) {}

AniFSMState_entityCrossfade::AniFSMState_entityCrossfade(std::string name, std::string clip,
                                                         const Ref<CEntityBase>& entity,
                                                         Ref<ClipPlayer> ani, float speedInit)
    : AniFSMState_crossfade(std::move(name), std::move(clip), std::move(ani), speedInit),
      Entity(entity) {}

AniFSMState_attackPrev::AniFSMState_attackPrev(const Ref<CEntityBase>& entity, Ref<ClipPlayer> ani,
                                               float speedInit)
    : AniFSMState_entityPlay(std::string(N::s_AttackPrev), "AttackPrev", entity, std::move(ani),
                             speedInit) {
    CallbackAniBegin = {this, &AniFSMState_attackPrev::AniBegin};
    CallbackAniEnd = {this, &AniFSMState_attackPrev::AniEnd};
}

void AniFSMState_attackPrev::Enter() {
    AniFSMState_entityPlay::Enter();
    m_NeedUpdateEndTime = true;
}

// Counts the clip's end from the first update after Enter instead of from Enter itself. Entered at
// 10.0 with a 0.5 s clip, the end stands at 10.5; a first update at 10.1 moves it to 10.6. The
// flag is cleared as it is read, so later updates leave the end alone.
void AniFSMState_attackPrev::Update(float deltaTime) {
    AniFSMState_entityPlay::Update(deltaTime);
    if (std::exchange(m_NeedUpdateEndTime, false)) RearmEnd();
}

void AniFSMState_attackPrev::AniBegin() {
    TellWeapon(Entity, WeaponAct::FightStart);
}

void AniFSMState_attackPrev::AniEnd() {
    if (Entity) {
        Entity->PlayAttack();
        TellWeapon(Entity, WeaponAct::FightStartEnd);
        Entity->Action_OnAttack();
    }
    // Asked for last and with the check: if the blow has already moved the machine to Dead, that
    // state has no way to AttackEnd and the request is refused.
    if (Machine) Machine->ChangeState(N::s_AttackEnd);
}

// Unlike the base, asks for no next state. The hero stays in AttackPrev with the timing stopped,
// and another blow comes from entering it again, by the way into itself that Initialize gives it.
void AniFSMState_attackPrev_roleFire::AniEnd() {
    if (!Entity) return;
    Entity->PlayAttack();
    // The weapon blows once more.
    if (Entity->WeaponObj) Entity->WeaponObj->Attack();
    TellWeapon(Entity, WeaponAct::FightStartEnd);
    Entity->Action_OnAttack();
}

AniFSMState_raw::AniFSMState_raw(const Ref<CEntityBase>& entity, Ref<ClipPlayer> ani,
                                 float speedInit)
    : AniFSMState_entityPlay(std::string(N::s_raw), "", entity, std::move(ani), speedInit) {
    IsAnyToState = IsAnyFromState = true;
    CallbackAniBegin = {this, &AniFSMState_raw::AniBegin};
    CallbackAni = {this, &AniFSMState_raw::Aning};
    CallbackAniEnd = {this, &AniFSMState_raw::AniEnd};
}

void AniFSMState_raw::Enter() {
    // Cleared before the clip starts, whose begin may be reported at once.
    _isAniEnd = false;
    _percent = 0;
    AniFSMState_entityPlay::Enter();
}

void AniFSMState_raw::AniBegin() {
    if (ExternalAniBegin) ExternalAniBegin();
}

void AniFSMState_raw::Aning(float percent) {
    _percent = percent;
    if (ExternalAni) ExternalAni(percent);
}

// With `isResume` false the machine stays in this state, its clip over, until another change is
// made.
void AniFSMState_raw::AniEnd() {
    _isAniEnd = true;
    if (const Delegate<> end = ExternalAniEnd) end();
    // A play started from that callback has left this state and cleared the flag.
    if (isResume && Machine) Machine->ResumeHistory();
    Reset();
}

// Leaving before the end reports the last progress seen. That includes a missing clip: StartClip
// resumes the history before anything plays, and the abort callback gets 0.
void AniFSMState_raw::Exit() {
    AniFSMState_entityPlay::Exit();
    if (!_isAniEnd && CallbackAniAbort) {
        const Delegate<void(float)> abort = CallbackAniAbort;
        abort(_percent);
    }
    Reset();
}

// Runs at the end and again on Exit, so one play's callbacks and speed do not carry over to the
// next; a second run changes nothing more.
void AniFSMState_raw::Reset() {
    ResetSpeedFactors();
    CalSpeed();
    ExternalAniBegin = {};
    ExternalAni = {};
    ExternalAniEnd = {};
    CallbackAniAbort = {};
    isResume = false;
}

void AniFSMMachine_entity::Initialize() {
    AniFSMMachine_base::Initialize();
    std::vector<float> speeds;
    if (Entity && Entity->Data_table) {
        speeds = CDTMgr::SpliteStrToFloat(Entity->Data_table->sActionSpeed, '|');
    }
    // An index without an entry counts as 1. With the speeds "1|1.5", Idle (0) gets 1, Run (1)
    // gets 1.5, and Hitted (2) and SkillEnd (-1) get 1.
    const auto speedAt = [&](int index) {
        return index >= 0 && index < CountOf(speeds) ? speeds[index] : 1.f;
    };
    for (const StandardState& made : kStates) {
        const float speed = speedAt(made.speedIndex);
        if (made.name == N::s_AttackPrev) {
            AddState(MakeAttackPrev(speed));
            continue;
        }
        Ptr<AniFSMState_aniCallback> state;
        if (made.crossFade) {
            state = New<AniFSMState_entityCrossfade>(std::string(made.name), std::string(made.clip),
                                                     Entity, _ani, speed);
        } else {
            state = New<AniFSMState_entityPlay>(std::string(made.name), std::string(made.clip),
                                                Entity, _ani, speed);
        }
        if (made.name == N::s_Dead) state->IsAnyToState = true;
        Hooks(*state, made.hook, Entity);
        AddState(state);
    }
    for (const Ways& ways : kTransitions) {
        const Ref<AniFSMState_base> from = GetState(ways.from);
        for (const std::string_view name : ways.to) {
            const Ref<AniFSMState_base> to = GetState(name);
            if (!from || !to) {
                // Names whichever end is missing, then goes on with the remaining ways.
                logging::Error("【动画状态机】状态机中找不到指定状态节点{}",
                               from ? name : ways.from);
                continue;
            }
            const auto way = New<AniFSMTransition_entity>();
            way->NextState = to;
            from->AddTransition(way);
        }
    }
}

Ptr<AniFSMState_attackPrev> AniFSMMachine_entity::MakeAttackPrev(float speed) {
    return New<AniFSMState_attackPrev>(Entity, _ani, speed);
}

void AniFSMMachine_entity::SetAni(const Ref<ClipPlayer>& ani) {
    _ani = ani;
    for (const auto& [name, state] : _dicStates) state->SetAni(ani);
}

Ref<AniFSMState_raw> AniFSMMachine_entity::RawState() {
    if (!_arrRawState[0]) {
        for (Ptr<AniFSMState_raw>& raw : _arrRawState) {
            raw = New<AniFSMState_raw>(Entity, _ani, 1);
            AddState(raw);
        }
    }
    // Both raw states share one name, so AddState points the table at the one that PlayAni is
    // about to fill. It must not be the current one: a change exits the current state first, and
    // that Exit runs Reset, which would wipe the callbacks and speed just set. A play started
    // during raw 0 therefore uses raw 1, and one started during raw 1 uses raw 0.
    const Ptr<AniFSMState_raw>& next =
        _curState.Get() == _arrRawState[0].Get() ? _arrRawState[1] : _arrRawState[0];
    AddState(next);
    return next;
}

void AniFSMMachine_entity::PlayAni(std::string aniClipName, float speed, bool isResume,
                                   const Delegate<>& callbackAniBegin,
                                   const Delegate<void(float)>& callbackAning,
                                   const Delegate<>& callbackAniEnd, bool canAbort,
                                   const Delegate<void(float)>& callbackAniAbort) {
    const Ref<AniFSMState_raw> raw = RawState();
    raw->SetSpeedExtra(speed);
    raw->SetAniClipName(std::move(aniClipName));
    raw->isResume = isResume;
    raw->ExternalAniBegin = callbackAniBegin;
    raw->ExternalAni = callbackAning;
    raw->ExternalAniEnd = callbackAniEnd;
    raw->CallbackAniAbort = callbackAniAbort;
    // With `canAbort` false, ChangeState leaves the clip only for states marked IsAnyToState, such
    // as Dead or another raw play, because no transitions are added to the raw states here.
    raw->IsAnyFromState = canAbort;
    ChangeState(N::s_raw);
}

// Playback and timing follow the new clip from the next entry; a clip already under way keeps its
// own.
void AniFSMMachine_entity::ChangeAni(std::string_view nameState, std::string aniClipName) {
    if (const Ref<AniFSMState_base> state = GetState(nameState)) {
        state->AniClipName = std::move(aniClipName);
    }
}

// A cancelled state still lasts as long as its clip and fires its callbacks; from its next entry
// it just leaves the player alone.
void AniFSMMachine_entity::CancelAni(std::string_view nameState, bool isCancel) {
    if (const auto state = GetState(nameState).As<AniFSMState_aniCallback>()) {
        state->IsOnlyCallback = isCancel;
    }
}

void AniFSMMachine_entity::SetSpeedWeapon(float value) {
    const float factor = value < 0 ? 1 + value : value > 0 ? 1 / (1 - value) : 1;
    for (const std::string_view name : {N::s_AttackPrev, N::s_AttackEnd}) {
        if (const Ref<AniFSMState_base> state = GetState(name)) state->SpeedExtraMultiBy(factor);
    }
}

void AniFSMMachine_roleFire::Initialize() {
    AniFSMMachine_entity::Initialize();
    const Ref<AniFSMState_base> old = GetState(N::s_AttackPrev);
    const auto state = New<AniFSMState_attackPrev_roleFire>(Entity, Ani(), 1);
    // Every state registered by now gets one conditional way into the new AttackPrev, even those
    // whose row had none, and the new state gets one into itself. Each way needs Entity, since
    // without it isVaild lets everything through.
    for (const auto& way : ReplaceState<AniFSMTransition_toAttackPrev_roleFire>(old, state)) {
        way->Entity = Entity;
    }
    // ReplaceState does not copy the old state's ways out, so the three from the AttackPrev row
    // are made again.
    for (const std::string_view name : {N::s_Run, N::s_AttackEnd, N::s_Dizzy}) {
        const auto way = New<AniFSMTransition_entity>();
        way->NextState = GetState(name);
        state->AddTransition(way);
    }
}
