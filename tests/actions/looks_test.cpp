/*
 * Checks what the actions that change a node's look write to it, at chosen points of their run.
 * The table tests start an action on a prepared sprite, update it directly and compare the
 * sprite's values as short texts, which keeps the expected numbers readable. The others go through
 * the node's manager where the clock, the end of the run or changes from outside matter. The last
 * test plays an action and its copy from equal starting values and compares the results.
 */
#include "actions/action_manager.h"
#include "actions/kinds/fades.h"
#include "actions/kinds/transforms.h"
#include "actions/kinds/values.h"
#include "actions/node.h"
#include "base/format.h"
#include "support/engine_test.h"

namespace ZiDadiva {
namespace {

std::string Text(float value) {
    return Format("{0:0.###}", value + 0.f);  // no "-0"
}

std::string Scales(const CCSprite& node) {
    return Text(node.ScaleX()) + "," + Text(node.ScaleY());
}
// The plain scale follows the 3D one, to show that scaling in 3D leaves it alone.
std::string Scales3D(const CCSprite& node) {
    return Text(node.ScaleX3D()) + "," + Text(node.ScaleY3D()) + "," + Text(node.ScaleZ3D()) + " " +
           Scales(node);
}
std::string Angles(const CCSprite& node) {
    return Text(node.RotationX()) + "," + Text(node.RotationY()) + "," + Text(node.RotationZ());
}
std::string Skews(const CCSprite& node) {
    return Text(node.SkewX()) + "," + Text(node.SkewY());
}
std::string Colours(const CCSprite& node) {
    const CCColor3B color = node.GetColor();
    return Format("{0},{1},{2} {3}", color.R, color.G, color.B, node.Opacity());
}

class Looks : public EngineTest {
protected:
    struct At {
        float time;
        const char* expected;
    };
    struct Case {
        Ptr<CCFiniteTimeAction> action;
        std::string (*read)(const CCSprite&);
        std::vector<At> at;
    };

