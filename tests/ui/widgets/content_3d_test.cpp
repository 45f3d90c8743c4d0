// Models inside the interface: fitted to a rectangle, drawn among its graphics in sibling order and
// clipped by its masks; the cameras and depth helpers that go with them; and the picture that the
// pointer rubs off.

#include "ui/widgets/framework/content_3d.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "support/picture.h"
#include "support/ui_test.h"

using RoDurir::Container3D;

namespace {

/// A red box 2 wide, 1 high and 0.5 deep fitted into 150 to 350 across and 100 to 300 up, in a
/// mask that ends at 300 across, with a blue square drawn after it over the box.
constexpr std::string_view kWindow = R"(
rect: {anchor: bottom-left, pivot: bottom-left, size: [400, 400]}
+Window:
  rect: {anchor: bottom-left, pivot: bottom-left, size: [300, 400]}
  RectMask: {}
  +Fit:
    rect: {anchor: bottom-left, size: [200, 200], pos: [250, 200]}  # fitted about its pivot
    Container3D: {}
    +container:
      rect: {size: 0}
      +Model:
        MeshRenderer: {material: {shader: Unlit}}
        shapes: [{box: [2, 1, 0.5], color: ff0000, outline: 0}]
  +Cover:
    rect: {anchor: bottom-left, pivot: bottom-left, size: [40, 40], pos: [160, 180]}
    Image: {color: 0000ff}
)";

class Content3DTest : public UiTest {
protected:
    Content3DTest() {
        canvas->GetComponent<Canvas>()->SetCamera(
            SceneObject::Create("Camera")->AddComponent<Camera>());
    }

    Ref<Container3D> Fit(const Ref<SceneObject>& view) {
        return view->Require<Container3D>("Window/Fit");
    }
};

}  // namespace

TEST_F(Content3DTest, TheModelsBoxFillsTheRectangleStretchedToItAndStaysThereWhenFittedAgain) {
    const Ref<SceneObject> view = AddView(kWindow);
    RunFrames(1);
    const Ref<Container3D> fit = Fit(view);
    for (int run = 0; run < 2; ++run) {
        fit->UpdateContainer();
        EXPECT_EQ(fit->container()->LocalScale(), Vec3(100, 200, 150)) << run;
        std::vector<Bounds> boxes;
        fit->GetBounds(boxes);
        const Bounds box = Container3D::calcuBounds(boxes);
        EXPECT_EQ(box.center, fit->Node()->Position()) << run;
        EXPECT_EQ(box.Size(), Vec3(200, 200, 75)) << run;
    }
}

TEST_F(Content3DTest, NothingMeasuredLeavesTheContainerAsItIs) {
    const Ref<SceneObject> view = AddView(kWindow);
    RunFrames(1);
    const Ref<Container3D> fit = Fit(view);
    const Ref<SceneObject> box = fit->container();
    EXPECT_EQ(box->LocalScale(), Vec3(100, 200, 150));  // fitted as it started
    box->SetLocalScale(Vec3::One());
    fit->layerMask = 0;  // the model's layer is not measured
    fit->UpdateContainer();
    EXPECT_EQ(box->LocalScale(), Vec3::One());

    fit->layerMask = -1;
    view->Require("Window/Fit/container/Model")->DestroyNow();
    fit->UpdateContainer();
    EXPECT_EQ(box->LocalScale(), Vec3::One());
    EXPECT_EQ(Container3D::calcuBounds({}).Size(), Vec3());
}

TEST_F(Content3DTest, AddedModelsAreFittedAndClearedOnlyWhileTheContainerHoldsThem) {
    const Ref<SceneObject> view = AddView(kWindow);
    RunFrames(1);
    const Ref<Container3D> fit = Fit(view);
    const Ref<SceneObject> model = view->Require("Window/Fit/container/Model");
    model->SetParent(nullptr);
    model->SetLocalScale({5, 5, 5});
    fit->AddObject(model);
    EXPECT_EQ(model->Parent(), fit->container());
    EXPECT_EQ(model->LocalScale(), Vec3::One());
    EXPECT_EQ(fit->container()->LocalScale(), Vec3(100, 200, 150));

    const Ref<SceneObject> other = SceneObject::Create("Other");
    fit->AddObject(other);
    other->SetParent(nullptr);  // taken out again: clearing leaves it be
    fit->ClearObjects();
    RunFrames(1);
    EXPECT_FALSE(model);
    EXPECT_TRUE(other);
}

