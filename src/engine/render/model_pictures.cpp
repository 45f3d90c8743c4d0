/*
 * Draws a model template into a raster by way of a throwaway studio, which holds a copy of the
 * model and an orthographic camera. `Draw` turns the name into an asset key, poses the copy, turns
 * the camera, measures the vertices in the camera's space, and then shifts and sizes the view to
 * fit them. The camera must have its final turn before the measuring, since the box is only valid
 * for that turn. Without a graphics device a miss is counted for the boot and nothing is built.
 */
#include "engine/render/model_pictures.h"

#include <algorithm>

#include "base/boot.h"
#include "engine/assets/assets.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/gl/device.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace model_pictures {
namespace {

constexpr int kLayer = layers::Require("Pictures");
// Far from any room or window, should a frame draw before the studio is gone.
constexpr Vec3 kStudio{0, -5000, 0};
constexpr float kCameraDistance = 50;
// Room around the model for its outline.
constexpr float kMargin = 1.06f;
constexpr int kLongestSide = 1024;

Namer namer = nullptr;

struct Counts {
    int missed = 0;
};

// The camera's mask admits this one layer, so a child left on its own layer would be absent from
// the picture.
void SetLayerBelow(SceneObject& object) {
    object.SetLayer(kLayer);
    for (const Ptr<SceneObject>& child : object.Children()) SetLayerBelow(*child);
}

/// The box around the model's meshes in the camera's own x and y.
std::optional<Rect> BoundsSeenBy(const SceneObject& model, const SceneObject& camera) {
    std::optional<Rect> bounds;
    for (const auto& renderer : model.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->mesh) continue;
        const auto skinned = renderer.As<SkinnedMeshRenderer>();
        for (const MeshVertex& vertex : renderer->mesh->Vertices()) {
            // A vertex is local to its bone in a jointed model and to the renderer's node
            // otherwise. `at` throws when the model has fewer bones than its mesh uses.
            const auto& bone = skinned ? skinned->bones.at(vertex.bone) : renderer->Node();
            const Vec3 at = camera.WorldToLocal(bone->LocalToWorld(vertex.position));
            // The first vertex starts the box at its own place; starting from zero could take in
            // space outside the model.
            const Rect so = bounds.value_or(Rect{at.x, at.y});
            bounds = Rect::FromCorners({std::min(so.x, at.x), std::min(so.y, at.y)},
                                       {std::max(so.Max().x, at.x), std::max(so.Max().y, at.y)});
        }
    }
    return bounds;
}

}  // namespace

bool SetNamer(Namer value) {
    namer = value;
    return true;
}

std::string KeyOf(std::string_view name) {
    return namer ? namer(name) : std::string(name);
}

std::optional<Raster> Draw(std::string_view name, glm::ivec2 pixels, const View& view) {
    gl::Device* const device = gl::Device::Current();
    if (!device) {
        ++PerBoot<Counts>().missed;
        return std::nullopt;
    }
    const std::string key = KeyOf(name);
    const Ptr<SceneObject> source = assets::Load<SceneObject>(key);
    // Checked before the studio is made, so there is nothing to clear away.
    if (!source) throw std::runtime_error(fmt::format("there is no model \"{}\"", key));

    const Ref<SceneObject> studio = SceneObject::Create("ModelPicture");
    studio->SetPosition(kStudio);
    // Both the copy and the camera hang below the studio, so destroying that one object removes
    // them all.
    const Ref<SceneObject> model = source->Instantiate(studio);
    model->SetLocalPosition({});
    model->SetLocalRotation(Quat::Euler(0, view.heading, 0));
    model->SetActive(true);
    SetLayerBelow(*model);

    const Ref<Camera> camera = SceneObject::Create("Camera", studio)->AddComponent<Camera>();
    const Ref<SceneObject> eye = camera->Node();
    eye->SetLocalRotation(Quat::Euler(view.pitch, 180, 0));
    // Backing off along its own view puts the model's origin 50 units ahead, about midway between
    // the near plane at 1 and the far plane at 100.
    eye->SetLocalPosition(-eye->Forward() * kCameraDistance);
    const std::optional<Rect> seen = BoundsSeenBy(*model, *eye);
    if (!seen || seen->width <= 0 || seen->height <= 0) {
        // The exception skips the clean-up further down, so the studio must go here.
        studio->DestroyNow();
        throw std::runtime_error(fmt::format("the model \"{}\" has no mesh to draw", key));
    }
    // For a box from y = -1 with height 2, a band of {0.5, 1} starts at 0 with height 1: the upper
    // half.
    const Rect shown{seen->x, seen->y + seen->height * view.band.x, seen->width,
                     seen->height * (view.band.y - view.band.x)};
    // The box is in the camera's axes but the position is in the studio's, so the shift is turned
    // by the camera's rotation. The distance to the model stays the same.
    const Vec2 middle = shown.Center();
    eye->SetLocalPosition(eye->LocalPosition() +
                          eye->LocalRotation() * Vec3(middle.x, middle.y, 0));

    // The tighter side decides. A box of 1 by 2 in 256 by 256 pixels allows 128 pixels a unit, for
    // a picture of about 128 by 256. The margin cancels out in the picture's size; it takes effect
    // through the camera's size, which shows 6% more than the box.
    const float scale = std::min(pixels.x / shown.width, pixels.y / shown.height) / kMargin;
    const int width =
        std::clamp(static_cast<int>(std::ceil(shown.width * kMargin * scale)), 1, kLongestSide);
    const int height =
        std::clamp(static_cast<int>(std::ceil(shown.height * kMargin * scale)), 1, kLongestSide);
    camera->orthographic = true;
    camera->orthographicSize = shown.height * kMargin / 2;
    camera->nearPlane = 1;
    camera->farPlane = 2 * kCameraDistance;
    camera->cullingMask = layers::Mask(kLayer);
    camera->background = Color::Clear();
    camera->target = New<RenderTexture>(width, height);
    graphics::DrawCamera(*camera, *camera->target);
    // Read before the studio is destroyed, since its camera holds the target.
    const std::vector<uint8_t> bytes = device->ReadPixels(*camera->target);
    studio->DestroyNow();

    Raster picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Four bytes a pixel, row after row: at width 128, pixel (2, 1) starts at byte (128 +
            // 2) * 4 = 520.
            const uint8_t* pixel = &bytes[(static_cast<size_t>(y) * width + x) * 4];
            picture.At(x, y) = glm::vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
        }
    }
    return picture;
}

int Missed() {
    return PerBoot<Counts>().missed;
}

}  // namespace model_pictures
