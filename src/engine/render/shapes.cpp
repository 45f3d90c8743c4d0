#include "engine/render/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/render/draw_queue.h"
#include "engine/render/quads.h"
#include "engine/render/screen.h"

namespace shapes {
namespace {

constexpr int kCell = 128;
constexpr int kMargin = 4;  // keeps neighbours apart in the smaller levels
constexpr int kSide = kCell - 2 * kMargin;
constexpr int kColumns = 4;
constexpr size_t kCount = EnumNames(Shape{}).size();

float Saturate(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// 0 at `from` and 1 at `to`, eased.
float Fade(float from, float to, float value) {
    const float t = Saturate((value - from) / (to - from));
    return t * t * (3 - 2 * t);
}

/// The coverage of a point that lies `distance` outside an edge.
float Inside(float distance) {
    return Saturate(0.5f - distance * kSide / 3);
}

float Star(Vec2 point, int rays, float inner, float outer) {
    const float sector = kPi / static_cast<float>(rays);
    const float angle = std::abs(std::remainder(std::atan2(point.x, point.y), 2 * sector));
    const Vec2 folded = Vec2(std::sin(angle), std::cos(angle)) * point.Length();
    const Vec2 tip(0, outer);
    const Vec2 side = (Vec2(std::sin(sector), std::cos(sector)) * inner - tip).Normalized();
    return Inside(Dot(folded - tip, Vec2(-side.y, side.x)));
}

float RoundedBox(Vec2 point, Vec2 half, float radius) {
    const Vec2 beyond(std::max(std::abs(point.x) - half.x + radius, 0.0f),
                      std::max(std::abs(point.y) - half.y + radius, 0.0f));
    return Inside(beyond.Length() - radius);
}

float Puff(Vec2 point) {
    constexpr Vec3 kBalls[] = {{0, 0, 0.62f},         {-0.48f, -0.14f, 0.44f},
                               {0.5f, -0.1f, 0.42f},  {-0.22f, 0.44f, 0.44f},
                               {0.32f, 0.42f, 0.38f}, {0.05f, -0.48f, 0.42f}};
    float nearest = 1;
    for (const Vec3& ball : kBalls)
        nearest = std::min(nearest, Distance(point, ball.XY()) - ball.z);
    return Fade(0.04f, -0.06f, nearest);
}

float Flame(Vec2 point) {
    constexpr float kBellyY = -0.35f;
    constexpr float kBelly = 0.58f;
    if (point.y < kBellyY) return Fade(0.04f, -0.08f, Distance(point, {0, kBellyY}) - kBelly);
    const float up = (point.y - kBellyY) / (1 - kBellyY);
    return Fade(0.04f, -0.08f, std::abs(point.x) - kBelly * (1 - up * up * (2 - up)) + 0.04f * up);
}

float Heart(Vec2 point) {
    const Vec2 half(std::abs(point.x), point.y);
    const float lobe = Distance(half, {0.42f, 0.3f}) - 0.5f;
    const float wedge =
        std::max((half.x - half.y - 0.83f) * 0.707f, (half.x + half.y - 0.72f) * 0.707f);
    return Inside(std::min(lobe, std::max(wedge, half.y - 0.4f)));
}

/// `point` runs from -1 to 1 both ways.
float Coverage(Shape shape, Vec2 point) {
    const float radius = point.Length();
    const float x = std::abs(point.x);
    const float y = std::abs(point.y);
    const auto square = [](float value) { return value * value; };
    switch (shape) {
        // The "Glow" program works these two out at each pixel in the same way: keep them alike.
        case Shape::Glow: return square(Fade(1.1f, 0, radius));
        case Shape::Blob: return Fade(1, 0.62f, radius);
        case Shape::Disc: return Inside(radius - 0.97f);
        case Shape::Ring: return Inside(std::abs(radius - 0.9f) - 0.07f);
        case Shape::Halo: return Inside(radius - 0.97f) * square(Fade(0.4f, 1, radius));
        case Shape::Square: return RoundedBox(point, {0.95f, 0.95f}, 0.2f);
        case Shape::Shard: return Inside((x * 1.8f + y - 0.97f) / 2);
        case Shape::Star: return Star(point, 5, 0.5f, 0.98f);
        case Shape::Sparkle:
            return std::max(Fade(1.04f, 0.9f, std::sqrt(x) + std::sqrt(y)),
                            0.55f * square(Fade(0.75f, 0, radius)));
        case Shape::Burst: return Star(point, 8, 0.45f, 0.98f);
        case Shape::Puff: return Puff(point);
        case Shape::Flame: return Flame(point);
        case Shape::Streak: return Fade(0, -0.35f, x - (1 - y * y) * 0.9f);
        case Shape::Cross:
            return std::max(RoundedBox(point, {0.9f, 0.3f}, 0.14f),
                            RoundedBox(point, {0.3f, 0.9f}, 0.14f));
        case Shape::Heart: return Heart(point);
        case Shape::Beam: return Fade(1, 0.45f, y);
    }
    return 0;
}

std::vector<uint8_t> Paint(Shape shape) {
    std::vector<uint8_t> pixels;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const Vec2 point = Vec2(2 * column + 1 - kSide, kSide - 2 * row - 1) / kSide;
            pixels.push_back(static_cast<uint8_t>(std::lround(Coverage(shape, point) * 255)));
        }
    }
    return pixels;
}

/// Drawn smaller than their least, in screen pixels along the shorter side, round shapes are read
/// from the smaller levels of the texture, which spread them and soften their middle: they are
/// then drawn over their whole square from the texture.
///
/// The shapes that the "Glow" program works out: how their vertices tell them apart, and the
/// share of the half size beyond which they are less than half a step of 255, where an octagon
/// that holds that circle leaves out a fifth of the square, that draws nothing. A blob's edge is
/// the steeper, and the levels that spread it take over sooner.
struct WorkedOut {
    Shape shape;
    float profile;  // in a vertex's `grow`
    float reach;
    float least;
};
constexpr WorkedOut kWorkedOut[] = {{Shape::Glow, 0, 0.965f, 32}, {Shape::Blob, 1, 0.991f, 48}};

/// The ring's picture is clear beyond 0.98 of the half size. A smaller level of the texture
/// spreads it by a few of its pixels, so this leaves room for the levels that a ring of
/// `kLeastRing` pixels or more is drawn with. Its clear middle is drawn all the same: cut out, it
/// took eight pieces round the hole where the octagon takes three, and the renderer's set-up of
/// the more and thinner triangles cost more than the pixels that the hole left out.
constexpr float kRingReach = 1.12f;
constexpr float kLeastRing = 32;

/// How many screen pixels the shorter side of the square spans.
float ShorterSideOnScreen(const DrawQueue& queue, const Placing& placing) {
    const Mat4 toScreen = queue.ViewProjection() * placing.plane;
    const auto project = [&](Vec2 at) {
        const glm::vec4 clip = toScreen * glm::vec4(at.x, at.y, 0, 1);
        return clip.w > 0 ? std::optional(glm::vec2(clip) / clip.w) : std::nullopt;
    };
    const Rect& area = placing.area;
    const auto middle = project(area.Center());
    const auto right = project({area.Max().x, area.Center().y});
    const auto top = project({area.Center().x, area.Max().y});
    if (!middle || !right || !top) return 0;
    const glm::vec2 pixels(Screen::Width() / 2.0f, Screen::Height() / 2.0f);  // per unit of -1 to 1
    return 2 * std::min(glm::length((*right - *middle) * pixels),
                        glm::length((*top - *middle) * pixels));
}

/// The square with its corners cut off beyond `reach` (a share of the half size), in three
/// four-cornered pieces, with texture coordinates across `uv` as for the whole square.
void AddOctagon(Quads& quads, const Placing& placing, const Rect& uv, float reach, float grow) {
    // Where the cut meets an edge, from the middle of that edge.
    const float in = reach * std::numbers::sqrt2_v<float> - 1;
    const auto corner = [&](float x, float y) -> Vertex {
        const Vec2 share((x + 1) / 2, (y + 1) / 2);
        return {Vec3(placing.area.Min() + share * placing.area.Size()),
                uv.Min() + share * uv.Size(), placing.color, grow};
    };
    const Vertex corners[] = {corner(-in, -1), corner(-1, -in), corner(in, -1), corner(1, -in),
                              corner(-1, in),  corner(1, in),   corner(-in, 1), corner(in, 1)};
    static constexpr std::array<uint32_t, 4> kPieces[] = {{0, 1, 2, 3}, {1, 4, 3, 5}, {4, 6, 5, 7}};
    quads.Add(corners, kPieces);
}

struct Atlas {
    Atlas() { texture->filter = TextureFilter::Mipmapped; }

