/*
 * Fits 3D content into interface rectangles, places cameras and elements so that perspective keeps
 * their size, spaces children in depth, and paints on a sprite's texture. Container3D measures
 * world boxes, scales its container, then measures again to place it. UICamera3D and
 * UIProjectFixer both work from the distance between camera and canvas, and repeat their work as
 * frames pass. Drawable turns a touch into a ray, a hit point and then a pixel, edits a copy of
 * the texture's bytes and writes the copy back whole.
 */
#include "ui/widgets/framework/content_3d.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "core/util/game_common_funs.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"

namespace RoDurir {

REGISTER_COMPONENT(Container3D);
REGISTER_COMPONENT(UICamera3D);
REGISTER_COMPONENT(UIProjectFixer);
REGISTER_COMPONENT(Drawable);
namespace Item {
REGISTER_COMPONENT(DepthLayout);
}  // namespace Item

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kPointEpsilon = 0.00001f;

/// Only the layers 0 to 31 can be in a mask.
bool InMask(uint32_t mask, int layer) {
    // The range is tested first because shifting a 32-bit value by a negative count, or by 32 or
    // more, is undefined. A mask of 5 holds layers 0 and 2.
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1) != 0;
}

}  // namespace

void Container3D::Describe(Fields& fields) {
    UiElement::Describe(fields);
    fields("layerMask", layerMask)("ZOffsetRatio", ZOffsetRatio)("ZMatch", ZMatch);
    fields("ZOffsetValue", ZOffsetValue)("alignMode", alignMode);
}

void Container3D::OnStarted() {
    _running = true;
    // A view's layout is done before its start, so the first fit comes here.
    UpdateContainer();
}

void Container3D::OnRectChanged() {
    // Changes of the rectangle before the start are passed over; OnStarted makes up for them with
    // its own fit.
    if (_running) UpdateContainer();
}

// Looks among the direct children only, so a container already set up in the scene is used before
// a new one is made. The result is kept for later calls.
Ref<SceneObject> Container3D::container() {
    if (_container) return _container;
    for (const Ptr<SceneObject>& child : Node()->Children()) {
        if (child->Name() == "container") return _container = child;
    }
    _container = SceneObject::Create("container", Node());
    _container->AddComponent<UiRect>();
    return _container;
}

void Container3D::AddObject(const Ref<SceneObject>& obj) {
    obj->SetParent(container(), Keep::LocalPose);
    obj->SetLocalScale(Vec3::One());
    // Only scale and position are reset; the object's local rotation is left alone and so affects
    // the box that is measured.
    obj->SetLocalPosition({});
    contents.push_back(obj);
    UpdateContainer();
}

void Container3D::ClearObjects() {
    for (const Ref<SceneObject>& obj : contents) {
        // Objects that have died or been moved to another parent are skipped, then forgotten with
        // the rest. Content that was in the container without AddObject is not in this list and
        // stays.
        if (obj && obj->Parent() == container()) obj->Destroy();
    }
    contents.clear();
}

bool Container3D::checkMask(int layer) const {
    // The default of -1 turns into 32 set bits, which lets every layer from 0 to 31 through.
    return InMask(static_cast<uint32_t>(layerMask), layer);
}

// Replaces what `result` held. Disabled components and those on layers outside the mask do not
// count towards the fit.
void Container3D::GetBounds(std::vector<Bounds>& result) {
    result.clear();
    const Ref<SceneObject> root = GetMeauseRoot();
    const auto add = [&](const Collider& collider) {
        if (collider.Enabled() && checkMask(collider.Node()->Layer()))
            result.push_back(collider.WorldBounds());
    };
    switch (alignMode) {
        case AlignMode::ByRenderer:
            renderersCache = root->GetComponentsInChildren<MeshRenderer>();
            for (const Ref<MeshRenderer>& renderer : renderersCache) {
                if (!renderer->Enabled() || !checkMask(renderer->Node()->Layer())) continue;
                if (const std::optional<Bounds> box = renderer->WorldBounds())
                    result.push_back(*box);
            }
            break;
        case AlignMode::ByCollider:
            collidersCache = root->GetComponentsInChildren<Collider>();
            for (const Ref<Collider>& collider : collidersCache) add(*collider);
            break;
        case AlignMode::ByContainer3DCollider:
            meauseItemsCache = root->GetComponentsInChildren<Container3DCollider>();
            for (const Ref<Container3DCollider>& marker : meauseItemsCache) {
                if (!marker->Enabled()) continue;
                // The layer and enabled state of the collider are tested as well as the marker's
                // own enabled state, and the collider may sit on another node.
                if (const Ref<Collider> collider = marker->GetCollider()) add(*collider);
            }
            break;
    }
}

