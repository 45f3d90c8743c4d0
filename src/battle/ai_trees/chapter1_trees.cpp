// The trees of the tutorial's monsters and of chapter 1's, but for the tutorial's boss.
#include "battle/ai/move/aim_leaves.h"
#include "battle/ai/move/chase_leaves.h"
#include "battle/ai/move/dash_leaves.h"
#include "battle/ai/move/jump_leaves.h"
#include "battle/ai/move/walk_leaves.h"
#include "battle/ai_trees/table_tree.h"
#include "battle/session/session_links.h"

namespace U = AIBehaviorUtility;

// The tutorial.

template <>
AINode AIBehaviorTree_of<100100>::Build() {
    // A lone wait of 100 ms makes up the whole tree: it holds no move and no attack.
    return GetActionWait(100);
}

template <>
AINode AIBehaviorTree_of<100101>::Build() {
    // The steps run in order, so the aim comes after closing in and the move after the aim. The
    // fixed second at the end spaces one pass from the next.
    return Sequence(Move<AIBehavior_nearTarget>(5.f), Move<AIBehavior_aim>(5.f),
                    Move<AIBehavior_move100101>(100.f), GetActionWait(1000));
}

template <>
AINode AIBehaviorTree_of<100102>::Build() {
    // The pause between approach and strike lies between 500 and 800 ms, so its length can't be
    // read off the monster's arrival.
    return Sequence(Move<AIBehavior_move1022>(2.f, 1.f, 1.3f), WaitMs(500, 800),
                    AttackWait(ConfiguredWeapon(), 300));
}

template <>
AINode AIBehaviorTree_of<100103>::Build() {
    // Differs from 100102 only in this pause, which is a flat 800 ms, the upper bound of the
    // other's draw.
    return Sequence(Move<AIBehavior_move1022>(2.f, 1.f, 1.3f), GetActionWait(800),
                    AttackWait(ConfiguredWeapon(), 300));
}

template <>
AINode AIBehaviorTree_of<100104>::Build() {
    // While the tutorial guides, this one only stands, for its whole life.
    if (session_links::NeedGuide()) return nullptr;
    // ConfiguredWeapon() is called while the tree is built, so the leaf keeps the weapon number of
    // that moment.
    return Guarded({AliveWithTarget()}, Attack(ConfiguredWeapon()), WaitMs(1000, 3000));
}

// Chapter 1's monsters.

template <>
AINode AIBehaviorTree_of<101101>::Build() {
    // The far branch is tried first, and the wait with the shorter walk is the fallback for when
    // FartherThanHalf() does not hold. Entity is handed to the moves during the build, so it has
    // to be set before Build() runs.
    return Selector(Guarded({FartherThanHalf()}, Move<AIBehavior_move1009>(),
                            U::GetMove100106(Entity, 1800, 2500)),
                    Sequence(WaitMs(300, 600), U::GetMove100102(Entity, 800, 1000)));
}

template <>
AINode AIBehaviorTree_of<101102>::Build() {
    // The wait stands outside the Repeat, so the pause comes once after four moves and not after
    // each of them.
    return Guarded({HasTarget(), Alive()}, Repeat(4, Move<AIBehavior_move1034>()),
                   WaitMs(500, 800));
}

template <>
AINode AIBehaviorTree_of<101103>::Build() {
    // With a wait on both sides of the attack, a pass spends 300 to 700 ms waiting: 200 to 400
    // before and 100 to 300 after.
    return Sequence(WaitMs(200, 400), Attack(ConfiguredWeapon()), WaitMs(100, 300));
}

template <>
AINode AIBehaviorTree_of<101104>::Build() {
    // Weights are shares of their sum, not percentages: 20 of 60 gives the move a third of the
    // picks and 40 of 60 gives the attack two thirds. Only the attack asks for a target.
    return Random({{20, Sequence(Move<AIBehavior_move100102>(500, 700))},
                   {40, Guarded({HasTarget()}, Attack(ConfiguredWeapon()), WaitMs(600, 800))}});
}

template <>
AINode AIBehaviorTree_of<101105>::Build() {
    const int weapon = ConfiguredWeapon();
    // Both branches run off with equal odds. The second attacks first, so about half of the passes
    // include a shot.
    return Guarded(
        {AliveWithTarget()},
        Random({{10, Sequence(Move<AIBehavior_move100104>("Run"), WaitMs(600, 1400))},
                {10, Sequence(AttackWait(weapon, 1000), Move<AIBehavior_move100104>("Run"),
                              GetActionWait(400))}}));
}

template <>
AINode AIBehaviorTree_of<101106>::Build() {
    // The same move as 101109's, but tried only while the monster lives.
    return Guarded({Alive()}, Move<AIBehavior_move1011>(0, 0));
}

