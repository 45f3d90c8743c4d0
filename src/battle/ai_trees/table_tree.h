#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <utility>

#include "battle/ai/move/move_base.h"
#include "battle/ai/nodes/behavior_tree.h"

class ModelMask;

/// The words that the monster trees are written in, over those of every entity tree.
class AIBehaviorTree_table : public AIBehaviorTree_entity {
protected:
    static constexpr int kNoLimit = INT_MAX;

    /// Whether the tree may build its nodes: not when what it must load first did not come.
    virtual bool MayBuild() const { return true; }

    struct Weighted {
        int weight;
        AINode node;
    };

    /// Picks one child by weight each time it starts; `maxContinue` limits repeats.
    static AINode Random(std::initializer_list<Weighted> children, int maxContinue = kNoLimit);

    AINode Attack(int weapon, bool turn = true) { return GetActionAttack(weapon, turn); }
    AINode AttackSpecial(int weapon, bool turn = true) {
        return GetActionAttackSpecial(weapon, turn);
    }
    /// Attacks, turning, then waits between the two times, or exactly the first.
    AINode AttackWait(int weapon, int min, int max = -1) {
        return GetActionAttackWait(weapon, min, max);
    }
    /// Between the two times in milliseconds, drawn once; exactly the first without a second.
    AINode WaitMs(int min, int max = 0) { return GetActionWaitRandom(min, max); }
    /// Attacks, turning, then waits between the two times.
    AINode GetActionAttacks(int weapon, int min, int max) {
        return Sequence(Attack(weapon), WaitMs(min, max));
    }
    /// Wanders for between the two times, then pauses a moment.
    AINode GetActionMoveOne(int min, int max);

    /// Plays a state, or a clip of the model, and ends with it.
    AINode Ani(std::string clip, bool resume, bool canAbort, float speed = 1) {
        return New<AIBehavior_ani>(Entity, std::move(clip), 0.f, resume, speed, canAbort);
    }

    template <class Leaf, class... Args>
    AINode Move(Args&&... args) {
        return New<Leaf>(Entity, std::forward<Args>(args)...);
    }

    // Conditions.
    AINode Alive() { return If({this, &AIBehaviorTree_table::IsAlive}); }
    AINode HasTarget() { return If({this, &AIBehaviorTree_table::TargetKnown}); }
    AINode FartherThanHalf() { return If({this, &AIBehaviorTree_table::GetCanMoveToHatred}); }

    bool IsAlive() { return IsEntityAlive(); }
    bool TargetKnown();
    /// A target more than half a unit away.
    bool GetCanMoveToHatred();

    /// Splits the dying monster, when it is one that thinks.
    void Split(int childId, int count);
    /// A ring of `count` bullets from the body's centre, evenly spread from yaw 0.
    void Ring(int bulletId, int count);
    /// Where the body's centre is, or the monster's feet without one.
    Vec3 BodyCentre() const;

    // What the callbacks of the trees do to their monster.
    void ForceState(std::string_view state);
    /// Gives the state another clip from its next entry on.
    void SetStateClip(std::string_view state, std::string clip);
    /// Plays a clip that the monster's states need not know.
    void PlayClip(std::string clip, bool canAbort = true);
    /// Adds to the state's additive speed factor; the negative takes it back.
    void AddStateSpeed(std::string_view state, float value);
    /// The length of the state's clip at its speed, 0 without one.
    float StateTime(std::string_view state) const;
    /// Takes up the weapon, and fires it at once at its target.
    void FireWeapon(int weapon);
    /// Sends itself the debuff of the weapon that it holds.
    void TakeWeaponDebuff();
    /// A point of the monster's body, or its position when its model lacks that point.
    Vec3 Mount(Ref<SceneObject> ModelMask::*point) const;
    /// The battle's own hero, or none.
    static Ref<CEntityBase> Hero();
};

/// Builds the monster tree of one id, over the table's words or over a base that adds to them.
template <int Id, class Base = AIBehaviorTree_table>
class AIBehaviorTree_of final : public Base {
public:
    void Initialize(const Ref<CEntityBase>& entity) override {
        Base::Initialize(entity);
        if (this->MayBuild()) this->root = Build();
    }

protected:
    void OnEntityEvent_WillDead(const EventArgs& args) override;

private:
    AINode Build();
};

template <int Id, class Base>
void AIBehaviorTree_of<Id, Base>::OnEntityEvent_WillDead(const EventArgs& args) {
    Base::OnEntityEvent_WillDead(args);
}

/// Registers the tree of each id under that id.
template <int... Ids>
bool RegisterTrees() {
    (AITreeRegistry::Add<AIBehaviorTree_of<Ids>>(Ids), ...);
    return true;
}

/// Gives the monster `id` a death that splits it into `count` of `child`.
#define SPLITS_AT_DEATH(id, child, count)                                       \
    template <>                                                                 \
    void AIBehaviorTree_of<id>::OnEntityEvent_WillDead(const EventArgs& args) { \
        AIBehaviorTree_table::OnEntityEvent_WillDead(args);                     \
        Split(child, count);                                                    \
    }
