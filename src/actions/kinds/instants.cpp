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

void CCPlace::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInstant::StartWithTarget(node);
    node->SetPosition(position);
}

void CCFlipX::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInstant::StartWithTarget(node);
    AsSprite(node).FlipX = flip;
}

void CCFlipY::StartWithTarget(const Ref<CCNode>& node) {
    CCActionInstant::StartWithTarget(node);
    AsSprite(node).FlipY = flip;
}

void CCRemoveSelf::Update(float) {
    Target()->RemoveFromParentAndCleanup(needsCleanUp);
}

}  // namespace ZiDadiva
