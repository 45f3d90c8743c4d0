/*
 * Tests small panels and helpers: an award's stars and count, line breaking, child search,
 * stretching, delayed asset loading and a description bubble. The panels are built from the text
 * layouts here, filled through Init or Show, and read back from which objects are active and where
 * they stand. Equipment levels come from table rows that the test adds before it fills the panel.
 */
#include "ui/widgets/common/small_widgets.h"
#include "config/schema/all_game_cfg.h"
#include "core/env/settings.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "support/client/edit_tables.h"
#include "support/ui_test.h"

namespace {

// The repeated entry makes Star1 to Star5, so five is the most the panel can show.
constexpr std::string_view kAward = R"yaml(
rect: {size: 120}
AwardOne_Panel: {image_BG: ., Image_Icon: Icon, Text_Count: Count, transStars: Stars}
Image: {}
+Icon: {rect: stretch, Image: {}}
+Count: {rect: stretch, Text: {size: 20}}
+Stars:
  rect: stretch
  +Star$i: {for: {i: 1..5}, rect: {size: 20}, Image: {}}
)yaml";

using SmallWidgets = UiTest;

TEST_F(SmallWidgets, EquipmentShowsItsLevelAsStars) {
    EditTables([](cfg::TAllGameCfg& tables) {
        tables.reptEquip.push_back({.iID = 990001, .iLevelLimit = 47});
        tables.reptEquip.push_back({.iID = 990002, .iLevelLimit = 50});
    });
    const auto view = AddView(kAward);
    const auto award = view->GetComponent<AwardOne_Panel>();
    const auto shown = [&] {
        int stars = 0;
        for (const auto& star : view->Require("Stars")->Children()) stars += star->ActiveSelf();
        return stars;
    };
    award->Init(3, 990001, 1);
    // A level limit of 47 lights all five stars. At 50 the level is six and one gold star stands
    // for five, so 5 + 1 needs just two objects.
    EXPECT_EQ(shown(), 5);
    // A count of one is not written out, so the number's object is switched off.
    EXPECT_FALSE(view->Require("Count")->ActiveSelf());
    award->Init(3, 990002, 1);
    EXPECT_EQ(shown(), 2) << "level six: a gold star and a regular one";
    // This award is not equipment, so the stars lit by the call before have to be hidden again and
    // the count is shown.
    award->Init(1, 1, 7);
    EXPECT_FALSE(view->Require("Stars")->ActiveSelf());
    EXPECT_EQ(view->Require<Text>("Count")->GetText(), "7");
    award->Init(9, 5, 1);
    EXPECT_EQ(award->Id(), 5);
}

TEST_F(SmallWidgets, ADescriptionBreaksIntoLinesOfFifteenWithoutCuttingWords) {
    // The limit of 15 is where a break becomes due, not the longest line. The line ends after the
    // next space, so "the demon's bargain" runs to 19 characters.
    EXPECT_EQ(DescriptionPop_Panel::BreakLines("Heals 8/s while the demon's bargain lasts", 15),
              "Heals 8/s while \nthe demon's bargain \nlasts");
    Settings::Instance().chinaVersion = true;
    // In this version words are cut at exactly the limit: 31 = 15 + 15 + 1.
    const std::string text(31, 'a');
    const std::string broken = DescriptionPop_Panel::BreakLines(text, 15);
    EXPECT_EQ(broken, std::string(15, 'a') + "\n" + std::string(15, 'a') + "\n" + "a");
    // The width counts characters, not bytes. Each of these takes three bytes in UTF-8, so
    // counting bytes would split the first one.
    EXPECT_EQ(DescriptionPop_Panel::BreakLines("一二三", 2), "一二\n三");
}

TEST_F(SmallWidgets, FindsChildrenNearestFirstAndStretchesThem) {
    const auto root = AddBox("Root", {0, 0, 300, 300});
    const auto deep = AddBox("A", {0, 0, 10, 10}, AddBox("B", {0, 0, 50, 50}, root));
    // The nearer A is created after B, so a search that went down into B first would find the deep
    // one.
    const auto near = AddBox("A", {0, 0, 20, 20}, root);
    EXPECT_EQ(CommonFindChild::FindChild(root, "A"), near);
    near->DestroyNow();
    EXPECT_EQ(CommonFindChild::FindChild(root, "A"), deep);
    EXPECT_FALSE(CommonFindChild::FindChild(nullptr, "A"));

    const auto stretcher = root->AddComponent<BeParentFromSelf>();
    // The component sits on the root and its child B grows from 50 to 300, so with this identity
    // the object itself is the parent to fill.
    stretcher->identity = BeParentFromSelf::Identity::eParent;
    stretcher->Expand();
    EXPECT_EQ(UiRect::Of(root->Find("B"))->Size(), Vec2(300, 300));
}

TEST_F(SmallWidgets, LoadsAnAssetAndHandsItOverAFrameLater) {
    // Without a callback there is nobody to hand the asset to, and no control comes back.
    EXPECT_FALSE(
        LoadAssetSync_Control::Load<Sprite>("Assets/DynamicAssets/kit/red_point", nullptr));
    Ptr<Sprite> loaded;
    bool done = false;
    // The callback writes to locals by reference, so they have to outlive the frames in which the
    // asset is handed over.
    const auto control = LoadAssetSync_Control::Load<Sprite>(
        "Assets/DynamicAssets/kit/red_point",
        Delegate<void(Ptr<Sprite>)>::Unowned([&](Ptr<Sprite> sprite) {
            loaded = sprite;
            done = true;
        }));
    EXPECT_EQ(control->Node()->Name(), "LoadSyncCtrl.Load[Assets/DynamicAssets/kit/red_point]");
    EXPECT_FALSE(done);
    RunFrames(2);
    EXPECT_TRUE(done);
    EXPECT_TRUE(loaded);
    // The control removes itself after the handover, so a caller must not count on keeping it.
    EXPECT_FALSE(control);
}

}  // namespace

namespace {

constexpr std::string_view kBubble = R"yaml(
rect: stretch
DescriptionPop_Panel: {}
+Hide: {rect: stretch, Image: {color: clear}, MaskFiltersUI: {}}
+Desc:
  rect: {size: [200, 80]}
  Image: {}
  +Title: {rect: {size: [200, 30]}, Text: {size: 20}}
  +Text: {rect: {size: [200, 50]}, Text: {size: 20}}
  +Arrow: {rect: {size: 10}}
)yaml";

TEST_F(SmallWidgets, ABubbleStaysOnScreenAndTheNextTouchClosesIt) {
    const auto manager = SceneObject::Create("CameraManager");
    SceneObject::Create("UICamera", SceneObject::Create("Child", manager))->AddComponent<Camera>();
    const auto view = AddView(kBubble);
    const auto bubble = view->GetComponent<DescriptionPop_Panel>();
    bubble->Show("Title", "Text", {5, 300});
    // The box is 200 wide and was asked for at x = 5. It is pushed in to 100 + 10 = 110, while the
    // arrow stays at the point asked for.
    EXPECT_EQ(view->Require("Desc")->Position().x, 110) << "half its width and the margin";
    EXPECT_EQ(view->Require("Desc/Arrow")->Position().x, 5);
    EXPECT_TRUE(view->Require("Hide")->ActiveSelf());
    // This point is well away from the box, so the touch lands on the full-screen Hide object,
    // which closes the bubble.
    finger.TapAt({360, 640});
    EXPECT_FALSE(view->Require("Desc")->ActiveSelf());
}

}  // namespace
