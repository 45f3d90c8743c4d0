#pragma once

#include "battle/ai/move/move_base.h"

/// A leap along a parabola, placing the monster itself every tick: height 0 at the start and
/// the landing, `riseUnits` halfway.
class AIBehavior_leap : public AIBehavior_move {
protected:
    using AIBehavior_move::AIBehavior_move;

    /// At a share of the flight, from `startpos` by `offset`.
    void PlaceOnArc(float u, Vec2 offset, float riseUnits);
    /// On the arc while `now` is within the `flight` from `takeOff`, all in seconds; after it,
    /// down on the ground, and false.
    bool Airborne(float now, float takeOff, float flight, Vec2 offset, float riseUnits);
    /// Straight down from where it is.
    void Land();
    /// The effect of a landing that hits what stands round it.
    void ImpactArea();

    Vec3 startpos;
};

/// Leaps at the target when near, or else to a free cell nearby, over a marker of its landing,
/// and fires on landing.
class AIBehavior_move100101 : public AIBehavior_leap {
public:
    AIBehavior_move100101(const Ref<CEntityBase>& entity, float findUnits)
        : AIBehavior_leap(entity), findUnits(findUnits) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void EndRun() override;

    float flightSeconds = 0.8f;

private:
    float findUnits;
    int flightFrames = 20;
    float riseUnits = 3;
    float endx = 0;
    float endz = 0;
    float perendx = 0;
    float perendz = 0;
    float takeOffSeconds = 0;
    Ref<SceneObject> mWarning;
};

/// Leaps one path step toward the target.
class AIBehavior_move1015 : public AIBehavior_leap {
public:
    using AIBehavior_leap::AIBehavior_leap;

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

private:
    Vec2 Landing() const;

    float riseUnits = 3;
    float flightSeconds = 0.6f;
    float takeOffSeconds = 0;
    Vec2 offset;
};

/// Leaps to a free cell nearby with a shout, and fires its own weapon on landing.
class AIBehavior_move101103 : public AIBehavior_leap {
public:
    AIBehavior_move101103(const Ref<CEntityBase>& entity, std::string sAnimate)
        : AIBehavior_leap(entity), sAnimateName(std::move(sAnimate)) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;

private:
    float riseUnits = 6;
    Vec2 offset;
    float takeOffSeconds = 0.3f;
    float elapsedSeconds = 0;
    float flightSeconds = 1;
    bool bPlaySkill = false;
    bool bAttacked = false;
    bool bRotateBody = true;
    std::string sAnimateName;
};

/// A high leap onto a spot: the "Skill" clip paced to the flight, the "Call" state once it takes
/// off, and on landing its weapon fired and a hit area round it.
class AIBehavior_highLeap : public AIBehavior_leap {
protected:
    AIBehavior_highLeap(const Ref<CEntityBase>& entity, int attackid, float riseUnits)
        : AIBehavior_leap(entity), riseUnits(riseUnits), attackid(attackid) {}

    /// Past the take-off: into "Call" at the leap's pace on the first tick, then on the arc until
    /// it lands.
    EAIBehaviorState Soar();
    /// Gives both states their pace back, fires and strikes round the landing.
    void EndLeap();

    float riseUnits;
    int attackid;
    float flightSeconds = 1.3f;
    Vec2 offset;
    float takeOffSeconds = 0;
    float elapsedSeconds = 0;
    bool bPlaySkill = false;
    float speedratio = 1;
};

/// A high leap onto the target's spot, with a hit area on landing.
class AIBehavior_move1019 : public AIBehavior_highLeap {
public:
    explicit AIBehavior_move1019(const Ref<CEntityBase>& entity)
        : AIBehavior_highLeap(entity, 10140502, 20) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void EndRun() override { EndLeap(); }
};

/// A high leap onto the target's spot that fires and strikes round it on landing, and drops to
/// the ground when stunned in the air.
class AIBehavior_move5048 : public AIBehavior_highLeap {
public:
    AIBehavior_move5048(const Ref<CEntityBase>& entity, int attackid = 10140703)
        : AIBehavior_highLeap(entity, attackid, 8) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void EndRun() override;

    /// How this one turns before it takes off; the higher leap does not.
    virtual bool FacesBeforeTakeOff() const { return true; }
    virtual float TakeOffShare() const { return 0.2f; }
    virtual float AnimationTime() const { return 3.4f; }

private:
    void OnDizzy(bool isDizzy);

    bool listening = false;
};

/// The same leap, higher and with its own weapon.
class AIBehavior_move10540101 : public AIBehavior_move5048 {
public:
    explicit AIBehavior_move10540101(const Ref<CEntityBase>& entity)
        : AIBehavior_move5048(entity, 10540102) {
        riseUnits = 20;
    }

protected:
    bool FacesBeforeTakeOff() const override { return false; }
    float TakeOffShare() const override { return 0.23f; }
    float AnimationTime() const override { return 1.3f; }
};

/// A short hop to a cell at a set distance, over stones and water.
class AIBehavior_move1024 : public AIBehavior_leap {
public:
    AIBehavior_move1024(const Ref<CEntityBase>& entity, int range)
        : AIBehavior_leap(entity), range(range) {}

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void EndRun() override;

private:
    Vec3 dir;
    int flightFrames = 60;
    float riseUnits = 0.5f;
    float perendx = 0;
    float perendz = 0;
    float takeOffSeconds = 0;
    float flightSeconds = 0.35f;
    int range;             // in cells: the landing lies on that ring round the monster
    bool passing = false;  // obstacles switched off by this run
};

/// The leap of `AIBehavior_move100101`, slower, with a slowed "Skill" clip.
class AIBehavior_move105105 : public AIBehavior_move100101 {
public:
    using AIBehavior_move100101::AIBehavior_move100101;

protected:
    void Initialize() override;
    void EndRun() override;

    float _flightSecondsDerived = 1;
    float _speed2Change = 0.4f;

private:
    float _flightSecondsBase = 0;
};

/// The boss's slower leap.
class AIBehavior_move10540602 : public AIBehavior_move105105 {
public:
    using AIBehavior_move105105::AIBehavior_move105105;

protected:
    void Initialize() override;

private:
    float _flightSecondsBoss = 1.2f;
    float _speed2ChangeBoss = 0.4f;
};

/// Only the shot at the end of a leap.
class AIBehavior_move10640501 : public AIBehavior_move {
public:
    AIBehavior_move10640501(const Ref<CEntityBase>& entity, float findUnits)
        : AIBehavior_move(entity), findUnits(findUnits) {}

protected:
    EAIBehaviorState Update(float deltaTime) override;
    void EndRun() override;

private:
    float findUnits;
    float takeOffSeconds = 0;
    float flightSeconds = 0.4f;
};
