/*
 * Builds two special interface meshes: a cover with a rectangular hole, and an image cut to its
 * sprite's outline. In the mask, SetTarget turns the target's rectangle into two stored corners
 * and marks the mesh dirty, and BuildMesh draws from those corners. Touches are tested against the
 * target itself, not the stored corners.
 */
#include "ui/widgets/framework/focus_mask.h"

#include "base/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

REGISTER_COMPONENT(FocusrectMaskUI);

namespace {

// Compared with a squared distance, so corners less than 0.00001 apart count as the same.
constexpr float kSameCorner = 1e-10f;

bool Same(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < kSameCorner;
}

}  // namespace

void FocusrectMaskUI::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("_target", _target);
}

void FocusrectMaskUI::SetTarget(const Ref<UiRect>& target) {
    _target = target;
    // The flag lets one refresh through and is then used up. A target that moves later needs
    // another SetTarget for its hole to follow.
    _canRefresh = true;
    _RefreshView();
}

void FocusrectMaskUI::_RefreshView() {
    if (!std::exchange(_canRefresh, false)) return;
    if (!_target) {
        // Two zero corners mean that there is no hole, and BuildMesh then draws the plain
        // rectangle.
        _targetMin = _targetMax = Vec3();
        MarkMeshDirty();
        return;
    }
    const Rect bounds = _target->BoundsIn(*Node());
    const Vec2 centre = bounds.Center();
    const Vec2 extents = bounds.Size() / 2;
    _SetTarget(Vec3(centre - extents), Vec3(centre + extents));
}

void FocusrectMaskUI::_SetTarget(Vec3 tarMin, Vec3 tarMax) {
    if (Same(tarMin, _targetMin) && Same(tarMax, _targetMax)) return;
    _targetMin = tarMin;
    _targetMax = tarMax;
    MarkMeshDirty();
}

bool FocusrectMaskUI::AcceptsHit(Vec2 screenPoint) {
    // True keeps the touch on the mask, so without a target it takes every touch.
    return !_target || !_target->ContainsScreenPoint(screenPoint);
}

void FocusrectMaskUI::BuildMesh(UiMesh& mesh) {
    if (_targetMin == Vec3() && _targetMax == Vec3()) {
        Graphic::BuildMesh(mesh);
        return;
    }
    const Rect& own = Area().LocalRect();
    const Color color = GetColor();
    // Corners 0 to 3 are the outer rectangle and 4 to 7 the hole, both from the top left by way of
    // the top right. The triangle table below depends on this order.
    const Vec2 corners[] = {
        {own.Min().x, own.Max().y},   own.Max(),
        {own.Max().x, own.Min().y},   own.Min(),
        {_targetMin.x, _targetMax.y}, {_targetMax.x, _targetMax.y},
        {_targetMax.x, _targetMin.y}, {_targetMin.x, _targetMin.y},
    };
    for (const Vec2 corner : corners) mesh.vertices.push_back({Vec3(corner), {}, color});
    // A frame around the hole.
    constexpr uint32_t kFrame[][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                      {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
    for (const auto& [a, b, c] : kFrame) mesh.AddTriangle(a, b, c);
}

namespace NabuComm {

REGISTER_COMPONENT(PolygonImage);

void PolygonImage::Modify(UiMesh& mesh) {
    const Ref<Image> image = Node()->GetComponent<Image>();
    if (!image) return;
    if (image->GetType() != Image::Type::Simple) {
        logging::Error(" PolygonImage  != Image.Type.Simple");
        return;
    }
    const Ptr<Sprite>& sprite = image->GetSprite();
    if (!sprite) return;
    // Vertices 0 and 2 are read below as opposite corners, which needs the plain four-cornered
    // quad.
    if (mesh.vertices.size() != 4) {
        logging::Error(" PolygonImage  vh.currentVertCount != 4");
        return;
    }
    const Sprite::Outline& outline = sprite->outline;
    if (outline.points.empty()) return;  // its own shape is the rectangle

    Vec2 low = outline.points.front(), high = low;
    for (const Vec2 point : outline.points) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    const Vec2 size = high - low;
    const Vec2 centre = (low + high) / 2;
    const Vec2 a = mesh.vertices[0].position.XY();
    const Vec2 c = mesh.vertices[2].position.XY();
    UiMesh shaped;
    for (size_t i = 0; i < outline.points.size(); ++i) {
        const Vec2 point = outline.points[i];
        // The point's share of the outline's box: for x from 1 to 5, a point at 2 gives (2 - 3) /
        // 4 + 0.5 = 0.25, which is 25 on a quad from 0 to 100. A box without width or height uses
        // the middle.
        const Vec2 t(
            std::clamp(size.x > 0 ? (point.x - centre.x) / size.x + 0.5f : 0.5f, 0.f, 1.f),
            std::clamp(size.y > 0 ? (point.y - centre.y) / size.y + 0.5f : 0.5f, 0.f, 1.f));
        const Vec2 uv = i < outline.uvs.size() ? outline.uvs[i] : Vec2();
        shaped.vertices.push_back({Vec3(a + (c - a) * t), uv, image->GetColor()});
    }
    // The triangles refer to points by number, so the vertices above must keep the outline's
    // order.
    shaped.indices = outline.triangles;
    mesh = std::move(shaped);
}

}  // namespace NabuComm
