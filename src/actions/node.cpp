#include "actions/node.h"

#include <algorithm>
#include <tuple>

#include "actions/action_manager.h"
#include "actions/scheduler.h"
#include "actions/zi_dadiva_behaviour.h"
#include "base/boot.h"

namespace ZiDadiva {
namespace {

struct Arrivals {
    uint32_t next = 1;
};

}  // namespace

CCNode::CCNode()
    : actionManager(ZiDadivaBehaviour::GetActionManagerInstance()),
      scheduler(ZiDadivaBehaviour::GetSchedulerInstance()) {}

Ptr<CCAction> CCNode::RunAction(const Ptr<CCAction>& action) {
    actionManager->AddAction(action, this, !IsRunning());
    return action;
}

void CCNode::StopAction(const Ptr<CCAction>& action) {
    actionManager->RemoveAction(action);
}

void CCNode::StopActionByTag(int tag) {
    actionManager->RemoveActionByTag(tag, this);
}

void CCNode::StopAllActions() {
    if (actionManager) actionManager->RemoveAllActionsFromTarget(this);
}

Ptr<CCAction> CCNode::GetActionByTag(int tag) const {
    return actionManager->GetActionByTag(tag, this);
}

int CCNode::NumberOfRunningActions() const {
    return actionManager->NumberOfRunningActionsInTarget(this);
}

Selector CCNode::Schedule(const Selector& selector, float interval, uint32_t repeat, float delay) {
    return scheduler->ScheduleSelector(selector, this, interval, repeat, delay, !IsRunning());
}

Selector CCNode::ScheduleOnce(const Selector& selector, float delay) {
    return Schedule(selector, 0, 0, delay);
}

void CCNode::Unschedule(const Selector& selector) {
    scheduler->UnscheduleSelector(selector, this);
}

void CCNode::UnscheduleAllSelectors() {
    if (scheduler) scheduler->UnscheduleAllForTarget(this);
}

void CCNode::ScheduleUpdateWithPriority(int priority) {
    scheduler->ScheduleUpdateForTarget(this, priority, !IsRunning());
}

void CCNode::UnscheduleUpdate() {
    scheduler->UnscheduleUpdateForTarget(this);
}

void CCNode::PauseSchedulerAndActions() {
    scheduler->PauseTarget(this);
    actionManager->PauseTarget(this);
}

void CCNode::ResumeSchedulerAndActions() {
    scheduler->ResumeTarget(this);
    actionManager->ResumeTarget(this);
}

void CCNode::Cleanup() {
    UnscheduleAllSelectors();
    StopAllActions();
}

void CCNode::SetActionManager(const Ref<CCActionManager>& value) {
    if (value != actionManager) StopAllActions();
    actionManager = value;
}

void CCNode::SetScheduler(const Ref<CCScheduler>& value) {
    if (value != scheduler) UnscheduleAllSelectors();
    scheduler = value;
}

void CCNode::ReorderChild(CCNode& child, int zOrder) {
    reorderChildDirty = true;
    child.orderOfArrival = PerBoot<Arrivals>().next++;
    child.ZOrder = zOrder;
}

void CCNode::SetTransform(const CCAffineTransform& value) {
    transform = value;
    transformDirty = false;
}

void CCNode::SetAdditionalTransform(const CCAffineTransform& value) {
    additionalTransform = value;
    transformDirty = additionalTransformDirty = true;
}

void CCNode::ForceTransformRefresh() {
    transformDirty = worldTransformDirty = additionalTransformDirty = inverseDirty = true;
}

int CCNode::Compare(const CCNode& a, const CCNode& b) {
    if (std::tie(a.ZOrder, a.orderOfArrival) < std::tie(b.ZOrder, b.orderOfArrival)) return -1;
    return &a == &b ? 0 : 1;
}

Ref<CCNode> CCNode::GetChildByTag(int tag) const {
    const auto found = childrenByTag.find(tag);
    return found == childrenByTag.end() || found->second.empty() ? nullptr : found->second.front();
}

void CCNode::ChangedChildTag(const Ref<CCNode>& child, int oldTag, int newTag) {
    if (const auto old = childrenByTag.find(oldTag); old != childrenByTag.end()) {
        const auto found = std::find(old->second.begin(), old->second.end(), child);
        if (found != old->second.end()) old->second.erase(found);
    }
    if (newTag != kCCNodeTagInvalid) childrenByTag[newTag].push_back(child);
}

bool CCNodeRGBA::Init() {
    opacity = 255;
    color = CCTypes::CCWhite;
    cascadeColor = cascadeOpacity = false;
    return true;
}

void CCNodeRGBA::SetColor(CCColor3B value) {
    NotifyTint(color = value);
}

void CCNodeRGBA::SetOpacity(uint8_t value) {
    opacity = value;
    NotifyAlpha(opacity / 255.f);
}

}  // namespace ZiDadiva
