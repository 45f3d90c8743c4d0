#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/assets/assets.h"
#include "engine/assets/models/solids.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "support/content_test.h"
#include "support/logged_errors.h"
#include "support/picture.h"

namespace {

class Art : public ContentTest {
protected:
    Ptr<Sprite> Paint(std::string_view source) {
        Write("assets/trial/it.png.yaml", source);
        return assets::Load<Sprite>("trial/it");
    }

    /// From the middle of the sprite, y up.
    static Color At(const Sprite& sprite, int x, int y) {
        const PixelRect& region = sprite.region;
        return sprite.texture->Pixel(region.x + region.width / 2 + x,
                                     region.y + region.height / 2 - 1 - y);
    }
};

TEST_F(Art, PrimitivesAreClosedFaceOutwardAndHaveTheirVolume) {
    const std::pair<const char*, float> cases[] = {
        {"box: [1, 2, 3]", 6},
        {"box: 2, round: 0.2", 7.8f},
        {"box: 1, taper: 0", 1 / 3.f},
        {"wedge: [1, 2, 3]", 3},
        {"sphere: 2", 4 * kPi / 3},
        {"dome: 2", 2 * kPi / 3},
        {"cylinder: [2, 3]", 3 * kPi},
        {"capsule: [2, 3]", kPi + 4 * kPi / 3},
        {"cone: [2, 3]", kPi},
        {"torus: [4, 2]", 4 * kPi * 2.83f},
        {"tube: [[0, 0, 0], [0, 0, 1]], width: 2", 2.15f * kPi},
        {"extrude: [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], depth: 2", 6},
        {"box: 1, mirror: xz, around: 3", 12},
    };
    for (const auto& [shape, volume] : cases) {
        // Off the origin, so that a hole would show in the sum.
        Write("assets/trial/it.mesh.yaml", fmt::format("{{{}, at: [3, 4, 5], sides: 48}}", shape));
        const Ptr<Mesh> mesh = assets::Load<Mesh>("trial/it");
        float sum = 0;
        for (size_t first = 0; first < mesh->Indices().size(); first += 3) {
            const auto corner = [&](size_t i) {
                return mesh->Vertices()[mesh->Indices()[first + i]];
            };
            const Vec3 a = corner(0).position;
            const Vec3 outward = Cross(corner(1).position - a, corner(2).position - a);
            sum += Dot(a, outward) / 6;
            ASSERT_GT(Dot(outward, corner(0).normal), 0) << shape;
        }
        EXPECT_NEAR(sum, volume, volume * 0.03f) << shape;
    }
}

TEST(Solids, ARoundPrimitiveKnowsHowFarItsFacesLieWithinItsRoundSurface) {
    // Each a box rounded about a core, half of which is given: a sphere has none, a capsule a
    // line.
    const struct {
        const char* name;
        solids::Solid (*make)(int sides);
        glm::vec3 core;
        float rounding;
    } cases[] = {
        {"sphere", [](int sides) { return solids::Sphere(glm::vec3(2), sides); }, {}, 1},
        {"capsule",
         [](int sides) { return solids::Capsule(0.5f, 2, sides); },
         {0, 0.75f, 0},
         0.25f},
        {"box",
         [](int sides) {
             return solids::Box({2, 1, 3}, 0.3f, sides);
         },
         {0.7f, 0.2f, 1.2f},
         0.3f},
    };
    for (const auto& [name, make, core, rounding] : cases) {
        for (int sides = 3; sides <= 16; ++sides) {
            const solids::Solid solid = make(sides);
            float deepest = 0;
            for (const auto& [a, b, c] : solid.triangles) {
                constexpr int kSteps = 8;
                for (int i = 0; i <= kSteps; ++i) {
                    for (int j = 0; i + j <= kSteps; ++j) {
                        const glm::vec3 at = solid.points[a] +
                                             (solid.points[b] - solid.points[a]) * (i / 8.0f) +
                                             (solid.points[c] - solid.points[a]) * (j / 8.0f);
                        const float out = glm::length(glm::max(glm::abs(at) - core, 0.0f));
                        deepest = std::max(deepest, rounding - out);
                    }
                }
            }
            EXPECT_LE(deepest, solid.stray * 1.001f) << name << " of " << sides << " sides";
            EXPECT_GE(deepest, solid.stray * 0.5f) << name << " of " << sides << " sides";
        }
    }
    EXPECT_EQ(solids::Box(glm::vec3(1), 0, 12).stray, 0);
    EXPECT_EQ(solids::Wedge(glm::vec3(1)).stray, 0);
}

TEST_F(Art, AModelGetsACoarseMeshWhereFewerSidesKeepItsThinRoundPartsWithinAPixel) {
    const auto load = [&](std::string_view shapes) {
        Write("assets/trial/it.mesh.yaml", shapes);
        return assets::Load<Mesh>("trial/it");
    };
    const auto triangles = [](const Mesh& mesh) { return mesh.Indices().size() / 3; };
    // A thin leg keeps within the stray with fewer sides; a head as large does not.
    const char* kLeg = "{capsule: [0.12, 0.5], at: [0.6, 0, 0]}";
    const Ptr<Mesh> leg = load(kLeg);
    ASSERT_TRUE(leg->Coarse());
    EXPECT_LT(triangles(*leg->Coarse()), triangles(*leg) / 2);
    EXPECT_EQ(leg->Coarse()->BoneBounds().size(), leg->BoneBounds().size());
    EXPECT_FALSE(leg->Coarse()->Coarse());
    const size_t head = triangles(*load("sphere: 1"));

    const Ptr<Mesh> both = load(fmt::format("[{{sphere: 1}}, {}]", kLeg));
    ASSERT_TRUE(both->Coarse());
    EXPECT_EQ(triangles(*both->Coarse()), head + triangles(*leg->Coarse()));
    // However little fewer sides would stray, a thick part keeps them, where a thin one of the
    // same shape takes fewer.
    EXPECT_TRUE(load("{cylinder: [0.16, 0.2], sides: 48}")->Coarse());
    for (const char* alone :
         {"sphere: 1", "{cylinder: [0.8, 0.2], sides: 48}", "box: 0.1",
          "{capsule: [0.12, 0.5], sides: 3}", "{capsule: [0.12, 0.5], scale: 4}",
          "extrude: [[0, 0], [0, 1], [1, 0]]"}) {
        EXPECT_FALSE(load(alone)->Coarse()) << alone;
    }
}

TEST_F(Art, AModelsBodyLeavesOutWhatItsOwnClosedPartsEnclose) {
    const auto load = [&](std::string_view shapes) {
        Write("assets/trial/it.mesh.yaml", shapes);
        return assets::Load<Mesh>("trial/it");
    };
    const size_t core = load("{sphere: 0.8}")->Indices().size() / 3;
    enum Enclosed { kNone, kSome, kCore };
    const std::pair<const char*, Enclosed> cases[] = {
        {"[{sphere: 2}, {sphere: 0.8, at: [0, 0.2, 0]}]", kCore},
        {"[{sphere: 0.8, at: [0, 0.2, 0]}, {box: 2, turn: [0, 45, 0]}]", kCore},
        {"[{sphere: 2}, {sphere: 0.8, at: [0.9, 0, 0]}]", kSome},  // it shows through
        {"[{sphere: 2}, {sphere: 2}]", kNone},                     // one depth: either may show
        {"[{disc: 2}, {sphere: 0.8, at: [0, -0.5, 0]}]", kNone},   // open: no inside
        {"[{torus: [4, 1]}, {sphere: 0.8}]", kNone},  // in the hole of a surface that is not convex
    };
    for (const auto& [shapes, expected] : cases) {
        const Ptr<Mesh> mesh = load(shapes);
        const size_t all = mesh->Indices().size() / 3;
        const size_t enclosed = all - mesh->ShownIndices().size() / 3;
        switch (expected) {
            case kNone: EXPECT_EQ(enclosed, 0u) << shapes; break;
            case kSome:
                EXPECT_THAT(enclosed, testing::AllOf(testing::Gt(0u), testing::Lt(core))) << shapes;
                break;
            case kCore: EXPECT_EQ(enclosed, core) << shapes; break;
        }
        EXPECT_EQ((mesh->FacetedIndices().size() + mesh->SmoothIndices().size()) / 3,
                  all - enclosed)
            << shapes;
    }
    // A core of radius 0.4, 0.2 off the middle of a sphere of radius 1 with flat faces a little
    // within it, lies nearly 0.4 deep where it comes nearest.
    float shallowest = INFINITY;
    for (const float depth : load(cases[0].first)->Depths()) {
        if (depth > 0) shallowest = std::min(shallowest, depth);
    }
    EXPECT_NEAR(shallowest, 0.37f, 0.03f);
}

TEST_F(Art, AModelThatShowsOneSphereAloneKnowsIt) {
    const auto load = [&](std::string_view shapes) {
        Write("assets/trial/it.mesh.yaml", shapes);
        return assets::Load<Mesh>("trial/it");
    };
    const std::pair<const char*, bool> cases[] = {
        {"{sphere: 0.5, color: [white, red], glow: 0.8}", true},
        // The soldiers' orb, whose highlight lies inside with no outline of its own.
        {"[{sphere: 0.5, color: [white, red]}, "
         "{sphere: 0.2, at: [0, 0.09, 0], color: white, outline: 0}]",
         true},
        {"[{sphere: 2}, {sphere: 1}]", true},                // its core's hull stays inside
        {"[{sphere: 2}, {sphere: 1.8, outline: 0}]", true},  // and this one has none
        {"[{sphere: 2}, {sphere: 1.8}]", false},             // this one's would show
        {"[{sphere: 0.5}, {cone: [0.1, 0.2], at: [0, 0, 0.3]}]", false},
        {"[{sphere: 1}, {sphere: 1, at: [2, 0, 0]}]", false},
        {"sphere: [1, 0.5, 1]", false},
        {"{sphere: 1, scale: [1, 2, 1]}", false},
        {"{sphere: 1, flat: true}", false},
        {"{sphere: 1, taper: [0.5, 0.5]}", false},
        {"{sphere: 1, color: [red, white, blue]}", false},  // not evenly from the bottom up
        {"box: 1", false},
    };
    for (const auto& [shapes, ball] : cases) {
        EXPECT_EQ(load(shapes)->AsBall().has_value(), ball) << shapes;
    }

    const Ptr<Mesh> turned = load(
        "{sphere: 1, at: [0, 0.5, 0], turn: [90, 0, 0], scale: [2, 2, 2], glow: 0.5, "
        "outline: 0.5, color: [white, red]}");
    const Mesh::Ball& ball = *turned->AsBall();
    EXPECT_NEAR(Distance(ball.center, {0, 0.5f, 0}), 0, 1e-5f);
    EXPECT_FLOAT_EQ(ball.radius, 1);
    EXPECT_NEAR(std::abs(ball.up.z), 1, 1e-5f);
    EXPECT_EQ(ball.low, Color::White());
    EXPECT_FLOAT_EQ(ball.glow, 0.5f);
    EXPECT_FLOAT_EQ(ball.outline, 0.5f);
    // Its colours run along that axis as its corners' do.
    for (const MeshVertex& corner : turned->Vertices()) {
        const float place = Dot(corner.position - ball.center, ball.up) / (2 * ball.radius) + 0.5f;
        EXPECT_THAT(corner.color, IsColor(Lerp(ball.low, ball.high, place), 0.01f));
    }
}

TEST_F(Art, LayersAndEffectsLandWhereTheyAreWritten) {
    const Ptr<Sprite> sprite = Paint(R"(
size: 64
border: [10, 12]
layers:
  - {rect: 40, round: 10, fill: [ff0000, 0000ff], outline: [3, black], shadow: [6, lime]}
  - {circle: 8, at: [10, 0], mirror: x, blend: erase}
  - {rect: [64, 4], at: [0, 10], fill: yellow, blend: inside}
)");
    EXPECT_EQ(sprite->border.top, 12);
    EXPECT_THAT(At(*sprite, 0, 19), IsColor({1, 0, 0}));
    EXPECT_THAT(At(*sprite, 0, -20), IsColor({0, 0, 1}));
    EXPECT_THAT(At(*sprite, 0, 21), IsColor(Color::Black()));
    EXPECT_THAT(At(*sprite, 0, -26), IsColor({0, 1, 0}));
    EXPECT_THAT(At(*sprite, 15, 10), IsColor({1, 1, 0}));
    for (const auto& [x, y] : {std::pair(10, 0), {-10, 0}, {28, 10}, {21, 21}, {0, 26}}) {
        EXPECT_EQ(At(*sprite, x, y).a, 0) << x << ", " << y;
    }
}

// A large layer is painted in bands of rows; each row must come out whole and in its place.
TEST_F(Art, ALargeLayerIsPaintedWholeFromTopToBottom) {
    const Ptr<Sprite> sprite = Paint(
        "{size: [32, 1024], layers: [{rect: [32, 1024], fill: [ff0000, 0000ff]},"
        " {rect: [32, 512], at: [0, -256], fill: lime, blend: inside}]}");
    for (int y = 511; y >= 0; --y) {
        const float red = (static_cast<float>(y) + 512.5f) / 1024;
        ASSERT_THAT(At(*sprite, 5, y), IsColor({red, 0, 1 - red})) << y;
    }
    for (int y = -1; y >= -512; --y) ASSERT_THAT(At(*sprite, -5, y), IsColor({0, 1, 0})) << y;
}

TEST_F(Art, EdgesAreSmoothAndLeaveNoDarkFringe) {
    const Ptr<Sprite> sprite = Paint("{size: 16, rect: 9, fill: yellow}");
    EXPECT_THAT(At(*sprite, 4, 0), IsColor({1, 1, 0, 0.5f}));
    EXPECT_THAT(At(*sprite, 5, 0), IsColor({1, 1, 0, 0}));
}

TEST_F(Art, AnEmojiKeepsItsColoursInsideItsOutline) {
    const Ptr<Sprite> sprite = Paint("{size: 64, glyph: 🔴, inset: 12, outline: [6, blue]}");
    EXPECT_THAT(At(*sprite, 0, 0), IsColor({0.95f, 0.25f, 0.2f}, 0.1f));
    EXPECT_THAT(At(*sprite, 23, 0), IsColor({0, 0, 1}));
    EXPECT_EQ(At(*sprite, 28, 0).a, 0);

    EXPECT_FALSE(Paint("{size: 64, glyph: fire}"));
    ExpectLoggedError("is not a single emoji");
}

TEST_F(Art, AnIconTakesTheColoursOfItsLayer) {
    const Ptr<Sprite> sprite = Paint("{size: 64, icon: kit/icon_heart, inset: 8, fill: red}");
    const PixelRect& region = sprite->region;
    int covered = 0;
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) {
            const Color pixel = sprite->texture->Pixel(x, y);
            if (pixel.a < 0.99f) continue;
            ++covered;
            EXPECT_THAT(pixel, IsColor({1, 0, 0})) << x << ", " << y;
        }
    }
    // Cropped and fitted, it fills much of its room.
    EXPECT_GT(covered, 48 * 48 / 4);
    EXPECT_EQ(At(*sprite, 0, 29).a, 0);

    EXPECT_FALSE(Paint("{size: 64, icon: kit/no_such_icon}"));
    ExpectLoggedError("has no row in");
}

