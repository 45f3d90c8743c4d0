/*
 * Checks that a UI rectangle's anchors, offsets and sizes agree with its world bounds, whichever
 * side is written. Boxes are built under the fixture's canvas, with y pointing up, so a
 * rectangle's x and y are its lower left corner. The expected values are sums of the numbers in
 * each test, and the template test also relies on a canvas of 720 × 1280.
 */
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/ui_test.h"

using UiRectTest = UiTest;

TEST_F(UiRectTest, AnchoredAndLocalPositionAgreeWhicheverIsWritten) {
    const auto panel = AddBox("Panel", {100, 100, 200, 400});
    const auto box = UiRect::Of(AddBox("Box", {0, 0, 40, 20}, panel));
    box->AnchorTo(Alignment::TopLeft);

    // The panel's top left corner is (100, 500) and its centre (200, 300): the box's pivot lands
    // at (110, 470), which is (-90, 170) from the centre.
    box->SetAnchoredPosition({10, -30});
    EXPECT_EQ(box->Node()->LocalPosition().XY(), Vec2(-90, 170));
    EXPECT_EQ(box->WorldBounds(), (Rect{110, 450, 40, 20}));

    box->Node()->SetLocalPosition({0, 0, 5});
    EXPECT_EQ(box->AnchoredPosition(), Vec2(100, -200));
    box->Node()->SetPosition({100, 500, 5});
    EXPECT_EQ(box->AnchoredPosition(), Vec2(0, 0));

    // The panel grows about its centre, so its left edge moves from 100 to 50 while its top stays
    // at 500.
    UiRect::Of(panel)->SetSize({300, 400});
    EXPECT_EQ(box->Node()->Position(), Vec3(50, 500, 5));
}

TEST_F(UiRectTest, AStretchedRectangleFollowsItsAncestorsEvenWhileInactive) {
    const auto panel = UiRect::Of(AddBox("Panel", {0, 0, 200, 100}));
    const auto inner = UiRect::Create("Inner", UiRect::Create("Between", panel->Node())->Node());
    inner->SetOffsets({10, 20}, {-30, -40});
    panel->Node()->SetActive(false);

    panel->SetOffsetMax({400, 300});
    // 400 - 10 - 30 = 360 wide and 300 - 20 - 40 = 240 high, passed down through the rectangle
    // between.
    EXPECT_EQ(inner->WorldBounds(), (Rect{10, 20, 360, 240}));
    inner->SetWidth(100);
    EXPECT_EQ(inner->SizeDelta(), Vec2(-300, -60));
}

TEST_F(UiRectTest, ReparentingAndCloningKeepTheAnchoredPositionOrTheWorldPose) {
    const auto small = AddBox("Small", {0, 0, 100, 100});
    const auto large = AddBox("Large", {200, 200, 400, 400});
    const auto box = AddBox("Box", {10, 10, 20, 20}, small);

    EXPECT_EQ(UiRect::Of(box->Instantiate(large))->WorldBounds(), (Rect{210, 210, 20, 20}));
    box->SetParent(large, Keep::WorldPose);
    // The world corner stays at (10, 10), which is 10 - 200 = -190 from the large box's corner.
    EXPECT_EQ(UiRect::Of(box)->OffsetMin(), Vec2(-190, -190));
    box->SetParent(small, Keep::LocalPose);
    EXPECT_EQ(UiRect::Of(box)->WorldBounds(), (Rect{-190, -190, 20, 20}));
}

TEST_F(UiRectTest, TheCanvasIsAlways720WideAndItsCameraAgrees) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    canvas->GetComponent<Canvas>()->SetCamera(camera);
    const auto box = UiRect::Of(AddBox("Box", {700, 0, 20, 20}));

    Screen::SetSize(1440, 3120);
    RunFrames();
    EXPECT_EQ(UiRect::Of(canvas)->WorldBounds(), (Rect{0, 0, 720, 1560}));
    // Two pixels make one canvas unit here, so the point is (715, 15), inside the box.
    EXPECT_TRUE(box->ContainsScreenPoint({1430, 30}));
    EXPECT_LT(Distance(camera->WorldToScreen(box->Node()->Position()).XY(), {1420, 20}), 0.01f);
}

TEST_F(UiRectTest, TemplatesSpellRectanglesByPlaceAndMargin) {
    const auto view = AddView(R"(
+offset:
  +Corner: {rect: {anchor: top-right, size: [100, 40], margin: 10}}
  +Bar: {rect: {anchor: stretch-bottom, height: 80, margin: [20, 5]}}
  +Inset: {rect: {anchor: stretch, margin: [1, 2, 3, 4]}}
  +Hung: {rect: {anchor: top, pivot: center, size: 50, y: -100}}
  +Half: {rect: {anchor: [0.5, 0, 1, 1]}}
  +Cover: {Image: {}}
)");
    // Four margins run left, top, right, bottom: Inset is 720 - 1 - 3 = 716 wide and starts 4
    // above the foot.
    const std::pair<const char*, Rect> cases[] = {
        {"Corner", {610, 1230, 100, 40}}, {"Bar", {20, 5, 680, 80}},
        {"Inset", {1, 4, 716, 1274}},     {"Hung", {335, 1155, 50, 50}},
        {"Half", {360, 0, 360, 1280}},    {"Cover", {0, 0, 720, 1280}}};
    for (const auto& [name, bounds] : cases) {
        EXPECT_EQ(view->Require("offset")->Require<UiRect>(name)->WorldBounds(), bounds) << name;
    }
}
