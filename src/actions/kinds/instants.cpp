#include "actions/kinds/instants.h"

#include <stdexcept>

#include "actions/node.h"

namespace ZiDadiva {
namespace {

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
    node->SetVisible(!node->Visible());
}

bool CCPlace::InitWithPosition(CCPoint value) {
    position = value;
    return true;
}

void CCPlace::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInstant::StartWithTarget(node);
    node->SetPosition(position);
}

bool CCFlipX::InitWithFlipX(bool x) {
    flip = x;
    return true;
}

void CCFlipX::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInstant::StartWithTarget(node);
    AsSprite(node).FlipX = flip;
}

bool CCFlipY::InitWithFlipY(bool y) {
    flip = y;
    return true;
}

void CCFlipY::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInstant::StartWithTarget(node);
    AsSprite(node).FlipY = flip;
}

bool CCRemoveSelf::Init(bool isNeedCleanUp) {
    needsCleanUp = isNeedCleanUp;
    return true;
}

void CCRemoveSelf::Update(float) {
    Target()->RemoveFromParentAndCleanup(needsCleanUp);
}

bool CCCallFuncN::InitWithTarget(const Callback& value) {
    callback = value;
    return true;
}

bool CCCallFuncND::InitWithTarget(const Callback& value, const Ref<Object>& with) {
    callback = value;
    data = with;
    return true;
}

bool CCCallFuncO::InitWithTarget(const Callback& value, const Ref<Object>& with) {
    callback = value;
    object = with;
    return true;
}

}  // namespace ZiDadiva
