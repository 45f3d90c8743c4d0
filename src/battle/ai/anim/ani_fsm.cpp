/*
 * Runs a machine of named animation states, one current at a time, and times each clip on game
 * time. The updater calls the machine's Update, which passes the frame to the current state; that
 * state compares the clock with the end worked out in StartClip and fires its callbacks, which may
 * ask for the next change. ChangeState obeys the transitions and the any-to and any-from flags,
 * ForceState and ResumeHistory skip them, and all three go through Enter. A state must be added
 * before SetInitState can name it, and the first Update enters the initial state.
 */
#include "battle/ai/anim/ani_fsm.h"

#include "base/log.h"
#include "core/timing/game_updater.h"
#include "engine/animation/clip_player.h"

namespace {

constexpr std::string_view kUninitialised = "【动画状态机】状态机未初始化，请设置初始状态！";
constexpr float kNotTiming = 0.001f;

}  // namespace

AniFSMState_base::AniFSMState_base(std::string name, std::string clip, Ref<ClipPlayer> ani,
                                   float speedInit)
    : Name(std::move(name)),
      AniClipName(std::move(clip)),
      SpeedInit(speedInit),
      Speed(speedInit),
      ani(std::move(ani)) {}

float AniFSMState_base::Time() const {
    if (!ani || !ani->Has(AniClipName)) return 0;
    return ani->Length(AniClipName) / Speed;
}

void AniFSMState_base::SetSpeedExtra(float value) {
    _speedExtra = value;
    CalSpeed();
}

void AniFSMState_base::SpeedExtraAddBy(float value) {
    _speedExtraAdd += value;
    CalSpeed();
}

void AniFSMState_base::SpeedExtraMultiBy(float value) {
    _speedExtraMulti *= value;
    CalSpeed();
}

// Each factor starts at 1, so SpeedExtraAddBy(0.5) makes its factor 1.5, not 0.5. With SpeedInit 2
// and SetSpeedExtra(3) as well, Speed is 2 * 3 * 1.5 * 1 = 9. A clip already running keeps its
// speed, since StartClip reads Speed on entry.
void AniFSMState_base::CalSpeed() {
    Speed = SpeedInit * _speedExtra * _speedExtraAdd * _speedExtraMulti;
}

void AniFSMState_base::ResetSpeedFactors() {
    _speedExtra = _speedExtraAdd = _speedExtraMulti = 1;
}

// Duplicates are judged by object, so two different transitions into one state can stand side by
// side; CanTransition is content with any valid one.
void AniFSMState_base::AddTransition(const Ptr<AniFSMTransition_base>& transition) {
    if (std::find(_listTransitions.begin(), _listTransitions.end(), transition) ==
        _listTransitions.end()) {
        _listTransitions.push_back(transition);
    }
}

void AniFSMState_base::RemoveTransition(const Ptr<AniFSMTransition_base>& transition) {
    std::erase(_listTransitions, transition);
}

void AniFSMState_base::RemoveTransition(const AniFSMState_base& target) {
    std::erase_if(_listTransitions, [&](const Ptr<AniFSMTransition_base>& transition) {
        return transition->NextState.Get() == &target;
    });
}

// Matches by name, not object, because ChangeState enters whatever state the table holds under
// that name.
bool AniFSMState_base::CanTransition(std::string_view nameState) const {
    return std::any_of(_listTransitions.begin(), _listTransitions.end(), [&](const auto& way) {
        return way->NextState && way->NextState->Name == nameState && way->isVaild();
    });
}

void AniFSMState_aniCallback::StartClip(bool crossFade) {
    const Ref<ClipPlayer>& player = Ani();
    if (!player) {
        logging::Warning("【动画状态机】{} has no animation component", Name);
        return;
    }
    if (!player->Has(AniClipName)) {
        logging::Error("【动画状态机】该Animation不存在指定名字的动画片段 = {}", AniClipName);
        // A fading state that is itself the history would only come back here.
        if (Machine && (!crossFade || Machine->HistoryState() != Name)) Machine->ResumeHistory();
        return;
    }
    ClipState& clip = player->State(AniClipName);
    // Played backwards, the clip starts at its length and runs down, while the duration below
    // still uses the unsigned Speed: 3 s at Speed 2 last 1.5 s either way.
    clip.speed = Revert ? -Speed : Speed;
    clip.time = Revert ? clip.Length() : 0;
    if (!IsOnlyCallback) {
        if (crossFade) {
            player->CrossFade(AniClipName);
        } else {
            player->Play(AniClipName);
        }
    }
    if (CallbackAniBegin) CallbackAniBegin();
    _timeAni = clip.Length() / Speed;
    _tickAniPlayEnd = CGameUpdater::TimeAlive() + _timeAni;
}

void AniFSMState_aniCallback::Update(float) {
    if (std::abs(_tickAniPlayEnd) <= kNotTiming) return;
    const float now = CGameUpdater::TimeAlive();
    if (now > _tickAniPlayEnd) {
        // Cleared first: the callback may enter this state anew.
        _tickAniPlayEnd = 0;
        if (CallbackAniEnd) CallbackAniEnd();
    } else if (CallbackAni) {
        // For a 2 s clip ending at 12, a call at 10.5 reports 1 - 1.5 / 2 = 0.25. The update that
        // finds the end passed calls CallbackAniEnd instead, so a progress of 1 may not be
        // reported.
        CallbackAni(1 - (_tickAniPlayEnd - now) / _timeAni);
    }
}

