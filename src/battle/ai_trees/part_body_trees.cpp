// The trees of the allies that a kill may raise for the hero. Their targets are the monsters,
// and with none left they wait where they are rather than follow anyone.
#include "battle/ai/move/chase_leaves.h"
#include "battle/ai_trees/table_tree.h"

namespace {

constexpr int kWisp = 1801;
constexpr float kWispReach = 6;  // it stops this far from its target and shoots

}  // namespace

template <>
AINode AIBehaviorTree_of<kWisp>::Build() {
    return Guarded({AliveWithTarget()}, Move<AIBehavior_nearTarget>(kWispReach),
                   AttackWait(ConfiguredWeapon(), 500, 800));
}

namespace {

[[maybe_unused]] const bool registered = AITreeRegistry::Add<AIBehaviorTree_of<kWisp>>(kWisp);

}  // namespace
