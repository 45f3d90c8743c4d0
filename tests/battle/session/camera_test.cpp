/*
 * Checks the battle camera's opening zoom and its passing move to another target. The fixture
 * builds a small rig, with the camera two levels below the manager's node, and adds the
 * CameraManager last, when the camera is already in place.
 */
#include "engine/render/camera.h"
#include "battle/session/camera_manager.h"
#include "engine/scene/scene_object.h"
#include "support/client/core_test.h"

namespace {

class BattleCamera : public CoreTest {
protected:
    BattleCamera() {
        const Ref<SceneObject> child = SceneObject::Create("Child", rig);
        lens = SceneObject::Create("Camera", child)->AddComponent<Camera>();
        rig->AddComponent<CameraManager>();
        RunFrames();
    }

    const Ref<SceneObject> rig = SceneObject::Create("CameraManager");
    Ref<Camera> lens;
};

TEST_F(BattleCamera, EveryOpeningZoomsOutFromCloseInAThirdOfASecond) {
    int ends = 0;
    for (int opening = 0; opening < 2; ++opening) {
        // The second opening starts 0.2 s into the first, before that one is done. It zooms from 6
        // again and the first never reports its end, so `ends` is 1 and not 2.
        CameraManager::Instance().PlayStartAnimate(Delegate<>::Unowned([&ends] { ++ends; }));
        EXPECT_NEAR(lens->orthographicSize, 6, 1e-4);
        RunSeconds(0.2f);
        EXPECT_GT(lens->orthographicSize, 6);
        EXPECT_LT(lens->orthographicSize, 11.5f);
    }
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(lens->orthographicSize, 11.5f);
    EXPECT_EQ(ends, 1);
}

TEST_F(BattleCamera, ATargetOfTheSceneIsLeftForTheOneBefore) {
    CameraManager& camera = CameraManager::Instance();
    const Ref<SceneObject> boss = SceneObject::Create("Boss");
    const Ref<SceneObject> before = SceneObject::Create("Before");
    camera.Target = before;
    camera.MoveSceneCameraToTarget(boss, 5, {}, false, false);
    EXPECT_EQ(camera.Target, boss);
    EXPECT_EQ(camera.speed, 5);
    camera.RestoreSceneCamera();
    EXPECT_EQ(camera.Target, before);
    EXPECT_EQ(camera.speed, CameraManager::Speed);
}

}  // namespace
