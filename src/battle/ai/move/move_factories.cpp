/*
 * Wraps the construction of each movement leaf in a plain function returning an AINode, so code
 * that assembles a behaviour tree needs the arguments but not the leaf classes. Every call makes a
 * new node tied to the entity it was given; since leaves keep the state of their run in fields, a
 * node should not be shared between monsters. The factories differ mainly in how they treat a time
 * range: some hand it to the leaf, some put a wait beside the leaf, and one does both.
 */
#include "battle/ai/move/aim_leaves.h"
#include "battle/ai/move/burrow_leaves.h"
#include "battle/ai/move/charge_leaves.h"
#include "battle/ai/move/chase_leaves.h"
#include "battle/ai/move/circling_leaves.h"
#include "battle/ai/move/dash_leaves.h"
#include "battle/ai/move/flight_leaves.h"
#include "battle/ai/move/jump_leaves.h"
#include "battle/ai/move/rolling_leaves.h"
#include "battle/ai/move/runup_leaves.h"
#include "battle/ai/move/tour_leaves.h"
#include "battle/ai/move/walk_leaves.h"

namespace AIBehaviorUtility {

namespace {

using enum EAIBehaviorParallelType;

/// The move, bounded by a wait drawn once between the two times.
AINode Bounded(int min, int max, const AINode& move) {
    // ONE is given for both policies, so the first child to finish settles the node: the wait
    // running out cuts the move short, and a move that ends early does not sit out the rest of the
    // wait. The leaf needs no timer of its own for this.
    const auto node = New<AIBehavior_parallel>(ONE, ONE);
    node->AddChild(New<AIBehavior_wait>(min, max));
    node->AddChild(move);
    return node;
}

}  // namespace

AINode GetMove100101(const Ref<CEntityBase>& entity, float findRange) {
    return New<AIBehavior_move100101>(entity, findRange);
}

// Here the two bounds go into the leaf itself and no wait is placed beside it, so how they limit
// the move is up to the leaf.
AINode GetMove100102(const Ref<CEntityBase>& entity, int min, int max) {
    return New<AIBehavior_move100102>(entity, min, max);
}

// The name is taken by value and moved on, so a caller's temporary string reaches the leaf's
// constructor without a copy.
AINode GetMove100104(const Ref<CEntityBase>& entity, std::string animatName) {
    return New<AIBehavior_move100104>(entity, std::move(animatName));
}

// The leaf is not told the range; the wait alone holds it, so changing the bounds here changes
// only when the move is cut off.
AINode GetMove100106(const Ref<CEntityBase>& entity, int min, int max) {
    return Bounded(min, max, New<AIBehavior_move100106>(entity));
}

AINode GetMove100108(const Ref<CEntityBase>& entity, float move2playertatio, int time) {
    return New<AIBehavior_move100108>(entity, move2playertatio, time);
}

AINode GetMove101101(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move101101>(entity);
}

AINode GetMove101103(const Ref<CEntityBase>& entity, std::string sAnimate) {
    return New<AIBehavior_move101103>(entity, std::move(sAnimate));
}

AINode GetMove1014(const Ref<CEntityBase>& entity, int time) {
    return New<AIBehavior_move1014>(entity, time);
}

AINode GetMove1015(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move1015>(entity);
}

AINode GetMove1016(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move1016>(entity);
}

// The same range is used twice, by the wait outside and by the leaf inside. The wait draws its own
// time, so the leaf cannot assume that a time it draws from the range matches the moment it is
// stopped.
AINode GetMove1018(const Ref<CEntityBase>& entity, int min, int max) {
    return Bounded(min, max, New<AIBehavior_move1018>(entity, min, max));
}

AINode GetMove1019(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move1019>(entity);
}

AINode GetMove1011(const Ref<CEntityBase>& entity, int min, int max) {
    return New<AIBehavior_move1011>(entity, min, max);
}

AINode GetMove101405(const Ref<CEntityBase>& entity, float moveDuration) {
    return New<AIBehavior_move101405>(entity, moveDuration);
}

// Three floats stand side by side, so exchanging two of them still compiles; check the order at
// the call.
AINode GetMove1022(const Ref<CEntityBase>& entity, float nearpos, float timeDelayAttack,
                   float speedRunIncrease, bool needRotate2Target) {
    return New<AIBehavior_move1022>(entity, nearpos, timeDelayAttack, speedRunIncrease,
                                    needRotate2Target);
}

AINode GetMove1023(const Ref<CEntityBase>& entity, int range) {
    return New<AIBehavior_move1023>(entity, range);
}

AINode GetMove1024(const Ref<CEntityBase>& entity, int range) {
    return New<AIBehavior_move1024>(entity, range);
}

AINode GetMove1052(const Ref<CEntityBase>& entity, int range) {
    return New<AIBehavior_move1052>(entity, range);
}

AINode GetMove105105(const Ref<CEntityBase>& entity, float findrange) {
    return New<AIBehavior_move105105>(entity, findrange);
}

AINode GetMove5048(const Ref<CEntityBase>& entity, int attackid) {
    return New<AIBehavior_move5048>(entity, attackid);
}

AINode GetMove5049(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move5049>(entity);
}

AINode GetMove10540101(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move10540101>(entity);
}

AINode GetMove10540602(const Ref<CEntityBase>& entity, float findrange) {
    return New<AIBehavior_move10540602>(entity, findrange);
}

// The correction ratio is a whole number between float parameters, so a fraction passed for it is
// cut off: 0.5 arrives as 0 and 1.9 as 1.
AINode GetApproach(const Ref<CEntityBase>& entity, float dist2Stop, int correctRatio,
                   float accelerationRatio, float speed, bool useSkill2Run) {
    return New<AIBehavior_approach>(entity, dist2Stop, correctRatio, accelerationRatio, speed,
                                    useSkill2Run);
}

AINode GetAim(const Ref<CEntityBase>& entity, float timeAim) {
    return New<AIBehavior_aim>(entity, timeAim);
}

AINode GetMove1033(const Ref<CEntityBase>& entity, float maxdis, int range, bool move2target) {
    return New<AIBehavior_move1033>(entity, maxdis, range, move2target);
}

// The two callbacks have the same type, so swapping them compiles without complaint; the order is
// up first, then down. The two factories after this one follow the same order.
AINode GetMove103104(const Ref<CEntityBase>& entity, int range, const Delegate<>& upCB,
                     const Delegate<>& downCB) {
    return New<AIBehavior_move103104>(entity, range, upCB, downCB);
}

AINode GetMove103401(const Ref<CEntityBase>& entity, int range, const Delegate<>& upCB,
                     const Delegate<>& downCB) {
    return New<AIBehavior_move103401>(entity, range, upCB, downCB);
}

AINode GetMove10740501(const Ref<CEntityBase>& entity, int range, const Delegate<>& upCB,
                       const Delegate<>& downCB) {
    return New<AIBehavior_move10740501>(entity, range, upCB, downCB);
}

AINode GetMove103402(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move103402>(entity);
}

AINode GetMove1057(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move1057>(entity);
}

AINode GetMove10440202(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move10440202>(entity);
}

AINode GetMove10510501(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move10510501>(entity);
}

AINode GetMove10340401(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move10340401>(entity);
}

AINode GetMove10340202(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move10340202>(entity);
}

AINode GetMove10540104(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move10540104>(entity);
}

AINode GetMove10710101(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move10710101>(entity);
}

AINode GetMove10710301(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move10710301>(entity);
}

// The name has to match the declaration in the header, spelling included, or callers would fail to
// link.
AINode GeMove105407(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move105407>(entity);
}

// The leaf multiplies the entity's speed by speedRatio in its constructor, so the entity's data
// must be in place before this call and later changes of speed do not reach the node. An entity
// without data gives a speed of 0. The time limit, in contrast, is counted from each start of the
// leaf.
AINode GetMove10710201(const Ref<CEntityBase>& entity, int numRebound, float speedRatio,
                       float timeRoundMax) {
    return New<AIBehavior_move10710201>(entity, numRebound, speedRatio, timeRoundMax);
}

AINode GetMove10740202(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move10740202>(entity);
}

AINode GetMove10740301(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_move10740301>(entity);
}

AINode GetAroundTarget(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_aroundTarget>(entity);
}

AINode GetAwayHero(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_awayHero>(entity);
}

// As with the other bounded moves, min and max shape only the wait; the impact leaf receives just
// the entity.
AINode GetImpact(const Ref<CEntityBase>& entity, int min, int max) {
    return Bounded(min, max, New<AIBehavior_impact>(entity));
}

AINode GetNearTarget(const Ref<CEntityBase>& entity, float nearDistance) {
    return New<AIBehavior_nearTarget>(entity, nearDistance);
}

AINode GetRandomMove(const Ref<CEntityBase>& entity, int range) {
    return New<AIBehavior_randomMove>(entity, range);
}

// A bool converts silently to a float and back, so isThroughWall exchanged with one of its float
// neighbours would still compile. The string is moved into the leaf, while the offset is passed as
// a plain value.
AINode GetRedLine(const Ref<CEntityBase>& entity, std::string nameBulletRedline, Vec3 offset,
                  float timeExtend, float timeDelay, float distMax, bool isThroughWall,
                  float degreeFromForward) {
    return New<AIBehavior_redline>(entity, std::move(nameBulletRedline), offset, timeExtend,
                                   timeDelay, distMax, isThroughWall, degreeFromForward);
}

AINode GetRoundLaser(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_RoundLaser>(entity);
}

AINode GeForward(const Ref<CEntityBase>& entity) {
    return New<AIBehavior_forward>(entity);
}

}  // namespace AIBehaviorUtility