    /// Starts each action on a fresh sprite that `setUp` prepares, and reads it at each time.
    void Expect(void (*setUp)(CCSprite&), const std::vector<Case>& cases) {
        for (const auto& [action, read, at] : cases) {
            const Ptr<CCSprite> sprite = New<CCSprite>();
            sprite->CombineGameObject(nullptr);
            // Prepared before the start, as the actions take their starting values there. The
            // updates are called directly, without the manager's clock, so a case may use times
            // outside 0 to 1.
            setUp(*sprite);
            action->StartWithTarget(sprite);
            for (const auto& [time, expected] : at) {
                action->Update(time);
                EXPECT_EQ(read(*sprite), expected) << typeid(*action).name() << " at " << time;
            }
        }
    }
};

TEST_F(Looks, ScalesTurnsAndSkewsFollowTheirSteps) {
    Expect(
        [](CCSprite& node) {
            // CCScaleBy multiplies: 1.5 by 2 gives 3, with 2.25 half way, and its reverse divides,
            // so a factor of 4 gives 0.375.
            node.SetScale(1.5f);
            node.SetScale3D({1, 2, 4});
            // CCRotateTo starts from the remainder by 360, 370 becoming 10, while CCRotateBy adds
            // to 370 itself. A single angle given to CCRotateTo stands for x and y and sends z to
            // 0.
            node.SetRotation({370, 10, 30});
            // The skew actions start from remainders, by 180 for x and by 360 for y, so 190 and
            // 370 both become 10. CCSkewTo takes a turn of more than 180 the other way round: 10
            // to 200 would be 190, becomes -170 and ends at -160. A turn of exactly -180 stays as
            // it is.
            node.SetSkew({190, 370});
        },
        {
            {New<CCScaleBy>(1, 2), Scales, {{0, "1.5,1.5"}, {0.5f, "2.25,2.25"}, {1, "3,3"}}},
            {New<CCScaleBy>(1, 2)->Reverse(), Scales, {{1, "0.75,0.75"}}},
            {New<CCScaleBy>(1, 2, 4)->Reverse(), Scales, {{1, "0.75,0.375"}}},
            {New<CCScaleTo>(1, 2, 4), Scales, {{0.5f, "1.75,2.75"}, {1, "2,4"}}},
            {New<CCScaleTo3D>(1, 3), Scales3D, {{0.5f, "2,2.5,3.5 1.5,1.5"}, {1, "3,3,3 1.5,1.5"}}},
            {New<CCScaleTo3D>(1, 0, 1, 2), Scales3D, {{0.5f, "0.5,1.5,3 1.5,1.5"}}},
            {New<CCRotateBy>(1, 90), Angles, {{0.5f, "415,55,75"}, {1, "460,100,120"}}},
            {New<CCRotateBy>(1, 10, 20, 30)->Reverse(), Angles, {{1, "360,-10,0"}}},
            {New<CCRotateTo>(1, 90), Angles, {{0, "10,10,30"}, {0.5f, "50,50,15"}, {1, "90,90,0"}}},
            {New<CCRotateTo>(1, 10, 350, -20), Angles, {{0.5f, "10,180,5"}, {1, "10,350,-20"}}},
            {New<CCSkewTo>(1, 10, 10), Skews, {{0, "10,10"}, {1, "10,10"}}},
            {New<CCSkewTo>(1, 100, -100), Skews, {{0.5f, "55,-45"}, {1, "100,-100"}}},
            {New<CCSkewTo>(1, -170, 200), Skews, {{1, "-170,-160"}}},
            {New<CCSkewBy>(1, 30, -30), Skews, {{0.5f, "25,-5"}, {1, "40,-20"}}},
            {New<CCSkewBy>(1, 30, -30)->Reverse(), Skews, {{1, "-20,40"}}},
        });
    Expect(
        [](CCSprite& node) {
            // From -170 to 170 is 340, taken as -20, so x ends at -190; the 370 of y becomes 10,
            // from -350 to -340.
            node.SetSkew({-170, -350});
        },
        {
            {New<CCSkewTo>(1, 170, 20), Skews, {{0.5f, "-180,-345"}, {1, "-190,-340"}}},
        });
    Expect(
        [](CCSprite& node) {
            // Rotation, unlike skew, does not look for the short way: 350 to 10 is a turn of -340
            // that passes 180, and y covers a full 360.
            node.SetRotation({350, -350, 0});
        },
        {
            {New<CCRotateTo>(1, 10, 10, 0), Angles, {{0.5f, "180,-170,0"}, {1, "10,10,0"}}},
        });
}

TEST_F(Looks, FadesAndTintsWriteTheirBytes) {
    Expect(
        [](CCSprite& node) {
            // CCFadeIn and CCFadeOut ignore this 200 and run between 0 and 255, while CCFadeTo
            // starts from it. Fractions are cut, not rounded: 127.5 gives 127. Values outside a
            // byte wrap: at 1.1 the fade's 280 gives 24, and a red of 150 + 200 gives 94.
            node.SetOpacity(200);
            node.SetColor({150, 0, 55});
        },
        {
            {New<CCFadeIn>(1),
             Colours,
             {{0, "150,0,55 0"}, {0.5f, "150,0,55 127"}, {1, "150,0,55 255"}}},
            {New<CCFadeIn>(1), Colours, {{-0.1f, "150,0,55 231"}, {1.1f, "150,0,55 24"}}},
            {New<CCFadeOut>(1), Colours, {{0.5f, "150,0,55 127"}, {1, "150,0,55 0"}}},
            {New<CCFadeIn>(1)->Reverse(), Colours, {{0.25f, "150,0,55 191"}}},
            {New<CCFadeOut>(1)->Reverse(), Colours, {{0.25f, "150,0,55 63"}}},
            {New<CCFadeTo>(1, 0), Colours, {{0.5f, "150,0,55 100"}, {1, "150,0,55 0"}}},
            {New<CCFadeTo>(1, 255), Colours, {{0.5f, "150,0,55 227"}}},
            {New<CCTintBy>(1, -100, 0, 0), Colours, {{0.5f, "100,0,55 200"}, {1, "50,0,55 200"}}},
            {New<CCTintBy>(1, 200, -1, 0), Colours, {{1, "94,255,55 200"}}},
            {New<CCTintBy>(1, -100, 20, 30)->Reverse(), Colours, {{1, "250,236,25 200"}}},
            {New<CCTintTo>(1, 0, 100, 255),
             Colours,
             {{0.5f, "75,50,155 200"}, {1, "0,100,255 200"}}},
        });
}

TEST_F(Looks, AColourActionOnANodeWithoutColourRunsToItsEndAndDoesNothing) {
    const Ptr<CCNode> node = New<CCNode>();
    for (const Ptr<CCAction>& action :
         std::vector<Ptr<CCAction>>{New<CCFadeIn>(1), New<CCFadeOut>(1), New<CCFadeTo>(1, 9),
                                    New<CCTintBy>(1, 9, 9, 9), New<CCTintTo>(1, 9, 9, 9),
                                    New<CCProgressTo>(1, 50), New<CCProgressFromTo>(1, 10, 90)}) {
        node->RunAction(action);
    }
    // The steps stand at 0, 0.5 and 1 s, and at the last the one-second actions end.
    for (int i = 0; i < 3; ++i) node->ActionManager()->Update(0.5f);
    EXPECT_EQ(node->NumberOfRunningActions(), 0);

    const auto progress = New<CCProgressFromTo>(2, 10, 90)->Reverse().As<CCProgressFromTo>();
    EXPECT_EQ(std::pair(progress->From(), progress->To()), std::pair(90.f, 10.f));
    EXPECT_EQ(New<CCProgressTo>(2, 40)->Copy().As<CCProgressTo>()->To(), 40);
    // The action is given an end value but no start to go back to, so asking for its reverse
    // throws.
    EXPECT_THROW(New<CCProgressTo>(2, 40)->Reverse(), std::logic_error);
}

TEST_F(Looks, ABlinkHidesTheFirstHalfOfEachSliceAndRestoresTheNode) {
    for (const bool visible : {true, false}) {
        const Ptr<CCNode> node = New<CCNode>();
        // Set before the start, since the blink puts back at its end the visibility it found.
        node->SetVisible(visible);
        const auto blink = New<CCBlink>(1, 5);
        node->RunAction(blink);
        std::string seen;
        // Five slices of 0.2: 0.05 falls in the hidden first half of a slice and 0.15 in the shown
        // second half. These direct updates leave the clock alone, so the passes below still begin
        // at 0.
        for (float t : {0.05f, 0.15f, 0.25f, 0.35f, 0.85f, 0.95f}) {
            blink->Update(t);
            seen += node->Visible() ? "+" : "-";
        }
        EXPECT_EQ(seen, "-+-+-+");
        std::string stepped;
        for (int i = 0; i < 21; ++i) {
            node->ActionManager()->Update(0.05f);
            stepped += node->Visible() ? "+" : "-";
        }
        // Hidden, then shown, for two frames each; the first frame only starts the clock.
        EXPECT_EQ(stepped.substr(0, 20), "---+--++--++--++--++");
        // The twenty-first step stands at 1 s, where the blink ends and the node's own visibility
        // returns.
        EXPECT_EQ(stepped.back(), visible ? '+' : '-');
        EXPECT_EQ(node->NumberOfRunningActions(), 0);
        EXPECT_EQ(blink->Reverse().As<CCBlink>()->Duration, 1);
    }
}

// A node that takes tween values itself, for a tween that was given no callback.
class Listener final : public CCNode, public ICCActionTweenDelegate {
public:
    void UpdateTweenAction(float value, const std::string& key) override {
        heard += Format("{0}={1:0.##} ", key, value);
    }