// Stops the timing, so a state left early does not report its end.
void AniFSMState_aniCallback::Exit() {
    _tickAniPlayEnd = 0;
}

void AniFSMState_aniCallback::RearmEnd() {
    _tickAniPlayEnd = CGameUpdater::TimeAlive() + _timeAni;
}

void AniFSMMachine_base::Initialize() {
    if (std::exchange(subscribed, true)) return;
    CGameUpdater::AddToUpdater({this, &AniFSMMachine_base::Update});
}

void AniFSMMachine_base::Terminate() {
    if (std::exchange(subscribed, false)) {
        CGameUpdater::RemoveFromUpdater({this, &AniFSMMachine_base::Update});
    }
    if (_curState) _curState->Exit();
}

void AniFSMMachine_base::Update(float deltaTime) {
    if (!_curState) {
        if (!_initState) {
            logging::Error("{}", kUninitialised);
            return;
        }
        Enter(_initState);
    }
    if (_curState) _curState->Update(deltaTime);
}

bool AniFSMMachine_base::ChangeState(std::string_view nameState) {
    const Ref<AniFSMState_base> target = GetState(nameState);
    if (!target) return false;
    if (!target->IsAnyToState) {
        if (!_curState) {
            if (!_initState) {
                logging::Error("{}", kUninitialised);
                return false;
            }
            // Only stands in as the place to leave from: its Enter is not called, and its
            // transitions decide below.
            _curState = _initState;
        } else if (_curState->IsAnyFromState) {
            Enter(target);
            return true;
        }
        if (!_curState->CanTransition(nameState)) return false;
    }
    Enter(target);
    return true;
}

bool AniFSMMachine_base::ForceState(std::string_view nameState) {
    const Ref<AniFSMState_base> target = GetState(nameState);
    if (target) Enter(target);
    return bool(target);
}

void AniFSMMachine_base::ResumeHistory() {
    if (_historyState) Enter(_historyState);
}

// `_curState` is set before the state's Enter because that may change state again at once, as
// StartClip does for a missing clip; setting it afterwards would overwrite the newer state.
// `_historyState` is left alone, so ResumeHistory goes to the state last named as initial or
// history, not to the previous one.
void AniFSMMachine_base::Enter(const Ref<AniFSMState_base>& state) {
    if (_curState) _curState->Exit();
    _curState = state;
    state->Enter();
}

// Displaces any state already under that name. The key is taken from Name here, so a later rename
// does not move the entry.
void AniFSMMachine_base::AddState(const Ptr<AniFSMState_base>& state) {
    _dicStates[state->Name] = state;
    state->Machine = this;
}

void AniFSMMachine_base::RemoveState(std::string_view name) {
    if (const auto found = _dicStates.find(name); found != _dicStates.end()) {
        _dicStates.erase(found);
    }
}

Ref<AniFSMState_base> AniFSMMachine_base::GetState(std::string_view name) const {
    const auto found = _dicStates.find(name);
    return found == _dicStates.end() ? nullptr : Ref<AniFSMState_base>(found->second);
}

std::vector<Ref<AniFSMState_base>> AniFSMMachine_base::GetStates() const {
    std::vector<Ref<AniFSMState_base>> states;
    for (const auto& [name, state] : _dicStates) states.emplace_back(state);
    return states;
}

void AniFSMMachine_base::SetInitState(std::string_view name) {
    const Ref<AniFSMState_base> state = GetState(name);
    if (!state) {
        logging::Error("【动画状态机】状态机中无该状态：{}", name);
        return;
    }
    _initState = _historyState = state;
}

std::string AniFSMMachine_base::HistoryState() const {
    return _historyState ? _historyState->Name : std::string();
}

void AniFSMMachine_base::SetHistoryState(std::string_view name) {
    if (const Ref<AniFSMState_base> state = GetState(name)) _historyState = state;
}

std::string AniFSMMachine_base::CurStateName() const {
    return _curState ? _curState->Name : std::string();
}

// The old state's own ways out are not carried over; the caller has to give the new state its own.
void AniFSMMachine_base::ReplaceState(const Ref<AniFSMState_base>& stateOld,
                                      const Ptr<AniFSMState_base>& stateNew,
                                      bool isClearTransition) {
    // The old state goes out of the table here, so its name is read first.
    const std::string name = stateOld->Name;
    // Holds the old state while its table entry is overwritten, as it is still compared and passed
    // to RemoveTransition below.
    const Ptr<AniFSMState_base> keep = _dicStates[name];
    stateNew->Name = name;
    AddState(stateNew);
    if (_curState.Get() == stateOld.Get()) _curState = stateNew;
    if (_initState.Get() == stateOld.Get()) _initState = stateNew;
    if (_historyState.Get() == stateOld.Get()) _historyState = stateNew;
    if (isClearTransition) {
        for (const auto& [key, state] : _dicStates) state->RemoveTransition(*stateOld);
    }
}
