/*
 * These nodes steer other nodes by folding their children's SUCCESS, FAIL and RUNNING into one
 * result. The selectors and sequences keep their place in _curIndex between ticks and reach the
 * current child through the virtual CurChild(), so a running child is picked up again on the next
 * tick. The parallel ignores that index and counts endings across ticks instead. The monitor is
 * built from two parallels, the first gating the second.
 */
#include "battle/ai/nodes/composites.h"

using enum EAIBehaviorParallelType;

AINode AIBehavior_composite::CurChild() const {
    return _curIndex < _listChild.size() ? _listChild[_curIndex] : nullptr;
}

void AIBehavior_composite::AddChild(AINode child) {
    _listChild.push_back(std::move(child));
}

void AIBehavior_composite::RemoveChild(const AINode& child) {
    // A child listed twice loses its first place only, and one that is not listed is ignored.
    const auto found = std::find(_listChild.begin(), _listChild.end(), child);
    if (found != _listChild.end()) _listChild.erase(found);
}

void AIBehavior_composite::ClearChild() {
    _listChild.clear();
}

void AIBehavior_composite::Initialize() {
    _curIndex = 0;
}

void AIBehavior_composite::AbortChildren() {
    // By index here and below: a child's hook may change the list.
    for (size_t i = 0; i < _listChild.size(); ++i) _listChild[i]->Abort();
}

EAIBehaviorState AIBehavior_selector::Update(float deltaTime) {
    // The index stays on a child that did not fail: if child 0 fails and child 1 is RUNNING, the
    // next tick starts at 1. When all fail, the index equals the list size and CurChild() is
    // empty.
    for (; const AINode child = CurChild(); ++_curIndex) {
        const EAIBehaviorState result = child->Tick(deltaTime);
        if (result != FAIL) return result;
    }
    return FAIL;
}

EAIBehaviorState AIBehavior_activeSelector::Update(float deltaTime) {
    // Taken before the reset, since the pass below moves the index. If child 2 was running and
    // child 0 now runs, child 2 is aborted; if child 2 is reached again, it carries on.
    const AINode before = CurChild();
    _curIndex = 0;
    const EAIBehaviorState result = AIBehavior_selector::Update(deltaTime);
    if (before && before != CurChild()) before->Abort();
    return result;
}

EAIBehaviorState AIBehavior_sequence::Update(float deltaTime) {
    const AINode child = CurChild();
    if (!child) return FAIL;
    const EAIBehaviorState result = child->Tick(deltaTime);
    // The last step's result is the sequence's own. Three steps that succeed at once give RUNNING,
    // RUNNING, SUCCESS over three ticks.
    if (result != SUCCESS || _curIndex + 1 >= StepCount()) return result;
    ++_curIndex;
    return RUNNING;
}

AINode AIBehavior_condiSequence::CurChild() const {
    // One index spans both lists. With 2 conditions and 3 children, 0 and 1 are conditions, 2 to 4
    // are children 0 to 2, and 5 is empty.
    if (_curIndex < _listCondi.size()) return _listCondi[_curIndex];
    return _curIndex < StepCount() ? _listChild[_curIndex - _listCondi.size()] : nullptr;
}

void AIBehavior_condiSequence::AddCondi(AINode condition) {
    _listCondi.push_back(std::move(condition));
}

size_t AIBehavior_parallel::Need(EAIBehaviorParallelType type) const {
    // ALL over an empty list needs 0, which is met before anything is ticked.
    return type == ALL ? _listChild.size() : 1;
}

void AIBehavior_parallel::Initialize() {
    // The thresholds are fixed here, so a child added during a run does not raise them.
    _numSuccess = Need(_typeSuccess);
    _numFail = Need(_typeFail);
    _curSuccess = _curFail = 0;
}

EAIBehaviorState AIBehavior_parallel::Update(float deltaTime) {
    for (size_t i = 0; i < _listChild.size(); ++i) {
        // The counters outlive the tick, so ticking a finished child again would count it twice.
        if (_listChild[i]->IsTerminate()) continue;
        const EAIBehaviorState result = _listChild[i]->Tick(deltaTime);
        if (result == SUCCESS) ++_curSuccess;
        if (result == FAIL) ++_curFail;
    }
    // Failure is tested first: with ONE for both, a success and a failure in the same tick give
    // FAIL.
    if (_curFail >= _numFail) return FAIL;
    return _curSuccess >= _numSuccess ? SUCCESS : RUNNING;
}

void AIBehavior_parallel::Terminate() {
    AbortChildren();
}

// The fail rule mirrors the success rule, so conditions that end at once settle it within the
// tick. Of 3 conditions, ALL is lost by one failure, ONE by three. With no conditions, ALL
// succeeds and ONE fails.
AIBehavior_monitor::AIBehavior_monitor(EAIBehaviorParallelType condiSuccess,
                                       EAIBehaviorParallelType behaviorSuccess,
                                       EAIBehaviorParallelType behaviorFail)
    : _treeCondi(New<AIBehavior_parallel>(condiSuccess, condiSuccess == ALL ? ONE : ALL)),
      _treeChild(New<AIBehavior_parallel>(behaviorSuccess, behaviorFail)) {}

void AIBehavior_monitor::AddCondi(AINode condition) {
    _treeCondi->AddChild(std::move(condition));
}

void AIBehavior_monitor::AddChild(AINode child) {
    _treeChild->AddChild(std::move(child));
}

EAIBehaviorState AIBehavior_monitor::Update(float deltaTime) {
    return _treeCondi->Tick(deltaTime) == SUCCESS ? _treeChild->Tick(deltaTime) : RUNNING;
}

void AIBehavior_monitor::AbortChildren() {
    _treeCondi->Abort();
    _treeChild->Abort();
}
