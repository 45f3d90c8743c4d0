/*
 * Draws small scenes on the graphics device and checks the pixels that come back, often with the
 * number of draw calls or triangles the frame took. The fixture's camera makes world x and y equal
 * to picture coordinates counted from the bottom left, so expected places can be read straight
 * from the code. A test changes the scene, takes a new picture, and only then reads
 * graphics::LastFrame(), which speaks of the latest frame. Tests that draw or read back without
 * Picture::Take first open the device through Picture. A few tests at the level of the mesh check
 * its geometry rules with no drawing.
 */
#include <GLES3/gl3.h>

#include "engine/assets/models/solids.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/resources.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quads.h"
#include "engine/render/screen.h"
#include "engine/render/shapes.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"
#include "support/picture.h"

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack = Color::Black();
constexpr Vec2 kMiddle{50, 50};

/// Stands in for a canvas: plain rectangles, in the order they were added.
class Panels final : public DrawSource {
public:
    struct Panel {
        Rect area;
        Color color;
        int order = 0;
        Stencil stencil;
        std::optional<Rect> clip;
        Ptr<Texture> texture;
    };

    // Each panel is handed over as a geometry of its own, with nothing joined here, so a lower
    // count of draw calls comes from what happens after the queue receives them.
    void Draw(DrawQueue& queue) override {
        for (const Panel& panel : panels) {
            Quads quads;
            quads.Add(panel.area, {0, 0, 1, 1}, panel.color);
            Geometry geometry = quads.ToGeometry(panel.texture.Get());
            geometry.stencil = panel.stencil;
            geometry.clip = panel.clip;
            queue.Add(geometry, {SortingLayer::UI, panel.order});
        }
    }

    std::vector<Panel> panels;
};

/// A screen of 100 by 100, on which a world unit is a pixel.
class Drawing : public EngineTest {
protected:
    Drawing() { Screen::SetSize(100, 100); }

    template <class T>
    static Ref<T> Add(Vec3 position = {}, float scale = 1) {
        const Ref<SceneObject> object = SceneObject::Create("thing");
        object->SetPosition(position);
        object->SetLocalScale(Vec3::One() * scale);
        return object->AddComponent<T>();
    }

    static Ref<Camera> AddCamera() {
        // The camera stands 100 before the plane z = 0 and looks along +z, so a smaller z is
        // nearer. Half the view's height is 50, which around (50, 50) covers 0 to 100 both ways.
        const Ref<Camera> added = Add<Camera>({50, 50, -100});
        added->orthographicSize = 50;
        return added;
    }

    // The size is the side of the square in pixels: 40 at (50, 50) covers 30 to 70.
    static Ref<SpriteRenderer> AddSprite(Vec3 position, float size, Color color) {
        const Ref<SpriteRenderer> sprite = Add<SpriteRenderer>(position, size);
        sprite->shape = Shape::Square;
        sprite->color = color;
        return sprite;
    }

    static Ref<MeshRenderer> AddSlab(Vec3 position, float size, Color color,
                                     const char* shader = "Unlit") {
        const Ref<MeshRenderer> slab = Add<MeshRenderer>(position, size);
        slab->mesh = Mesh::Quad();
        slab->color = color;
        slab->SetSharedMaterial(Material::Default(shader));
        return slab;
    }