Bounds Container3D::calcuBounds(const std::vector<Bounds>& boxes) {
    // The zero box makes UpdateContainer stop at its size test, so an empty container keeps its
    // scale and position.
    if (boxes.empty()) return {};
    Vec3 low = boxes.front().Min();
    Vec3 high = boxes.front().Max();
    for (const Bounds& box : boxes) {
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], box.Min()[axis]);
            high[axis] = std::max(high[axis], box.Max()[axis]);
        }
    }
    // A box is built from its centre and half its size: boxes spanning 0 to 2 and 1 to 5 on an
    // axis give centre 2.5 and half size 2.5.
    return {(low + high) * 0.5f, (high - low) * 0.5f};
}

void Container3D::UpdateContainer() {
    GetBounds(_boundsCache);
    const Vec3 content = calcuBounds(_boundsCache).Size();
    // Both tests come before anything is changed and keep the divisions below away from zero.
    // Depth is not tested, so flat content can still be fitted.
    if (content.x < ModelEpsilon || content.y < ModelEpsilon) return;
    const Vec2 rect = Area().Size();
    if (rect.x < UIEpsilon || rect.y < UIEpsilon) return;

    const Ref<SceneObject> box = container();
    const Vec3 own = Node()->WorldScale();
    const Vec3 scale = box->LocalScale();
    // The measured box already includes the container's present scale, so that scale is multiplied
    // back in. A rectangle 200 wide at world scale 0.01 with content 4 wide at scale 1 gives 0.5;
    // on the next run the content is 2 wide and the result is 0.5 again.
    const float kx = rect.x * own.x / content.x * scale.x;
    const float ky = rect.y * own.y / content.y * scale.y;
    // With kx = 2, ky = 4 and ZMatch = 0.5 the depth is scaled by 3.
    box->SetLocalScale({kx, ky, kx * (1 - ZMatch) + ZMatch * ky});

    // Scaling moves the content's centre unless it lies on the container's origin, so the boxes
    // are measured anew before placing.
    GetBounds(_boundsCache);
    const Bounds fitted = calcuBounds(_boundsCache);
    const Vec3 place = Node()->Position();
    // Brings the content's centre to this node's position. The distances are in world units and
    // are divided by the node's world scale to suit the container's local position. With a depth
    // of 4 and ZOffsetRatio = 0.5 the centre goes 2 further along z, which leaves the lowest z of
    // the content level with the node.
    const Vec3 move(
        (place.x - fitted.center.x) / own.x, (place.y - fitted.center.y) / own.y,
        (place.z - fitted.center.z + fitted.Size().z * ZOffsetRatio + ZOffsetValue) / own.z);
    box->SetLocalPosition(box->LocalPosition() + move);
}

void UICamera3D::Describe(Fields& fields) {
    fields("canvas", canvas);
}

void UICamera3D::OnStarted() {
    // A canvas set beforehand wins over the one found among the parents.
    if (!canvas) canvas = Node()->GetComponentInParents<Canvas>();
}

Ref<Camera> UICamera3D::camera3D() {
    if (!_camera3D) _camera3D = Node()->GetComponent<Camera>();
    return _camera3D;
}

float UICamera3D::calcuDistance(const Canvas& canvas, float fieldOfView) {
    float halfHeight = 0;
    if (const Ref<Camera> canvasCamera = canvas.GetCamera()) {
        halfHeight = canvasCamera->orthographicSize;
    } else if (const UiRect* area = UiRect::Find(*canvas.Node())) {
        halfHeight = area->Size().y * Canvas::ScaleFactor() * 0.5f;
    }
    // Half the visible height over the tangent of half the angle: a half height of 5 needs a
    // distance of 5 at 90 degrees and about 8.66 at 60.
    return static_cast<float>(halfHeight / std::tan(fieldOfView * 0.5 * kDegreesToRadians));
}

void UICamera3D::OnFrame() {
    const Ref<Camera> camera = camera3D();
    // An orthographic camera sees the same extent from any distance, so it is left where it is.
    if (!canvas || !camera || camera->orthographic) return;
    const float distance = calcuDistance(*canvas, camera->fieldOfView);
    // Steps back along the world's z axis, whichever way the canvas is turned.
    Node()->SetPosition(canvas->Node()->Position() - Vec3(0, 0, 1) * distance);
    Node()->SetLocalRotation(Quat());
}

Ref<Canvas> UIProjectFixer::rootCanvas() {
    // The search starts at the parent, so a canvas on this very node is not taken.
    if (!_rootCanvas && Node()->Parent())
        _rootCanvas = Node()->Parent()->GetComponentInParents<Canvas>();
    return _rootCanvas;
}

