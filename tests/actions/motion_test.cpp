/*
 * Checks the paths that moves, jumps, curves, splines, follows and camera orbits give a node. Most
 * cases call StartWithTarget and then Update with a share of the run, which tests the path without
 * any clock; others go through RunAction and the action manager, where passes carry seconds.
 * Positions are turned into short text before they are compared, which hides float noise and makes
 * failures readable. A recurring question is whether an action adds to what else moved its node or
 * overwrites it.
 */
#include "actions/action_manager.h"
#include "actions/kinds/camera_actions.h"
#include "actions/kinds/composites.h"
#include "actions/kinds/moves.h"
#include "actions/kinds/splines.h"
#include "actions/math/spline_math.h"
#include "actions/node.h"
#include "actions/types/camera.h"
#include "base/format.h"
#include "support/engine_test.h"

namespace ZiDadiva {
namespace {

// Rounding to three decimals lets exact string comparison stand in for a tolerance: 70.3125 reads
// as 70.313.
std::string Text(float value) {
    return Format("{0:0.###}", value + 0.f);  // no "-0"
}

std::string Where(const CCNode& node) {
    return Text(node.PositionX()) + "," + Text(node.PositionY());
}

class Motion : public EngineTest {
protected:
    struct At {
        // A share of the run from 0 to 1, not seconds: the two-second CCMoveTo is at 25,12.5 for
        // 0.25, a quarter of the way.
        float time;
        const char* expected;
    };
    struct Case {
        Ptr<CCActionInterval> action;
        CCPoint start;
        std::vector<At> at;
    };

    /// Starts each action on a node at its start, and reads the node at each time.
    void Expect(const std::vector<Case>& cases) {
        for (const auto& [action, start, at] : cases) {
            // The position has to be set before StartWithTarget, because relative actions measure
            // from where the node stands at their start.
            node->SetPosition(start);
            action->StartWithTarget(node);
            for (const auto& [time, expected] : at) {
                action->Update(time);
                EXPECT_EQ(Where(*node), expected) << typeid(*action).name() << " at " << time;
            }
        }
    }
    // An action's first pass counts as time zero, so a one-second action needs five passes of
    // 0.25, not four.
    void Pass(float dt, int count) {
        while (count-- > 0) node->ActionManager()->Update(dt);
    }

