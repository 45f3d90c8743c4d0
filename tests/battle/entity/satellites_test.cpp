/*
 * Checks how a ring spaces the objects added to it, how it places the two balls of each, and how
 * its pivot turns tick by tick until it is disposed. The layout test runs no frames, so the
 * turning step plays no part in its angles.
 */
#include "battle/entity/satellites/entity_rotate_ball.h"
#include "support/client/core_test.h"

namespace {

class RotateBalls : public CoreTest {
protected:
    /// A pair of balls, as the ring's objects are.
    static Ref<SceneObject> Pair() {
        const Ref<SceneObject> pair = SceneObject::Create("pair");
        for (const char* name : {"0", "1"}) SceneObject::Create(name)->SetParent(pair);
        return pair;
    }
    static float Yaw(const Ref<SceneObject>& o) {
        const float yaw = o->LocalEulerAngles().y;
        // Brings a negative yaw into the range up to 360, so -120 reads as 240. The small margin
        // keeps a yaw that is zero but for rounding from turning into almost 360.
        return yaw < -0.01f ? yaw + 360 : yaw;
    }

    Ref<SceneObject> owner = SceneObject::Create("owner");
    Ptr<CEntityRotateBall> ring = New<CEntityRotateBall>();
};

TEST_F(RotateBalls, ObjectsSpreadOverTheArcWithTheirBallsOnEitherSide) {
    ring->SetRadius(3.5f);
    ring->Init(owner, "RotateAttribute", -5, 180);
    for (int i = 0; i < 3; ++i) ring->AddAttrRotate(Pair());
    std::vector<float> yaws;
    for (const Ref<SceneObject>& o : ring->Objects()) yaws.push_back(Yaw(o));
    // Object i stands at i * arc / count: 180 / 3 gives 0, 60 and 120 degrees. With a ball on
    // either side of each object, half a circle is enough to space all six balls evenly.
    EXPECT_NEAR(yaws[1], 60, 0.01f);
    EXPECT_NEAR(yaws[2], 120, 0.01f);
    EXPECT_FLOAT_EQ(ring->Objects()[0]->Find("0")->LocalPosition().x, 3.5f);
    EXPECT_FLOAT_EQ(ring->Objects()[0]->Find("1")->LocalPosition().x, -3.5f);

    ring->RotateAngle = 360;
    // Lays out the objects already in the ring for the new arc: 360 / 3 gives 0, 120 and 240
    // degrees.
    ring->RefreshRotateAttrPos();
    EXPECT_NEAR(Yaw(ring->Objects()[1]), 120, 0.01f);
    EXPECT_NEAR(Yaw(ring->Objects()[2]), 240, 0.01f);
}

TEST_F(RotateBalls, TheRingTurnsByItsStepEachTickAndStopsOnceDisposed) {
    ring->Init(owner, "RotateAttribute", 5, 180);
    ring->AddAttrRotate(Pair());
    RunFrames(3);
    // Three ticks of 5 degrees each.
    EXPECT_NEAR(ring->Pivot()->LocalEulerAngles().y, 15, 0.01f);
    ring->Dispose();
    RunFrames(3);
    EXPECT_NEAR(ring->Pivot()->LocalEulerAngles().y, 15, 0.01f);
}

}  // namespace