void UIProjectFixer::Fix() {
    const Ref<SceneObject> parent = Node()->Parent();
    const Ref<Canvas> root = rootCanvas();
    if (!parent || !root) return;
    const Ref<Camera> camera = root->GetCamera();
    if (!camera || camera->orthographic) return;

    // The parent is measured at depth z straight in front of the canvas's origin, then put back
    // where it was, among its siblings as before.
    const Ref<SceneObject> home = parent->Parent();
    const int sibling = parent->SiblingIndex();
    // Under the canvas's node the parent's local position is measured from the canvas's origin,
    // which the steps below rely on.
    parent->SetParent(root->Node(), Keep::WorldPose);
    const Vec3 at = parent->LocalPosition();
    const float z = Node()->LocalPosition().z;
    parent->SetLocalPosition({0, 0, z});
    const Vec3 eye = camera->Node()->Position();
    // If the canvas is 10 from the eye and depth z lies at 15, s is 1.5, which cancels the
    // shrinking to 10/15.
    const float s = Distance(eye, parent->Position()) / Distance(eye, root->Node()->Position());
    Node()->SetLocalScale({s, s, s});
    // Perspective also draws the element towards the middle. With s = 1.5 and the parent at x =
    // 100, the extra 50 puts it at 150, which appears at 100 again. The element's own z is the
    // input and is written back unchanged, so repeated runs do not drift.
    Node()->SetLocalPosition({at.x * s - at.x, at.y * s - at.y, z});
    // The position must be restored before the parent goes home, as that move keeps the world pose
    // it finds.
    parent->SetLocalPosition(at);
    parent->SetParent(home, Keep::WorldPose);
    if (home) parent->SetSiblingIndex(sibling);
}

namespace Item {

void DepthLayout::Describe(Fields& fields) {
    fields("distance", distance);
}

void DepthLayout::OnFrame() {
    const auto& children = Node()->Children();
    for (size_t index = 0; index < children.size(); ++index) {
        const Vec3 at = children[index]->LocalPosition();
        // At the default distance of -10 the children lie at 0, -10 and -20. This runs each frame,
        // so a new sibling order shows at once.
        children[index]->SetLocalPosition({at.x, at.y, distance * static_cast<float>(index)});
    }
}

}  // namespace Item

void Drawable::Describe(Fields& fields) {
    fields("Pen_Colour", Pen_Colour)("Pen_Width", Pen_Width)("Drawing_Layers", Drawing_Layers);
}

// Must run before any painting, as the other methods do nothing without a texture. The texture
// must not be null, since its pixels are copied here as the clean state for Restore and the total
// for GetShowPixelRate.
void Drawable::Init(const Ptr<Sprite>& drawSprite, const Ptr<Texture>& drawTexture) {
    drawable_sprite = drawSprite;
    drawable_texture = drawTexture;
    const std::span<const uint8_t> pixels = drawTexture->Pixels();
    clean_colours_array.assign(pixels.begin(), pixels.end());
}

int Drawable::SpriteWidth() const {
    return drawable_sprite ? drawable_sprite->region.width : 0;
}

int Drawable::SpriteHeight() const {
    return drawable_sprite ? drawable_sprite->region.height : 0;
}

float Drawable::GetShowPixelRate() const {
    if (!drawable_texture || clean_colours_array.empty()) return 0;
    const std::span<const uint8_t> pixels = drawable_texture->Pixels();
    size_t shown = 0;
    // Alpha is the last of a pixel's four bytes, and any value above 0 counts in full. Three such
    // pixels out of four give 0.75.
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) shown += pixels[alpha] != 0;
    return static_cast<float>(shown) / static_cast<float>(clean_colours_array.size() / 4);
}

void Drawable::Restore() {
    if (!drawable_texture || clean_colours_array.empty()) return;
    drawable_texture->Write({0, 0, drawable_texture->Width(), drawable_texture->Height()},
                            clean_colours_array);
}

void Drawable::ColourPixels(Vec2 center, int pen_thickness, Color color_of_pen) {
    if (!drawable_texture) return;
    const std::span<const uint8_t> pixels = drawable_texture->Pixels();
    // Starting from the texture's current bytes keeps earlier strokes. The drag's last point is
    // not touched, so this can be called in the middle of one.
    cur_colors.assign(pixels.begin(), pixels.end());
    MarkPixelsToColour(center, pen_thickness, color_of_pen);
    ApplyMarkedPixelChanges();
}

