/*
 * Combines actions into larger ones that run in turn, together, repeatedly, backwards, on another
 * node or at a set speed. Sequences, parallels and counted repeats map their own time to a time
 * for their parts and call `Update` on them, so the parts' own clocks stay unused. A forever
 * repeat, and a sequence that has reached one, step the part instead. Starting a parent rewinds
 * it; `m_last` and `m_uTotal` then record how far it has got.
 */
#include "actions/kinds/composites.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ZiDadiva {
namespace {

using Actions = std::vector<FiniteAction>;

const Actions& NotEmpty(const Actions& actions) {
    if (actions.empty()) throw std::invalid_argument("a composite action needs at least one part");
    return actions;
}

/// All but the last as one action, folded from the left into pairs of `Pair`; the only one, when
/// there is no other.
template <class Pair>
FiniteAction Leading(const Actions& actions) {
    // Four parts a, b, c, d give ((a, b), c), and `Trailing` supplies d.
    FiniteAction folded = NotEmpty(actions).front();
    for (size_t i = 1; i + 1 < actions.size(); ++i) folded = New<Pair>(folded, actions[i]);
    return folded;
}

FiniteAction Trailing(const Actions& actions) {
    return actions.size() > 1 ? actions.back() : FiniteAction(New<CCExtraAction>());
}

float LongestOf(const Actions& actions) {
    float longest = 0;
    for (const FiniteAction& action : actions) longest = std::max(longest, action->Duration);
    return longest;
}

void EndAt(CCAction& action, float time) {
    action.Update(time);
    action.Stop();
}

}  // namespace

CCSequence::CCSequence(const FiniteAction& one, const FiniteAction& two, const FiniteAction& three)
    : CCSequence(Actions{one, two, three}) {}

CCSequence::CCSequence(const Actions& actions)
    : CCSequence(Leading<CCSequence>(actions), Trailing(actions)) {}

bool CCSequence::InitOneTwo(const FiniteAction& one, const FiniteAction& two) {
    if (!one || !two) throw std::invalid_argument("a sequence needs both of its parts");
    m_pActions = {one, two};
    return InitWithDuration(one->Duration + two->Duration);
}

void CCSequence::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    // The first part's share: 1 and 3 seconds give 0.25. Two parts of no length still divide,
    // since `InitWithDuration` raises a zero duration.
    m_split = m_pActions[0]->Duration / Duration;
}

void CCSequence::Step(float dt) {
    // A forever part has no end for a time from 0 to 1 to run towards, so once reached it gets the
    // real seconds.
    if (IsStuck()) {
        m_pActions[m_last]->Step(dt);
    } else {
        CCActionInterval::Step(dt);
    }
}

void CCSequence::Update(float time) {
    const int found = time < m_split ? 0 : 1;
    // Time may run backwards here; the second part is then put at its start before the first is
    // started again.
    if (found == 0 && m_last == 1) EndAt(*m_pActions[1], 0);
    if (found == 1 && m_last != 1) {
        // A long step, or a first part of no length, can jump past it; it is still started and
        // ended so that its effect takes place.
        if (m_last == kNone) m_pActions[0]->StartWithTarget(Target());
        EndAt(*m_pActions[0], 1);
    }

    CCAction& part = *m_pActions[found];
    if (found == m_last && part.IsDone()) return;
    if (found != m_last) part.StartWithTarget(Target());
    const float start = found == 0 ? 0 : m_split;
    const float share = found == 0 ? m_split : 1 - m_split;
    // With a split of 0.25, time 0.625 gives the second part (0.625 - 0.25) / 0.75 = 0.5. A part
    // with no share goes straight to its end.
    part.Update(share == 0 ? 1 : (time - start) / share);
    m_last = found;
}

bool CCSequence::IsDone() const {
    return !IsStuck() && CCActionInterval::IsDone();
}

void CCSequence::Stop() {
    if (m_last != kNone) m_pActions[m_last]->Stop();
    CCActionInterval::Stop();
}

FiniteAction CCSequence::Reverse() const {
    return New<CCSequence>(m_pActions[1]->Reverse(), m_pActions[0]->Reverse());
}

void CCSequence::Rewind() {
    CCActionInterval::Rewind();
    m_last = kNone;
}

bool CCSequence::IsStuck() const {
    return m_last != kNone && m_pActions[m_last].As<CCRepeatForever>();
}

bool CCParallel::SetParts(const Actions& actions) {
    const float longest = LongestOf(actions);
    m_pActions.clear();
    for (FiniteAction action : actions) {
        const float rest = longest - action->Duration;
        // Padding makes a given time mean the same moment for the parts: beside 3 seconds, a part
        // of 1 second gets a delay of 2 and is over at time 1/3.
        if (rest > 0) action = New<CCSequence>(action, New<CCDelayTime>(rest));
        m_pActions.emplace_back(action);
    }
    return InitWithDuration(longest);
}

