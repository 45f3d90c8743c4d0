/*
 * Draws one sprite or shape as flat pieces in its own plane, around its pivot. Draw settles the
 * area, the pieces and the material, while Plane gives the matrix that carries them into the
 * world, so facing and flips do not touch the pieces.
 */
#include "engine/render/effects/sprite_renderer.h"

#include "engine/render/draw_queue.h"
#include "engine/render/quads.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(SpriteRenderer);

namespace {

// Cuts the sprite into three by three cells: corners keep their size, edges stretch one way and
// the middle both ways.
void AddSlices(Quads& quads, const Sprite& sprite, const Rect& area, Color color) {
    const Vec2 low = Vec2(sprite.border.left, sprite.border.bottom) / sprite.unitsPerMetre;
    const Vec2 high = Vec2(sprite.border.right, sprite.border.top) / sprite.unitsPerMetre;
    Vec2 shrink(1, 1);
    for (const int axis : {0, 1}) {
        const float both = low[axis] + high[axis];
        // Borders too wide for the area shrink together, so the cuts do not cross. Two of 0.3 in a
        // width of 0.4 become 0.2 each, and the middle has no width.
        if (both > area.Size()[axis]) shrink[axis] = area.Size()[axis] / both;
    }
    const Vec2 cuts[] = {area.Min(), area.Min() + low * shrink, area.Max() - high * shrink,
                         area.Max()};
    const Rect outer = sprite.Uv();
    const Rect inner = sprite.InnerUv();
    const Vec2 uvCuts[] = {outer.Min(), inner.Min(), inner.Max(), outer.Max()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const Vec2* at) {
                return Rect::FromCorners({at[column].x, at[row].y},
                                         {at[column + 1].x, at[row + 1].y});
            };
            quads.Add(cell(cuts), cell(uvCuts), color);
        }
    }
}

}  // namespace

void SpriteRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("sprite", sprite)("shape", shape)("color", color)("size", size)("facing", facing);
    fields("flipX", flipX)("flipY", flipY);
}

Mat4 SpriteRenderer::Plane(const DrawQueue& queue) const {
    Mat4 plane = Node()->WorldMatrix();
    // The sprite's up then runs along the object's z, which lays it on the ground plane.
    if (facing == Facing::Ground) std::swap(plane[1], plane[2]);
    if (facing == Facing::Camera) {
        const Vec3 scale = Node()->WorldScale();
        // Replaces the object's rotation but keeps its scale, and leaves the position in the last
        // column alone.
        plane[0] = {ToGlm(queue.ViewRight() * scale.x), 0};
        plane[1] = {ToGlm(queue.ViewUp() * scale.y), 0};
    }
    // Negating an axis mirrors the picture about its pivot, which lies at the origin of the plane.
    if (flipX) plane[0] = -plane[0];
    if (flipY) plane[1] = -plane[1];
    return plane;
}

// Draw asks the material for its shader again, since it need not be this default.
std::string_view SpriteRenderer::DefaultShader() const {
    return !sprite && shape && shapes::CanWorkOut(*shape) ? "Glow" : "Sprite";
}

void SpriteRenderer::Draw(DrawQueue& queue) {
    if (!sprite && !shape) return;
    const Sprite& shown = sprite ? *sprite : shapes::Get(*shape);
    // Without a size of its own, 64 pixels at 32 to the metre make 2 metres.
    const Vec2 extent = size.value_or(shown.size / shown.unitsPerMetre);
    // Puts the pivot at the origin: an extent of 2 by 2 with the pivot (0.5, 0) runs from -1 to 1
    // in x and 0 to 2 in y.
    const Rect area = Rect::FromCorners(-shown.pivot * extent, (Vec2(1, 1) - shown.pivot) * extent);
    if (area.width <= 0 || area.height <= 0) return;
    // Drawn at once, so one set of pieces serves every sprite.
    Quads& quads = PerBoot<Quads>();
    quads.Clear();
    const Mat4 plane = Plane(queue);
    Ptr<Material> material = SharedMaterial();
    Texture* texture = shown.texture.Get();
    if (!sprite) {
        // The shader in use decides whether the shape is asked for as worked out or not, and
        // AddPieces returns the texture to draw with.
        const bool workOut = material->GetShader()->traits.program == ShaderProgram::Glow;
        texture = shapes::AddPieces(quads, *shape, {area, plane, color}, queue, workOut);
        // Read from the texture after all, a shape looks as any sprite does, and with the same
        // material joins their calls.
        if (texture && material == Material::Default("Glow"))
            material = Material::Default("Sprite");
    } else if (shown.border.Empty()) {
        quads.Add(area, shown.Uv(), color);
    } else {
        AddSlices(quads, shown, area, color);
    }
    Geometry geometry = quads.ToGeometry(texture);
    // The pieces were added in the sprite's own plane, so the matrix goes along with the geometry.
    geometry.transform = plane;
    geometry.material = material.Get();
    queue.AddWorld(geometry, Key(), Node()->Position());
}
