/*
 * Runs a sequence of actions on a node bound to a real view and checks both the object's state and
 * the rendered picture. ZiDadivaBehaviour on the view drives the actions as the test runs its
 * seconds. The node passes position, scale, rotation, tint and opacity on to the view, and the
 * picture shows that they reach the screen.
 */
#include "actions/kinds/composites.h"
#include "actions/kinds/fades.h"
#include "actions/kinds/moves.h"
#include "actions/kinds/transforms.h"
#include "actions/node.h"
#include "actions/zi_dadiva_behaviour.h"
#include "engine/ui/canvas_group.h"
#include "support/picture.h"
#include "support/ui_test.h"

namespace ZiDadiva {
namespace {

// A square with a badge on it, and a hidden part that a tint must leave alone.
constexpr std::string_view kView = R"yaml(
rect: {anchor: bottom-left, pivot: center, size: [200, 200], pos: [200, 300]}
Image: {color: ffffff}
+Badge:
  rect: {anchor: center, size: [80, 80]}
  Image: {color: 3399ff}
+Hidden:
  active: false
  rect: {anchor: center, size: [40, 40]}
  Image: {color: ffffff}
)yaml";

using ActionsOnAView = UiTest;

TEST_F(ActionsOnAView, MoveScaleTintAndFadeTheBoundObject) {
    const Ref<SceneObject> view = AddView(kView);
    view->AddComponent<ZiDadivaBehaviour>();
    const Ptr<CCNodeRGBA> node = New<CCNodeRGBA>();
    node->CombineGameObject(view);
    const Vec3 start = view->LocalPosition();

    // The spawn lasts one second and the fade half a second, so the two seconds run below leave
    // room for the passes that start them.
    node->RunAction(
        New<CCSequence>(New<CCSpawn>(std::vector<FiniteAction>{
                            New<CCMoveBy>(1, CCPoint(300, 0)), New<CCScaleTo>(1, 1.5f),
                            New<CCRotateBy>(1, 0, 0, 90), New<CCTintTo>(1, 255, 64, 0)}),
                        New<CCFadeTo>(0.5f, 128)));
    RunSeconds(0.5f);
    // Frames do not fall exactly on half a second; 12 units allow about 0.04 s at 300 units per
    // second.
    EXPECT_NEAR(view->LocalPosition().x, start.x + 150, 12);
    RunSeconds(1.5f);
    EXPECT_EQ(node->NumberOfRunningActions(), 0);

    EXPECT_EQ(view->LocalPosition(), start + Vec3(300, 0, 0));
    EXPECT_EQ(view->LocalScale(), Vec3(1.5f, 1.5f, 1));
    EXPECT_NEAR(view->LocalEulerAngles().z, 90, 1e-3);
    const Color tint = Color::Bytes(255, 64, 0);
    EXPECT_EQ(view->GetComponent<Image>()->tint, tint);
    EXPECT_EQ(view->Find("Badge")->GetComponent<Image>()->tint, tint);
    EXPECT_EQ(view->Find("Hidden")->GetComponent<Image>()->tint, Color::White());
    EXPECT_EQ(view->GetComponent<CanvasGroup>()->Alpha(), 128 / 255.f);

    const Picture picture = Picture::Take();
    picture.Save("actions_on_a_view");
    // The view started at (200, 300) and moved 300 to the right. At scale 1.5 the square reaches
    // 150 from its middle and the badge 60, so a point 100 away is on the square but off the
    // badge.
    const Vec2 middle(500, 300);
    EXPECT_EQ(picture.At({200, 300}), picture.At({40, 1200})) << "the old place is bare";
    // Both parts have the same tint, so the badge shows only because two half-transparent layers
    // lie over each other.
    EXPECT_NE(picture.At(middle), picture.At(middle + Vec2(100, 0))) << "the badge is there";
    EXPECT_GT(picture.At(middle + Vec2(100, 0)).r, picture.At(middle + Vec2(100, 0)).b);
}

}  // namespace
}  // namespace ZiDadiva
