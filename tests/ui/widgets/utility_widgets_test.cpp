/*
 * Checks small layout and display helpers, each test on boxes that it builds itself. Direct calls
 * are checked at once, while the image fitting and the scroll are given frames or seconds to run
 * before their results are read.
 */
#include "ui/widgets/layout/utility_widgets.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "support/logged_errors.h"
#include "support/ui_test.h"
#include "ui/widgets/common/small_widgets.h"

namespace {

using Utilities = UiTest;

TEST_F(Utilities, AnchorsARectangleOverItsParentAndFindsLiveEntries) {
    const auto parent = AddBox("Parent", {10, 10, 300, 200});
    const auto child = AddBox("Child", {5, 5, 20, 20}, parent);
    // The scale of 2 is there to be undone: anchoring must reset it to 1 as well as stretch the
    // child to its parent's 300 by 200.
    child->SetLocalScale({2, 2, 2});
    VuzavErizevo::TransformExtension::AnchorToCorners(UiRect::Find(*child));
    EXPECT_EQ(UiRect::Of(child)->Size(), Vec2(300, 200));
    EXPECT_EQ(child->LocalScale(), Vec3(1, 1, 1));
    EXPECT_THROW(VuzavErizevo::TransformExtension::AnchorToCorners(nullptr), std::invalid_argument);

    const auto list = parent->AddComponent<VuzavErizevo::GameObjectList>();
    const auto dead = SceneObject::Create("Entry");
    const auto live = SceneObject::Create("Entry");
    list->GameObjectLst = {nullptr, dead, live};
    // The list still holds its reference to the destroyed entry, so Find has to pass over it and
    // the null one to reach the live object of the same name.
    dead->DestroyNow();
    EXPECT_EQ(list->Find("Entry"), live);
    list->SetEnabled(false);
    EXPECT_EQ(parent->LocalScale(), Vec3(0, 0, 0));
}

TEST_F(Utilities, AnImageCoversItsParentInItsOwnProportions) {
    const Ptr<Sprite> square =
        New<Sprite>(New<Texture>(4, 4, PixelFormat::Alpha, std::vector<uint8_t>(16, 255)));
    // To cover 200 by 100, a square must be 200 by 200. The 100 too many in height are split, 50
    // below and 50 above, hence the offsets -50 and 50. The second case is the same in width.
    for (const auto& [size, low, high] : {std::tuple(Vec2(200, 100), Vec2(0, -50), Vec2(0, 50)),
                                          std::tuple(Vec2(100, 200), Vec2(-50, 0), Vec2(50, 0))}) {
        const auto parent = AddBox("Parent", {0, 0, size.x, size.y});
        const auto image = AddImage("Image", {0, 0, 10, 10}, parent)->GetComponent<Image>();
        image->SetSprite(square);
        image->Node()->AddComponent<ImageAspectFix>();
        RunFrames();
        EXPECT_EQ(image->Area().OffsetMin(), low);
        EXPECT_EQ(image->Area().OffsetMax(), high);
    }
}

TEST_F(Utilities, TheRadarChartScalesEachPointByItsValue) {
    const auto radar = AddBox("Radar", {0, 0, 200, 200})->AddComponent<UIRadar>();
    EXPECT_TRUE(radar->GetMesh().vertices.empty()) << "nothing before it is set up";
    radar->Init({Vec3(0, 100, 0), Vec3(100, 0, 0), Vec3(0, -100, 0), Vec3(-100, 0, 0)},
                Color::White());
    // Values are hundredths of the way to each point: 50 takes (0, 100, 0) to (0, 50, 0).
    radar->ResetData({50, 100, 100, 100}, Color::White());
    const UiMesh& mesh = radar->GetMesh();
    EXPECT_EQ(mesh.vertices[0].position, Vec3(0, 50, 0));
    EXPECT_EQ(mesh.indices.size(), 6u);
    // Three values for four points do not fit, so the chart keeps the shape it had.
    radar->ResetData({10, 10, 10}, Color::White());
    EXPECT_EQ(radar->GetMesh().vertices[0].position, Vec3(0, 50, 0));
}

TEST_F(Utilities, TheScrollIsAGridThatOpensPartAfterPart) {
    const auto scroll = AddBox("Scroll", {0, 0, 100, 100});
    for (const char* part :
         {"Title_text", "Desc_text", "ProgressTip", "Line_img", "AwardTip_text", "Close", "view"})
        AddBox(part, {0, 0, 10, 10}, scroll);
    const auto planes = scroll->AddComponent<ScrollPlanes>();
    RunFrames();
    const auto& mesh = *scroll->GetComponent<MeshRenderer>()->mesh;
    // 1200 indices are 200 cells of two triangles. A grid of 20 by 10 cells has 21 * 11 = 231
    // corners, so neighbouring cells share their vertices.
    EXPECT_EQ(mesh.Vertices().size(), 231u);
    EXPECT_EQ(mesh.Indices().size(), 1200u);
    EXPECT_NEAR(mesh.Vertices().back().position.z, 19.09f, 0.01f);
    // The value 0 opens the scroll and 1 closes it. Three seconds let the parts finish their
    // fades, one after another.
    planes->SetValue(0);
    RunSeconds(3);
    EXPECT_GT(scroll->Find("view")->GetComponent<CanvasGroup>()->Alpha(), 0.99f);
    EXPECT_TRUE(scroll->Find("Close")->ActiveSelf());
    planes->SetValue(1);
    RunSeconds(3);
    EXPECT_LT(scroll->Find("Title_text")->GetComponent<CanvasGroup>()->Alpha(), 0.01f);
}

TEST_F(Utilities, AGraphicsLevelMarkerHidesItsObjectWithoutAPerformer) {
    const auto marked = AddBox("Fancy", {0, 0, 10, 10});
    // No frame is run: adding the component is enough to hide the object.
    marked->AddComponent<VuzavErizevo::GraphicLevelBehaviour>();
    EXPECT_FALSE(marked->ActiveSelf());
}

}  // namespace