template <>
AINode AIBehaviorTree_of<101107>::Build() {
    // With a single entry the draw has one outcome, whatever its weight of 5. Equal bounds make
    // the last wait exactly 1000 ms.
    return Random({{5, Sequence(WaitMs(500, 1000), Move<AIBehavior_move101103>("Skill"),
                                WaitMs(1000, 1000))}});
}

template <>
AINode AIBehaviorTree_of<101108>::Build() {
    // The inner Sequence only carries on the outer one's steps: attack, 1000 to 1500 ms, move, 200
    // to 400 ms.
    return Random(
        {{60, Guarded({AliveWithTarget()}, AttackSpecial(ConfiguredWeapon()), WaitMs(1000, 1500),
                      Sequence(Move<AIBehavior_move1018>(500, 1500), WaitMs(200, 400)))}});
}

template <>
AINode AIBehaviorTree_of<101109>::Build() {
    return Move<AIBehavior_move1011>(0, 0);
}

template <>
AINode AIBehaviorTree_of<101110>::Build() {
    return Sequence(Move<AIBehavior_move1022>(3.3f, 1.f, 1.3f),
                    AttackWait(ConfiguredWeapon(), 1000));
}

template <>
AINode AIBehaviorTree_of<101111>::Build() {
    // Step for step the tree of 101110. Each number has its own Build(), so a change meant for
    // both has to be made twice.
    return Sequence(Move<AIBehavior_move1022>(3.3f, 1.f, 1.3f),
                    AttackWait(ConfiguredWeapon(), 1000));
}

// Chapter 1's elites.

template <>
AINode AIBehaviorTree_of<101201>::Build() {
    // Its chase ends with its own wait, as the other chasers' do: a chase with no end would
    // hound the hero for the rest of the room and never let it back off and sprint again.
    return Selector(Guarded({FartherThanHalf()}, Move<AIBehavior_move1009>(),
                            U::GetMove100106(Entity, 1000, 1600)),
                    Sequence(WaitMs(100, 300), Move<AIBehavior_move100102>(600, 800)));
}

template <>
AINode AIBehaviorTree_of<101202>::Build() {
    // Moves as 101102 does, but tests for neither a target nor life, and rests a fixed second
    // after the four moves.
    return Sequence(Repeat(4, Move<AIBehavior_move1034>()), GetActionWait(1000));
}

template <>
AINode AIBehaviorTree_of<101203>::Build() {
    return Sequence(WaitMs(600, 1000), Attack(ConfiguredWeapon()), WaitMs(200, 400));
}

template <>
AINode AIBehaviorTree_of<101204>::Build() {
    // Weights of 10 and 20 make the attack twice as likely as the move. Both sit under one guard,
    // so the move also needs a target here, unlike in 101104.
    return Guarded({AliveWithTarget()},
                   Random({{10, Sequence(Move<AIBehavior_move100102>(600, -1), GetActionWait(400))},
                           {20, Sequence(Attack(ConfiguredWeapon()), WaitMs(600, 800))}}));
}

template <>
AINode AIBehaviorTree_of<101205>::Build() {
    // A function and not a node, because the hop appears three times below. Each call builds new
    // leaves, so no two places share running state such as the time a wait has counted.
    const auto hop = [this] { return Sequence(Move<AIBehavior_move1052>(3), GetActionWait(400)); };
    // The long branch waits 2400 to 2800 ms besides its attacks and moves: 3 x 200 after the
    // shots, 1000 to 1400, then 2 x 400 in the hops.
    return Guarded({AliveWithTarget()},
                   Random({{10, hop()},
                           {10, Sequence(Repeat(3, AttackWait(ConfiguredWeapon(), 200)),
                                         WaitMs(1000, 1400), hop(), hop())}}));
}

template <>
AINode AIBehaviorTree_of<101206>::Build() {
    return Sequence(Move<AIBehavior_move1011>(0, 0));
}

template <>
AINode AIBehaviorTree_of<101207>::Build() {
    // The tree of 101107 put behind a test for life and a target.
    return Guarded({AliveWithTarget()},
                   Random({{5, Sequence(WaitMs(500, 1000), Move<AIBehavior_move101103>("Skill"),
                                        WaitMs(1000, 1000))}}));
}

template <>
AINode AIBehaviorTree_of<101208>::Build() {
    // The long wait of 1700 to 3300 ms follows the attack directly, so the monster stands still
    // after firing and moves only then.
    return Guarded(
        {AliveWithTarget()},
        Random({{10, Sequence(AttackSpecial(ConfiguredWeapon()), WaitMs(1700, 3300),
                              Move<AIBehavior_move1018>(1000, 1000), WaitMs(200, 400))}}));
}

// What chapter 1's splits and summons make.

template <>
AINode AIBehaviorTree_of<101301>::Build() {
    // What 101403 calls. It fights as 101204 does, but waits 400 to 600 ms after an attack instead
    // of 600 to 800.
    return Guarded({AliveWithTarget()},
                   Random({{10, Sequence(Move<AIBehavior_move100102>(600, -1), GetActionWait(400))},
                           {20, Sequence(Attack(ConfiguredWeapon()), WaitMs(400, 600))}}));
}