    static Ptr<Texture> Dot(Color color) {
        const auto byte = [](float value) { return static_cast<uint8_t>(value * 255); };
        return New<Texture>(
            1, 1, PixelFormat::Rgba,
            std::vector{byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
    }

    // Takes a new picture at each call, so it sees the changes made to the scene since the last
    // one.
    static Color Middle() { return Picture::Take().At(kMiddle); }

    const Ref<Camera> camera = AddCamera();
};

// Each step overturns the one before with a stronger rule: the nearer red wins at first, the
// higher order then puts green on top, and the layer then puts red back. The opaque slab wins
// last, by depth, being nearer than both.
TEST_F(Drawing, BlendedThingsSortByLayerThenOrderThenDistance) {
    const auto near = AddSprite({50, 50, 0}, 40, kRed);
    const auto far = AddSprite({50, 50, 10}, 40, kGreen);
    EXPECT_THAT(Middle(), IsColor(kRed));
    far->sortingOrder = 1;
    EXPECT_THAT(Middle(), IsColor(kGreen));
    near->SetSortingLayer("Player");
    EXPECT_THAT(Middle(), IsColor(kRed));
    AddSlab({50, 50, -5}, 40, kBlue);
    EXPECT_THAT(Middle(), IsColor(kBlue)) << "an opaque surface hides every layer behind it";
}

TEST_F(Drawing, OrdersAndDistancesOfEitherSignSortAsNumbers) {
    // Red stands nearer than green; which one is on top.
    struct Case {
        int nearOrder, farOrder;
        float nearZ, farZ;
        Color top;
    };
    // The higher order wins whatever the distances, so with -2 against -1 the farther green is on
    // top. Distance decides between equal orders alone, down to half a unit at z = -40 and -39.5.
    const Case cases[] = {
        {-1, -2, 0, 10, kRed},
        {-2, -1, 0, 10, kGreen},
        {-1, 1, 0, 10, kGreen},
        {-5, -5, -30, -20, kRed},
        {3, 3, -5, 5, kRed},
        {0, 0, -40, -39.5f, kRed},
        {-100000, 100000, 0, 10, kGreen},
    };
    for (const Case& c : cases) {
        const auto far = AddSprite({50, 50, c.farZ}, 40, kGreen);
        const auto near = AddSprite({50, 50, c.nearZ}, 40, kRed);
        far->sortingOrder = c.farOrder;
        near->sortingOrder = c.nearOrder;
        EXPECT_THAT(Middle(), IsColor(c.top)) << "orders " << c.nearOrder << " and " << c.farOrder
                                              << " at " << c.nearZ << " and " << c.farZ;
        // Both go before the next case, or they would still be in its picture.
        far->Node()->DestroyNow();
        near->Node()->DestroyNow();
    }
}

TEST_F(Drawing, EqualThingsDrawInTheOrderTheyWereEnabledAndNotOnceStopped) {
    // Same key, same distance: the newest is drawn last, on top. Even ones are green.
    std::vector<Ref<SpriteRenderer>> sprites;
    for (int i = 0; i < 9; ++i)
        sprites.push_back(AddSprite({50, 50, 0}, 40, i % 2 ? kRed : kGreen));
    EXPECT_THAT(Middle(), IsColor(kGreen));
    // Taking away 8, 7 and 6 leaves 5 as the newest, an odd one and so red.
    for (const int newest : {8, 7, 6}) sprites[newest]->SetEnabled(false);
    EXPECT_THAT(Middle(), IsColor(kRed)) << "the newest three stopped, one after another";
    // Now 3, 4 and 5 are left, and 5 must still be drawn last after the list has shrunk from its
    // front.
    for (const int oldest : {0, 1, 2}) sprites[oldest]->SetEnabled(false);
    EXPECT_THAT(Middle(), IsColor(kRed)) << "most of them stopped";
    // Enabling puts a sprite at the end of the order, so 0 is now drawn after 5.
    sprites[0]->SetEnabled(true);
    EXPECT_THAT(Middle(), IsColor(kGreen)) << "enabled again, it is the newest";
    sprites[0]->SetEnabled(false);
    // With 0 and 5 stopped, 3 and 4 are left, and the even one is on top.
    sprites[5]->SetEnabled(false);
    EXPECT_THAT(Middle(), IsColor(kGreen));
}

// The orders run red panel 0, model 1, green panel 2, spark 3. The model at z = -50 is nearer to
// the camera than the spark at 0, so depth left over from it would wrongly hide the spark.
TEST_F(Drawing, AModelStandsBetweenCanvasesAndHidesNothingAboveThem) {
    Add<Panels>()->panels = {{{0, 0, 100, 100}, kRed, 0}, {{50, 0, 50, 100}, kGreen, 2}};
    const auto model = AddSlab({50, 50, -50}, 60, kBlue);
    const auto spark = AddSprite({70, 50, 0}, 10, Color::White());
    model->sortingLayer = spark->sortingLayer = SortingLayer::UI;
    model->sortingOrder = 1;
    spark->sortingOrder = 3;

    const Picture picture = Picture::Take();
    EXPECT_THAT(picture.At({10, 50}), IsColor(kRed));
    // The model covers x from 20 to 80. At 40 it is over the red panel; at 55 the green panel,
    // which begins at 50, is over it.
    EXPECT_THAT(picture.At({40, 50}), IsColor(kBlue));
    EXPECT_THAT(picture.At({55, 50}), IsColor(kGreen));
    EXPECT_THAT(picture.At({70, 50}), IsColor(Color::White()));
}

TEST_F(Drawing, BatchingJoinsWhatDoesNotOverlapAndKeepsTheOrderOfWhatDoes) {
    const Ptr<Texture> frame = Dot(kRed);
    const Ptr<Texture> label = Dot(kGreen);
    auto& panels = Add<Panels>()->panels;
    // The frames are 20 wide and 25 apart, so they do not touch each other, and each label lies
    // inside its own frame. Eight panels of alternating textures can therefore go out as all the
    // frames and then all the labels.
    for (const float x : {0, 25, 50, 75}) {
        panels.push_back({.area = {x, 40, 20, 20}, .texture = frame});
        panels.push_back({.area = {x + 5, 45, 10, 10}, .texture = label});
    }
    EXPECT_THAT(Picture::Take().At({85, 50}), IsColor(kGreen));
    EXPECT_EQ(graphics::LastFrame().drawCalls, 2);

    // This panel has the frames' texture but covers the last label, at x from 80 to 90. Joining it
    // to the first call would put it under that label, so it needs a third call.
    panels.push_back({.area = {80, 45, 10, 10}, .texture = frame});
    EXPECT_THAT(Picture::Take().At({85, 50}), IsColor(kRed));
    EXPECT_EQ(graphics::LastFrame().drawCalls, 3);
}

TEST_F(Drawing, AClearPanelJoinsNoCallButStillSeparatesTheModelsAroundIt) {
    const Ptr<Texture> frame = Dot(kRed);
    auto& panels = Add<Panels>()->panels;
    // The clear panel lies between the two frames in order and over both in place. As it shows
    // nothing, it must neither cost a call nor keep the frames from sharing one.
    panels = {{.area = {0, 0, 40, 100}, .texture = frame},
              {{0, 0, 100, 100}, kBlack.WithAlpha(0), 1},
              {.area = {60, 0, 40, 100}, .order = 2, .texture = frame}};
    const Picture picture = Picture::Take();
    EXPECT_THAT(picture.At({20, 50}), IsColor(kRed));
    EXPECT_THAT(picture.At({50, 50}), IsColor(kBlack));
    EXPECT_EQ(graphics::LastFrame().drawCalls, 1);

    // A model after an interface panel is drawn over the models before it, however far.
    panels = {{{0, 0, 100, 100}, kBlack.WithAlpha(0), 2}};
    // Red is 50 from the camera and green 80, so by depth alone red would win. The clear panel at
    // order 2 parts them, and green, at order 3, is drawn over red.
    const auto near = AddSlab({50, 50, -50}, 60, kRed);
    const auto far = AddSlab({50, 50, -20}, 60, kGreen);
    near->sortingLayer = far->sortingLayer = SortingLayer::UI;
    near->sortingOrder = 1;
    far->sortingOrder = 3;
    EXPECT_THAT(Middle(), IsColor(kGreen));
}

TEST_F(Drawing, CopiesOfAMeshShareACallWhateverTheirMaterialsSay) {
    const auto first = AddSlab({25, 50, 0}, 20, Color::White());
    const auto second = AddSlab({75, 50, 0}, 20, Color::White());
    // If this slab were sent at all, its other shader would need a call of its own and the count
    // of 1 below would fail.
    AddSlab({500, 50, 0}, 20, Color::White(), "Toon");  // out of view
    const Ptr<Material> own = second->OwnMaterial();
    own->SetMainColor(kRed);
    second->SetSharedMaterial(own);
    // Asking again for a material that is already the renderer's own gives the same one, not a
    // further copy, even after it was set as the shared one.
    EXPECT_EQ(second->OwnMaterial(), own);

    const Picture picture = Picture::Take();
    EXPECT_THAT(picture.At({25, 50}), IsColor(Color::White()));
    EXPECT_THAT(picture.At({75, 50}), IsColor(kRed));
    // White and red come from different materials, yet both squares go out together, so the colour
    // must travel with each copy and not with the call.
    EXPECT_EQ(graphics::LastFrame().drawCalls, 1);
}

TEST_F(Drawing, NestedStencilsAndRectanglesClip) {
    using enum Stencil::Op;
    const Rect outer{20, 0, 60, 100};
    const Rect inner{0, 20, 100, 60};
    // The first number of a stencil is the depth of nesting the panel needs around it. Push goes
    // one deeper within the panel's area and Pop undoes it, so the green panel at depth 2 shows
    // only where both areas meet.
    Add<Panels>()->panels = {
        {outer, kRed, 0, {0, Push}},
        {inner, kBlue, 0, {1, Push, true}},
        {{0, 0, 100, 100}, kGreen, 0, {2}, Rect{0, 0, 50, 100}},
        {inner, kBlue, 0, {1, Pop}},
        {outer, kRed, 0, {0, Pop}},
        {{0, 0, 100, 5}, kBlue, 0, {1}},
    };
    const Picture picture = Picture::Take();
    // The outer area leaves x from 20 to 80, the inner one y from 20 to 80, and the panel's own
    // rectangle ends at x = 50: 30 by 60 pixels.
    EXPECT_EQ(picture.Count({0, 0, 100, 100}, kGreen), 30 * 60);
    EXPECT_THAT(picture.At({30, 50}), IsColor(kGreen));
    // No blue may show: the inner area is a mask that draws no picture of its own, and the last
    // panel asks for depth 1 after both areas were popped.
    EXPECT_EQ(picture.Count({0, 0, 100, 100}, kBlue), 0);
}

TEST_F(Drawing, AMaterialIsClippedInDeviceOrWorldCoordinates) {
    const Ptr<Material> material = AddSprite({50, 50, 0}, 200, kRed)->OwnMaterial();
    // Without the switch below, the rectangle is in device coordinates, which run from -1 to 1: x
    // from -1 to 0 is the left half of the picture.
    material->SetVector("_ClipRect", {-1, -1, 0, 1});
    EXPECT_EQ(Picture::Take().Count({0, 0, 100, 100}, kRed), 50 * 100);
    material->SetVector("_ClipRect", {10, 10, 30, 20});
    // With the switch on, the same numbers are world coordinates: x from 10 to 30 and y from 10 to
    // 20 give 20 by 10 pixels.
    material->SetFloat("_UseClipRect", 1);
    EXPECT_EQ(Picture::Take().Count({0, 0, 100, 100}, kRed), 20 * 10);
}

TEST_F(Drawing, TexturesStandUprightAndFollowLaterWrites) {
    const auto texture =
        New<Texture>(1, 2, PixelFormat::Rgba, std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128});
    // Two texels stretched over 100 pixels would otherwise blend into each other around the
    // middle.
    texture->filter = TextureFilter::Nearest;
    Add<Panels>()->panels = {{.area = {0, 0, 100, 100}, .texture = texture}};
    // The first texel in memory is the top one, so red fills the upper half.
    EXPECT_THAT(Picture::Take().At({50, 75}), IsColor(kRed));

    texture->Write({0, 0, 1, 1}, std::vector<uint8_t>{0, 255, 0, 255});
    const Picture picture = Picture::Take();
    EXPECT_THAT(picture.At({50, 75}), IsColor(kGreen));
    // The lower texel was not written to. Its alpha of 128 lets about half of its blue show over
    // black.
    EXPECT_THAT(picture.At({50, 25}), IsColor({0, 0, 0.5f, 1}));
    // Two rows from row 1 would end at row 3 of a texture with 2 rows. The eight bytes are the
    // right amount for two texels, so it is the area that is refused.
    EXPECT_THROW(texture->Write({0, 1, 1, 2}, std::vector<uint8_t>(8)), std::out_of_range);
}

TEST_F(Drawing, ShadersGiveTheirLooks) {
    camera->background = kBlue;
    // Red at half strength over blue. Sprite mixes the two by halves, and Additive adds the red
    // and keeps the blue whole. Gray turns red into 0.3, of which half is 0.15, and half of the
    // blue on top makes 0.65.
    const std::pair<const char*, Color> looks[] = {{"Sprite", {0.5f, 0, 0.5f, 1}},
                                                   {"Additive", {0.5f, 0, 1, 1}},
                                                   {"Gray", {0.15f, 0.15f, 0.65f, 1}}};
    const auto sprite = AddSprite({50, 50, 0}, 40, kRed.WithAlpha(0.5f));
    for (const auto& [shader, expected] : looks) {
        sprite->SetSharedMaterial(Material::Default(shader));
        EXPECT_THAT(Middle(), IsColor(expected)) << shader;
    }
}

TEST_F(Drawing, RoundShapesDrawOnlyWhereTheirPicturesShow) {
    camera->background = kBlue;
    const struct {
        Shape shape;
        // A glow or a blob is worked out rather than read from its picture, which a smaller
        // level of the texture spreads a little.
        float tolerance;
    } cases[] = {{Shape::Glow, 2.5f / 255}, {Shape::Blob, 4 / 255.0f}, {Shape::Ring, 1.5f / 255}};
    for (const auto& [shape, tolerance] : cases) {
        // The sizes go down to 16 pixels, where a smaller level of the picture is read, so the
        // tolerances are put to the test there too.
        for (const float size : {90.0f, 50.0f, 40.0f, 16.0f}) {
            const auto round = Add<SpriteRenderer>({50, 50, 0}, size);
            round->shape = shape;
            round->color = kRed.WithAlpha(0.9f);
            const Picture drawn = Picture::Take();
            // The same picture over the whole square, as any other sprite is drawn.
            const Sprite& painted = shapes::Get(shape);
            // An explicit sprite takes the place of the shape's own drawing, so the second picture
            // reads the texture over its full square and serves as the measure for the first.
            round->sprite = New<Sprite>(painted.texture, painted.region);
            round->sprite->unitsPerMetre = painted.unitsPerMetre;
            const Picture whole = Picture::Take();
            // Samples are taken at the pixels' middles, hence the half.
            for (float y = 0.5f; y < 100; ++y) {
                for (float x = 0.5f; x < 100; ++x) {
                    ASSERT_THAT(drawn.At({x, y}), IsColor(whole.At({x, y}), tolerance))
                        << EnumNames(Shape{})[static_cast<int>(shape)] << " of " << size << " at "
                        << x << ", " << y;
                }
            }
            round->SetEnabled(false);
        }
    }
}

TEST_F(Drawing, GlowsAndBlobsAreWorkedOutByTheirOwnProgram) {
    camera->background = kBlue;
    for (const Shape shape : {Shape::Glow, Shape::Blob}) {
        const auto round = Add<SpriteRenderer>({50, 50, 0}, 90);
        round->shape = shape;
        round->color = kRed.WithAlpha(0.9f);
        EXPECT_EQ(round->SharedMaterial()->GetShader()->traits.program, ShaderProgram::Glow);
        const Picture picture = Picture::Take();
        EXPECT_THAT(picture.At(kMiddle), IsColor({0.9f, 0, 0.1f, 1}));
        // The square of 90 begins at 5, so (7, 7) is inside the sprite's square but outside the
        // round shape. The tolerance of 0 asks for a pixel left wholly untouched.
        EXPECT_THAT(picture.At({7, 7}), IsColor(kBlue, 0));
        // A shape only read from its picture takes the plain default in turn.
        round->shape = Shape::Square;
        EXPECT_EQ(round->SharedMaterial(), Material::Default("Sprite"));
        round->SetEnabled(false);
    }
}

TEST_F(Drawing, AModelFlashesOnlyWithTheRimShaderAndHidesWithItsBone) {
    const auto body = Add<SkinnedMeshRenderer>();
    const Ref<SceneObject> bone = SceneObject::Create("bone", body->Node());
    bone->SetLocalPosition({50, 50, 0});
    bone->SetLocalScale({40, 40, 40});
    body->mesh = Mesh::Quad();
    body->bones = {bone};
    body->color = kRed;
    // The rim setting is made before the shader knows of it: the body stays red here, and the same
    // value takes effect once the shader is changed.
    body->OwnMaterial()->SetFloat("_RimPower", 1);
    EXPECT_THAT(Middle(), IsColor(kRed, 0.15f));
    body->OwnMaterial()->SetShader(Shader::Find("Custom/Rim001"));
    // The body has no green of its own, so this much green can only come from the flash.
    EXPECT_GT(Middle().g, 0.6f);
    // An inactive bone takes the part of the mesh that follows it out of the picture, while the
    // renderer itself stays enabled.
    bone->SetActive(false);
    EXPECT_THAT(Middle(), IsColor(kBlack));
}

TEST_F(Drawing, CopiesOfASkinnedMeshShareACallEachOnItsOwnBones) {
    const Ptr<Mesh> mesh = Mesh::Quad();
    // Makes a model with a single bone that places and sizes it, and returns the bone so that a
    // test can switch the model off through it.
    const auto addModel = [&](Vec3 at, Color color) {
        const auto body = Add<SkinnedMeshRenderer>();
        const Ref<SceneObject> bone = SceneObject::Create("bone", body->Node());
        bone->SetLocalPosition(at);
        bone->SetLocalScale({20, 20, 20});
        body->mesh = mesh;
        body->bones = {bone};
        body->color = color;
        return bone;
    };
    const auto left = addModel({25, 50, 0}, kRed);
    addModel({75, 50, 0}, kGreen);
    Picture picture = Picture::Take();
    EXPECT_THAT(picture.At({25, 50}), IsColor(kRed, 0.15f));
    EXPECT_THAT(picture.At({75, 50}), IsColor(kGreen, 0.15f));
    EXPECT_EQ(graphics::LastFrame().drawCalls, 1);

    // Hiding one model's bone must leave the other's picture alone, although both go out in the
    // same call.
    left->SetActive(false);
    picture = Picture::Take();
    EXPECT_THAT(picture.At({25, 50}), IsColor(kBlack));
    EXPECT_THAT(picture.At({75, 50}), IsColor(kGreen, 0.15f));

    // A call holds as many bones as one mesh may have.
    for (int i = 0; i < Mesh::kMaxBones; ++i) addModel({50, 10, 0}, kBlue);
    EXPECT_THAT(Picture::Take().At({50, 10}), IsColor(kBlue, 0.15f));
    // Each model has one bone. The new ones alone fill a call, and with the earlier ones the total
    // goes over the limit, so a second call is needed.
    EXPECT_EQ(graphics::LastFrame().drawCalls, 2);
}

TEST_F(Drawing, AModelStandingSmallDrawsItsCoarseMeshWhereEachOfItsBonesIsSmall) {
    const auto meshOf = [](int sides) {
        const solids::Surface surface =
            solids::Shade(solids::Capsule(0.2f, 0.6f, sides), glm::mat4(1), 50);
        std::vector<MeshVertex> vertices;
        for (const auto& corner : surface.corners) {
            vertices.push_back({.position = ToVec3(corner.position),
                                .normal = ToVec3(corner.normal),
                                .color = kRed});
        }
        vertices.push_back({.bone = 1});  // only for the second bone's scale
        return New<Mesh>(vertices, surface.indices);
    };
    const Ptr<Mesh> full = meshOf(12);
    const Ptr<Mesh> coarse = meshOf(10);
    full->SetCoarse(coarse);
    const int fullTriangles = static_cast<int>(full->ShownIndices().size() / 3);
    const int coarseTriangles = static_cast<int>(coarse->ShownIndices().size() / 3);
    // The cases below tell the two meshes apart by their triangle counts, which works only if the
    // counts differ.
    ASSERT_LT(coarseTriangles, fullTriangles);

    const auto model = Add<SkinnedMeshRenderer>();
    const Ref<SceneObject> body = SceneObject::Create("body", model->Node());
    const Ref<SceneObject> other = SceneObject::Create("other", model->Node());
    body->SetLocalPosition({50, 50, 0});
    model->mesh = full;
    model->bones = {body, other};
    model->SetSharedMaterial(Material::Default("Toon"));
    Picture::OpenDevice();
    // The screen spans one pixel a unit at 100 by 100, and twice as many at 200 by 200.
    const struct {
        float scale;
        float otherScale;
        bool otherShown;
        int side;
        bool small;
    } cases[] = {
        {90, 1, true, 100, true},    {90, 1, true, 200, false},  {90, 150, true, 100, false},
        {90, 150, false, 100, true}, {120, 1, true, 100, false},
    };
    // The largest scale among the active bones, in pixels, decides. At 100 by 100 a scale of 90
    // gets the coarse mesh and 120 the full one; at 200 by 200 the same 90 counts as 180. A second
    // bone at 150 also asks for the full mesh, unless it is switched off.
    for (const auto& [scale, otherScale, otherShown, side, small] : cases) {
        body->SetLocalScale(Vec3::One() * scale);
        other->SetLocalScale(Vec3::One() * otherScale);
        other->SetActive(otherShown);
        graphics::DrawFrame(side, side, Edges::Hard);
        EXPECT_EQ(graphics::LastFrame().triangles, small ? coarseTriangles : fullTriangles)
            << scale << " " << otherScale << " " << otherShown << " " << side;
    }

    // Within a pixel of its round surface, the coarse mesh moves only some of the pixels along
    // the full one's edge.
    body->SetLocalScale(Vec3::One() * 90);
    other->SetLocalScale(Vec3::One());
    const Ptr<Texture> drawn = graphics::ReadBack(graphics::DrawFrame(100, 100, Edges::Hard));
    // Taking the coarse mesh away makes the same pose draw from the full one, for comparison.
    full->SetCoarse({});
    const Ptr<Texture> whole = graphics::ReadBack(graphics::DrawFrame(100, 100, Edges::Hard));
    int moved = 0;
    int shown = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const Color a = drawn->Pixel(x, y);
            const Color b = whole->Pixel(x, y);
            shown += b != kBlack;
            // A pixel counts as moved when its most changed channel differs by more than 8 of 255.
            moved += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) >
                     8 / 255.0f;
        }
    }
    // Without enough pixels of the model, the comparison would say nothing.
    EXPECT_GT(shown, 500);
    EXPECT_LT(moved, shown / 10);
}