    std::string heard;
};

TEST_F(Looks, ATweenHandsItsValueToItsCallbackOrElseToItsNode) {
    std::string heard;
    const CCActionTween::Callback callback = Delegate<void(float, const std::string&)>::Unowned(
        [&heard](float value, const std::string& key) {
            heard += Format("{0}={1:0.##} ", key, value);
        });
    const Ptr<Listener> node = New<Listener>();
    node->RunAction(New<CCActionTween>(2, "width", 0, 10, callback));
    // Reversed, it runs from 2 to 4 and ends at the third pass, so the last two passes add nothing
    // to the node's text.
    node->RunAction(New<CCActionTween>(1, "height", 4, 2)->Reverse());
    for (int i = 0; i < 5; ++i) node->ActionManager()->Update(0.5f);
    EXPECT_EQ(heard, "width=0 width=2.5 width=5 width=7.5 width=10 ");
    EXPECT_EQ(node->heard, "height=2 height=3 height=4 ");

    heard.clear();
    const auto alone = New<CCActionTween>(1, "alpha", 1, 0, callback)->Reverse();
    // With a callback no node is needed; the reverse has kept both the callback and the key.
    alone->StartWithTarget(nullptr);
    alone->Update(0.25f);
    EXPECT_EQ(heard, "alpha=0.25 ");
}

TEST_F(Looks, AQuaternionTurnKeepsWhatElseTurnedTheNode) {
    const Ptr<CCNode> node = New<CCNode>();
    const auto turn = New<CCQuaternionBy>(1, Quat::AngleAxis(90, Vec3::Up()));
    node->RunAction(turn);
    // Starts the clock at 0, so that the next pass makes exactly half of the turn.
    node->ActionManager()->Update(0);
    node->ActionManager()->Update(0.5f);
    EXPECT_NEAR(node->RotationY(), 45, 1e-3);
    // Turned from outside in mid-run: 45 + 45 makes 90, and the second half adds its own 45 for
    // 135. A turn worked out anew from the starting rotation would end at 90 and lose this change.
    node->SetRotationY(node->RotationY() + 45);
    node->ActionManager()->Update(0.5f);
    EXPECT_NEAR(node->RotationY(), 135, 1e-3);
    EXPECT_NEAR(node->RotationX(), 0, 1e-3);
    EXPECT_EQ(node->NumberOfRunningActions(), 0);

    const auto back = turn->Reverse().As<CCActionInterval>();
    back->StartWithTarget(node);
    back->Update(1);
    EXPECT_NEAR(node->RotationY(), 45, 1e-3);
}

TEST_F(Looks, CopiesCarryTheirParametersAndStartAfresh) {
    const Ptr<CCSprite> sprite = New<CCSprite>();
    sprite->CombineGameObject(nullptr);
    const std::vector<Ptr<CCActionInterval>> actions{
        New<CCScaleBy>(2, 3),         New<CCRotateTo>(2, 40, 50, 60),
        New<CCRotateBy>(2, 40),       New<CCSkewBy>(2, 10, 20),
        New<CCTintBy>(2, 10, 20, 30), New<CCTintTo>(2, 1, 2, 3),
        New<CCFadeTo>(2, 7),          New<CCScaleTo3D>(2, 1, 2, 3),
        New<CCBlink>(2, 4),           New<CCQuaternionBy>(2, Quat::AngleAxis(30, Vec3::Right())),
    };
    for (const Ptr<CCActionInterval>& action : actions) {
        const auto copy = action->Copy().As<CCActionInterval>();
        std::vector<std::string> states;
        for (const Ptr<CCActionInterval>& run : {action, copy}) {
            // Both runs begin from the same values, so a difference between the states points to a
            // parameter that the copy lost.
            sprite->SetRotation(0);
            sprite->SetScale(1);
            sprite->SetSkew({});
            sprite->SetScale3D(Vec3::One());
            sprite->SetColor(CCColor3B::Black());
            sprite->SetOpacity(0);
            run->StartWithTarget(sprite);
            run->Update(0.5f);
            states.push_back(Scales3D(*sprite) + " " + Angles(*sprite) + " " + Skews(*sprite) +
                             " " + Colours(*sprite) + (sprite->Visible() ? " shown" : ""));
        }
        EXPECT_EQ(states[0], states[1]);
        // The text of the untouched sprite: an action that did nothing would pass the comparison
        // above. Half way even small arguments show: CCFadeTo with 7 gives 3, and the blink, at
        // the start of its third slice, drops "shown".
        EXPECT_NE(states[0], "1,1,1 1,1 0,0,0 0,0 0,0,0 0 shown") << typeid(*action).name();
        EXPECT_EQ(copy->Duration, 2);
        // Still 0 after the run, as a direct update does not move the clock.
        EXPECT_EQ(copy->Elapsed(), 0);
    }
}

}  // namespace
}  // namespace ZiDadiva
