#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/ui_element.h"

class Image;
class Sprite;
class SpriteRenderer;

namespace WGame::UIBase {

/// Where a tip stands from the pointer.
enum class TipsAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
    Center = 9,
    AutoAnchor = 10,
    MiddleCenter = 11,
};

/// A picture shown next to the pointer, on a chosen side.
class ImageTips : public UiElement {
public:
    void OnCreated() override;

    void SetTooltip(const Ptr<Sprite>& image, Vec2 pointerPos, TipsAnchor anchor, float offsetX,
                    float offsetY);
    void HideTooltip();
    /// Already set up, and hidden.
    static Ref<ImageTips> CreateImageTips(const Ref<SceneObject>& parent);

    float YShift = 64;
    float xShift = 64;

private:
    void Place();

    Ref<Image> _uiImage;
    Vec2 _mousePosition;
    TipsAnchor _tipsAnchor = TipsAnchor::AutoAnchor;
};

}  // namespace WGame::UIBase

namespace NTween {

/// The colour of world sprites, at and below a target.
class TweenSpriteColor : public Component {
public:
    static Ref<TweenSpriteColor> Begin(const Ref<SceneObject>& go, float duration, Color color);
    static Ref<TweenSpriteColor> Begin(const Ref<SceneObject>& go, float duration, Color from,
                                       Color to);

    Ref<SceneObject> target() const { return _target ? _target : Node(); }
    void SetTarget(const Ref<SceneObject>& value) { _target = value; }
    Color value();
    void SetValue(Color color);
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

    /// With the eased share of the way, which may overshoot.
    void OnUpdate(float factor, bool finished);

    Color from = Color::White();
    Color to = Color::White();
    bool include_children = true;

private:
    const std::vector<Ref<SpriteRenderer>>& graphics();
    void Play(float duration);

    Ref<SceneObject> _target;
    std::vector<Ref<SpriteRenderer>> _graphics;
    Tween running;
};

/// The size of an interface rectangle.
class TweenTransformDelta : public Component {
public:
    static Ref<TweenTransformDelta> Begin(const Ref<SceneObject>& go, float duration, Vec2 to);
    static Ref<TweenTransformDelta> Begin(const Ref<SceneObject>& go, float duration, Vec2 from,
                                          Vec2 to);

    void OnUpdate(float factor, bool finished);

    Vec2 from;
    Vec2 to;

private:
    Ref<UiRect> mTrans;
    Tween running;
};

}  // namespace NTween
