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

/// All but the last as one action; the only one, when there is no other.
FiniteAction Leading(const Actions& actions) {
    FiniteAction folded = NotEmpty(actions).front();
    for (size_t i = 1; i + 1 < actions.size(); ++i) folded = New<CCSequence>(folded, actions[i]);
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

CCSequence::CCSequence(const Actions& actions) : CCSequence(Leading(actions), Trailing(actions)) {}

bool CCSequence::InitOneTwo(const FiniteAction& one, const FiniteAction& two) {
    if (!one || !two) throw std::invalid_argument("a sequence needs both of its parts");
    parts = {one, two};
    return InitWithDuration(one->Duration + two->Duration);
}

void CCSequence::Step(float dt) {
    if (IsStuck()) {
        parts[last]->Step(dt);
    } else {
        CCActionInterval::Step(dt);
    }
}

void CCSequence::Update(float time) {
    const float split = parts[0]->Duration / Duration;
    const int found = time < split ? 0 : 1;
    if (found == 0 && last == 1) EndAt(*parts[1], 0);
    if (found == 1 && last != 1) {
        if (last == kNone) parts[0]->StartWithTarget(Target());
        EndAt(*parts[0], 1);
    }

    CCAction& part = *parts[found];
    if (found == last && part.IsDone()) return;
    if (found != last) part.StartWithTarget(Target());
    const float start = found == 0 ? 0 : split;
    const float share = found == 0 ? split : 1 - split;
    part.Update(share == 0 ? 1 : (time - start) / share);
    last = found;
}

bool CCSequence::IsDone() const {
    return !IsStuck() && CCActionInterval::IsDone();
}

void CCSequence::Stop() {
    if (last != kNone) parts[last]->Stop();
    CCActionInterval::Stop();
}

FiniteAction CCSequence::Reverse() const {
    return New<CCSequence>(parts[1]->Reverse(), parts[0]->Reverse());
}

void CCSequence::Rewind() {
    CCActionInterval::Rewind();
    last = kNone;
}

bool CCSequence::IsStuck() const {
    return last != kNone && parts[last].As<CCRepeatForever>();
}

bool CCParallel::SetParts(const Actions& actions) {
    const float longest = LongestOf(actions);
    parts.clear();
    for (FiniteAction action : actions) {
        const float rest = longest - action->Duration;
        if (rest > 0) action = New<CCSequence>(action, New<CCDelayTime>(rest));
        parts.emplace_back(action);
    }
    return InitWithDuration(longest);
}

void CCParallel::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    for (const auto& part : parts) part->StartWithTarget(node);
}

void CCParallel::Update(float time) {
    for (const auto& part : parts) part->Update(time);
}

void CCParallel::Stop() {
    for (const auto& part : parts) part->Stop();
    CCActionInterval::Stop();
}

Actions CCParallel::ReversedParts() const {
    Actions reversed;
    for (const auto& part : parts) reversed.push_back(part->Reverse());
    return reversed;
}

CCSpawn::CCSpawn(const Actions& actions) : Copyable(NotEmpty(actions)) {}

bool CCRepeat::InitWithAction(const FiniteAction& action, uint32_t count) {
    InnerAction = action;
    times = count;
    return InitWithDuration(action->Duration * static_cast<float>(count));
}

void CCRepeat::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    if (times > 0) InnerAction->StartWithTarget(node);
}

void CCRepeat::Update(float time) {
    // Counted afresh each time: a running sum of shares drifts, and then misses or repeats the end.
    const double repetitions = double{time} * times;
    while (completed < times && repetitions >= completed + 1.0) {
        EndAt(*InnerAction, 1);
        if (++completed < times) InnerAction->StartWithTarget(Target());
    }
    if (completed < times && !InnerAction.As<CCActionInstant>()) {
        InnerAction->Update(static_cast<float>(std::fmod(repetitions, 1)));
    }
}

void CCRepeat::Stop() {
    InnerAction->Stop();
    CCActionInterval::Stop();
}

void CCRepeat::Rewind() {
    CCActionInterval::Rewind();
    completed = 0;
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
    const float overshoot = InnerAction->Elapsed() - InnerAction->Duration;
    InnerAction->StartWithTarget(Target());
    InnerAction->Step(0);  // the first step's time would be dropped
    InnerAction->Step(overshoot);
}

void CCReverseTime::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    other->StartWithTarget(node);
}

void CCReverseTime::Stop() {
    other->Stop();
    CCActionInterval::Stop();
}

bool CCTargetedAction::InitWithTarget(const Ref<CCNode>& target, const FiniteAction& inner) {
    forcedTarget = target;
    action = inner;
    return InitWithDuration(inner->Duration);
}

void CCTargetedAction::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInterval::StartWithTarget(node);
    action->StartWithTarget(forcedTarget);
}

FiniteAction CCTargetedAction::Reverse() const {
    return New<CCTargetedAction>(forcedTarget, action->Reverse());
}

bool CCSpeed::InitWithAction(const IntervalAction& action, float speed) {
    if (!action) ThrowEmptyAccess();
    inner = action;
    Speed = speed;
    return true;
}

void CCSpeed::StartWithTarget(const Ref<CCNode>& node) {
    CCAction::StartWithTarget(node);
    inner->StartWithTarget(node);
}

void CCSpeed::Stop() {
    inner->Stop();
    CCAction::Stop();
}

}  // namespace ZiDadiva