TEST_F(Drawing, AFacetedModelIsLitAsAnyOtherModel) {
    std::vector<MeshVertex> corners = Mesh::Quad()->Vertices();
    for (MeshVertex& corner : corners) {
        corner.normal = Vec3(0.3f, 0.4f, -0.8f).Normalized();
        corner.color = Color::Hex(0x66aaee);
        // With no outline, the calls counted below are those of the body alone.
        corner.outline = 0;
    }
    // The tilted square alone, with a large triangle of another normal out of sight, which leaves
    // it lit at each pixel, and with a small one, which draws it in two parts.
    const auto withSmoothTriangle = [&](float size) {
        std::vector<MeshVertex> vertices = corners;
        std::vector<uint32_t> indices = Mesh::Quad()->Indices();
        // The triangle starts 2 units from the middle, which at a scale of 60 is 120 pixels away
        // and outside the picture. It changes how the mesh is sorted and drawn, and nothing that
        // is seen.
        for (const Vec3 at : {Vec3(2, 2, 0), Vec3(2 + size, 2, 0), Vec3(2, 2 + size, 0)}) {
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back(corners[0]);
            vertices.back().position = at;
        }
        // One corner with another normal is enough to make the triangle a smooth one.
        vertices.back().normal = {0, 0, -1};
        return New<Mesh>(vertices, indices);
    };
    const struct {
        Ptr<Mesh> mesh;
        bool mostlyFaceted;
        int drawCalls;
    } cases[] = {{New<Mesh>(corners, Mesh::Quad()->Indices()), true, 1},
                 {withSmoothTriangle(5), false, 1},
                 {withSmoothTriangle(0.1f), true, 2}};

    const auto slab = AddSlab({50, 50, 0}, 60, Color::White(), "Toon");
    std::vector<Color> seen;
    for (const auto& [mesh, mostlyFaceted, drawCalls] : cases) {
        // What counts is area. A triangle of size 5 covers 12.5 units against the square's 1, so
        // the mesh is mostly smooth; one of size 0.1 covers 0.005, and the mesh stays mostly
        // faceted but needs a second call for its smooth part.
        EXPECT_EQ(mesh->MostlyFaceted(), mostlyFaceted);
        slab->mesh = mesh;
        seen.push_back(Middle());
        EXPECT_EQ(graphics::LastFrame().drawCalls, drawCalls);
    }
    // The light must change the corner's colour, or the agreement below could hold with no
    // lighting at all.
    EXPECT_THAT(seen[0], Not(IsColor(Color::Hex(0x66aaee))));
    EXPECT_THAT(seen, Each(IsColor(seen[1], 0.005f)));
}

