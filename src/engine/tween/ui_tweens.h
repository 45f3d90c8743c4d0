#pragma once

#include "engine/tween/tween.h"

class CanvasGroup;
class Graphic;
class Image;
class UiRect;

/// The tweens of the interface. Those of a rectangle have its object as their target, like all
/// tweens of a pose; the others have the component.
namespace tween {

Tween AnchoredMove(const Ref<UiRect>& rect, Vec2 to, float seconds);
Tween AnchoredMoveX(const Ref<UiRect>& rect, float to, float seconds);
Tween AnchoredMoveY(const Ref<UiRect>& rect, float to, float seconds);
/// To a size delta.
Tween Resize(const Ref<UiRect>& rect, Vec2 to, float seconds);

Tween Tint(const Ref<Graphic>& graphic, Color to, float seconds);
Tween Fade(const Ref<Graphic>& graphic, float alpha, float seconds);
Tween Fade(const Ref<CanvasGroup>& group, float alpha, float seconds);
Tween Fill(const Ref<Image>& image, float amount, float seconds);

}  // namespace tween
