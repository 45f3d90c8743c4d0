/*
 * Builds the meshes that show a sprite or a texture. Image::BuildMesh chooses by GetType between a
 * plain quad, a nine-slice grid, a cropped bar and a pie, with DrawnArea and Uv giving the place
 * and the part of the texture. The setters that alter the shape mark the mesh stale for
 * Graphic::GetMesh to rebuild; a new sprite also marks the layout, since Measure reads its size
 * and border.
 */
#include "engine/ui/image.h"

#include "engine/render/sprite.h"

REGISTER_COMPONENT(Image);
REGISTER_COMPONENT(RawImage);

namespace {

/// The part of `whole` that `shares` covers of a unit square.
Rect PartOf(const Rect& whole, const Rect& shares) {
    // Shares from 0.75 to 1 of a rectangle that spans 0 to 200 give 150 to 200.
    return Rect::FromCorners(whole.Min() + whole.Size() * shares.Min(),
                             whole.Min() + whole.Size() * shares.Max());
}

/// Where a ray from the middle of a unit square, `turns` clockwise from up, leaves it.
Vec2 EdgePoint(float turns) {
    const Vec2 ray(std::sin(turns * 2 * kPi), std::cos(turns * 2 * kPi));
    // Scales the ray until its longer component is 0.5, which puts it on the edge: 0.25 turns give
    // (1, 0.5), and 0.125 turns give the corner (1, 1).
    return Vec2(0.5f, 0.5f) + ray / (2 * std::max(std::abs(ray.x), std::abs(ray.y)));
}

void Resize(UiRect& area, Vec2 size) {
    if (area.AnchorMin() != area.AnchorMax()) {
        // Stretched anchors collapse to their middle, such as 0 and 1 to 0.5, so that the size
        // delta becomes the whole size and the parent's size no longer adds to it.
        const Vec2 middle = (area.AnchorMin() + area.AnchorMax()) / 2;
        area.SetAnchors(middle, middle);
    }
    area.SetSizeDelta(size);
}

}  // namespace

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("sprite", sprite)("type", type)("amount", fillAmount)("keepAspect", keepAspect);
    fields("borderScale", borderScale)("slicedFill", slicedFill).Cloned(fill);
    fields.Shorthand("fill", [this](const DataNode& node, FieldContext& context) {
        ReadField(fill, node, context);
        type = Type::Filled;
    });
}

void Image::SetSprite(Ptr<Sprite> value) {
    if (sprite == value) return;
    sprite = std::move(value);
    MarkMeshDirty();
    MarkLayoutDirty();
}

Image::Type Image::GetType() const {
    // Without a set type, the answer follows the sprite, so a new sprite can change how the image
    // is drawn.
    return type.value_or(sprite && !sprite->border.Empty() ? Type::Sliced : Type::Simple);
}

void Image::SetType(Type value) {
    type = value;
    MarkMeshDirty();
}

void Image::SetFill(Fill value) {
    fill = value;
    SetType(Type::Filled);
}

void Image::SetFillAmount(float value) {
    // Written so that NaN, which is not above 0, ends as 0 too.
    value = value > 0 ? std::min(value, 1.f) : 0;
    if (std::exchange(fillAmount, value) != value) MarkMeshDirty();
}

void Image::SetKeepAspect(bool value) {
    keepAspect = value;
    MarkMeshDirty();
}

void Image::SetSlicedFill(bool value) {
    slicedFill = value;
    MarkMeshDirty();
}

void Image::SetNativeSize() {
    if (sprite) Resize(Area(), sprite->size);
}

Texture* Image::MainTexture() const {
    return sprite ? sprite->texture.Get() : nullptr;
}

LayoutSize Image::Measure(Axis axis) {
    if (!sprite) return {};
    if (GetType() != Type::Sliced) return {.preferred = sprite->size[axis]};
    const SpriteBorder& border = sprite->border;
    const Vec2 borders(border.left + border.right, border.bottom + border.top);
    // A sliced sprite asks only for room for its borders, as its middle can stretch: borders of 10
    // and 10 at a scale of 1.5 ask for 30.
    return {.preferred = borders[axis] * borderScale};
}

void Image::BuildMesh(UiMesh& mesh) {
    if (GetType() == Type::Filled) {
        fill == Fill::Clockwise || fill == Fill::CounterClockwise ? BuildPie(mesh) : BuildBar(mesh);
    } else if (GetType() == Type::Sliced && sprite) {
        // BuildSliced reads the sprite unchecked, so a sliced image without one falls through to
        // the plain quad.
        BuildSliced(mesh, Area().LocalRect());
    } else {
        mesh.AddQuad(DrawnArea(), Uv(), GetColor());
    }
}

