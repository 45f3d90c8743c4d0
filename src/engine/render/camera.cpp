/*
 * Keeps a list of the enabled cameras and converts points between the world, the viewport and
 * pixels. The projection and the conversions rest on one half extent, which follows from the
 * aspect and so from the present size of the target or screen. Nothing is cached, so a new size or
 * pose counts from the next call. World points pass through the viewport on their way to pixels
 * and return the same way, with z kept as the distance in front of the camera.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Camera);

namespace {

// In the order they were enabled; a camera that is enabled again goes to the end.
struct Running {
    std::vector<Ref<Camera>> cameras;
};

LayerMask ReadLayers(const DataNode& names) {
    LayerMask mask = 0;
    for (const DataNode& name : names.AsList()) {
        const int layer = layers::Find(name.AsText());
        if (layer < 0) name.Fail("there is no such layer");
        mask |= layers::Mask(layer);
    }
    return mask;
}

}  // namespace

void Camera::Describe(Fields& fields) {
    fields("orthographic", orthographic)("orthographicSize", orthographicSize);
    fields("fieldOfView", fieldOfView)("nearPlane", nearPlane)("farPlane", farPlane);
    fields("depth", depth)("background", background)("viewport", viewport);
    fields("overlay", overlay)("stack", stack).Cloned(cullingMask);
    fields.Shorthand(
        "layers", [this](const DataNode& node, FieldContext&) { cullingMask = ReadLayers(node); });
    fields.Shorthand("exceptLayers", [this](const DataNode& node, FieldContext&) {
        cullingMask = ~ReadLayers(node);
    });
}

void Camera::OnEnabled() {
    PerBoot<Running>().cameras.emplace_back(this);
}

void Camera::OnDisabled() {
    std::erase(PerBoot<Running>().cameras, this);
}

std::vector<Ref<Camera>> Camera::All() {
    std::vector<Ref<Camera>> cameras = PerBoot<Running>().cameras;
    // Sorts a copy, and stably, so cameras of equal depth stay in the order they were enabled.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
    return cameras;
}

// Null when no running camera has the tag.
Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : All()) {
        if (camera->Node()->Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

Rect Camera::PixelArea() const {
    const Vec2 size = target ? Vec2(target->Width(), target->Height()) : Screen::Size();
    return Rect::FromCorners(viewport.Min() * size, viewport.Max() * size);
}

float Camera::Aspect() const {
    const Rect area = PixelArea();
    // An empty area gives 1, which avoids a division by zero.
    return area.width > 0 && area.height > 0 ? area.width / area.height : 1;
}

Vec2 Camera::HalfExtent(float distance) const {
    // The distance matters only in perspective: 60 degrees at distance 10 gives 10 * tan(30°),
    // about 5.77. Behind the camera it is negative, and so is the result.
    const float half =
        orthographic ? orthographicSize : distance * std::tan(fieldOfView * kDegToRad / 2);
    return {half * Aspect(), half};
}

Mat4 Camera::ViewMatrix() const {
    const Quat unturn = Node()->Rotation().Inverse();
    // The inverse of the camera's pose: turning back the negated position gives the same as moving
    // first and then turning.
    return PoseMatrix(unturn * -Node()->Position(), unturn, Vec3::One());
}

Mat4 Camera::ProjectionMatrix() const {
    const Vec2 half = HalfExtent(nearPlane);
    return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane)
                        : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane);
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec3 seen = Node()->Rotation().Inverse() * (point - Node()->Position());
    const Vec2 half = HalfExtent(seen.z);
    // In perspective a point level with the camera has no extent to divide by; it gets the bottom
    // left corner and keeps its z.
    if (half.y == 0) return {0, 0, seen.z};
    // An orthographic size of 5 puts a point 5 above the axis at 5 / 5 / 2 + 0.5 = 1, the top
    // edge. In perspective, points behind the camera come out mirrored, so check z before using x
    // and y.
    return {seen.x / half.x / 2 + 0.5f, seen.y / half.y / 2 + 0.5f, seen.z};
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    const Vec3 share = WorldToViewport(point);
    const Rect area = PixelArea();
    return Vec3(area.Min() + share.XY() * area.Size(), share.z);
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
    // Undoes the viewport's mapping: 0 to 1 becomes -1 to 1, then is scaled by the half extent at
    // that distance.
    const Vec3 seen((point.XY() * 2 - Vec2(1, 1)) * HalfExtent(point.z), point.z);
    return Node()->Position() + Node()->Rotation() * seen;
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
    const Rect area = PixelArea();
    return ViewportToWorld(
        {(point.x - area.x) / area.width, (point.y - area.y) / area.height, point.z});
}

Camera::Ray Camera::ScreenToRay(Vec2 point) const {
    const Vec3 origin = ScreenToWorld(Vec3(point, nearPlane));
    // Taken between the same pixel's points on the near and far planes, which serves both
    // projections.
    return {origin, (ScreenToWorld(Vec3(point, farPlane)) - origin).Normalized()};
}
