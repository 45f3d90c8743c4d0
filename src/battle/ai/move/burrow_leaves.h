#pragma once

#include <initializer_list>
#include <optional>

#include "base/delegate.h"
#include "battle/ai/move/move_base.h"
#include "core/timing/action_condition.h"

class AIBehaviorTree_floor;
class CActionFight;

/// Sinks into the floor, stays under it a moment and breaks out at a random empty cell a set
/// number of cells away, hiding and showing the cracked-ground decal of its floor tree and
/// calling the tree back as it goes down and as it comes up. Every collider-off and bar-hide
/// request it makes is given back once, also when the dive is cut short.
class AIBehavior_burrow : public AIBehavior_move {
protected:
    AIBehavior_burrow(const Ref<CEntityBase>& entity, int range, const Delegate<>& upCB,
                      const Delegate<>& downCB, const char* refusal);

    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void EndRun() override;

    /// The dive's steps, as a sequence.
    AINode Steps(std::initializer_list<AINode> steps);
    AINode Do(void (AIBehavior_burrow::*step)());
    static AINode Wait(float seconds);
    /// The play time of the "Skill" state.
    float SkillTime() const;

    void PlaySkillClip();
    void GroundHide();
    void GroundShowAgain();
    void Down();
    void Up();
    void HideHP();
    void ColliderOff();
    void ColliderOn();
    void PlaceUnder(float depth);
    void Surfacing();

    Delegate<> onDown;
    Delegate<> onUp;
    Ref<AIBehaviorTree_floor> m_AIGroiund;
    int range;  // in cells: where it comes up lies on that ring
    Vec3 endpos;
    bool bMissHP = false;
    bool colliderOff = false;
    AINode _root;
};

class AIBehavior_move103104 final : public AIBehavior_burrow {
public:
    AIBehavior_move103104(const Ref<CEntityBase>& entity, int range, const Delegate<>& upCB,
                          const Delegate<>& downCB);

protected:
    void Initialize() override;

private:
    /// The decal goes as the monster goes down, in one step.
    void SinkStart() {
        GroundHide();
        Down();
    }
    void SinkShallow() { PlaceUnder(-5); }
};

class AIBehavior_move103401 final : public AIBehavior_burrow {
public:
    AIBehavior_move103401(const Ref<CEntityBase>& entity, int range, const Delegate<>& upCB,
                          const Delegate<>& downCB);

protected:
    void Initialize() override;

private:
    void SinkDeep();
    void SurfaceRunning();
};

class AIBehavior_move10740501 final : public AIBehavior_burrow {
public:
    AIBehavior_move10740501(const Ref<CEntityBase>& entity, int range, const Delegate<>& upCB,
                            const Delegate<>& downCB)
        : AIBehavior_burrow(entity, range, upCB, downCB, "无法使用AI行为10740501，请检查") {}

protected:
    void Initialize() override;

private:
    void Dive();
    void SinkDeep();
    void SurfaceCasting();
    void ComeOut();
};

/// Fades out once the target is far enough, and comes back at a random spot, or beside the hero.
class AIBehavior_move1033 final : public AIBehavior_move {
public:
    AIBehavior_move1033(const Ref<CEntityBase>& entity, float maxUnits, int range,
                        bool move2target);

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override;

private:
    int range;  // in cells: where it comes up lies on that ring
    float maxUnits;
    bool move2target;
    bool bExcuteShow = false;
    Vec3 endpos;
    Ptr<CActionFight> action;
    std::optional<ActionConditionTime> mCondition;  // the run's time, when it fades
};
