#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/framework/ko_behaviour.h"
#include "engine/math/color.h"
#include "engine/physics/volume.h"
#include "engine/ui/ui_element.h"

class Camera;
class Canvas;
class Collider;
class Container3DCollider;
class MeshRenderer;
class Sprite;
class Texture;

namespace RoDurir {

/// Fits 3D models into an interface rectangle: scales and moves its child "container" so that the
/// models' box fills the rectangle, each measure on its own, so the content takes the rectangle's
/// proportions. The models are drawn among the interface's graphics in sibling order and clipped
/// by the masks around them.
class Container3D final : public UiElement {
public:
    enum class AlignMode { ByRenderer, ByCollider, ByContainer3DCollider };
    friend constexpr auto EnumNames(AlignMode) {
        return std::array{"ByRenderer", "ByCollider", "ByContainer3DCollider"};
    }

    static constexpr float ModelEpsilon = 0.00001f;
    static constexpr float UIEpsilon = 0.001f;

    void Describe(Fields& fields) override;
    void OnStarted() override;
    void OnRectChanged() override;

    /// The child "container", made when there is none.
    Ref<SceneObject> container();
    /// Makes the object a child of the container, at its origin and unit scale, then fits again.
    void AddObject(const Ref<SceneObject>& obj);
    /// Destroys, at the end of the frame, what `AddObject` added that is still in the container.
    void ClearObjects();
    /// Fits once more on top of the last fit, so that it stays where the first put the content.
    void UpdateContainer();

    /// The world boxes of what is measured, by `alignMode`, under the container.
    void GetBounds(std::vector<Bounds>& result);
    /// The smallest box that holds them all; a zero box for none.
    static Bounds calcuBounds(const std::vector<Bounds>& boxes);
    bool checkMask(int layer) const;
    Ref<SceneObject> GetMeauseRoot() { return container(); }

    int32_t layerMask = -1;  // the layers measured
    AlignMode alignMode = AlignMode::ByRenderer;
    float ZOffsetRatio = 0;  // a depth push, as a share of the content's depth
    float ZMatch = 0.5f;     // the depth's scale, from the width's (0) to the height's (1)
    float ZOffsetValue = 0;  // a depth push in world units

private:
    bool _running = false;
    std::vector<Bounds> _boundsCache;
    std::vector<Ref<SceneObject>> contents;
    Ref<SceneObject> _container;
    std::vector<Ref<MeshRenderer>> renderersCache;
    std::vector<Ref<Collider>> collidersCache;
    std::vector<Ref<Container3DCollider>> meauseItemsCache;
};

/// Keeps its perspective camera in front of a canvas at the distance where the canvas exactly
/// fills its view.
class UICamera3D final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override;
    void OnFrame() override;

    Ref<Camera> camera3D();
    /// How far from a canvas a camera with that vertical field of view, in degrees, sees it whole.
    static float calcuDistance(const Canvas& canvas, float fieldOfView);

    Ref<Canvas> canvas;

private:
    Ref<Camera> _camera3D;
};

/// Undoes the shrinking that a perspective canvas camera gives an element pushed back in depth,
/// so that it keeps the size and place it would have at depth 0.
class UIProjectFixer final : public UiElement {
public:
    void OnStarted() override { Fix(); }
    void OnFrameEnd() override { Fix(); }

    Ref<Canvas> rootCanvas();

private:
    void Fix();

    Ref<Canvas> _rootCanvas;
};

namespace Item {

/// Spreads its children in depth by their order among their siblings.
class DepthLayout final : public KoBehaviour {
public:
    void Describe(Fields& fields) override;
    void OnFrame() override;

    float distance = -10;
};

}  // namespace Item

/// Lets the pointer paint on a world sprite's texture, or rub it off with the transparent pen, and
/// tells how much of it is still covered.
class Drawable final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFrame() override;

    void Init(const Ptr<Sprite>& drawSprite, const Ptr<Texture>& drawTexture);
    /// The share of pixels that are not fully transparent.
    float GetShowPixelRate() const;
    /// Puts back the pixels as they were at `Init`.
    void Restore();
    /// Paints the square `center` ± `pen_thickness` straight onto the texture.
    void ColourPixels(Vec2 center, int pen_thickness, Color color_of_pen);
    /// Paints the pen's square at the world point, or along the line from the last one.
    void ChangeColourAtPoint(Vec3 world_point);

    Color Pen_Colour{1, 1, 1, 0};  // transparent: an eraser
    int Pen_Width = 20;            // half the pen's square, in pixels
    int32_t Drawing_Layers = -1;   // the layers that can be drawn on; all by default

private:
    void MarkPixelsToColour(Vec2 center_pixel, int pen_thickness, Color color_of_pen);
    void MarkPixelToChange(int x, int y, Color color);
    void ColourBetween(Vec2 start_point, Vec2 end_point, int width, Color color);
    void ApplyMarkedPixelChanges();
    int SpriteWidth() const;
    int SpriteHeight() const;

    Ptr<Sprite> drawable_sprite;
    Ptr<Texture> drawable_texture;
    Vec2 previous_drag_position;  // pixels; (0, 0) for none
    std::vector<uint8_t> clean_colours_array;
    std::vector<uint8_t> cur_colors;  // four bytes a pixel
    bool mouse_was_previously_held_down = false;
    bool no_drawing_on_current_drag = false;
};

}  // namespace RoDurir
