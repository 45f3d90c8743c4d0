/*
 * Draws canvases into a picture and checks its pixels, or reads a built mesh directly where order
 * and size matter more than looks. Paint adds a plain coloured image over a given area, and Draw
 * runs a frame before it takes the picture, so changes made since the last one are shown. Areas
 * are measured from the lower left with y upwards. The fixture gives the canvas a camera, which
 * one test takes away again.
 */
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/mesh_effect.h"
#include "support/picture.h"
#include "support/ui_test.h"

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

/// A white disc of 64 pixels.
Ptr<Sprite> MakeDisc() {
    // One alpha byte per pixel, either full or clear, so the edge is hard. The centre lies at 31.5
    // between pixels 0 and 63, so the disc touches all four sides and leaves the corners clear.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            pixels.push_back(Distance(Vec2(x, y), {31.5f, 31.5f}) < 32 ? 255 : 0);
    }
    return New<Sprite>(New<Texture>(64, 64, PixelFormat::Alpha, std::move(pixels)));
}

class CountBuilds final : public MeshEffect {
public:
    // Effects are run on a mesh as it is built, so the calls count the builds; the mesh is left as
    // it is.
    void Modify(UiMesh&) override { ++builds; }

    int builds = 0;
};

class CanvasTest : public UiTest {
protected:
    CanvasTest() {
        canvas->GetComponent<Canvas>()->SetCamera(
            SceneObject::Create("Camera")->AddComponent<Camera>());
    }

    Ref<Image> Paint(Color color, const Rect& area, const Ref<SceneObject>& parent = nullptr) {
        const auto image = AddImage("Paint", area, parent)->GetComponent<Image>();
        image->SetColor(color);
        return image;
    }

    Picture Draw() {
        RunFrames();
        return Picture::Take();
    }
};

}  // namespace

TEST_F(CanvasTest, SiblingsDrawInOrderWithModelsAmongThemUnlessACanvasOverridesIt) {
    const auto back = Paint(kRed, {0, 0, 300, 100});
    const auto model = SceneObject::Create("Model", canvas);
    // Scaled to 200 wide about x 200, the quad covers 100 to 300. It hides the right part of the
    // red image and is itself hidden by the blue one from 200 on, which leaves a strip of each
    // colour to sample.
    model->SetPosition({200, 50, -100});
    model->SetLocalScale({200, 100, 1});
    const auto renderer = model->AddComponent<MeshRenderer>();
    renderer->mesh = Mesh::Quad();
    renderer->SetSharedMaterial(New<Material>("Unlit"));
    renderer->OwnMaterial()->SetMainColor(kGreen);
    Paint(kBlue, {200, 0, 100, 100});

    const Picture inOrder = Draw();
    EXPECT_THAT(inOrder.At({50, 50}), IsColor(kRed));
    EXPECT_THAT(inOrder.At({150, 50}), IsColor(kGreen));
    EXPECT_THAT(inOrder.At({250, 50}), IsColor(kBlue));

    // A canvas of its own with a higher order lifts the first sibling above the other two, so red
    // fills the whole area.
    back->Node()->AddComponent<Canvas>()->SetSorting({SortingLayer::UI, 1});
    EXPECT_EQ(Draw().Count({0, 0, 300, 100}, kRed), 300 * 100);
}

TEST_F(CanvasTest, MasksClipTogetherAndGroupAlphasMultiply) {
    const auto window = AddBox("Window", {0, 0, 100, 200});
    window->AddComponent<RectMask>();
    const auto disc = Paint(kRed, {0, 0, 200, 200}, window);
    disc->SetSprite(MakeDisc());
    disc->Node()->AddComponent<Mask>()->showGraphic = false;
    // The child's area is relative to the disc, so green starts at y 100 and leaves the lower half
    // of the disc bare.
    Paint(kGreen, {-100, 100, 400, 400}, disc->Node());
    for (const auto& object : {window, disc->Node()})
        object->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Paint(kBlue, {0, 0, 10, 10});

    const Picture picture = Draw();
    // Two groups of 0.5 multiply to 0.25 of green over black.
    EXPECT_THAT(picture.At({80, 120}), IsColor({0, 0.25f, 0, 1}));
    // The first point lies beyond the window, the second outside the disc, and the third inside
    // both but below the green, where the mask's own red must not show.
    for (Vec2 outside : {Vec2(120, 120), Vec2(10, 190), Vec2(80, 80)}) {
        EXPECT_THAT(picture.At(outside), IsColor(Color::Black())) << outside.x;
    }
    EXPECT_THAT(picture.At({5, 5}), IsColor(kBlue));
}