template <>
AINode AIBehaviorTree_of<101302>::Build() {
    return Sequence(Move<AIBehavior_move1011>(0, 0));
}

template <>
AINode AIBehaviorTree_of<101303>::Build() {
    return Sequence(Move<AIBehavior_move1011>(0, 0));
}

template <>
AINode AIBehaviorTree_of<101304>::Build() {
    return Sequence(Move<AIBehavior_move1011>(0, 0));
}

// Chapter 1's bosses.

namespace {

// Shared by two bosses: 101401 draws on all four entries and 101402 on the first three, so
// changing one of those three alters both fights.
constexpr int kBossWeapons[] = {10140101, 10140102, 10140103, 10140104};
constexpr int kSummoned101403 = 101301;

}  // namespace

template <>
AINode AIBehaviorTree_of<101401>::Build() {
    // Builds a separate set of nodes for each weapon. The weight is the same 20 throughout, so
    // each of the four skills comes up one time in four.
    const auto skill = [this](int weapon) {
        return Weighted{
            20, Sequence(Attack(weapon), GetActionWait(2000), Move<AIBehavior_move1018>(1000, 0))};
    };
    return Guarded({AliveWithTarget()}, Random({skill(kBossWeapons[0]), skill(kBossWeapons[1]),
                                                skill(kBossWeapons[2]), skill(kBossWeapons[3])}));
}

template <>
AINode AIBehaviorTree_of<101402>::Build() {
    const auto skill = [this](int weapon) {
        return Weighted{20, Sequence(Attack(weapon), GetActionWait(2000))};
    };
    // The last wait follows the draw and so adds to whichever skill was picked: 2000 ms plus 200
    // to 500, or 2200 to 2500 in all.
    return Guarded({AliveWithTarget()},
                   Random({skill(kBossWeapons[0]), skill(kBossWeapons[1]), skill(kBossWeapons[2])}),
                   WaitMs(200, 500));
}

template <>
AINode AIBehaviorTree_of<101403>::Build() {
    // The weights add up to 20, which gives the move 35%, the attack 50% and the call 15%. The
    // attack tests for life and a target once more at its own start.
    return Guarded(
        {AliveWithTarget()},
        Random({{7, Sequence(Move<AIBehavior_move101405>(1.f), GetActionWait(500))},
                {10, Guarded({AliveWithTarget()}, Attack(10140301), GetActionWait(1000))},
                {3, Sequence(Move<AIBehavior_call>(kSummoned101403, kNoLimit, 2, 1, 1, 1,
                                                   CallData::Placement{}, true),
                             GetActionWait(2000))}}));
}

template <>
AINode AIBehaviorTree_of<101404>::Build() {
    // The head of the splitting chain listed below: one 101404 leaves two 101302, each of these
    // two 101303, and each of those two 101304, so 2, 4 and then 8. The chain ends there, since
    // 101304 has no split of its own.
    return Sequence(Move<AIBehavior_move1011>(0, 0));
}

template <>
AINode AIBehaviorTree_of<101405>::Build() {
    // Weights of 10 and 30 give the attack a quarter of the picks and the move three quarters.
    return Random({{10, AttackWait(10140501, 2500, 3000)},
                   {30, Sequence(Sequence(Move<AIBehavior_move101405>(1.f), WaitMs(1000, 2000)))}});
}

template <>
AINode AIBehaviorTree_of<101406>::Build() {
    const auto skill = [this](int weight, int weapon) {
        return Weighted{weight, Sequence(AttackSpecial(weapon), WaitMs(1000, 1200))};
    };
    // These weights do add up to 100 and read as percentages; mind that the likeliest weapon,
    // 10140601, is listed last. The closing move follows whichever skill was drawn.
    return Sequence(Random({skill(15, 10140602), skill(35, 10140603), skill(50, 10140601)}),
                    Move<AIBehavior_move1023>(3));
}

// The splits at death.

SPLITS_AT_DEATH(101106, 101305, 1)
SPLITS_AT_DEATH(101206, 101305, 1)
SPLITS_AT_DEATH(101302, 101303, 2)
SPLITS_AT_DEATH(101303, 101304, 2)
SPLITS_AT_DEATH(101404, 101302, 2)

namespace {

// Runs during static initialization, for its effect and not its value. It has to stay below the
// specializations, since a template may not be specialized after it has been instantiated. A new
// Build() also needs its number in this list.
const bool registered =
    RegisterTrees<100100, 100101, 100102, 100103, 100104, 101101, 101102, 101103, 101104, 101105,
                  101106, 101107, 101108, 101109, 101110, 101111, 101201, 101202, 101203, 101204,
                  101205, 101206, 101207, 101208, 101301, 101302, 101303, 101304, 101401, 101402,
                  101403, 101404, 101405, 101406>();

}  // namespace
