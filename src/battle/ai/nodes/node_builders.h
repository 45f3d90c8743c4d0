#pragma once

#include <chrono>

#include "battle/ai/nodes/composites.h"
#include "battle/ai/nodes/decorators.h"
#include "battle/ai/nodes/simple_leaves.h"

using namespace std::chrono_literals;

/// The words that a tree is written in. A class that builds nodes derives from this, and adds the
/// words that need its entity:
///
///     return Guarded({If({this, &Slime::HasTarget})}, Wait(500ms, 800ms), Repeat(3, Spit()));
///
/// Each returns the node's own class, for the few trees that go on to add children in a loop.
class AINodeBuilders {
public:
    using enum EAIBehaviorParallelType;
    using Milliseconds = std::chrono::duration<int, std::milli>;

    template <class... Nodes>
    static Ptr<AIBehavior_sequence> Sequence(const Nodes&... children) {
        return Fill(New<AIBehavior_sequence>(), {children...});
    }

    /// A sequence that first tests its conditions.
    template <class... Nodes>
    static Ptr<AIBehavior_condiSequence> Guarded(std::initializer_list<AINode> conditions,
                                                 const Nodes&... children) {
        return Fill(Guard(New<AIBehavior_condiSequence>(), conditions), {children...});
    }

    template <class... Nodes>
    static Ptr<AIBehavior_selector> Selector(const Nodes&... children) {
        return Fill(New<AIBehavior_selector>(), {children...});
    }

    template <class... Nodes>
    static Ptr<AIBehavior_activeSelector> ActiveSelector(const Nodes&... children) {
        return Fill(New<AIBehavior_activeSelector>(), {children...});
    }

    /// How many children must succeed, and how many must fail, for a node to end so.
    struct Needs {
        EAIBehaviorParallelType success;
        EAIBehaviorParallelType fail;
    };

    template <class... Nodes>
    static Ptr<AIBehavior_parallel> Parallel(Needs needs, const Nodes&... children) {
        return Fill(New<AIBehavior_parallel>(needs.success, needs.fail), {children...});
    }

    /// Runs its children on the ticks on which `ONE` or `ALL` of its conditions hold.
    template <class... Nodes>
    static Ptr<AIBehavior_monitor> Monitor(EAIBehaviorParallelType holding,
                                           std::initializer_list<AINode> conditions, Needs needs,
                                           const Nodes&... children) {
        const auto monitor = New<AIBehavior_monitor>(holding, needs.success, needs.fail);
        return Fill(Guard(monitor, conditions), {children...});
    }

    static Ptr<AIBehavior_repeat> Repeat(int count, const AINode& child);
    /// Calls `undo` when the child is cut off while it runs.
    static Ptr<AIBehavior_undoOnAbort> UndoOnAbort(const AINode& child, const Delegate<>& undo);
    /// With a maximum, the time is drawn now and kept for every run.
    static Ptr<AIBehavior_wait> Wait(Milliseconds min, Milliseconds max = {});
    /// For a time that comes from a clip or a field.
    static Ptr<AIBehavior_wait> WaitSeconds(float min, float max = 0);
    static AINode If(const Delegate<bool()>& test);
    static AINode Do(const Delegate<>& action);

private:
    template <class Parent>
    static Ptr<Parent> Fill(Ptr<Parent> parent, std::initializer_list<AINode> children) {
        for (const AINode& child : children) parent->AddChild(child);
        return parent;
    }

    template <class Parent>
    static Ptr<Parent> Guard(Ptr<Parent> parent, std::initializer_list<AINode> conditions) {
        for (const AINode& condition : conditions) parent->AddCondi(condition);
        return parent;
    }
};