TEST_F(CanvasTest, ImagesAreSlicedFittedAndFilled) {
    const auto sliced = Paint(kRed, {0, 0, 400, 100});
    sliced->SetSprite(MakeDisc());
    sliced->GetSprite()->border = {31, 31, 31, 31};
    const auto fitted = Paint(kGreen, {0, 200, 400, 100});
    fitted->SetSprite(MakeDisc());
    fitted->SetKeepAspect(true);
    const auto pie = Paint(kBlue, {0, 400, 100, 100});
    pie->SetFill(Image::Fill::Clockwise);
    pie->SetFillAmount(0.25f);
    const auto bar = Paint(kBlue, {200, 400, 100, 100});
    bar->SetFill(Image::Fill::Down);
    bar->SetFillAmount(0.3f);

    const Picture picture = Draw();
    picture.Save("images");
    // At x 35 the 31-pixel corner has ended and the stretched edge begins, so y 3 is red. A disc
    // stretched as a whole would be clear there.
    EXPECT_THAT(picture.At({35, 3}), IsColor(kRed));
    EXPECT_THAT(picture.At({3, 3}), IsColor(Color::Black()));
    // Kept in proportion, the disc is 100 across in a box 400 wide; the tolerance covers its
    // jagged edge.
    EXPECT_NEAR(picture.Count({0, 200, 400, 100}, kGreen), kPi * 50 * 50, 400);
    // A clockwise fill starts at the top, so a quarter is the upper right square. The equal count
    // over the whole image shows that nothing lies outside it.
    EXPECT_EQ(picture.Count({50, 450, 50, 50}, kBlue), 50 * 50);
    EXPECT_EQ(picture.Count({0, 400, 100, 100}, kBlue), 50 * 50);
    // Filling down starts at the top edge, so 0.3 of 100 is the rows from 470 to 500.
    EXPECT_EQ(picture.Count({200, 470, 100, 30}, kBlue),
              picture.Count({200, 400, 100, 100}, kBlue));
}

TEST_F(CanvasTest, ASlicedFillKeepsTheRoundEndsOfABar) {
    const auto bar = Paint(kRed, {0, 0, 400, 64});
    bar->SetSprite(MakeDisc());
    bar->GetSprite()->border = {31, 31, 31, 31};
    bar->SetFill(Image::Fill::Right);
    bar->SetFillAmount(0.5f);
    bar->SetSlicedFill(true);

    const Picture picture = Draw();
    EXPECT_THAT(picture.At({100, 32}), IsColor(kRed));
    EXPECT_THAT(picture.At({198, 32}), IsColor(kRed)) << "the end reaches half the width";
    EXPECT_THAT(picture.At({210, 32}), IsColor(Color::Black()));
    // Cutting the bar straight at 200 would leave this point red, since the stretched middle
    // reaches almost the full height.
    EXPECT_THAT(picture.At({197, 2}), IsColor(Color::Black())) << "and is round";
}