TEST_F(Drawing, WhatAModelEnclosesShowsOnlyThroughAProgramThatMayBlendWithoutDepth) {
    // A red square, and a green one just behind it that the mesh says is enclosed.
    std::vector<MeshVertex> vertices;
    for (const auto& [color, z] : {std::pair(kRed, 0.0f), std::pair(kGreen, 0.1f)}) {
        for (MeshVertex corner : Mesh::Quad()->Vertices()) {
            // The green square is 0.1 deeper in the mesh, which at the slab's scale of 60 is 6
            // units behind the red one.
            corner.position.z = z;
            corner.color = color;
            vertices.push_back(corner);
        }
    }
    std::vector<uint32_t> indices = Mesh::Quad()->Indices();
    // The second square's corners come after the first one's four.
    for (const uint32_t index : Mesh::Quad()->Indices()) indices.push_back(index + 4);
    const auto slab = AddSlab({50, 50, 0}, 60, Color::White(), "Toon");
    // One value for each triangle, telling how deep it is enclosed: 0 for the two of the red
    // square, 1 for the two of the green one.
    slab->mesh = New<Mesh>(vertices, indices, std::vector<float>{0, 0, 1, 1});

    const struct {
        const char* shader;
        float alpha;
        int triangles;
    } cases[] = {{"Toon", 1, 2}, {"Toon", 0.5f, 2}, {"Sprite", 0.5f, 4}};
    for (const auto& [shader, alpha, triangles] : cases) {
        slab->SetSharedMaterial(Material::Default(shader));
        slab->color = Color::White().WithAlpha(alpha);
        const Color middle = Middle();
        EXPECT_EQ(graphics::LastFrame().triangles, triangles) << shader << " " << alpha;
        // Green shows only where all four triangles were sent. Toon leaves out the enclosed pair
        // even at half alpha, while the blending Sprite shader needs them, since they shine
        // through the red.
        EXPECT_EQ(middle.g > 0.1f, triangles == 4) << shader << " " << alpha;
        EXPECT_GT(middle.r, 0.2f) << shader << " " << alpha;
    }
}

