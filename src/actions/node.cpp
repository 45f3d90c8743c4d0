/*
 * Connects a node to the action manager and the scheduler, and keeps its transform flags, child
 * order and tag index. Running, stopping, scheduling and pausing are forwarded to those two
 * objects with the node itself as the target. Changes to transforms and child order mostly store a
 * value and set flags, with no recomputing or sorting here. CCNodeRGBA stores colour and opacity
 * and passes each change on through a notification.
 */
#include "actions/node.h"

#include <algorithm>
#include <tuple>

#include "actions/action_manager.h"
#include "actions/scheduler.h"
#include "actions/zi_dadiva_behaviour.h"
#include "base/boot.h"

namespace ZiDadiva {
namespace {

// A single counter serves every node, so arrival numbers can be compared between siblings.
struct Arrivals {
    uint32_t next = 1;
};

}  // namespace

CCNode::CCNode()
    : m_pActionManager(ZiDadivaBehaviour::GetActionManagerInstance()),
      m_pScheduler(ZiDadivaBehaviour::GetSchedulerInstance()) {}

Ptr<CCAction> CCNode::RunAction(const Ptr<CCAction>& action) {
    // The last argument is true while the node is not running; Schedule and
    // ScheduleUpdateWithPriority pass the same flag.
    m_pActionManager->AddAction(action, this, !IsRunning());
    return action;
}

void CCNode::StopAction(const Ptr<CCAction>& action) {
    m_pActionManager->RemoveAction(action);
}

void CCNode::StopActionByTag(int tag) {
    m_pActionManager->RemoveActionByTag(tag, this);
}

void CCNode::StopAllActions() {
    // Cleanup and SetActionManager may get here with no manager set, so that case does nothing.
    // RunAction and the lookups by tag have no such test and need a manager.
    if (m_pActionManager) m_pActionManager->RemoveAllActionsFromTarget(this);
}

Ptr<CCAction> CCNode::GetActionByTag(int tag) const {
    return m_pActionManager->GetActionByTag(tag, this);
}

int CCNode::NumberOfRunningActions() const {
    return m_pActionManager->NumberOfRunningActionsInTarget(this);
}

Selector CCNode::Schedule(const Selector& selector, float interval, uint32_t repeat, float delay) {
    return m_pScheduler->ScheduleSelector(selector, this, interval, repeat, delay, !IsRunning());
}

Selector CCNode::ScheduleOnce(const Selector& selector, float delay) {
    return Schedule(selector, 0, 0, delay);
}

void CCNode::Unschedule(const Selector& selector) {
    m_pScheduler->UnscheduleSelector(selector, this);
}

void CCNode::UnscheduleAllSelectors() {
    if (m_pScheduler) m_pScheduler->UnscheduleAllForTarget(this);
}

void CCNode::ScheduleUpdateWithPriority(int priority) {
    m_pScheduler->ScheduleUpdateForTarget(this, priority, !IsRunning());
}

void CCNode::UnscheduleUpdate() {
    m_pScheduler->UnscheduleUpdateForTarget(this);
}

void CCNode::PauseSchedulerAndActions() {
    m_pScheduler->PauseTarget(this);
    m_pActionManager->PauseTarget(this);
}

void CCNode::ResumeSchedulerAndActions() {
    m_pScheduler->ResumeTarget(this);
    m_pActionManager->ResumeTarget(this);
}

void CCNode::Cleanup() {
    UnscheduleAllSelectors();
    StopAllActions();
}

void CCNode::SetActionManager(const Ref<CCActionManager>& value) {
    // The old manager must drop this node's actions while the pointer still leads to it. Setting
    // the same manager again leaves them running.
    if (value != m_pActionManager) StopAllActions();
    m_pActionManager = value;
}

void CCNode::SetScheduler(const Ref<CCScheduler>& value) {
    if (value != m_pScheduler) UnscheduleAllSelectors();
    m_pScheduler = value;
}

void CCNode::ReorderChild(CCNode& child, int zOrder) {
    m_bReorderChildDirty = true;
    // A fresh number places the child after siblings of equal ZOrder, even when its own ZOrder is
    // unchanged.
    child.m_uOrderOfArrival = PerBoot<Arrivals>().next++;
    child.ZOrder = zOrder;
}

void CCNode::SetTransform(const CCAffineTransform& value) {
    m_sTransform = value;
    // Clearing the flag marks the given matrix as current.
    m_bTransformDirty = false;
}

void CCNode::SetAdditionalTransform(const CCAffineTransform& value) {
    m_sAdditionalTransform = value;
    m_bTransformDirty = m_bAdditionalTransformDirty = true;
}

void CCNode::ForceTransformRefresh() {
    m_bTransformDirty = m_bWorldTransformIsDirty = m_bAdditionalTransformDirty = m_bInverseDirty =
        true;
}

int CCNode::Compare(const CCNode& a, const CCNode& b) {
    // ZOrder decides first and arrival breaks ties: ZOrder 1 with arrival 9 comes before ZOrder 2
    // with arrival 3.
    if (std::tie(a.ZOrder, a.m_uOrderOfArrival) < std::tie(b.ZOrder, b.m_uOrderOfArrival))
        return -1;
    return &a == &b ? 0 : 1;
}

Ref<CCNode> CCNode::GetChildByTag(int tag) const {
    const auto found = m_pChildrenByTag.find(tag);
    // ChangedChildTag can leave an empty list behind, so finding the tag is not enough. Among
    // several children the one listed first wins.
    return found == m_pChildrenByTag.end() || found->second.empty() ? nullptr
                                                                    : found->second.front();
}

void CCNode::ChangedChildTag(const Ref<CCNode>& child, int oldTag, int newTag) {
    if (const auto old = m_pChildrenByTag.find(oldTag); old != m_pChildrenByTag.end()) {
        const auto found = std::find(old->second.begin(), old->second.end(), child);
        // Just the first match is erased, and the others keep their order.
        if (found != old->second.end()) old->second.erase(found);
    }
    // Children with the invalid tag are left out of the index, so GetChildByTag does not find
    // them.
    if (newTag != kCCNodeTagInvalid) m_pChildrenByTag[newTag].push_back(child);
}

bool CCNodeRGBA::Init() {
    // Init writes the fields directly, so no tint or alpha notification is sent.
    _realOpacity = 255;
    _realColor = CCTypes::CCWhite;
    _cascadeColorEnabled = _cascadeOpacityEnabled = false;
    return true;
}

void CCNodeRGBA::SetColor(CCColor3B value) {
    // The assignment runs first, so the colour is already stored when NotifyTint is called.
    NotifyTint(_realColor = value);
}

void CCNodeRGBA::SetOpacity(uint8_t value) {
    _realOpacity = value;
    // Maps the byte to the range 0 to 1: 255 gives 1 and 51 gives 0.2.
    NotifyAlpha(_realOpacity / 255.f);
}

}  // namespace ZiDadiva
