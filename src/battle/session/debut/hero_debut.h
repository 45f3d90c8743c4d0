#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

class Curve;
class SceneObject;

/// The hero's entrance: a plane crosses the sky, the hero falls from it along a curve, lands with a
/// thump and a shake, and only then does the room start to run. Subclasses add a parachute, a
/// drop-down effect, or hide the hero during the fall; the hero's debut skin chooses which.
class HeroDebutBase : public Object {
public:
    /// By the entrance's name, "HeroDebut" and the skin id; an unknown name gives the default.
    static Ptr<HeroDebutBase> Create(const std::string& name);

    void Init();
    void StartDrop();
    void Dispose();
    bool IsInited() const { return _isInited; }
    void SetCallbackEnd(Delegate<> callback) { _callbackEnd = std::move(callback); }
    /// Moves what falls to the height of the fall, and hides it until the fall begins.
    Ref<SceneObject> SetDroper(const Ref<SceneObject>& droper, std::optional<Vec3> posInit = {},
                               std::optional<float> dropY = {});
    Ref<SceneObject> SetDroper(const std::string& pathRes, std::optional<Vec3> posInit,
                               std::optional<float> dropY, bool isDestroy);
    void SetPlaneOffset(float offset);

    static constexpr float kTimeStartDrop = 2.7f;  // of plane time before the fall

protected:
    virtual void OnDispose();
    virtual void OnInit() {}
    virtual void OnStartDrop() {}
    virtual void OnDroping(float /*percent*/) {}
    virtual void OnDroped() {}

    /// Nothing when the template does not load.
    Ref<SceneObject> CreateObj(const std::string& pathRes, std::optional<Vec3> position = {},
                               std::optional<Color> color = {}, bool isDestroy = true);
    /// The hero's character id and its effect folder.
    static int HeroId();
    static std::string HeroEffectPath();
    static Vec3 HeroPosition();

    std::string _pathResPlane = "Assets/DynamicAssets/Resource/player/FlyPlane.prefab";
    float mDropTime = 1.2f;
    float starty = 24;
    Ref<SceneObject> _droper;
    std::vector<Ref<SceneObject>> _objsNeedDestroy;

private:
    void OnUpdate(float delta);
    void UpdatePlane(float delta);
    void UpdateDroper(float delta);
    void Land();
    void OnPostDroped();
    void CreateVFXCamera();

    bool _isDroped = false;
    bool _canDrop = false;
    bool _isInited = false;
    float mDropStartTime = 0;
    float plane_fly_time = 0;
    int frameCount = 0;
    Ref<SceneObject> obj_plane;
    Delegate<> _callbackEnd;
    const Curve* curve = nullptr;
    Tween startDrop;
};

/// With a parachute that fades near the ground, and a drop-down effect about the landing.
class HeroDebutDefault : public HeroDebutBase {
protected:
    void OnInit() override;
    void OnDroping(float percent) override;
    void OnDroped() override;
    void OnDispose() override;
    virtual void OnPlayVFXDebut() {}

    float _time2VFXDebut = 3.95f;
    std::string _nameVFXDebut = "EffHeroDropDown.prefab";
    Vec3 _offsetVFXDebut;
    Ref<SceneObject> _VFXDebut;

private:
    void PlayVFXDebut();

    Ref<SceneObject> obj_Parachute;
    float mAlphaSan = 1;
    Tween vfxDebut;
};

/// The default with the hero's own drop-down effect, sooner.
class HeroDebut100100 : public HeroDebutDefault {
protected:
    void OnInit() override;
};

/// The same, with an effect that falls along with the hero.
class HeroDebut100200 : public HeroDebutDefault {
protected:
    void OnInit() override;
    void OnPlayVFXDebut() override;
};

/// No parachute: the hero is hidden while it falls, and shows as it lands.
class HeroDebut100300 : public HeroDebutBase {
protected:
    void OnInit() override;
    void OnStartDrop() override;
    void OnDroped() override;
};