TEST_F(Drawing, AThinOutlineLeavesOutOnlyTheHullThatStaysInsideTheBody) {
    // Three outlined squares: the first shown, the others enclosed, one deep and one so near the
    // surface that a thin outline would push its hull out.
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (const float x : {0.0f, 2.0f, 4.0f}) {
        for (const uint32_t index : Mesh::Quad()->Indices()) {
            // The offset is the number of vertices so far, so the indices have to be added before
            // this square's own vertices are.
            indices.push_back(index + static_cast<uint32_t>(vertices.size()));
        }
        for (MeshVertex corner : Mesh::Quad()->Vertices()) {
            corner.position.x += x;
            corner.outline = 1;
            vertices.push_back(corner);
        }
    }
    const float deep = 1;
    const float shallow = Mesh::kThinOutline / 2;
    const Mesh mesh(vertices, indices, {0, 0, deep, deep, shallow, shallow});
    Picture::OpenDevice();
    const auto context = std::make_shared<int>();
    const gl::MeshBuffers buffers(context, mesh);
    // Each square has two triangles. The wide outline keeps all three hulls, the thin one drops
    // the deep square's, and the body keeps only the square that shows.
    EXPECT_EQ(buffers.Triangles(MeshPart::WideOutline).second, 6 * 3);
    EXPECT_EQ(buffers.Triangles(MeshPart::Outline).second, 4 * 3);
    EXPECT_EQ(buffers.Triangles(MeshPart::Body).second, 2 * 3);
    EXPECT_EQ(buffers.Triangles(MeshPart::All).second, 6 * 3);
}

TEST(FromAbove, ATriangleIsLeftOutOnlyWhereItFacesDownTooSteeplyEverToShow) {
    // Triangles of one unit across whose fronts face down at an angle below the level.
    const auto facing = [](float degreesDown) {
        // At 0 the front faces level along +z, and at 90 straight down.
        const Vec3 out{0, -std::sin(degreesDown * kDegToRad), std::cos(degreesDown * kDegToRad)};
        const Vec3 side{1, 0, 0};
        return std::array{Vec3(), side, Cross(out, side)};  // so that the front faces out
    };
    const Vec3 still[3]{};
    const Vec3 spread[3]{{0, 0, 0}, {0, 0, 0}, {0, 0, -6}};  // moved out, it turns to the level
    const struct {
        float degreesDown;
        const Vec3* push;
        float width;
        bool hidden;
    } cases[] = {
        {90, still, 0, true},  {60, still, 0, true},       {45, still, 0, false},
        {0, still, 0, false},  {-90, still, 0, false},     {90, still, 1, true},
        {60, spread, 0, true}, {60, spread, 0.05f, false},
    };
    // The line between hidden and kept lies somewhere from 45° to 60° down. At 60° and a width of
    // 0.05, the third corner is pushed back by 0.3, from z = 0.87 to 0.57; this lifts the front to
    // about 49° down, and the triangle is kept.
    for (const auto& [degreesDown, push, width, hidden] : cases) {
        const auto corners = facing(degreesDown);
        // Checks the helper's winding first: the corners' own normal must point down by the angle
        // asked for.
        ASSERT_NEAR(Cross(corners[1] - corners[0], corners[2] - corners[0]).y,
                    -std::sin(degreesDown * kDegToRad), 1e-5f);
        EXPECT_EQ(Mesh::HiddenFromAbove(corners, std::span<const Vec3, 3>(push, 3), width), hidden)
            << degreesDown << " " << width;
    }
    // A sliver, one of whose sides is next to nothing, has no normal to trust.
    const Vec3 sliver[] = {{0, 0, 0}, {1e-8f, 0, 0}, {0, 0, 1}};
    // By direction alone this sliver would be hidden, as its tiny normal points straight down.
    EXPECT_FALSE(Mesh::HiddenFromAbove(sliver));
}

TEST(FromAbove, APoseIsSeenFromAboveWhileTheCameraLooksDownOnItSteeplyEnough) {
    const auto looking = [](float degreesDown) {
        return MultiplyVector(PoseMatrix({}, Quat::Euler(degreesDown, 0, 0), Vec3::One()),
                              {0, 0, 1});
    };
    const Vec3 battle = looking(54.94f);
    // The offset is there to show that only the directions in the matrix matter, not its position.
    const auto pose = [](Vec3 turn, Vec3 scale = Vec3::One()) {
        return PoseMatrix({3, 1, -2}, Quat::Euler(turn), scale);
    };
    const struct {
        Mat4 pose;
        Vec3 forward;
        bool mirrored;
        bool seen;
    } cases[] = {
        {pose({}), battle, false, true},
        {pose({0, 137, 0}), battle, false, true},       // any heading
        {pose({14, 250, 0}), battle, false, true},      // bowed a little
        {pose({20, 0, 0}), battle, false, false},       // bowed away from the camera, to 35°
        {pose({-20, 0, 0}), battle, false, true},       // and towards it
        {pose({0, 0, 90}), battle, false, false},       // fallen
        {pose({}, {2, 0.5f, 2}), battle, false, true},  // squashed: it looks on it more steeply
        {pose({}, {1, 2, 1}), battle, false, false},    // stretched up: less
        {pose({}, {-1, 1, 1}), battle, true, true},     // mirrored, and drawn so
        {pose({}, {-1, 1, 1}), battle, false, false},   // mirrored, but not drawn so
        {pose({}, {1, 0, 1}), battle, false, false},    // flat
        {Mat4(0), battle, false, true},                 // a hidden bone
        {pose({}), looking(35), false, false},          // a shallower camera
        {pose({}), looking(90), false, true},
        {pose({}), looking(-55), false, false},  // from below
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& [matrix, forward, mirrored, seen] = cases[i];
        // What counts is the camera's angle as the body's own space has it. Stretched to twice its
        // height, a body is looked down on at atan(1.425 / 2), about 35.5° instead of 54.94°, and
        // is no longer seen from above, just as with the shallower camera at 35°.
        EXPECT_EQ(Mesh::SeenFromAbove(matrix, forward, mirrored), seen) << i;
    }
}