Rect Image::DrawnArea() const {
    const Rect& area = Area().LocalRect();
    if (!keepAspect || !sprite || sprite->size.x <= 0 || sprite->size.y <= 0) return area;
    // The tighter axis decides: a sprite of 100 by 50 in an area of 200 by 200 is scaled by 2, to
    // 200 by 100.
    const Vec2 size =
        sprite->size * std::min(area.width / sprite->size.x, area.height / sprite->size.y);
    // Local space has its origin at the pivot, so the smaller area keeps the same pivot point as
    // the rectangle.
    const Vec2 min = -size * Area().Pivot();
    return Rect::FromCorners(min, min + size);
}

Rect Image::Uv() const {
    return sprite ? sprite->Uv() : Rect{0, 0, 1, 1};
}

void Image::BuildSliced(UiMesh& mesh, const Rect& area) const {
    const SpriteBorder& border = sprite->border;
    const Vec2 low(border.left, border.bottom);
    const Vec2 high(border.right, border.top);

    // Borders that do not fit shrink alike on both axes, so that round corners stay round.
    float scale = borderScale;
    for (Axis axis : kAxes) {
        const float borders = low[axis] + high[axis];
        // Borders of 20 and 20 in a width of 20 bring the scale down to 0.5. An area with no width
        // left brings it to 0, and nothing is drawn.
        if (borders > 0) scale = std::min(scale, area.Size()[axis] / borders);
    }
    if (scale <= 0) return;

    // Four lines on each axis bound three cells, and `uvs` holds the matching lines in the
    // texture, so one index picks both.
    const Vec2 lines[] = {area.Min(), area.Min() + low * scale, area.Max() - high * scale,
                          area.Max()};
    const Vec2 uvs[] = {Uv().Min(), sprite->InnerUv().Min(), sprite->InnerUv().Max(), Uv().Max()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const auto cell = [&](const Vec2* grid) {
                return Rect::FromCorners({grid[x].x, grid[y].y}, {grid[x + 1].x, grid[y + 1].y});
            };
            const Rect piece = cell(lines);
            // A side without a border leaves cells of no width or height, which are skipped.
            if (piece.width > 0 && piece.height > 0) mesh.AddQuad(piece, cell(uvs), GetColor());
        }
    }
}

void Image::BuildBar(UiMesh& mesh) const {
    if (fillAmount <= 0) return;
    // Fills that grow left or down begin at the far end: an amount of 0.25 covers 0.75 to 1.
    const float start = fill == Fill::Left || fill == Fill::Down ? 1 - fillAmount : 0;
    const bool sideways = fill == Fill::Right || fill == Fill::Left;
    const Rect shares = sideways ? Rect{start, 0, fillAmount, 1} : Rect{0, start, 1, fillAmount};
    if (slicedFill && sprite && !sprite->border.Empty()) {
        // Slices the shortened bar afresh, so its far border is drawn whole. The quad below
        // instead crops place and texture alike, which uncovers the sprite without squeezing it.
        BuildSliced(mesh, PartOf(DrawnArea(), shares));
        return;
    }
    mesh.AddQuad(PartOf(DrawnArea(), shares), PartOf(Uv(), shares), GetColor());
}

void Image::BuildPie(UiMesh& mesh) const {
    if (fillAmount <= 0) return;
    const Rect area = DrawnArea();
    const Rect uv = Uv();
    const auto add = [&](Vec2 share) {
        // Mirroring the points across the middle turns the clockwise sweep the other way.
        if (fill == Fill::CounterClockwise) share.x = 1 - share.x;
        mesh.vertices.push_back(
            {Vec3(area.Min() + area.Size() * share), uv.Min() + uv.Size() * share, GetColor()});
    };
    add({0.5f, 0.5f});
    add(EdgePoint(0));
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
        // Each corner the sweep has passed needs its own point, or a straight edge would cut it
        // off. An amount of 0.3 passes only the corner at 0.125, giving four points and two
        // triangles.
        if (corner < fillAmount) add(EdgePoint(corner));
    }
    add(EdgePoint(fillAmount));
    // A fan around point 0, the middle. The indices count from 0, so the mesh must be empty at the
    // start, as GetMesh leaves it.
    for (uint32_t last = 2; last < mesh.vertices.size(); ++last)
        mesh.AddTriangle(0, last - 1, last);
}

void RawImage::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("texture", texture)("uv", uv);
}

void RawImage::SetUv(const Rect& value) {
    uv = value;
    MarkMeshDirty();
}

void RawImage::SetNativeSize() {
    // Counts only the part shown: a texture 256 wide with a `uv` width of 0.5 gives 128.
    if (texture) Resize(Area(), Vec2(texture->Width(), texture->Height()) * uv.Size());
}

void RawImage::BuildMesh(UiMesh& mesh) {
    mesh.AddQuad(Area().LocalRect(), uv, GetColor());
}
