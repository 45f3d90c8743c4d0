#include "engine/render/effects/sprite_renderer.h"

#include <numbers>
#include <optional>

#include "engine/render/draw_queue.h"
#include "engine/render/quads.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(SpriteRenderer);

namespace {

void AddSlices(Quads& quads, const Sprite& sprite, const Rect& area, Color color) {
    const Vec2 low = Vec2(sprite.border.left, sprite.border.bottom) / sprite.unitsPerMetre;
    const Vec2 high = Vec2(sprite.border.right, sprite.border.top) / sprite.unitsPerMetre;
    Vec2 shrink(1, 1);
    for (const int axis : {0, 1}) {
        const float both = low[axis] + high[axis];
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

/// Beyond this share of the half size the glow is less than half a step of its 255: an octagon
/// that holds this circle leaves out the square's corners, a fifth of it, that draw nothing.
constexpr float kGlowReach = 0.965f;

/// The square `area` with its corners cut off, in three four-cornered pieces, with texture
/// coordinates from 0 to 1 across the square.
void AddOctagon(Quads& quads, const Rect& area, float reach, Color color) {
    // Where the cut meets an edge, from the middle of that edge.
    const float in = reach * std::numbers::sqrt2_v<float> - 1;
    const auto corner = [&](float x, float y) -> Vertex {
        const Vec2 share((x + 1) / 2, (y + 1) / 2);
        return {Vec3(area.Min() + share * area.Size()), share, color};
    };
    quads.Add(corner(-in, -1), corner(-1, -in), corner(in, -1), corner(1, -in));
    quads.Add(corner(-1, -in), corner(-1, in), corner(1, -in), corner(1, in));
    quads.Add(corner(-1, in), corner(-in, 1), corner(1, in), corner(in, 1));
}

/// Drawn smaller than this, in screen pixels along its shorter side, a glow or a ring is read from
/// the smaller levels of the shapes' texture, which spread it and soften its middle: it is then
/// drawn over its whole square from that texture, as any other sprite is.
constexpr float kLeastTrimmed = 32;

/// How many screen pixels the shorter side of `area` spans, in the plane `plane`.
float ShorterSideOnScreen(const DrawQueue& queue, const Mat4& plane, const Rect& area) {
    const Mat4 toScreen = queue.ViewProjection() * plane;
    const auto project = [&](Vec2 at) {
        const glm::vec4 clip = toScreen * glm::vec4(at.x, at.y, 0, 1);
        return clip.w > 0 ? std::optional(glm::vec2(clip) / clip.w) : std::nullopt;
    };
    const auto middle = project(area.Center());
    const auto right = project({area.Max().x, area.Center().y});
    const auto top = project({area.Center().x, area.Max().y});
    if (!middle || !right || !top) return 0;
    const glm::vec2 pixels(Screen::Width() / 2.0f, Screen::Height() / 2.0f);  // per unit of -1 to 1
    return 2 * std::min(glm::length((*right - *middle) * pixels),
                        glm::length((*top - *middle) * pixels));
}

/// The ring's picture is clear within 0.82 and beyond 0.98 of the half size. A smaller level of
/// the texture spreads it by a few of its pixels, so these leave room for the levels that a ring
/// of `kLeastTrimmed` or more is drawn with.
constexpr float kRingHole = 0.68f;
constexpr float kRingReach = 1.12f;

/// The band of the square `area` between its corners cut off beyond `reach` and an octagon within
/// `hole` (in shares of the half size), in eight four-cornered pieces, with texture coordinates
/// across `uv` as for the whole square.
void AddRing(Quads& quads, const Rect& area, const Rect& uv, float hole, float reach, Color color) {
    const float in = std::min(reach * std::numbers::sqrt2_v<float> - 1, 1.0f);
    const Vec2 outline[] = {{1, -in}, {1, in},   {in, 1},   {-in, 1},
                            {-1, in}, {-1, -in}, {-in, -1}, {in, -1}};
    const auto corner = [&](Vec2 at) -> Vertex {
        const Vec2 share = (at + Vec2(1, 1)) / 2;
        return {Vec3(area.Min() + share * area.Size()), uv.Min() + share * uv.Size(), color};
    };
    for (size_t i = 0; i < std::size(outline); ++i) {
        const Vec2 from = outline[i];
        const Vec2 to = outline[(i + 1) % std::size(outline)];
        quads.Add(corner(from * (hole / from.Length())), corner(from),
                  corner(to * (hole / to.Length())), corner(to));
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
    if (facing == Facing::Ground) std::swap(plane[1], plane[2]);
    if (facing == Facing::Camera) {
        const Vec3 scale = Node()->WorldScale();
        plane[0] = {ToGlm(queue.ViewRight() * scale.x), 0};
        plane[1] = {ToGlm(queue.ViewUp() * scale.y), 0};
    }
    if (flipX) plane[0] = -plane[0];
    if (flipY) plane[1] = -plane[1];
    return plane;
}

std::string_view SpriteRenderer::DefaultShader() const {
    return !sprite && shape == Shape::Glow ? "Glow" : "Sprite";
}

bool SpriteRenderer::ComputedGlow() const {
    return !sprite && shape == Shape::Glow &&
           SharedMaterial()->GetShader()->traits.program == ShaderProgram::Glow;
}

void SpriteRenderer::Draw(DrawQueue& queue) {
    if (!sprite && !shape) return;
    const Sprite& shown = sprite ? *sprite : shapes::Get(*shape);
    const Vec2 extent = size.value_or(shown.size / shown.unitsPerMetre);
    const Rect area = Rect::FromCorners(-shown.pivot * extent, (Vec2(1, 1) - shown.pivot) * extent);
    if (area.width <= 0 || area.height <= 0) return;
    // Drawn at once, so one set of pieces serves every sprite.
    Quads& quads = PerBoot<Quads>();
    quads.Clear();
    Texture* texture = shown.texture.Get();
    const Mat4 plane = Plane(queue);
    const bool trimmed = !sprite && (shape == Shape::Glow || shape == Shape::Ring) &&
                         ShorterSideOnScreen(queue, plane, area) >= kLeastTrimmed;
    if (trimmed && ComputedGlow()) {
        AddOctagon(quads, area, kGlowReach, color);
        texture = nullptr;
    } else if (trimmed && shape == Shape::Ring) {
        AddRing(quads, area, shown.Uv(), kRingHole, kRingReach, color);
    } else if (shown.border.Empty()) {
        quads.Add(area, shown.Uv(), color);
    } else {
        AddSlices(quads, shown, area, color);
    }
    Geometry geometry = quads.ToGeometry(texture);
    geometry.transform = plane;
    Submit(queue, geometry);
}