TEST_F(Drawing, SeenFromAboveAModelLeavesOutWhatNeverFacesTheCameraAndLooksTheSame) {
    // A round body on a flat-bottomed foot and a tilted pillar, outlined, and a vertex that no
    // triangle uses on a second bone, which only decides whether the camera sees every bone from
    // above.
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    const auto add = [&](const solids::Solid& solid, const Mat4& pose, Color color) {
        const solids::Surface surface = solids::Shade(solid, pose, 50);
        // The solids share one vertex list, so each one's indices are moved up by the vertices
        // already there.
        const auto first = static_cast<uint32_t>(vertices.size());
        for (const auto& corner : surface.corners) {
            vertices.push_back({.position = ToVec3(corner.position),
                                .normal = ToVec3(corner.normal),
                                .color = color});
        }
        for (const uint32_t index : surface.indices) indices.push_back(first + index);
    };
    add(solids::Sphere(glm::vec3(1), 16), PoseMatrix({0, 0.9f, 0}, {}, Vec3::One()), kRed);
    add(solids::Box(glm::vec3(1.2f, 0.4f, 0.8f), 0, 1), PoseMatrix({0, 0.2f, 0}, {}, Vec3::One()),
        kBlue);
    add(solids::Cylinder(0.3f, 1, 0, 10),
        PoseMatrix({0.6f, 0.6f, 0}, Quat::Euler(0, 0, 40), Vec3::One()), kGreen);
    vertices.push_back({.bone = 1});
    const auto mesh = New<Mesh>(vertices, indices);

    const auto model = Add<SkinnedMeshRenderer>();
    const Ref<SceneObject> body = SceneObject::Create("body", model->Node());
    const Ref<SceneObject> spare = SceneObject::Create("spare", model->Node());
    body->SetLocalPosition({0, -25, 0});
    body->SetLocalScale({30, 30, 30});
    model->mesh = mesh;
    model->bones = {body, spare};
    model->SetSharedMaterial(Material::Default("Toon"));
    model->OwnMaterial()->SetColor("_OutLineColor", Color::Hex(0x552233));
    // The battle's camera looks down at 55°.
    const Quat pitch = Quat::Euler(54.94f, 0, 0);
    // Stepping back 200 along the line of sight keeps the camera aimed at the origin while it is
    // pitched.
    camera->Node()->SetPosition(-MultiplyVector(PoseMatrix({}, pitch, Vec3::One()), {0, 0, 200}));
    camera->Node()->SetRotation(pitch);
    Picture::OpenDevice();

    const struct {
        Vec3 turn;
        bool seen;
    } poses[] = {{{0, 0, 0}, true},
                 {{0, 71, 0}, true},
                 {{10, 200, 0}, true},
                 {{0, 300, 0}, true},
                 {{0, 40, 60}, false}};
    for (const auto& [turn, seen] : poses) {
        body->SetLocalEulerAngles(turn);
        for (const Edges edges : {Edges::Hard, Edges::Smooth}) {
            // With the spare bone upright, the body's own pose decides whether the shortened list
            // may be used.
            spare->SetLocalEulerAngles({});
            const Ptr<Texture> fromAbove = graphics::ReadBack(graphics::DrawFrame(100, 100, edges));
            const int sent = graphics::LastFrame().triangles;
            // Laying the spare bone on its side forces the full list for the whole model. No
            // triangle follows that bone, so the two pictures differ in nothing but which
            // triangles were sent.
            spare->SetLocalEulerAngles({0, 0, 90});
            const Ptr<Texture> whole = graphics::ReadBack(graphics::DrawFrame(100, 100, edges));
            const int all = graphics::LastFrame().triangles;
            EXPECT_EQ(all, static_cast<int>(mesh->ShownIndices().size() / 3));
            if (seen) {
                // Where the body is seen from above, at least a tenth of the triangles must be
                // left out, not merely one or two.
                EXPECT_LT(sent, all * 9 / 10) << turn.x << " " << turn.y << " " << turn.z;
            } else {
                EXPECT_EQ(sent, all) << turn.x << " " << turn.y << " " << turn.z;
            }
            // The pixels must match exactly: a triangle that showed even at one edge would fail
            // here.
            EXPECT_TRUE(std::ranges::equal(whole->Pixels(), fromAbove->Pixels()))
                << turn.x << " " << turn.y << " " << turn.z;
        }
    }
    // What the model shows fills a good part of the picture.
    EXPECT_THAT(graphics::ReadBack(graphics::DrawFrame(100, 100))->Pixel(50, 50),
                Not(IsColor(kBlack)));

    // The thin outline's hull leaves out the bottom of the body, where the hull's corners move
    // out along the sphere's own normals.
    const auto context = std::make_shared<int>();
    const gl::MeshBuffers buffers(context, *mesh);
    EXPECT_LT(buffers.Triangles(MeshPart::Outline, true).second,
              buffers.Triangles(MeshPart::Outline).second);
    // A wide outline moves its corners too far for the list to be shortened, so both requests give
    // the same range.
    EXPECT_EQ(buffers.Triangles(MeshPart::WideOutline, true),
              buffers.Triangles(MeshPart::WideOutline));
}

