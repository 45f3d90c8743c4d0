/*
 * Checks what a node stores itself, what it passes on to a bound scene object, and how its actions
 * and timers behave across its life. Nodes without an object still record position, rotation and
 * transforms, while CombineGameObject decides where visibility, scale, tint and opacity come from.
 * Later tests initialise existing actions a second time and expect the new values to replace the
 * old ones. The frames needed for timers are advanced by hand.
 */
#include "actions/node.h"
#include "actions/action_manager.h"
#include "actions/kinds/composites.h"
#include "actions/kinds/eases.h"
#include "actions/kinds/instants.h"
#include "actions/scheduler.h"
#include "actions/zi_dadiva_behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "support/engine_test.h"

namespace ZiDadiva {
namespace {

using Nodes = EngineTest;

TEST_F(Nodes, StartUnboundAndTakeNeutralValuesFromNoObject) {
    const Ptr<CCNode> node = New<CCNode>();
    EXPECT_TRUE(node->IsRunning());
    EXPECT_EQ(node->Tag, CCNode::kCCNodeTagInvalid);
    EXPECT_FALSE(node->Visible());
    EXPECT_EQ(node->Scale(), 0);
    EXPECT_FALSE(node->GetChildByTag(3));

    node->SetSkewX(4);
    // Before this call an unbound node reports scale 0 and is not visible; binding it to null
    // switches it to neutral values, 1 and visible. The skew set beforehand has to survive the
    // switch.
    node->CombineGameObject(nullptr);
    EXPECT_TRUE(node->Visible());
    EXPECT_EQ(node->Scale(), 1);
    EXPECT_EQ(node->ScaleZ3D(), 1);
    EXPECT_EQ(node->RotationY(), 0);
    EXPECT_EQ(node->SkewX(), 4);

    node->SetRotation(30);
    EXPECT_EQ(node->RotationY(), 30);
    node->SetPosition(3, 4);
    float x = 0, y = 0;
    node->GetPosition(x, y);
    EXPECT_EQ(CCPoint(x, y), CCPoint(node->PositionX(), node->PositionY()));
    // The planar position does not leak into the 3D one.
    EXPECT_EQ(node->Position3D(), Vec3::Zero());
}

TEST_F(Nodes, OnlyRecordWhatTheirTransformsAreTold) {
    const Ptr<CCNode> node = New<CCNode>();
    // The order is transform, additional, inverse, world; the expected lists below rely on it.
    const auto flags = [&] {
        return std::vector{node->IsTransformDirty(), node->IsAdditionalTransformDirty(),
                           node->IsInverseDirty(), node->IsWorldTransformDirty()};
    };
    EXPECT_EQ(node->GetTransform(), CCAffineTransform::Identity);
    EXPECT_EQ(node->AdditionalTransform(), CCAffineTransform());
    EXPECT_EQ(flags(), (std::vector{false, false, true, true}));

    node->SetTransform(CCAffineTransform::Scale(CCAffineTransform::Identity, 2, 2));
    node->ForceTransformRefresh();
    EXPECT_EQ(flags(), (std::vector{true, true, true, true}));
    // Setting the identity clears the dirty mark, whereas an additional transform sets it even
    // when it is the identity.
    node->SetTransform(CCAffineTransform::Identity);
    EXPECT_FALSE(node->IsTransformDirty());
    node->SetAdditionalTransform(CCAffineTransform::Identity);
    EXPECT_TRUE(node->IsTransformDirty());
}

TEST_F(Nodes, ArriveInTurnAndCompareByZOrderThenArrival) {
    const Ptr<CCNode> parent = New<CCNode>();
    std::vector<Ptr<CCNode>> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(New<CCNode>());
        // Each child gets the same z order, so only the arrival numbers 1, 2 and 3 can tell them
        // apart.
        parent->ReorderChild(*children.back(), 5);
        EXPECT_EQ(children.back()->OrderOfArrival(), static_cast<uint32_t>(i + 1));
    }
    EXPECT_TRUE(parent->IsReorderChildDirty());
    EXPECT_EQ(CCNode::Compare(*children[0], *children[1]), -1);
    EXPECT_EQ(CCNode::Compare(*children[1], *children[0]), 1);
    EXPECT_EQ(CCNode::Compare(*children[2], *children[2]), 0);
    const Ptr<CCNode> twin = New<CCNode>();
    parent->ReorderChild(*twin, 5);
    // The twin arrived fourth, yet the first child now sorts after it, because z order 9 against 5
    // is compared before arrival.
    children[0]->ZOrder = 9;
    EXPECT_EQ(CCNode::Compare(*children[0], *twin), 1);
}

TEST_F(Nodes, KeepTheirTimersAndActionsWhenTheyLeaveTheirParent) {
    const Ptr<CCNode> node = New<CCNode>();
    int fired = 0;
    node->ScheduleOnce(Selector::Unowned([&](float) { ++fired; }), 1);
    node->RunAction(New<CCDelayTime>(5));
    // Leaving the parent cancels nothing, even with the cleanup argument set to true; only the
    // explicit Cleanup below drops the running delay.
    node->RemoveFromParentAndCleanup(true);
    node->RemoveFromParent();
    EXPECT_EQ(node->NumberOfRunningActions(), 1);
    // Three frames are more than the one-second timer needs, so a second firing would show in the
    // count.
    for (int i = 0; i < 3; ++i) ZiDadivaBehaviour::AdvanceFrame(1);
    EXPECT_EQ(fired, 1);

    node->Cleanup();
    EXPECT_EQ(node->NumberOfRunningActions(), 0);
}

TEST_F(Nodes, TintAndFadeTheActivePartOfTheirObject) {
    const Ref<SceneObject> object = SceneObject::Create("tinted");
    const Ref<SceneObject> hidden = SceneObject::Create("hidden", object);
    const Ref<Graphic> shown = object->AddComponent<Graphic>();
    const Ref<Graphic> kept = hidden->AddComponent<Graphic>();
    // An inactive child is skipped when the tint is applied, so its graphic keeps the default
    // colour.
    hidden->SetActive(false);
    const auto node = New<CCNodeRGBA>();
    node->CombineGameObject(object);

    node->SetColor({10, 20, 30});
    node->SetOpacity(128);
    EXPECT_EQ(shown->tint, Color::Bytes(10, 20, 30));
    EXPECT_EQ(kept->tint, Color());
    // Opacity does not go into the tint's alpha but to a CanvasGroup on the object, as 128 / 255.
    EXPECT_EQ(object->GetComponent<CanvasGroup>()->Alpha(), 128 / 255.f);
    EXPECT_EQ(node->DisplayedOpacity(), 128);

    // This setter has no effect on the getter, while the cascade flag is stored until Init resets
    // it.
    node->SetOpacityModifyRGB(true);
    node->SetCascadeOpacityEnabled(true);
    EXPECT_FALSE(node->IsOpacityModifyRGB());
    EXPECT_TRUE(node->Init());
    EXPECT_EQ(node->GetColor(), CCTypes::CCWhite);
    EXPECT_EQ(node->Opacity(), 255);
    EXPECT_FALSE(node->CascadeOpacityEnabled());
    // Init resets the node's own record to white and 255 but does not repaint the object.
    EXPECT_EQ(shown->tint, Color::Bytes(10, 20, 30));
}

TEST_F(Nodes, InitialiseActionsAfresh) {
    const Ptr<CCNode> node = New<CCNode>(), other = New<CCNode>();
    const auto place = New<CCPlace>();
    place->InitWithPosition({10, 20});
    // A CCPlace acts as soon as it is run, so no pass is needed before the position is read.
    other->RunAction(place->Copy());
    EXPECT_EQ(other->Position(), CCPoint(10, 20));

    const auto sequence = New<CCSequence>(New<CCDelayTime>(1), New<CCDelayTime>(1));
    // The zero delay is stored as the smallest normal float, which vanishes when added to 0.5, so
    // the sum is exact.
    sequence->InitOneTwo(New<CCDelayTime>(0.5f), New<CCDelayTime>(0));
    EXPECT_EQ(sequence->Duration, 0.5f);
    EXPECT_THROW(sequence->InitOneTwo(New<CCDelayTime>(1), nullptr), std::invalid_argument);

    const auto delay = New<CCDelayTime>(3);
    // Zero becomes the smallest positive normal float, so dividing elapsed time by the duration
    // stays defined. A negative duration is kept as given.
    delay->InitWithDuration(0);
    EXPECT_EQ(delay->Duration, std::numeric_limits<float>::min());
    delay->InitWithDuration(-2);
    EXPECT_EQ(delay->Duration, -2);

    const auto ease = New<CCEaseElasticIn>(New<CCDelayTime>(1), 0.5f);
    // Initialising without a period restores the default instead of keeping the 0.5 from the
    // constructor.
    ease->InitWithAction(New<CCDelayTime>(2));
    EXPECT_EQ(ease->Period, CCEaseElastic::kDefaultPeriod);
    EXPECT_EQ(ease->Duration, 2);

    const auto repeat = New<CCRepeat>(New<CCDelayTime>(1), 2);
    repeat->InitWithAction(New<CCDelayTime>(1), 4);
    EXPECT_EQ(repeat->Duration, 4);

    // Copying into an existing action requires a matching type; an ease cannot take over a delay's
    // state.
    EXPECT_THROW(delay->Copy(ease.Get()), std::bad_cast);
    // A plain CCNode cannot be flipped, and the action reports that when it starts.
    EXPECT_THROW(New<CCFlipY>(true)->StartWithTarget(node), std::logic_error);
}

TEST_F(Nodes, TimersNameTheirTarget) {
    const Ptr<CCNode> node = New<CCNode>();
    const CCTimer timer(Selector::Unowned([](float) {}), 1, 0, 0, node);
    EXPECT_EQ(timer.ToString(), "Timer[ZiDadiva::CCNode]");
    EXPECT_EQ(CCTimer(Selector()).ToString(), "Timer[none]");
}

}  // namespace
}  // namespace ZiDadiva
