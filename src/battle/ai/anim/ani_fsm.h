#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/delegate.h"
#include "base/ptr.h"

class ClipPlayer;
class AniFSMMachine_base;
class AniFSMState_base;

/// A way out of a state into another.
class AniFSMTransition_base : public Object {
public:
    virtual bool isVaild() const { return true; }
    /// Nothing calls it; a kind that needs to act on the change may.
    virtual void OnTranslate() {}

    Ref<AniFSMState_base> NextState;
};

/// A named animation state: its clip, its speed and where it may lead.
class AniFSMState_base : public Object {
public:
    AniFSMState_base(std::string name, std::string clip, Ref<ClipPlayer> ani, float speedInit);

    virtual const Ref<ClipPlayer>& Ani() const { return ani; }
    virtual void SetAni(const Ref<ClipPlayer>& value) { ani = value; }
    /// The clip's length at this speed; 0 without the component or the clip.
    float Time() const;

    virtual void Enter() {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void Exit() {}

    float SpeedExtra() const { return _speedExtra; }
    void SetSpeedExtra(float value);
    float SpeedExtraAdd() const { return _speedExtraAdd; }
    /// Adds to the factor, so that what one caller adds another can take back.
    void SpeedExtraAddBy(float value);
    float SpeedExtraMulti() const { return _speedExtraMulti; }
    void SpeedExtraMultiBy(float value);
    void CalSpeed();

    void AddTransition(const Ptr<AniFSMTransition_base>& transition);
    void RemoveTransition(const Ptr<AniFSMTransition_base>& transition);
    void RemoveTransition(const AniFSMState_base& target);
    template <class T>
    Ptr<T> ReplaceTransition(const Ref<AniFSMState_base>& target) {
        RemoveTransition(*target);
        const auto made = New<T>();
        made->NextState = target;
        _listTransitions.push_back(made);
        return made;
    }
    bool CanTransition(std::string_view nameState) const;

    Ref<AniFSMMachine_base> Machine;
    std::string Name;
    std::string AniClipName;
    float SpeedInit;
    float Speed;
    bool Revert = false;
    bool IsAnyToState = false;
    bool IsAnyFromState = false;

protected:
    /// Stands for the three kinds of extra factor reset together.
    void ResetSpeedFactors();

private:
    std::vector<Ptr<AniFSMTransition_base>> _listTransitions;
    float _speedExtra = 1;
    float _speedExtraAdd = 1;
    float _speedExtraMulti = 1;
    Ref<ClipPlayer> ani;
};

/// A state that plays its clip. Entering does nothing here.
class AniFSMState_ani : public AniFSMState_base {
public:
    using AniFSMState_base::AniFSMState_base;
};

/// A state that times its clip and reports its begin, its progress and, once, its end.
class AniFSMState_aniCallback : public AniFSMState_ani {
public:
    using AniFSMState_ani::AniFSMState_ani;

    void Update(float deltaTime) override;
    void Exit() override;

    Delegate<> CallbackAniBegin;
    Delegate<void(float)> CallbackAni;
    Delegate<> CallbackAniEnd;
    /// Times the clip and runs the callbacks without playing it.
    bool IsOnlyCallback = false;

protected:
    /// Plays or fades into the clip, then starts timing it.
    void StartClip(bool crossFade);
    /// Times the clip's end from now.
    void RearmEnd();

private:
    float _timeAni = 0;
    float _tickAniPlayEnd = 0;  // on game time; 0 when not timing
};

class AniFSMState_play : public AniFSMState_aniCallback {
public:
    using AniFSMState_aniCallback::AniFSMState_aniCallback;
    void Enter() override { StartClip(false); }
};

class AniFSMState_crossfade : public AniFSMState_aniCallback {
public:
    using AniFSMState_aniCallback::AniFSMState_aniCallback;
    void Enter() override { StartClip(true); }
};

/// Keeps named states, one current, and changes between them by their transitions. It runs on
/// the game's scaled frame, so a pause holds every clip's timing.
class AniFSMMachine_base : public Object {
public:
    static constexpr std::string_view TAG_UPDATER = "AniFSMMachine_base";

    virtual void Initialize();
    virtual void Update(float deltaTime);
    virtual void Terminate();
    /// False when the current state may not lead there.
    virtual bool ChangeState(std::string_view nameState);
    /// Without any check; false for a name that is not registered.
    virtual bool ForceState(std::string_view nameState);
    virtual void ResumeHistory();

    void AddState(const Ptr<AniFSMState_base>& state);
    void RemoveState(std::string_view name);
    Ref<AniFSMState_base> GetState(std::string_view name) const;
    std::vector<Ref<AniFSMState_base>> GetStates() const;

    void SetInitState(std::string_view name);
    std::string HistoryState() const;
    void SetHistoryState(std::string_view name);
    std::string CurStateName() const;
    Ref<AniFSMState_base> CurState() const { return _curState; }

    /// Registers `stateNew` in the place of `stateOld`, and with `isClearTransition` drops every
    /// way into the old one.
    void ReplaceState(const Ref<AniFSMState_base>& stateOld, const Ptr<AniFSMState_base>& stateNew,
                      bool isClearTransition);
    /// The same, giving every state one way of kind `T` into the new one.
    template <class T>
    std::vector<Ptr<T>> ReplaceState(const Ref<AniFSMState_base>& stateOld,
                                     const Ptr<AniFSMState_base>& stateNew) {
        ReplaceState(stateOld, stateNew, false);
        std::vector<Ptr<T>> made;
        for (const auto& [name, state] : _dicStates) {
            state->RemoveTransition(*stateOld);
            made.push_back(state->template ReplaceTransition<T>(stateNew));
        }
        return made;
    }

protected:
    void Enter(const Ref<AniFSMState_base>& state);

    std::map<std::string, Ptr<AniFSMState_base>, std::less<>> _dicStates;
    Ref<AniFSMState_base> _initState;
    Ref<AniFSMState_base> _curState;
    Ref<AniFSMState_base> _historyState;

private:
    bool subscribed = false;
};