TEST_F(Drawing, ALoneSphereIsWorkedOutAtEachPixelAsItsTrianglesWouldDrawIt) {
    // A sphere of 64 sides, near enough to a true one at 40 pixels across, coloured white at the
    // bottom and blue at the top, its right half cut by a green slab half way to its middle; and a
    // copy stretched by a thousandth, which no longer keeps it round, so it is drawn from its
    // triangles.
    const solids::Surface surface =
        solids::Shade(solids::Sphere(glm::vec3(1), 64), glm::mat4(1), 50);
    std::vector<MeshVertex> vertices;
    for (const auto& corner : surface.corners) {
        vertices.push_back({.position = ToVec3(corner.position),
                            .normal = ToVec3(corner.normal),
                            .color = Lerp(Color::White(), kBlue, corner.place.y)});
    }
    const auto orb = New<Mesh>(vertices, surface.indices);
    // Describes the mesh as a true sphere, so that it can be drawn as one square. The radius and
    // the two colours repeat what the vertices above hold, and the comparison below relies on
    // that.
    orb->SetBall({.radius = 0.5f, .low = Color::White(), .high = kBlue, .outline = 1});
    const Color ink = Color::Hex(0x552233);
    const auto place = [&](Vec3 at, float depthScale) {
        const auto model = Add<MeshRenderer>(at, 40);
        model->Node()->SetLocalScale({40, 40, 40 * depthScale});
        model->mesh = orb;
        model->SetSharedMaterial(Material::Default("Toon"));
        model->OwnMaterial()->SetColor("_OutLineColor", ink);
        return model;
    };
    const auto ball = place({30, 60, 0}, 1);
    const auto mesh = place({30, 60, 0}, 1.001f);
    // The slab covers x from 19 to 41 either side of nothing but its own middle at 41, that is 30
    // to 52, and stands 10 nearer than the sphere's centre.
    AddSlab({41, 60, -10}, 1, kGreen)->Node()->SetLocalScale({22, 60, 1});
    Picture::OpenDevice();

    // Seen from near, the sphere and its ring reach further out on the side away from the eye.
    const struct {
        bool parallel;
        int ringX;
        int clearX;
    } views[] = {{true, 9, 7}, {false, 7, 5}};
    // The colour of the outline where row 60 crosses it: the ink, plus 0.16 of the surface's
    // colour half way up, which is midway between white and blue.
    const Color ring = ink + Lerp(Color::White(), kBlue, 0.5f) * 0.16f;
    for (const auto& [parallel, ringX, clearX] : views) {
        camera->orthographic = parallel;
        // The camera is 100 from the sphere's plane, and half the angle has a tangent of 0.5, so
        // the view reaches 50 to each side there, as the parallel one does.
        camera->fieldOfView = 2 * std::atan(0.5f) / kDegToRad;  // as wide as the parallel view
        const auto draw = [&](const Ref<MeshRenderer>& shown, Edges edges) {
            // Exactly one of the two is shown at a time, as they stand in the same place.
            ball->Node()->SetActive(shown == ball);
            mesh->Node()->SetActive(shown == mesh);
            return graphics::ReadBack(graphics::DrawFrame(100, 100, edges));
        };
        const Ptr<Texture> drawn = draw(ball, Edges::Hard);
        EXPECT_EQ(graphics::LastFrame().triangles, 2 + 2) << parallel;  // the square and the slab
        for (const Edges edges : {Edges::Hard, Edges::Smooth}) {
            const Ptr<Texture> picture = edges == Edges::Hard ? drawn : draw(ball, edges);
            const Ptr<Texture> expected = draw(mesh, edges);
            int differing = 0;
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) {
                    differing +=
                        !IsColor(expected->Pixel(x, y), 0.06f).Matches(picture->Pixel(x, y));
                }
            }
            // Along the edges at most, which are some 400 pixels long together.
            EXPECT_LT(differing, edges == Edges::Hard ? 40 : 10) << parallel;
        }

        // The bottom is paler than the top, the ring has the outline's colour, and the slab
        // hides the sphere where it is nearer, but not the sphere's middle.
        const auto at = [&](int x, int y) { return drawn->Pixel(x, 99 - y); };
        EXPECT_GT(at(20, 50).r, at(20, 70).r + 0.2f) << parallel;
        // With a radius of 20, the sphere is nearer than the slab up to the square root of 400 -
        // 100, about 17 pixels, from its middle at x = 30. So x = 33 shows the sphere and x = 48
        // the slab.
        EXPECT_THAT(at(33, 60), Not(IsColor(kGreen, 0.3f))) << parallel;
        EXPECT_THAT(at(48, 60), IsColor(kGreen)) << parallel;
        EXPECT_THAT(at(ringX, 60), IsColor(ring.WithAlpha(1))) << parallel;
        EXPECT_THAT(at(clearX, 60), IsColor(kBlack)) << parallel;
    }
}

TEST_F(Drawing, AnOverlayDrawsItsOwnLayersOverItsBaseCamera) {
    const int ui = layers::Find("UI");
    AddSlab({50, 50, -50}, 80, kRed);
    AddSprite({50, 50, 0}, 20, kGreen)->Node()->SetLayer(ui);
    const Ref<Camera> overlay = AddCamera();
    overlay->overlay = true;
    overlay->cullingMask = layers::Mask(ui);
    camera->cullingMask = ~overlay->cullingMask;
    // The overlay is in no camera's stack yet, so it draws nothing, and the base camera's mask
    // leaves its layer out.
    EXPECT_THAT(Middle(), IsColor(kRed));

    camera->stack = {overlay};
    // The effect is applied to the base camera's picture before the overlay is drawn: red becomes
    // a gray of 0.3, while the green sprite keeps its colour.
    camera->imageEffect = [](RenderTexture& source, RenderTexture& destination) {
        graphics::Blit(source, destination, Material::Default("Custom/ScreenGray").Get());
    };
    const Picture picture = Picture::Take();
    // The sprite is behind the slab in the world, so the overlay must not be held back by the
    // depth its base camera left.
    EXPECT_THAT(picture.At(kMiddle), IsColor(kGreen));
    EXPECT_THAT(picture.At({20, 50}), IsColor({0.3f, 0.3f, 0.3f, 1}));
}

TEST_F(Drawing, ARendererIsSeenByTheCamerasOfTheLayerItIsOnNow) {
    const int ui = layers::Find("UI");
    camera->cullingMask = ~layers::Mask(ui);
    const Ref<SpriteRenderer> sprite = AddSprite({50, 50, 0}, 20, kGreen);
    EXPECT_THAT(Middle(), IsColor(kGreen));
    // The change comes after the renderer was enabled and drawn once, so a layer remembered from
    // then would still show it.
    sprite->Node()->SetLayer(ui);
    EXPECT_THAT(Middle(), IsColor(kBlack));
    // Moved back while it is off, it is seen again once it is on.
    sprite->SetEnabled(false);
    sprite->Node()->SetLayer(0);
    sprite->SetEnabled(true);
    EXPECT_THAT(Middle(), IsColor(kGreen));
}

TEST_F(Drawing, ACameraDrawsIntoATextureThatCanBeBlurredAndReadBack) {
    Picture::OpenDevice();
    // The slab covers y from 50 to 150, the upper half of the view. In a texture of 20 rows
    // counted from the top, row 9 is the last red one and row 10 the first black.
    AddSlab({50, 100, 0}, 100, kRed);
    const auto drawn = New<RenderTexture>(20, 20);
    const auto blurred = New<RenderTexture>(20, 20);
    graphics::DrawCamera(*camera, *drawn);
    EXPECT_THAT(graphics::ReadBack(*drawn)->Pixel(10, 9), IsColor(kRed));
    EXPECT_THAT(graphics::ReadBack(*drawn)->Pixel(10, 10), IsColor(kBlack));

    const Ptr<Material> blur = Material::Default("NBMobileBlur");
    // With 2 the blur runs along the rows, where the neighbours are black too, so nothing changes.
    // With 1 it runs down the columns and carries about a third of the red across the edge.
    graphics::Blit(*drawn, *blurred, blur.Get(), 2);
    EXPECT_THAT(graphics::ReadBack(*blurred)->Pixel(10, 10), IsColor(kBlack));
    graphics::Blit(*drawn, *blurred, blur.Get(), 1);
    EXPECT_THAT(graphics::ReadBack(*blurred)->Pixel(10, 10), IsColor({0.34f, 0, 0, 1}));
}

