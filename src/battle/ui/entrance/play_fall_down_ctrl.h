#pragma once

#include "core/timing/c_action.h"
#include "engine/scene/component.h"

class CEntityHero;
class Curve;

/// A hero's drop into the room under a parachute: it falls along a curve, lands with dust and a
/// shock ring, the camera shakes, and only then does the player get the stick.
class PlayFallDownCtrl1 final : public Object {
public:
    static constexpr float mDropTime = 1.2f;
    static constexpr float starty = 20;
    static constexpr float kEndDelay = 0.6f;

    void Init(const Ref<CEntityHero>& hero);
    void StartDrop();
    void Dispose();

    bool Falling() const { return bDropStart; }

private:
    void OnUpdate(float deltaTime);
    void Land();
    void SpawnLandingEffect(const char* name);
    void End();

    CAction action{this};
    bool bDropStart = false;
    bool bDropStart0 = false;
    float mDropStartTime = 0;
    float mAlphaSan = 1;
    const Curve* curve = nullptr;
    Ref<SceneObject> obj_Parachute;
    Ref<CEntityHero> _EntityHero;
    bool subscribed = false;
};

/// The shock ring of a landing: its "Plane" widens on the ground until the ring goes.
class VibrationScreen final : public Component {
public:
    static constexpr float speed = 5;     // of the scale, a second
    static constexpr float wavetime = 2;  // seconds

    void OnCreated() override;
    void OnFrame() override;

private:
    Ref<SceneObject> child;
    float currenttime = 0;
};