TEST_F(Art, AModelIsDrawnFittedAndCutToItsBand) {
    Picture::OpenDevice();
    Write("assets/trial/tall.yaml", "shapes: [{box: [1, 2, 1], at: [0, 1, 0], color: red}]");
    const auto alpha = [&](std::string_view band, int x) {
        const Ptr<Sprite> sprite =
            Paint(fmt::format("{{size: 64, model: trial/tall, view: [0, 0], band: {}}}", band));
        return sprite ? At(*sprite, x, 0).a : -1;
    };
    // Whole, it is half as wide as it is high; its upper half is as wide as high.
    EXPECT_EQ(alpha("[0, 1]", 0), 1);
    EXPECT_EQ(alpha("[0, 1]", 24), 0);
    EXPECT_EQ(alpha("[0.5, 1]", 24), 1);

    EXPECT_FALSE(Paint("{size: 64, model: trial/none}"));
    ExpectLoggedError("there is no model");
}

TEST_F(Art, SpritesSharePagesWithoutOverlapping) {
    Write("assets/trial/many.sprites.yaml",
          "s$id: {size: 200, rect: full, fill: $mix('black' 'white' id / 40), rows: 0..40}");
    std::set<const Texture*> pages;
    std::vector<Ptr<Sprite>> sprites;
    for (int id = 0; id <= 40; ++id)
        sprites.push_back(assets::Load<Sprite>(fmt::format("trial/s{}", id)));
    for (int id = 0; id <= 40; ++id) {
        pages.insert(sprites[id]->texture.Get());
        // Also just outside, where filtering reads.
        for (const int corner : {-101, 100})
            EXPECT_NEAR(At(*sprites[id], corner, corner).r, id / 40.f, 0.005f);
    }
    EXPECT_EQ(pages.size(), 3u);
}

}  // namespace
