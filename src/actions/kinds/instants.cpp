/*
 * Sets visibility, position or flips on the node as the action starts, and removes the node from
 * its parent on update. Each start runs the base class's first, then writes to the node it was
 * given. The init methods only store values and return true.
 */
#include "actions/kinds/instants.h"

#include <stdexcept>

#include "actions/node.h"

namespace ZiDadiva {
namespace {

// The reference stays usable after the local `sprite` is gone because the caller's `node` still
// refers to the same object.
CCSprite& AsSprite(const Ref<CCNode>& node) {
    const Ref<CCSprite> sprite = node.As<CCSprite>();
    if (!sprite) throw std::logic_error("FlipX and FlipY actions only work on CCSprite instances.");
    return *sprite;
}

}  // namespace

void CCShow::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInstant::StartWithTarget(node);
    node->SetVisible(true);
}

FiniteAction CCShow::Reverse() const {
    return New<CCHide>();
}

void CCHide::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInstant::StartWithTarget(node);
    node->SetVisible(false);
}

FiniteAction CCHide::Reverse() const {
    return New<CCShow>();
}

void CCToggleVisibility::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInstant::StartWithTarget(node);
    // Depends on the state at this moment, so two runs in a row give back the first visibility.
    node->SetVisible(!node->Visible());
}

bool CCPlace::InitWithPosition(CCPoint value) {
    m_tPosition = value;
    return true;
}

void CCPlace::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInstant::StartWithTarget(node);
    node->SetPosition(m_tPosition);
}

bool CCFlipX::InitWithFlipX(bool x) {
    m_bFlipX = x;
    return true;
}

void CCFlipX::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInstant::StartWithTarget(node);
    AsSprite(node).FlipX = m_bFlipX;
}

bool CCFlipY::InitWithFlipY(bool y) {
    m_bFlipY = y;
    return true;
}

void CCFlipY::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInstant::StartWithTarget(node);
    AsSprite(node).FlipY = m_bFlipY;
}

bool CCRemoveSelf::Init(bool isNeedCleanUp) {
    m_bIsNeedCleanUp = isNeedCleanUp;
    return true;
}

// Takes the node from `Target()`, so the action must have been started before its first update.
void CCRemoveSelf::Update(float) {
    Target()->RemoveFromParentAndCleanup(m_bIsNeedCleanUp);
}

bool CCCallFuncN::InitWithTarget(const Callback& value) {
    m_pCallFuncN = value;
    return true;
}

// Leaves the callback inherited from `CCCallFuncN` alone, since the overridden `Execute` does not
// call it.
bool CCCallFuncND::InitWithTarget(const Callback& value, const Ref<Object>& with) {
    m_pCallFuncND = value;
    m_pData = with;
    return true;
}

bool CCCallFuncO::InitWithTarget(const Callback& value, const Ref<Object>& with) {
    m_pCallFuncO = value;
    m_pObject = with;
    return true;
}

}  // namespace ZiDadiva