TEST_F(Content3DTest, AModelIsDrawnAmongItsSiblingsAndClippedByTheMaskAroundIt) {
    // Earlier among the siblings, but later in the order, as a window on a higher layer is.
    const Ref<SceneObject> front = AddImage("Front", {270, 150, 20, 20});
    front->GetComponent<Image>()->SetColor({0, 1, 0, 1});
    front->AddComponent<Canvas>()->SetSorting({SortingLayer::UI, 1});
    const Ref<SceneObject> view = AddView(kWindow);
    RunFrames(1);
    Fit(view)->UpdateContainer();
    const Picture picture = (RunFrames(1), Picture::Take());
    EXPECT_THAT(picture.At({250, 200}), IsColor({1, 0, 0, 1}));
    EXPECT_THAT(picture.At({320, 200}), IsColor(Color::Black()));  // beyond the mask
    EXPECT_THAT(picture.At({180, 200}), IsColor({0, 0, 1, 1}));    // the later sibling's
    EXPECT_EQ(picture.Count({210, 180, 80, 110}, {1, 0, 0, 1}), 80 * 110);
    EXPECT_THAT(picture.At({280, 160}), IsColor({0, 1, 0, 1}));
    EXPECT_EQ(picture.Count({0, 0, 720, 1280}, {1, 0, 0, 1}), 150 * 200 - 40 * 40 - 20 * 20);
}

TEST_F(Content3DTest, TheCameraStandsWhereTheCanvasFillsItsView) {
    const Ref<SceneObject> view = AddView(R"(
rect: {size: [720, 1080]}
Canvas: {}
+Eye:
  Camera: {orthographic: false, fieldOfView: 60}
  UICamera3D: {}
)");
    canvas->GetComponent<Canvas>()->SetCamera(nullptr);
    RunFrames(2);
    const Ref<SceneObject> eye = view->Require("Eye");
    EXPECT_NEAR(view->Position().z - eye->Position().z, 935.3f, 0.05f);
    EXPECT_EQ(eye->LocalRotation(), Quat());
}

TEST_F(Content3DTest, ADepthLayoutPushesEachChildBackByItsPlace) {
    const Ref<SceneObject> view = AddView(R"(
rect: {size: 100}
DepthLayout: {}
+A: {rect: {size: 10, pos: [5, 6]}}
+B: {rect: {size: 10}}
+C: {rect: {size: 10, pos: [7, 8]}}
)");
    const Vec3 before = view->Require("C")->LocalPosition();
    RunFrames(1);
    EXPECT_EQ(view->Require("C")->LocalPosition(), Vec3(before.x, before.y, -20));
    EXPECT_EQ(view->Require("B")->LocalPosition().z, -10);
    EXPECT_EQ(view->Require("A")->LocalPosition().z, 0);
}

TEST_F(Content3DTest, TheDefaultPenRubsOffASquareThatRestoreBringsBack) {
    const Ref<SceneObject> board = SceneObject::Create("Board");
    const auto drawable = board->AddComponent<RoDurir::Drawable>();
    const auto texture =
        New<Texture>(100, 100, PixelFormat::Rgba, std::vector<uint8_t>(100 * 100 * 4, 255));
    const auto sprite = New<Sprite>(texture);
    drawable->Init(sprite, texture);
    EXPECT_EQ(drawable->GetShowPixelRate(), 1);

    // One unit across holds the 100 pixels of the sprite, so the middle is pixel (50, 50).
    drawable->ChangeColourAtPoint(board->Position());
    EXPECT_FLOAT_EQ(drawable->GetShowPixelRate(), 1 - 41.f * 41 / 10000);
    EXPECT_EQ(texture->Pixel(50, 50).a, 0);
    EXPECT_EQ(texture->Pixel(50, 71).a, 1);

    drawable->Restore();
    EXPECT_EQ(drawable->GetShowPixelRate(), 1);

    // Past the top and the bottom edges the square is cut off.
    drawable->ColourPixels({50, 99}, 20, {0, 0, 0, 0});
    drawable->ColourPixels({50, 0}, 20, {0, 0, 0, 0});
    EXPECT_FLOAT_EQ(drawable->GetShowPixelRate(), 1 - 2 * 41.f * 21 / 10000);
}

