#pragma once

#include <array>

#include "battle/ai/anim/ani_fsm.h"

class CEntityBase;

/// The names of the standard states, which the entity, its weapon, its walk and its trees use.
namespace AniFSMName {
constexpr std::string_view s_raw = "RAW";
constexpr std::string_view s_Idle = "Idle";
constexpr std::string_view s_Run = "Run";
constexpr std::string_view s_Hitted = "Hitted";
constexpr std::string_view s_Dizzy = "Dizzy";
constexpr std::string_view s_Dead = "Dead";
constexpr std::string_view s_AttackPrev = "AttackPrev";
constexpr std::string_view s_AttackEnd = "AttackEnd";
constexpr std::string_view s_Skill = "Skill";
constexpr std::string_view s_SkillEnd = "SkillEnd";
constexpr std::string_view s_Call = "Call";
constexpr std::string_view s_Continuous = "Continuous";
constexpr std::string_view s_JumpPrev = "JumpPrev";
constexpr std::string_view s_JumpEnd = "JumpEnd";
}  // namespace AniFSMName

/// The plain way between two standard states.
class AniFSMTransition_entity : public AniFSMTransition_base {};

/// Into the flame thrower's wind-up, only with an enemy in reach and fuel to burn.
class AniFSMTransition_toAttackPrev_roleFire final : public AniFSMTransition_entity {
public:
    bool isVaild() const override;

    Ref<CEntityBase> Entity;
};

/// A clip state that plays for an entity.
class AniFSMState_entityPlay : public AniFSMState_play {
public:
    AniFSMState_entityPlay(std::string name, std::string clip, const Ref<CEntityBase>& entity,
                           Ref<ClipPlayer> ani, float speedInit);

    Ref<CEntityBase> Entity;
};

class AniFSMState_entityCrossfade : public AniFSMState_crossfade {
public:
    AniFSMState_entityCrossfade(std::string name, std::string clip, const Ref<CEntityBase>& entity,
                                Ref<ClipPlayer> ani, float speedInit);

    Ref<CEntityBase> Entity;
};

/// The attack's wind-up. Its clip is timed from its first frame, and its end fires the weapon.
class AniFSMState_attackPrev : public AniFSMState_entityPlay {
public:
    AniFSMState_attackPrev(const Ref<CEntityBase>& entity, Ref<ClipPlayer> ani, float speedInit);

    void Enter() override;
    void Update(float deltaTime) override;

protected:
    virtual void AniBegin();
    virtual void AniEnd();

private:
    bool m_NeedUpdateEndTime = false;
};

/// The flame thrower keeps blowing after its wind-up, so it stays in the state.
class AniFSMState_attackPrev_roleFire final : public AniFSMState_attackPrev {
public:
    using AniFSMState_attackPrev::AniFSMState_attackPrev;

protected:
    void AniEnd() override;
};

/// Plays one clip of the model once, with the caller's callbacks. There are two, so that a clip
/// may start another from its own end.
class AniFSMState_raw final : public AniFSMState_entityPlay {
public:
    AniFSMState_raw(const Ref<CEntityBase>& entity, Ref<ClipPlayer> ani, float speedInit);

    void Enter() override;
    void Exit() override;
    void Reset();
    void SetAniClipName(std::string name) { AniClipName = std::move(name); }
    using AniFSMState_base::ResetSpeedFactors;

    Delegate<> ExternalAniBegin;
    Delegate<void(float)> ExternalAni;
    Delegate<> ExternalAniEnd;
    Delegate<void(float)> CallbackAniAbort;  // with the share of the clip that it reached
    bool isResume = false;

private:
    void AniBegin();
    void Aning(float percent);
    void AniEnd();

    bool _isAniEnd = false;
    float _percent = 0;
};

/// Every entity's machine: the thirteen standard states, their one table of ways, and one-shot
/// clips through "RAW".
class AniFSMMachine_entity : public AniFSMMachine_base {
public:
    explicit AniFSMMachine_entity(const Ref<CEntityBase>& entity) : Entity(entity) {}

    void Initialize() override;

    const Ref<ClipPlayer>& Ani() const { return _ani; }
    /// Hands the component to the states registered so far.
    void SetAni(const Ref<ClipPlayer>& ani);

    void PlayAni(std::string aniClipName, float speed, bool isResume,
                 const Delegate<>& callbackAniBegin = {},
                 const Delegate<void(float)>& callbackAning = {},
                 const Delegate<>& callbackAniEnd = {}, bool canAbort = true,
                 const Delegate<void(float)>& callbackAniAbort = {});
    /// The state plays this clip from its next entry on.
    void ChangeAni(std::string_view nameState, std::string aniClipName);
    /// A cancelled state times its clip and calls back without playing it.
    void CancelAni(std::string_view nameState, bool isCancel);
    /// The weapon's attack speed, as a share: 0.5 makes both attack states twice as fast.
    void SetSpeedWeapon(float value);
    /// The raw state that is not playing.
    Ref<AniFSMState_raw> RawState();

    Ref<CEntityBase> Entity;

protected:
    Ptr<AniFSMState_attackPrev> MakeAttackPrev(float speed);

private:
    Ref<ClipPlayer> _ani;
    std::array<Ptr<AniFSMState_raw>, 2> _arrRawState;
};

/// The flame thrower's machine, whose wind-up waits for an enemy in reach.
class AniFSMMachine_roleFire final : public AniFSMMachine_entity {
public:
    using AniFSMMachine_entity::AniFSMMachine_entity;

    void Initialize() override;
};