TEST_F(CanvasTest, ARawImageShowsItsPartOfATextureAndBothKindsTakeTheirNativeSize) {
    std::vector<uint8_t> pixels;
    for (int pixel = 0; pixel < 8; ++pixel) {
        // The texture is four pixels wide, so the remainder is the column: the left two are red,
        // the right two green.
        const bool right = pixel % 4 >= 2;
        pixels.insert(pixels.end(), {uint8_t(right ? 0 : 255), uint8_t(right ? 255 : 0), 0, 255});
    }
    const Ptr<Texture> halves = New<Texture>(4, 2, PixelFormat::Rgba, std::move(pixels));
    // Blending between neighbours would mix red into the green along the seam and spoil the exact
    // count.
    halves->filter = TextureFilter::Nearest;
    const auto raw = AddBox("Raw", {0, 0, 100, 100})->AddComponent<RawImage>();
    raw->SetTexture(halves);
    raw->SetUv({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(Draw().Count({0, 0, 100, 100}, kGreen), 100 * 100);

    raw->SetNativeSize();
    // The native size is that of the part shown: half of 4 by the whole of 2.
    EXPECT_EQ(raw->Node()->GetComponent<UiRect>()->Size(), Vec2(2, 2));
    const auto image = Paint(kRed, {200, 0, 10, 10});
    image->SetSprite(MakeDisc());
    image->SetNativeSize();
    EXPECT_EQ(image->Node()->GetComponent<UiRect>()->Size(), Vec2(64, 64));
}

TEST_F(CanvasTest, WithoutACameraItStillCoversAScreenOfAnySize) {
    canvas->GetComponent<Canvas>()->SetCamera(nullptr);
    Screen::SetSize(360, 640);
    AddBox("Window", {620, 0, 100, 100})->AddComponent<RectMask>();
    Paint(kRed, {0, 0, 200, 200}, canvas->Find("Window"));
    // The canvas is 720 units wide on a screen of 360 pixels, so everything is halved: the window
    // starts at 310 and is 50 wide. Counting over the full height would also catch red that
    // escaped the mask.
    EXPECT_EQ(Draw().Count({310, 0, 50, 640}, kRed), 50 * 50);
}

TEST_F(CanvasTest, AMeshIsBuiltOnlyWhenItChangedAndCanBeSeen) {
    const auto window = AddBox("Window", {0, 0, 100, 100});
    window->AddComponent<RectMask>();
    const auto cell = Paint(kRed, {0, 1000, 100, 100}, window);
    const auto counter = cell->Node()->AddComponent<CountBuilds>();
    Draw();
    // The cell lies far above its window and is clipped away entirely, so its mesh is not built
    // yet.
    EXPECT_EQ(counter->builds, 0);

    for (float y : {50, 60, 70}) {
        cell->Area().SetAnchoredY(y);
        Draw();
    }
    // Coming into view costs one build, and the moves after it reuse that mesh.
    EXPECT_EQ(counter->builds, 1);
    cell->Area().SetWidth(50);
    cell->SetColor(kBlue);
    Draw();
    // Two changes within one frame share a single build.
    EXPECT_EQ(counter->builds, 2);
}

TEST_F(CanvasTest, EffectsApplyInComponentOrderAndBeyondSixteenBitIndexes) {
    const auto image = Paint(kRed, {100, 100, 50, 50});
    image->Node()->AddComponent<ShadowEffect>()->SetEffectColor(kGreen);
    // Each outline puts four copies beside what it is given, so six of them multiply the mesh by
    // 5^6 = 15625.
    for (int count = 0; count < 6; ++count) {
        image->Node()->AddComponent<OutlineEffect>()->SetEffectColor(kBlue);
    }
    const UiMesh& mesh = image->GetMesh();
    // The image and its shadow have six vertices each, 12 in all. Times 15625 that is 187500, far
    // more than a 16-bit index can reach.
    EXPECT_EQ(mesh.indices.back(), 12u * 15625 - 1);
    // Copies go in front of their source in the list, so that the source draws over them: outline
    // first, then the shadow, and the image's own six vertices last.
    EXPECT_EQ(mesh.vertices.front().color, kBlue);
    EXPECT_EQ(mesh.vertices[mesh.vertices.size() - 7].color, kGreen);
    EXPECT_EQ(mesh.vertices.back().color, kRed);
}