void CCParallel::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    for (const auto& part : m_pActions) part->StartWithTarget(node);
}

void CCParallel::Update(float time) {
    for (const auto& part : m_pActions) part->Update(time);
}

void CCParallel::Stop() {
    for (const auto& part : m_pActions) part->Stop();
    CCActionInterval::Stop();
}

Actions CCParallel::ReversedParts() const {
    Actions reversed;
    // A padded part is a sequence, so reversed it waits first and ends together with the longest.
    for (const auto& part : m_pActions) reversed.push_back(part->Reverse());
    return reversed;
}

// A list becomes nested pairs, as a sequence does, so that each pair pads its shorter part.
CCSpawn::CCSpawn(const Actions& actions)
    : Copyable(Actions{Leading<CCSpawn>(actions), Trailing(actions)}) {}

bool CCRepeat::InitWithAction(const FiniteAction& action, uint32_t count) {
    InnerAction = action;
    m_uTimes = count;
    return InitWithDuration(action->Duration * static_cast<float>(count));
}

void CCRepeat::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    if (m_uTimes > 0) InnerAction->StartWithTarget(node);
}

void CCRepeat::Update(float time) {
    // The repetitions done are counted afresh from the time at each update: a running sum of the
    // repetitions' shares drifts, and can pass the end with a repetition still to go, which then
    // never ends. An update that crosses into a repetition gives it its own time within it, as
    // every other update does, rather than a time in shares of the whole.
    const float repetitions = time * static_cast<float>(m_uTimes);
    // For 3 repetitions, time 0.5 gives 1.5: the first is ended, the second started and then
    // updated to 0.5. A long step can finish several in this loop.
    while (m_uTotal < m_uTimes && repetitions >= static_cast<float>(m_uTotal + 1)) {
        EndAt(*InnerAction, 1);
        // The last repetition is not started again, so its end state stays.
        if (++m_uTotal < m_uTimes) InnerAction->StartWithTarget(Target());
    }
    // An instant acts whenever it is updated, so it is left to `EndAt`, once per repetition.
    if (m_uTotal < m_uTimes && !InnerAction.As<CCActionInstant>()) {
        InnerAction->Update(std::fmod(repetitions, 1.f));
    }
}

void CCRepeat::Stop() {
    InnerAction->Stop();
    CCActionInterval::Stop();
}

void CCRepeat::Rewind() {
    CCActionInterval::Rewind();
    m_uTotal = 0;
}

bool CCRepeatForever::InitWithAction(const IntervalAction& action) {
    if (!action) ThrowEmptyAccess();
    InnerAction = action;
    return true;
}

void CCRepeatForever::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    InnerAction->StartWithTarget(node);
}

void CCRepeatForever::Step(float dt) {
    InnerAction->Step(dt);
    if (!InnerAction->IsDone()) return;
    // A round of 1 second that reached 1.25 passes 0.25 to the next, so rounds do not fall behind
    // the clock.
    const float overshoot = InnerAction->Elapsed() - InnerAction->Duration;
    InnerAction->StartWithTarget(Target());
    InnerAction->Step(0);  // the first step's time would be dropped
    InnerAction->Step(overshoot);
}

void CCReverseTime::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    m_pOther->StartWithTarget(node);
}

void CCReverseTime::Stop() {
    m_pOther->Stop();
    CCActionInterval::Stop();
}

bool CCTargetedAction::InitWithTarget(const Ref<CCNode>& target, const FiniteAction& inner) {
    m_pForcedTarget = target;
    m_pAction = inner;
    return InitWithDuration(inner->Duration);
}

void CCTargetedAction::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    // The inner action gets the forced target, while this one keeps `node`, under which the
    // manager finds it.
    m_pAction->StartWithTarget(m_pForcedTarget);
}

FiniteAction CCTargetedAction::Reverse() const {
    return New<CCTargetedAction>(m_pForcedTarget, m_pAction->Reverse());
}

bool CCSpeed::InitWithAction(const IntervalAction& action, float speed) {
    // Refused here, as the start and the stop use the inner action without a check.
    if (!action) ThrowEmptyAccess();
    m_pInnerAction = action;
    Speed = speed;
    return true;
}

void CCSpeed::StartWithTarget(const Ref<CCNode>& node) {
    CCAction::StartWithTarget(node);
    m_pInnerAction->StartWithTarget(node);
}

void CCSpeed::Stop() {
    m_pInnerAction->Stop();
    CCAction::Stop();
}

}  // namespace ZiDadiva
