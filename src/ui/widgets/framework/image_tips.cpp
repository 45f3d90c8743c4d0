/*
 * Shows a picture tip beside the pointer and animates sprite colours and rectangle sizes over
 * time. A tip is created hidden; each SetTooltip stores the pointer and side, sizes the picture,
 * then places and shows it. Each tween kind lives as one component per object, which Begin finds
 * or adds, fills with its two ends and hands to a shared starter. The starter replaces the tween
 * that was running and feeds OnUpdate with the share of the way.
 */
#include "ui/widgets/framework/image_tips.h"

#include "base/numbers.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/ui/image.h"

namespace WGame::UIBase {

namespace {

/// The side of the pointer, across and up, that each anchor puts a tip on.
Vec2 SideOf(TipsAnchor anchor) {
    switch (anchor) {
        case TipsAnchor::UpperLeft: return {-1, 1};
        case TipsAnchor::UpperCenter: return {0, 1};
        case TipsAnchor::UpperRight: return {1, 1};
        case TipsAnchor::MiddleLeft: return {-1, 0};
        case TipsAnchor::MiddleRight: return {1, 0};
        case TipsAnchor::LowerLeft: return {-1, -1};
        case TipsAnchor::LowerCenter: return {0, -1};
        case TipsAnchor::LowerRight: return {1, -1};
        case TipsAnchor::Center: return {0, 0};
        // Anchors without a case of their own, AutoAnchor among them, go to the upper right.
        default: return {1, 1};
    }
}

}  // namespace

REGISTER_COMPONENT(ImageTips);

void ImageTips::OnCreated() {
    _uiImage = Node()->GetComponent<Image>();
    if (!_uiImage) _uiImage = Node()->AddComponent<Image>();
    xShift = YShift = 64;
    // Hidden until the first SetTooltip, which places the tip before it shows it.
    Node()->SetActive(false);
}

void ImageTips::SetTooltip(const Ptr<Sprite>& image, Vec2 pointerPos, TipsAnchor anchor,
                           float offsetX, float offsetY) {
    _mousePosition = pointerPos;
    _uiImage->SetSprite(image);
    // The size must be set before Place, which shifts the tip by half of it.
    _uiImage->SetNativeSize();
    _tipsAnchor = anchor;
    xShift = offsetX;
    YShift = offsetY;
    Place();
}

// Moves the tip from the pointer by half its own size plus the offset, both towards the chosen
// side. A 100 by 40 tip at the upper right with offsets of 64 lands at 50 + 64 = 114 across and 20
// + 64 = 84 up; at the upper left the 114 turns negative. Center multiplies all of it by 0,
// offsets included.
void ImageTips::Place() {
    UiRect* parent = Area().ParentRect();
    // The local position is measured in the parent's space, so the screen point is converted when
    // there is a parent.
    const Vec2 at = parent ? parent->ScreenToLocal(_mousePosition) : _mousePosition;
    const Vec2 side = SideOf(_tipsAnchor);
    const Vec2 size = Area().Size();
    const Vec3 local(at.x + size.x * side.x * 0.5f + side.x * xShift,
                     at.y + size.y * side.y * 0.5f + side.y * YShift, Node()->LocalPosition().z);
    Node()->SetLocalPosition(local);
    Node()->SetActive(true);
}

void ImageTips::HideTooltip() {
    Node()->SetActive(false);
}

Ref<ImageTips> ImageTips::CreateImageTips(const Ref<SceneObject>& parent) {
    const Ref<UiRect> rect = UiRect::Create("ImageTips", parent);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->Node()->SetLocalPosition({});
    // Added before the tip component, whose OnCreated looks for an image.
    rect->Node()->AddComponent<Image>();
    return rect->Node()->AddComponent<ImageTips>();
}

}  // namespace WGame::UIBase

