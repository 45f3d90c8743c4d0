/*
 * Makes tweens for interface properties by handing a getter, a setter and an end value to the
 * shared builders `Property` and `Coordinate`. Those that move or resize a rectangle pass through
 * OfPose, which sets the target anew, so that a kill or completion by target reaches them through
 * the object and not the component.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace tween {
namespace {

Tween OfPose(const Ref<UiRect>& rect, const Tween& made) {
    // A null rectangle has no node to ask for, so its tween stays as it was made.
    return rect ? made.Target(rect->Node()) : made;
}

Tween AnchoredMoveAlong(int axis, const Ref<UiRect>& rect, float to, float seconds) {
    return OfPose(rect, Coordinate(rect, &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition,
                                   axis, to, seconds));
}

}  // namespace

Tween AnchoredMove(const Ref<UiRect>& rect, Vec2 to, float seconds) {
    return OfPose(
        rect, Property(rect, &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition, to, seconds));
}

Tween AnchoredMoveX(const Ref<UiRect>& rect, float to, float seconds) {
    return AnchoredMoveAlong(0, rect, to, seconds);
}

Tween AnchoredMoveY(const Ref<UiRect>& rect, float to, float seconds) {
    return AnchoredMoveAlong(1, rect, to, seconds);
}

Tween Resize(const Ref<UiRect>& rect, Vec2 to, float seconds) {
    return OfPose(rect, Property(rect, &UiRect::SizeDelta, &UiRect::SetSizeDelta, to, seconds));
}

Tween Tint(const Ref<Graphic>& graphic, Color to, float seconds) {
    return Property(graphic, &Graphic::GetColor, &Graphic::SetColor, to, seconds);
}

Tween Fade(const Ref<Graphic>& graphic, float alpha, float seconds) {
    const auto read = [](Graphic& faded) { return faded.GetColor().a; };
    const auto write = [](Graphic& faded, float a) {
        // Each write takes the color as it is now and changes only its alpha, so a Tint running
        // beside it keeps its red, green and blue.
        faded.SetColor(faded.GetColor().WithAlpha(a));
    };
    return Property(graphic, read, write, alpha, seconds);
}

Tween Fade(const Ref<CanvasGroup>& group, float alpha, float seconds) {
    return Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds);
}

Tween Fill(const Ref<Image>& image, float amount, float seconds) {
    return Property(image, &Image::FillAmount, &Image::SetFillAmount, amount, seconds);
}

}  // namespace tween
