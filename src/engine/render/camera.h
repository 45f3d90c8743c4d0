#pragma once

#include <vector>

#include "engine/math/matrix.h"
#include "engine/physics/layers.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

/// Looks along its object's forward axis; the object's scale has no effect. Its conversions need
/// no display. Viewport points run from 0 to 1 and screen points are pixels, both from the bottom
/// left, with z the distance in front of the camera.
class Camera final : public Component {
public:
    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };

    void Describe(Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// The running cameras, lowest depth first.
    static std::vector<Ref<Camera>> All();
    /// The first of them whose object has the tag "MainCamera".
    static Ref<Camera> Main();

    bool SeesLayer(int layer) const { return (cullingMask & layers::Mask(layer)) != 0; }

    /// The viewport, in pixels of the target or the screen.
    Rect PixelArea() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 ViewportToWorld(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 point) const;
    /// From the near plane.
    Ray ScreenToRay(Vec2 point) const;

    bool orthographic = true;
    float orthographicSize = 5;  // half the height of the view
    float fieldOfView = 60;      // vertical degrees, when not orthographic
    float nearPlane = 0.3f;
    float farPlane = 1000;
    float depth = 0;
    /// The layers it sees. Templates name them in `layers` or `exceptLayers`.
    LayerMask cullingMask = layers::kAll;
    /// With none, what earlier cameras drew shows through.
    std::optional<Color> background = Color::Black();
    Rect viewport{0, 0, 1, 1};

    /// An overlay is drawn only as part of a stack, and never clears the colour.
    bool overlay = false;
    /// The overlays drawn over this camera, in order.
    std::vector<Ref<Camera>> stack;
    /// With one, it draws there instead of on the screen.
    Ptr<RenderTexture> target;
    /// Turns the picture so far into the picture that later cameras draw over.
    Delegate<void(RenderTexture& source, RenderTexture& destination)> imageEffect;

private:
    /// Half the width and height of the view at a distance.
    Vec2 HalfExtent(float distance) const;
};
