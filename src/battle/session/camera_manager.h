#pragma once

#include "engine/scene/scene_object.h"

class Camera;

/// The battle camera's rig, which follows the hero up the room. It is part of the boot scene.
class CameraManager final : public Component {
public:
    /// World units a second.
    static constexpr float Speed = 30;
    static constexpr Vec3 SceneCamInitPos{0, 114, -80};

    /// Throws when the scene has no rig.
    static CameraManager& Instance();
    static bool Exists();

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnStarted() override;
    void OnPhysicsStep() override;

    /// Level with the hero.
    void ResetCameraPosition();
    void CameraPositionZero();
    Vec3 GetCameraPosition() const { return Node()->Position(); }
    void SetCameraPosition(Vec3 position) { Node()->SetPosition(position); }
    void SetCameraSpeed(float value) { speed = value; }
    void ResetCameraSpeed() { speed = Speed; }
    float OriginSpeed() const { return origin.speed; }

    /// Zooms in, as a battle begins.
    void ResetCameraSize();
    /// Widens from there to the size of play.
    void PlayStartAnimate(const Delegate<>& onEnd = {});
    /// The view's size in play on this screen, which the start widens to.
    static float PlaySize();
    void RemoveStartAnimate();

    /// Follows another target, and calls back on reaching it. With `isRestore` it first goes back
    /// to what it followed before, or with `isRestore2Origin` to the hero at the normal speed.
    void MoveSceneCameraToTarget(const Ref<SceneObject>& target, float moveSpeed,
                                 const Delegate<>& callback, bool isRestore, bool isRestore2Origin);
    void RestoreSceneCamera();
    static Ref<SceneObject> OriginTarget();

    void SetSceneCamOriginPos();
    void SetSceneCamGuidePos();

    /// Shows the full-screen filter of the current map style, if it has one.
    void PlayerEffectFilter();
    void StopEffectFilter();

    /// Takes the side bounds from the room table.
    void SetCurrentRoom(int roomid);
    /// The side bound that the rig is not at.
    Vec3 GetCameraEndPosition() const;

    Ref<SceneObject> Target;
    /// Sits exactly on the target instead of chasing it.
    bool CameraFollow = false;
    float speed = Speed;

private:
    struct Pursuit {
        Ref<SceneObject> target;
        bool follow = false;
        float speed = Speed;
    };

    bool MayFollow() const;
    void Arrive();
    void SetCameraRound();
    void UpdateStartAnimate(float delta);

    float minx = 0;
    float maxx = 0;
    Ref<Camera> m_Camera;
    Ref<Camera> uiCamera;
    Ref<SceneObject> Effect_Filter;

    Pursuit origin;
    Pursuit replaced;
    bool restoreOnArrival = false;
    bool restoreToOrigin = false;
    Delegate<> movedCallback;

    float zoomStartTime = 0;
    Delegate<> onZoomEnd;
};
