#include "core/timing/actions.h"

#include "engine/loop/time.h"

void CActionBase::Initialize() {
    if (initialized || (finished && frameFinish == Time::FrameCount())) return;
    finished = false;
    OnInitialize();
    initialized = !finished;
}

void CActionBase::Update() {
    if (!finished) OnUpdate();
}

bool CActionBase::Step() {
    Initialize();
    Update();
    return finished;
}

void CActionBase::Finish() {
    frameFinish = Time::FrameCount();
    initialized = false;
    finished = true;
    OnFinished();
}

void CActionBase::FinishForce() {
    if (finished) return;
    OnFinishForced();
    Finish();
}

void CActionBase::Reset() {
    finished = false;
    initialized = false;
}

void CActionWaitTime::OnUpdate() {
    if (CGameUpdater::IsDue(TimeWait, Now() - timeStart)) Finish();
}

void CActionDelegate::OnInitialize() {
    action();
    Finish();
}

// A child may add to its group, so the groups walk their children by index.

void CActionRow::OnInitialize() {
    // Otherwise the children that a previous run finished would be passed over as done.
    for (size_t i = 0, count = children.size(); i < count; ++i) children[i]->Reset();
}

// A row without children finishes at once, like an empty sequence: waiting for children that
// will never come would hold up its runner's whole queue for good.
void CActionRow::OnUpdate() {
    bool allFinished = true;
    for (size_t i = 0, count = children.size(); i < count; ++i) {
        if (!children[i]->IsFinished() && !children[i]->Step()) allFinished = false;
    }
    if (allFinished && !IsFinished()) Finish();
}

void CActionRow::OnFinishForced() {
    for (size_t i = 0, count = children.size(); i < count; ++i) children[i]->FinishForce();
}

void CActionSequence::OnUpdate() {
    if (index >= children.size()) {
        Finish();
    } else if (children[index]->Step()) {
        ++index;
    }
}

void CActionSequence::OnUpdateTarget() {
    for (size_t i = 0, count = children.size(); i < count; ++i) children[i]->UpdateTarget();
}

void CActionSequence::OnFinishForced() {
    if (index < children.size()) children[index]->FinishForce();
}