void Drawable::OnFrame() {
    const std::vector<Touch>& touches = Input::Instance().Touches();
    const auto main = std::ranges::find_if(touches, [](const Touch& touch) {
        return touch.id == 0 && touch.phase != TouchPhase::Ended;
    });
    const bool held = main != touches.end();
    if (!held) {
        // Letting go forgets the last point, so the next drag does not draw a line from where this
        // one ended.
        previous_drag_position = {};
        no_drawing_on_current_drag = false;
    } else if (!no_drawing_on_current_drag) {
        const Ref<SceneObject> eye = SceneObject::FindInScene("Main Camera");
        const Ref<Camera> camera = eye ? eye->GetComponent<Camera>() : nullptr;
        if (camera && drawable_texture) {
            const Camera::Ray ray = camera->ScreenToRay(main->position);
            if (const auto hit = physics::Raycast(ray.origin, ray.direction, physics::kUnlimited,
                                                  static_cast<uint32_t>(Drawing_Layers))) {
                ChangeColourAtPoint(hit->point);
            } else {
                // A drag that slips off the picture and returns starts again with a single square
                // instead of a line across the gap.
                previous_drag_position = {};
                // A drag that starts off the picture paints nothing until it is let go.
                if (!mouse_was_previously_held_down) no_drawing_on_current_drag = true;
            }
        }
    }
    // Updated last, so that the test above still sees the previous frame's state and can recognise
    // the first frame of a press.
    mouse_was_previously_held_down = held;
}

void Drawable::ChangeColourAtPoint(Vec3 world_point) {
    if (!drawable_sprite || !drawable_texture) return;
    const Vec3 local = Node()->WorldToLocal(world_point);
    const float localWidth = drawable_sprite->size.x / drawable_sprite->unitsPerMetre;
    if (localWidth <= 0) return;
    // Pixels per local unit, used for both axes. A sprite 200 pixels and 2 units wide gives 100,
    // so local x = 0.5 lands on pixel 100 + 50 = 150, counted from the left edge.
    const float k = static_cast<float>(SpriteWidth()) / localWidth;
    const Vec2 pixel(num::RoundHalfEven(SpriteWidth() / 2.0 + local.x * k),
                     num::RoundHalfEven(SpriteHeight() / 2.0 + local.y * k));

    const std::span<const uint8_t> pixels = drawable_texture->Pixels();
    cur_colors.assign(pixels.begin(), pixels.end());
    if (previous_drag_position.SquaredLength() < kPointEpsilon * kPointEpsilon) {
        MarkPixelsToColour(pixel, Pen_Width, Pen_Colour);
    } else {
        ColourBetween(previous_drag_position, pixel, Pen_Width, Pen_Colour);
    }
    ApplyMarkedPixelChanges();
    previous_drag_position = pixel;
}

void Drawable::MarkPixelsToColour(Vec2 center_pixel, int pen_thickness, Color color_of_pen) {
    const int cx = static_cast<int>(center_pixel.x);
    const int cy = static_cast<int>(center_pixel.y);
    for (int x = cx - pen_thickness; x <= cx + pen_thickness; ++x) {
        // Needed here because MarkPixelToChange checks only y and the final index: an x equal to
        // the width would wrap round into the neighbouring row.
        if (x < 0 || x >= SpriteWidth()) continue;
        for (int y = cy - pen_thickness; y <= cy + pen_thickness; ++y)
            MarkPixelToChange(x, y, color_of_pen);
    }
}

void Drawable::MarkPixelToChange(int x, int y, Color color) {
    // Pixel rows run from the top, while the pen counts from the bottom.
    const int64_t index = int64_t{SpriteHeight() - 1 - y} * SpriteWidth() + x;
    // A y at or above the height makes the index negative, while a negative y points past the
    // sprite's last row. With 100 by 50 pixels, (3, 0) is index 4903 and (3, 49) is index 3.
    if (y < 0 || index < 0 || index >= static_cast<int64_t>(cur_colors.size() / 4)) return;
    const float parts[] = {color.r, color.g, color.b, color.a};
    for (int part = 0; part < 4; ++part) {
        // The pen's colour replaces the pixel, alpha included, without blending; that is how a
        // transparent pen erases.
        cur_colors[static_cast<size_t>(index) * 4 + part] =
            static_cast<uint8_t>(num::RoundToInt(std::clamp(parts[part], 0.f, 1.f) * 255));
    }
}

void Drawable::ColourBetween(Vec2 start_point, Vec2 end_point, int width, Color color) {
    const float distance = Distance(start_point, end_point);
    if (distance <= 0) return MarkPixelsToColour(start_point, width, color);
    // Places the squares one pixel apart: a distance of 4 gives steps of 0.25. The zero distance
    // was dealt with above, so this never divides by zero.
    const float step = 1 / distance;
    for (float t = 0; t <= 1; t += step)
        MarkPixelsToColour(start_point + (end_point - start_point) * std::min(t, 1.f), width,
                           color);
}

// Writes the whole copy once per stroke, however many squares were marked. The callers must refill
// cur_colors from the texture first, or older pixels would be put back.
void Drawable::ApplyMarkedPixelChanges() {
    drawable_texture->Write({0, 0, drawable_texture->Width(), drawable_texture->Height()},
                            cur_colors);
}

}  // namespace RoDurir