namespace NTween {

namespace {

/// Gets or adds the kind on `go`, and runs it for `duration`; no time at all ends it at once.
template <class Kind>
Ref<Kind> Start(const Ref<SceneObject>& go, float duration, Tween& running, Kind& kind) {
    // The tween of an earlier Begin would otherwise go on writing to the same component.
    running.Kill();
    if (duration <= 0) {
        kind.OnUpdate(1, true);
        kind.SetEnabled(false);
        return &kind;
    }
    // An earlier run without duration may have left the component disabled.
    kind.SetEnabled(true);
    const Ref<Kind> self(&kind);
    running = tween::Custom(duration, [self] {
                  return [self](float share) {
                      // The component can be destroyed while the tween still runs, so the
                      // reference is tested at each step.
                      if (self) self->OnUpdate(share, share >= 1);
                  };
              }).Target(go);
    return self;
}

template <class Kind>
Ref<Kind> KindOn(const Ref<SceneObject>& go) {
    // One component per object and kind, so a second Begin meets the running tween of the first
    // and can stop it.
    Ref<Kind> kind = go->GetComponent<Kind>();
    return kind ? kind : go->AddComponent<Kind>();
}

}  // namespace

// Keeps the renderers it found and drops destroyed ones. It searches again only when none is left,
// so a renderer added below the target later is not picked up while an old one lives.
const std::vector<Ref<SpriteRenderer>>& TweenSpriteColor::graphics() {
    std::erase_if(_graphics, [](const Ref<SpriteRenderer>& each) { return !each; });
    if (_graphics.empty()) {
        if (include_children) {
            _graphics = target()->GetComponentsInChildren<SpriteRenderer>();
        } else if (const auto own = target()->GetComponent<SpriteRenderer>()) {
            _graphics = {own};
        }
    }
    return _graphics;
}

// The first renderer speaks for all of them; with none, the colour reads as white.
Color TweenSpriteColor::value() {
    const auto& found = graphics();
    return found.empty() ? Color::White() : found.front()->color;
}

void TweenSpriteColor::SetValue(Color color) {
    for (const Ref<SpriteRenderer>& renderer : graphics()) renderer->color = color;
}

void TweenSpriteColor::OnUpdate(float factor, bool) {
    // Clamped, so that an overshooting curve cannot push the colour past its ends: from 0.2 to
    // 0.6, a factor of 0.5 gives 0.4 and 1.2 stays at 0.6.
    const float t = num::Clamp01(factor);
    SetValue(from + (to - from) * t);
}

Ref<TweenSpriteColor> TweenSpriteColor::Begin(const Ref<SceneObject>& go, float duration,
                                              Color color) {
    const Ref<TweenSpriteColor> kind = KindOn<TweenSpriteColor>(go);
    // Starts from the colour on show, so a Begin in the middle of a tween goes on without a jump.
    kind->from = kind->value();
    kind->to = color;
    return Start(go, duration, kind->running, *kind);
}

Ref<TweenSpriteColor> TweenSpriteColor::Begin(const Ref<SceneObject>& go, float duration,
                                              Color from, Color to) {
    // Applied first because the other Begin reads its start back from the renderers.
    KindOn<TweenSpriteColor>(go)->SetValue(from);
    return Begin(go, duration, to);
}

// Blends the two sizes by weight: from 100 to 200, a factor of 1.1 gives -10 + 220 = 210.
void TweenTransformDelta::OnUpdate(float factor, bool) {
    if (!mTrans) mTrans = UiRect::Of(Node());
    // Not clamped: a curve that overshoots overshoots the size too.
    mTrans->SetSizeDelta(from * (1 - factor) + to * factor);
}

Ref<TweenTransformDelta> TweenTransformDelta::Begin(const Ref<SceneObject>& go, float duration,
                                                    Vec2 to) {
    // The start is a default Vec2, not the rectangle's current size.
    return Begin(go, duration, {}, to);
}

Ref<TweenTransformDelta> TweenTransformDelta::Begin(const Ref<SceneObject>& go, float duration,
                                                    Vec2 from, Vec2 to) {
    const Ref<TweenTransformDelta> kind = KindOn<TweenTransformDelta>(go);
    // Both ends must be in place before Start, which calls OnUpdate at once when there is no
    // duration.
    kind->from = from;
    kind->to = to;
    return Start(go, duration, kind->running, *kind);
}

}  // namespace NTween