    Ptr<Texture> texture = New<Texture>(kCell * kColumns, kCell* kColumns, PixelFormat::Alpha);
    std::array<Ptr<Sprite>, kCount> sprites;
};

static_assert(kCount <= kColumns * kColumns);

}  // namespace

Sprite& Get(Shape shape) {
    Atlas& atlas = PerBoot<Atlas>();
    const int index = static_cast<int>(shape);
    Ptr<Sprite>& sprite = atlas.sprites[index];
    if (!sprite) {
        const PixelRect region{index % kColumns * kCell + kMargin,
                               index / kColumns * kCell + kMargin, kSide, kSide};
        atlas.texture->Write(region, Paint(shape));
        sprite = New<Sprite>(atlas.texture, region);
        sprite->unitsPerMetre = kSide;
    }
    return *sprite;
}

bool CanWorkOut(Shape shape) {
    return std::ranges::count(kWorkedOut, shape, &WorkedOut::shape) > 0;
}

Texture* AddPieces(Quads& quads, Shape shape, const Placing& placing, const DrawQueue& queue,
                   bool workOut) {
    const Sprite& painted = Get(shape);
    const auto* worked = std::ranges::find(kWorkedOut, shape, &WorkedOut::shape);
    if (workOut && worked != std::end(kWorkedOut) &&
        ShorterSideOnScreen(queue, placing) >= worked->least) {
        AddOctagon(quads, placing, {0, 0, 1, 1}, worked->reach, worked->profile);
        return nullptr;
    }
    if (shape == Shape::Ring && ShorterSideOnScreen(queue, placing) >= kLeastRing) {
        AddOctagon(quads, placing, painted.Uv(), kRingReach, 0);
        return painted.texture.Get();
    }
    quads.Add(placing.area, painted.Uv(), placing.color);
    return painted.texture.Get();
}

}  // namespace shapes