TEST_F(Drawing, ASmallerLevelOfATextureIsTheMeanOfItsTexels) {
    Picture::OpenDevice();
    // Opaque red and nothing by turns, on sides even and odd.
    for (const auto& [width, height] : {std::pair(4, 4), std::pair(6, 3)}) {
        std::vector<uint8_t> texels;
        for (int i = 0; i < width * height; ++i) {
            const bool red = (i % width + i / width) % 2 == 0;
            texels.insert(texels.end(), {uint8_t(red ? 255 : 0), 0, 0, uint8_t(red ? 255 : 0)});
        }
        const auto texture = New<Texture>(width, height, PixelFormat::Rgba, texels);
        texture->filter = TextureFilter::Mipmapped;
        const auto dot = New<RenderTexture>(1, 1, Edges::Hard);
        graphics::Blit(*texture, *dot);
        // Half of the texels are red in both sizes. Their colour is weighted by alpha, so the
        // empty ones halve the alpha and leave the red at full strength; a plain mean would darken
        // it to 0.5.
        EXPECT_THAT(graphics::ReadBack(*dot)->Pixel(0, 0), IsColor({1, 0, 0, 0.5f})) << width;
    }
}

TEST_F(Drawing, TheWindowShowsTheFrameUprightBetweenBlackBars) {
    Picture::OpenDevice();
    gl::Device& device = *gl::Device::Current();
    // Green in the bottom left quarter of a red frame, multisampled as a frame starts.
    const auto frame = New<RenderTexture>(4, 2);
    device.Clear(*frame, {0, 0, 1, 1}, kRed);
    device.Clear(*frame, {0, 0, 0.5f, 0.5f}, kGreen);
    // The frame of 4 by 2 keeps its size in the window of 8 by 4, which leaves two columns to each
    // side and one row above and below.
    device.Present(*frame, 8, 4);

    std::vector<uint8_t> shown(8 * 4 * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, 8, 4, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
    std::vector<std::string> rows;  // from the bottom
    for (int y = 0; y < 4; ++y) {
        std::string& row = rows.emplace_back();
        for (int x = 0; x < 8; ++x) {
            const uint8_t* pixel = &shown[(y * 8 + x) * 4];
            // A pixel that is neither strongly red or green nor low in blue becomes a question
            // mark, which matches no expected row.
            row += pixel[0] > 200 ? 'r' : pixel[1] > 200 ? 'g' : pixel[2] < 50 ? '.' : '?';
        }
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"........", "..ggrr..", "..rrrr..", "........"}));
}

TEST_F(Drawing, AFrameGatheredAheadDrawsWhatTheSceneShowedThen) {
    Picture::OpenDevice();
    AddSprite({50, 50, 0}, 40, kRed);
    // Drawn first in a frame, into a texture of its own, and looking away from the sprite.
    const auto away = AddCamera();
    away->Node()->SetPosition({500, 500, -100});
    // This camera has its own target, so its green background can be checked apart from the frame
    // that shows the sprite.
    away->target = New<RenderTexture>(100, 100, Edges::Hard);
    away->background = kGreen;
    const auto alone = New<RenderTexture>(100, 100, Edges::Hard);
    const auto middle = [](RenderTexture& drawn) {
        return graphics::ReadBack(drawn)->Pixel(50, 50);
    };
    for (const auto& [gathered, drawn] : {std::pair(Edges::Hard, Edges::Hard),
                                          {Edges::Smooth, Edges::Smooth},
                                          {Edges::Hard, Edges::Smooth}}) {
        // In the third case the frame is gathered for other edges than it is drawn with, and must
        // still come out right.
        graphics::GatherFrame(100, 100, gathered);
        // A camera drawn alone in between takes nothing from what was gathered.
        graphics::DrawCamera(*camera, *alone);
        EXPECT_THAT(middle(*alone), IsColor(kRed));
        EXPECT_THAT(middle(graphics::DrawFrame(100, 100, drawn)), IsColor(kRed));
        EXPECT_THAT(middle(*away->target), IsColor(kGreen));
        EXPECT_EQ(graphics::LastFrame().drawCalls, 1) << "the sprite, once";
    }
}

TEST_F(Drawing, TheWindowShowsEachFrameAsItWasDrawnWhateverTheNextOneDrawsMeanwhile) {
    Window& window = Picture::DeviceWindow();
    // Waits for the frame that was sent to be shown, then reads the window itself at the middle of
    // the current viewport. The caller has to see that the viewport is still the one the window's
    // frame was shown in.
    const auto shown = [&] {
        EXPECT_TRUE(window.ShowDrawn(std::chrono::seconds(10)));
        // The window's frame is shown in the middle of the window.
        GLint box[4] = {};
        glGetIntegerv(GL_VIEWPORT, box);
        uint8_t pixel[4] = {};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(box[0] + box[2] / 2, box[1] + box[3] / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixel);
        return Color(pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f);
    };
    camera->background = kRed;
    window.Draw();
    GLint presented[4] = {};
    glGetIntegerv(GL_VIEWPORT, presented);
    // The next frame's logic changes the scene and draws it into the screen's pictures, as a
    // shot does, while the device may still be filling the frame sent.
    camera->background = kBlue;
    for (const Edges edges : {Edges::Hard, Edges::Smooth})
        graphics::DrawFrame(Screen::Width(), Screen::Height(), edges);
    // Drawing the frames above changed the viewport, which shown() reads to find the middle, so
    // the window's own is put back first.
    glViewport(presented[0], presented[1], presented[2], presented[3]);
    EXPECT_THAT(shown(), IsColor(kRed));
    window.Draw();
    EXPECT_THAT(shown(), IsColor(kBlue));
    // With no frame waiting, it succeeds at once even when given no time.
    EXPECT_TRUE(window.ShowDrawn(std::chrono::seconds(0))) << "nothing is left to show";
}

TEST_F(Drawing, ALineHasItsWidthAndSurvivesRepeatedPoints) {
    const auto line = Add<LineRenderer>();
    // The first two points are the same, so the piece between them has no direction to take a
    // width from.
    line->points = {{10, 50, 0}, {10, 50, 0}, {90, 50, 0}};
    line->shape = Shape::Square;
    line->startWidth = line->endWidth = 20;
    // The line is 80 long and 20 wide, or 1600 pixels. The expected 1520 with 100 to either side
    // leaves room for its soft edges.
    EXPECT_NEAR(Picture::Take().Count({0, 0, 100, 100}, Color::White(), 0.5f), 80 * 19, 100);
}

TEST_F(Drawing, ScreenPointsAgreeWithThePictureAndLeadBack) {
    camera->Node()->SetPosition({0, 114, -80});
    camera->Node()->SetEulerAngles({55, 0, 0});
    camera->orthographicSize = 30;
    camera->fieldOfView = 25;
    const Vec3 spot(12, 1, 9);
    // Turned to the camera, the square is seen face on in spite of the steep view.
    AddSprite(spot, 4, kRed)->facing = SpriteRenderer::Facing::Camera;
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        const Vec3 onScreen = camera->WorldToScreen(spot);
        // The point is well off the middle both ways, so an axis turned over or swapped with the
        // other would miss the sprite.
        EXPECT_GT(onScreen.x, 60);
        EXPECT_GT(onScreen.y, 60);
        EXPECT_THAT(Picture::Take().At(onScreen.XY()), IsColor(kRed));
        EXPECT_LT(Distance(camera->ScreenToWorld(onScreen), spot), 1e-3f);
        const Camera::Ray ray = camera->ScreenToRay(onScreen.XY());
        const Vec3 along = ray.direction.Normalized();
        // The point of the ray nearest to the spot, found by projecting the spot onto the ray's
        // unit direction; it must coincide with the spot itself.
        const Vec3 nearest = ray.origin + along * ::Dot(spot - ray.origin, along);
        EXPECT_LT(Distance(nearest, spot), 1e-2f);
    }
}

}  // namespace