TEST_F(Content3DTest, AnElementPushedBackUnderAPerspectiveCameraKeepsItsSizeAndPlace) {
    const Ref<SceneObject> holder = AddBox("Holder", {0, 0, 400, 400});
    AddBox("Before", {0, 0, 10, 10}, holder);
    const Ref<SceneObject> parent = AddBox("Parent", {100, 200, 40, 40}, holder);
    AddBox("After", {0, 0, 10, 10}, holder);
    const Ref<SceneObject> element = AddBox("Element", {0, 0, 40, 40}, parent);
    const auto fixer = element->AddComponent<RoDurir::UIProjectFixer>();
    RunFrames(1);
    const Vec3 before = parent->Position();

    // The interface's own camera is orthographic, which leaves the fixer idle.
    fixer->OnFrameEnd();
    EXPECT_EQ(element->LocalScale(), Vec3::One());

    const Ref<Camera> camera = canvas->GetComponent<Canvas>()->GetCamera();
    camera->orthographic = false;
    element->SetLocalPosition({0, 0, 500});
    fixer->OnFrameEnd();
    // The camera stands 1000 in front of the canvas, so at 500 behind it all looks 1.5 times
    // smaller.
    const Vec3 offset = before - canvas->Position();
    EXPECT_EQ(element->LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(element->LocalPosition(), Vec3(offset.x * 0.5f, offset.y * 0.5f, 500));
    EXPECT_EQ(parent->Position(), before);
    EXPECT_EQ(parent->Parent(), holder);
    EXPECT_EQ(parent->SiblingIndex(), 1);
}

TEST_F(Content3DTest, ThePointerPaintsWhereItHoldsThePictureAndADragFromOffItPaintsNothing) {
    const Ref<SceneObject> eye = SceneObject::Create("Main Camera");
    eye->SetPosition({0, 0, -10});
    eye->AddComponent<Camera>()->orthographicSize = 5;  // ten units up the screen's 1280 pixels
    const Ref<SceneObject> board = SceneObject::Create("Board");
    board->AddComponent<BoxCollider>()->SetSize({1, 1, 0.1f});
    const auto drawable = board->AddComponent<RoDurir::Drawable>();
    const auto texture =
        New<Texture>(100, 100, PixelFormat::Rgba, std::vector<uint8_t>(100 * 100 * 4, 255));
    drawable->Init(New<Sprite>(texture), texture);
    RunFrames(1);

    Input& input = Input::Instance();
    const Vec2 middle(360, 640);
    input.PressPointer(0, middle + Vec2(0, 300));  // off the picture
    RunFrames(2);
    input.MovePointer(0, middle);
    RunFrames(2);
    EXPECT_EQ(drawable->GetShowPixelRate(), 1);
    input.ReleasePointer(0, middle);
    RunFrames(2);

    input.PressPointer(0, middle);
    RunFrames(2);
    EXPECT_EQ(texture->Pixel(50, 50).a, 0);
    const float painted = drawable->GetShowPixelRate();
    EXPECT_FLOAT_EQ(painted, 1 - 41.f * 41 / 10000);
    // A unit is 128 pixels of the screen, so 32 to the right are 25 of the picture's 100.
    input.MovePointer(0, middle + Vec2(32, 0));
    RunFrames(2);
    EXPECT_LT(drawable->GetShowPixelRate(), painted);
    EXPECT_EQ(texture->Pixel(75, 50).a, 0);
    input.ReleasePointer(0, middle);
}