    Ptr<CCNode> node = New<CCNode>();
};

TEST_F(Motion, PositionActionsFollowTheirPaths) {
    // Both control points are the same, so at 0.5 the height is (3 + 3) / 8 * 100 = 75. For
    // CCBezierBy these points are offsets from the start; for CCBezierTo they are absolute, so
    // starting at x = 100 gives 100 / 8 + 50 = 62.5.
    const CCBezierConfig arch{{50, 100}, {50, 100}, {100, 0}};
    // A jump's height follows 4 * h * f * (1 - f), with f the share of the current hop: two hops
    // at 0.125 give f = 0.25 and 7.5. A CCMoveTo reversed before it has started has no distance to
    // undo, so its node stays at 5,5.
    Expect({
        {New<CCMoveBy>(1, CCPoint(100, 0)),
         {10, 20},
         {{0, "10,20"}, {0.5f, "60,20"}, {1, "110,20"}}},
        {New<CCMoveTo>(2, CCPoint(100, 50)), {0, 0}, {{0.25f, "25,12.5"}, {1, "100,50"}}},
        {New<CCJumpBy>(1, CCPoint(0, 0), 10, 2),
         {0, 0},
         {{0.125f, "0,7.5"}, {0.25f, "0,10"}, {0.5f, "0,0"}, {0.75f, "0,10"}, {1, "0,0"}}},
        {New<CCJumpBy>(1, CCPoint(100, 0), 10, 1), {0, 0}, {{0.5f, "50,10"}, {1, "100,0"}}},
        {New<CCJumpTo>(1, CCPoint(100, 0), 10, 1), {50, 0}, {{0.5f, "75,10"}, {1, "100,0"}}},
        {New<CCBezierBy>(1, arch), {0, 0}, {{0.5f, "50,75"}, {1, "100,0"}}},
        {New<CCBezierBy>(1, arch)->Reverse().As<CCActionInterval>(),
         {100, 0},
         {{0.25f, "70.313,56.25"}, {0.5f, "50,75"}, {1, "0,0"}}},
        {New<CCBezierTo>(1, arch), {100, 0}, {{0.5f, "62.5,75"}, {1, "100,0"}}},
        {New<CCMoveBy>(1, CCPoint(100, 0))->Reverse().As<CCActionInterval>(),
         {0, 0},
         {{1, "-100,0"}}},
        {New<CCMoveTo>(1, CCPoint(100, 0))->Reverse().As<CCActionInterval>(), {5, 5}, {{1, "5,5"}}},
        {New<CCJumpBy>(1, CCPoint(100, 0), 10, 1)->Reverse().As<CCActionInterval>(),
         {100, 0},
         {{0.5f, "50,10"}, {1, "0,0"}}},
    });
}

TEST_F(Motion, APositionActionWithoutANodeDoesNothing) {
    const CCBezierConfig arch{{50, 100}, {50, 100}, {100, 0}};
    for (const Ptr<CCActionInterval>& action : std::vector<Ptr<CCActionInterval>>{
             New<CCMoveBy>(1, CCPoint(1, 2)), New<CCMoveTo>(1, CCPoint(1, 2)),
             New<CCMoveBy3D>(1, Vec3(1, 2, 3)), New<CCJumpBy>(1, CCPoint(1, 2), 3, 4),
             New<CCJumpTo>(1, CCPoint(1, 2), 3, 4), New<CCBezierBy>(1, arch),
             New<CCBezierTo>(1, arch)}) {
        action->StartWithTarget(node);
        // Stop lets go of the node, so the Update after it must return without touching a position
        // or a missing target.
        action->Stop();
        action->Update(0.5f);
    }
    EXPECT_EQ(Where(*node), "0,0");
    EXPECT_EQ(node->Position3D(), Vec3::Zero());
}

TEST_F(Motion, MovesByCarryWhatElseMovesTheNodeAndMovesToDoNot) {
    node->RunAction(New<CCMoveBy>(1, CCPoint(100, 0)));
    // Both actions write the position in the same passes, so the result is 100,50 only if each
    // adds its own step to the other's.
    node->RunAction(New<CCJumpBy>(1, CCPoint(0, 50), 0, 1));
    Pass(0.25f, 5);
    EXPECT_EQ(Where(*node), "100,50");

    const auto to = New<CCMoveTo>(1, CCPoint(100, 0));
    node->SetPosition(0, 0);
    node->RunAction(to);
    Pass(0.5f, 2);
    // CCMoveTo writes its own path over the outside change, so the 40 is gone after the next pass.
    node->SetPosition(0, 40);
    Pass(0.25f, 1);
    EXPECT_EQ(Where(*node), "75,0");
    Pass(0.25f, 1);
    EXPECT_EQ(Where(*node), "100,0");

    const auto bezier = New<CCBezierBy>(1, CCBezierConfig{{0, 10}, {10, 10}, {10, 0}});
    node->SetPosition(0, 0);
    bezier->StartWithTarget(node);
    bezier->Update(0.5f);
    // The curve alone would end at 10,0; the shift of 5 made halfway is carried along to 15,0.
    node->SetPosition(node->Position() + CCPoint(5, 0));
    bezier->Update(1);
    EXPECT_EQ(Where(*node), "15,0");
}

TEST_F(Motion, AMoveIn3DLeavesThePlanarPositionAlone) {
    // The planar and the 3D position are separate values on a node without an object, so the 3D
    // move must leave 7,8 as it is.
    node->SetPosition(7, 8);
    node->SetPosition3D({1, 2, 3});
    const auto move = New<CCMoveBy3D>(1, Vec3(10, 0, -4));
    move->StartWithTarget(node);
    move->Update(0.5f);
    node->SetPosition3D(node->Position3D() + Vec3(0, 1, 0));
    move->Update(1);
    EXPECT_EQ(node->Position3D(), Vec3(11, 3, -1));
    EXPECT_EQ(Where(*node), "7,8");
    EXPECT_THROW(move->Reverse(), std::logic_error);
}

// The second repetition starts on the target, so the distance has to be worked out again at each
// start. The jump covers 50 the first time and 0 the second; reusing the 50 would end at 150.
TEST_F(Motion, JumpsAndCurvesToAPointLandOnItAtEveryRepetition) {
    const auto jump = New<CCRepeat>(New<CCJumpTo>(1, CCPoint(100, 0), 10, 1), 2);
    const auto curve =
        New<CCRepeat>(New<CCBezierTo>(1, CCBezierConfig{{0, 9}, {9, 9}, {30, 30}}), 2);
    for (const Ptr<CCRepeat>& repeat : {jump, curve}) {
        node->SetPosition(50, 0);
        repeat->StartWithTarget(node);
        repeat->Update(0.5f);
        const std::string first = Where(*node);
        repeat->Update(0.75f);
        repeat->Update(1);
        EXPECT_EQ(Where(*node), first);
    }
}

TEST_F(Motion, SplinesPassTheirPointsInEqualShares) {
    // Four points give four equal shares, not three: point i is reached at i / 4, and the last
    // quarter stays about the last point. With tension 0 it can overshoot there, as at 0.9, where
    // the curve is 0.6 into that share and x is -0.048 * 10 = -0.48. Tension 1 removes the
    // overshoot, and 5 acts like 1. CCCardinalSplineBy takes the points as offsets from the node's
    // start.
    const std::vector<CCPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    Expect({
        {New<CCCardinalSplineTo>(4, square, 0),
         {3, 3},
         {{0, "0,0"},
          {0.125f, "5,-0.625"},
          {0.25f, "10,0"},
          {0.5f, "10,10"},
          {0.75f, "0,10"},
          {0.9f, "-0.48,10"},
          {1, "0,10"}}},
        {New<CCCardinalSplineTo>(4, square, 1), {0, 0}, {{0.9f, "0,10"}}},
        {New<CCCatmullRomTo>(4, square), {0, 0}, {{0.125f, "5,-0.313"}, {0.25f, "10,0"}}},
        {New<CCCardinalSplineTo>(4, square, 5), {0, 0}, {{0.125f, "5,0"}}},
        {New<CCCardinalSplineBy>(4, square, 1), {100, 100}, {{0.125f, "105,100"}, {1, "100,110"}}},
        {New<CCCardinalSplineTo>(4, square, 1)->Reverse().As<CCActionInterval>(),
         {0, 0},
         {{0, "0,10"}, {0.25f, "10,10"}, {1, "0,0"}}},
        {New<CCCardinalSplineBy>(3, std::vector<CCPoint>{{0, 0}, {10, 0}, {10, 10}}, 1)
             ->Reverse()
             .As<CCActionInterval>(),
         {10, 10},
         {{0, "10,10"}, {1.f / 3, "10,0"}, {1, "0,0"}}},
    });

    const auto by = New<CCCatmullRomBy>(4, square);
    const auto copy = by->Copy().As<CCCardinalSplineBy>();
    // The addresses are compared, so a copy has to share the list of points rather than duplicate
    // it.
    EXPECT_EQ(&copy->Points(), &by->Points());
    EXPECT_THROW(New<CCCardinalSplineTo>(1, std::vector<CCPoint>{}, 0), std::invalid_argument);
}

TEST_F(Motion, ASplineKeepsWhatElseMovedItsNode) {
    const auto spline = New<CCCardinalSplineTo>(2, std::vector<CCPoint>{{0, 0}, {10, 0}}, 1);
    spline->StartWithTarget(node);
    spline->Update(0.25f);
    // The spline adds its steps to the node's position, so this shift of 5 survives to the end,
    // even though the action's points are absolute.
    node->SetPosition(node->Position() + CCPoint(5, 0));
    spline->Update(0.5f);
    EXPECT_EQ(Where(*node), "15,0");
    spline->Update(1);
    EXPECT_EQ(Where(*node), "15,0");
}

TEST_F(Motion, TheSplineFunctionRunsFromItsSecondPointToItsThird) {
    const CCPoint p0(-7, 3), p1(1, 2), p2(4, 9), p3(11, -5);
    // The two outer points only shape the bend. At 0 and 1 their weights vanish whatever the
    // tension, which is why exact equality is expected.
    for (float tension : {-1.f, 0.f, 0.5f, 1.f, 3.f}) {
        EXPECT_EQ(CCSplineMath::CCCardinalSplineAt(p0, p1, p2, p3, tension, 0), p1);
        EXPECT_EQ(CCSplineMath::CCCardinalSplineAt(p0, p1, p2, p3, tension, 1), p2);
    }
    // Tension above 1 is held at 1.
    EXPECT_EQ(CCSplineMath::CCCardinalSplineAt(p0, p1, p2, p3, 3, 0.5f),
              CCSplineMath::CCCardinalSplineAt(p0, p1, p2, p3, 1, 0.5f));
    EXPECT_EQ(CCSplineMath::QuadBezier(0, 10, 0, 0.5f), 5);
    EXPECT_EQ(CCSplineMath::CubicBezier(0, 50, 50, 100, 0.5f), 50);
}

TEST_F(Motion, AFollowKeepsItsNodeInTheMiddleWithinTheWorld) {
    const Ptr<CCNode> hero = New<CCNode>();
    // The numbers fit a view of 1334 by 750. Without a world the node moves to the middle minus
    // the hero: 667 - 100 = 567. With a world 2000 wide, x stays between 1334 - 2000 = -666 and 0.
    // A world narrower than the view is centred on that axis, (1334 - 1000) / 2 = 167, and one
    // smaller on both axes leaves the node at 9,9.
    const struct {
        CCRect world;
        CCPoint hero;
        const char* expected;
    } cases[] = {
        {CCRect::Zero, {100, 50}, "567,325"},
        {CCRect::Zero, {-1000, 5000}, "1667,-4625"},
        {{0, 0, 2000, 1000}, {100, 50}, "0,0"},
        {{0, 0, 2000, 1000}, {1000, 500}, "-333,-125"},
        {{0, 0, 2000, 1000}, {5000, 5000}, "-666,-250"},
        {{100, 50, 2000, 1000}, {0, 0}, "-100,-50"},
        {{0, 0, 1000, 2000}, {0, 0}, "167,0"},
        {{0, 0, 1000, 700}, {0, 0}, "9,9"},
    };
    for (const auto& [world, at, expected] : cases) {
        node->SetPosition(9, 9);
        hero->SetPosition(at);
        const auto follow = New<CCFollow>(hero, world);
        node->RunAction(follow);
        Pass(1, 2);
        EXPECT_EQ(Where(*node), expected) << world.ToString();
        EXPECT_EQ(follow->BoundarySet(), world != CCRect::Zero);
        // A follow does not finish by itself, so it has to be stopped before the next case.
        EXPECT_EQ(node->NumberOfRunningActions(), 1);
        node->StopAllActions();
    }

    // The follow must not keep its node alive, and it ends once that node is gone.
    node->RunAction(New<CCFollow>(New<CCNode>(), CCRect::Zero));
    Collector::Collect();  // frees the followed node, which nothing owns
    Pass(1, 1);
    EXPECT_EQ(node->NumberOfRunningActions(), 0);
}

TEST_F(Motion, AnOrbitSwingsTheEyeAroundTheCentre) {
    // A NaN radius or angle tells the orbit to start from the camera's current value; the deltas
    // are then added to it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float eyeDistance = CCCamera::GetZEye();
    const struct {
        CCVector3 eye;
        Ptr<CCOrbitCamera> orbit;
        std::vector<At> at;
    } cases[] = {
        {{0, 0, 2}, New<CCOrbitCamera>(1, nan, 0, nan, 90, nan, 0), {{0, "0,0,2"}, {1, "2,0,0"}}},
        {{-3, 0, 0},
         New<CCOrbitCamera>(1, nan, 3, nan, 0, nan, 90),
         {{0, "-3,0,0"}, {1, "0,-6,0"}}},
        {{0, 4, 3},
         New<CCOrbitCamera>(1, 1, 1, 90, -90, 0, 180),
         {{0, "1,0,0"}, {0.5f, "0,1.061,1.061"}, {1, "0,0,2"}}},
    };
    for (const auto& [start, orbit, at] : cases) {
        node->Camera = New<CCCamera>();
        // A centre away from the origin shows that the orbit turns about the centre. Offsets are
        // in units of eyeDistance, like the orbit's radius.
        node->Camera->SetCenterXyz(1 * eyeDistance, 2 * eyeDistance, 3 * eyeDistance);
        node->Camera->SetEyeXyz(start.X * eyeDistance + 1 * eyeDistance,
                                start.Y * eyeDistance + 2 * eyeDistance,
                                start.Z * eyeDistance + 3 * eyeDistance);
        // The camera must be in place first, since starting is when NaN arguments are filled from
        // the eye. In the third case nothing is NaN, so the eye at 0,4,3 is ignored; halfway, the
        // radius is 1.5 and the angles 45 and 90 degrees, giving 1.5 * sin 45 = 1.061.
        orbit->StartWithTarget(node);
        for (const auto& [time, expected] : at) {
            orbit->Update(time);
            const CCVector3 v = node->Camera->GetEyeXyz() - node->Camera->GetCenterXyz();
            EXPECT_EQ(Text(v.X / eyeDistance) + "," + Text(v.Y / eyeDistance) + "," +
                          Text(v.Z / eyeDistance),
                      expected)
                << time;
        }
    }

    float radius = 0, zenith = 0, azimuth = 0;
    // The offset from the centre is (-2, 0.5, 0) in eye distances, with a planar length of
    // sqrt(4.25). Because x is negative, the azimuth is pi minus the arcsine, and z = 0 makes the
    // zenith pi / 2.
    node->Camera->SetEyeXyz(-1 * eyeDistance, 2 * eyeDistance + 0.5f * eyeDistance,
                            3 * eyeDistance);
    const auto orbit = New<CCOrbitCamera>(1, 0, 0, 0, 0, 0, 0);
    orbit->StartWithTarget(node);
    orbit->SphericalRadius(radius, zenith, azimuth);
    EXPECT_FLOAT_EQ(azimuth, 3.1415927f - std::asin(0.5f / std::sqrt(4.25f)));
    EXPECT_FLOAT_EQ(zenith, 3.1415927f / 2);
    EXPECT_EQ(orbit->Reverse().As<CCReverseTime>()->Duration, 1);
}

}  // namespace
}  // namespace ZiDadiva
