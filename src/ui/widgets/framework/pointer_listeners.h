#pragma once

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/pointer/pointer_handlers.h"

class Camera;
class ScrollView;

namespace RoDurir {

/// Callbacks that code hangs on an object, told of its pointer events.
class PointerEventListener : public Component {
public:
    /// Gets the listener's object and the event.
    using EventListenerDeleg = Delegate<void(const Ref<SceneObject>&, const PointerEvent&)>;

    void OnDestroyed() override { _eventFuncs.clear(); }

    /// Twice is allowed, and calls it twice.
    void AddEventCBFunc(const EventListenerDeleg& func) { _eventFuncs.push_back(func); }
    /// Removes the first equal one; the listener goes at once with its last callback.
    void RemoveEventCBFunc(const EventListenerDeleg& func);
    /// Keeps the listener.
    void RemoveEventALLCBF() { _eventFuncs.clear(); }
    /// Kept for the caller; nothing here reads it.
    void SetScrollRect(const Ref<ScrollView>& scrollRect) { _scrollRect = scrollRect; }
    const Ref<ScrollView>& ScrollRect() const { return _scrollRect; }
    void NotifyEventCBFunc(const PointerEvent& eventData);
    size_t CallbackCount() const { return _eventFuncs.size(); }

private:
    std::vector<EventListenerDeleg> _eventFuncs;
    Ref<ScrollView> _scrollRect;
};

/// Tells its callbacks of each press on its object.
class PointerDownListener : public PointerEventListener, public PressHandler {
public:
    void OnPointerDown(const PointerEvent& event) override { NotifyEventCBFunc(event); }
};

/// How code adds, removes and switches pointer listeners on objects. Each does nothing for a null
/// object.
class UIEventListenerMgr {
public:
    /// The `T` on the object, added when there is none.
    template <class T>
    static Ref<T> AddEventListener(const Ref<SceneObject>& go) {
        return go ? go->GetOrAddComponent<T>() : nullptr;
    }
    template <class T>
    static void RegisterEventListener(const Ref<SceneObject>& go,
                                      const PointerEventListener::EventListenerDeleg& callBack,
                                      const Ref<ScrollView>& scrollrect = nullptr) {
        const Ref<T> listener = AddEventListener<T>(go);
        if (!listener) return;
        if (scrollrect) listener->SetScrollRect(scrollrect);
        listener->AddEventCBFunc(callBack);
    }
    template <class T>
    static void ClearEventCallBack(const Ref<SceneObject>& go) {
        if (const Ref<T> listener = Find<T>(go)) listener->RemoveEventALLCBF();
    }
    /// At once.
    template <class T>
    static void RemoveEventListener(const Ref<SceneObject>& go) {
        if (const Ref<T> listener = Find<T>(go)) listener->DestroyNow();
    }
    /// A disabled listener hears nothing.
    template <class T>
    static void SetEnableEventListener(const Ref<SceneObject>& go, bool enable) {
        if (const Ref<T> listener = Find<T>(go)) listener->SetEnabled(enable);
    }
    /// Destroys at once every listener of any kind on the object.
    static void ClearAllEventListener(const Ref<SceneObject>& go);

    /// The current screen's, read again each time; a screen that says 0 reads as 1920 by 1080.
    static float ScreenWidth();
    static float ScreenHeight();

    // Settings for the windows, which nothing here reads; they last for one boot.
    static float& LimitClickTime() { return Settings().LimitClickTime; }
    static float& LimitDragLenghtX() { return Settings()._limitDragLengthX; }
    static float& LimitDragLenghtY() { return Settings()._limitDragLengthY; }

private:
    struct Values {
        Values();

        float LimitClickTime = 1;  // seconds
        float _limitDragLengthX = 1.f / 96;
        float _limitDragLengthY = 1.f / 72;
        float _screenWidth = 0;
        float _screenHeight = 0;
    };
    static Values& Settings();

    template <class T>
    static Ref<T> Find(const Ref<SceneObject>& go) {
        return go ? go->GetComponent<T>() : nullptr;
    }
};

/// How long a press has lasted, by the real clock.
class PressTimeCondition {
public:
    void Init(float needPressTime) { _needPressTime = needPressTime; }
    void ResetPress() { _startTime = -1; }
    void StartPress();
    bool CheckIsStartPress() const { return _startTime >= 0; }
    bool CheckIsConditionReady() const;

private:
    float _startTime = -1;  // real seconds since start-up, or -1 while not pressed
    float _needPressTime = 0;
};

/// How hard the finger presses.
class PressPowerCondition {
public:
    void Init(float needPressPower) { _needPressPower = needPressPower; }
    bool CheckIsConditionReady() const;

private:
    float _needPressPower = 0;
};

/// Tells its callback when a press has lasted long and hard enough, and when it no longer does.
class PressBehaviour : public Component, public PressHandler {
public:
    /// Gets the object and whether the press is ready now.
    using Callback = Delegate<void(const Ref<SceneObject>&, bool)>;

    static Ref<PressBehaviour> Get(const Ref<SceneObject>& go);
    /// At the end of the frame.
    static void Remove(const Ref<SceneObject>& go);
    /// Whether this device measures how hard a finger presses.
    static bool CheckIsTouchPressureSupported();

    void Init(const Callback& cb, float pressTime, float pressPower);
    bool isPressConditionReady() const { return _isPressConditionReady; }

    void OnFrame() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    bool _isPressConditionReady = false;
    bool _isInPress = false;
    PressPowerCondition _pressPowerCondition;
    PressTimeCondition _pressTimeCondition;
    Callback _callBack;
};

/// Keeps its object on the screen point of a target, each seen through the camera of its layer.
class FollowBehaviour : public Component {
public:
    static Ref<FollowBehaviour> Get(const Ref<SceneObject>& go);
    /// At the end of the frame.
    static void Remove(const Ref<SceneObject>& go);
    /// The first running camera, lowest depth first, that sees the layer.
    static Ref<Camera> GetCameraByLayer(int layer);

    void SetTarget(const Ref<SceneObject>& targetTrsf) { SetTarget(targetTrsf, 0, 0); }
    /// The offset is in the follower's local space.
    void SetTarget(const Ref<SceneObject>& targetTrsf, float offset_x, float offset_y);

    void OnFrameEnd() override;

private:
    Ref<Camera> _followCamera;
    Ref<SceneObject> _followTrsf;
    Ref<Camera> _targetCamera;
    Ref<SceneObject> _targetTrsf;
    Vec2 _offset;
};

}  // namespace RoDurir
