/*
 * Passes pointer events to registered callbacks, reports long presses and keeps one object on the
 * screen point of another. Listeners hold a list of callbacks, and the manager adds, finds and
 * destroys them by type. A press starts its clock on pointer down, is checked every frame and ends
 * on pointer up; its callback hears only changes of state. Following needs SetTarget first, which
 * picks the cameras that OnFrameEnd then uses each frame.
 */
#include "ui/widgets/framework/pointer_listeners.h"

#include <algorithm>

#include "base/boot.h"
#include "base/log.h"
#include "engine/input/input.h"
#include "engine/loop/time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace RoDurir {

REGISTER_COMPONENT(PointerDownListener);
REGISTER_COMPONENT(PressBehaviour);
REGISTER_COMPONENT(FollowBehaviour);

namespace {

constexpr float kFallbackWidth = 1920;
constexpr float kFallbackHeight = 1080;
/// What a press counts as where no touch measures its pressure, as a mouse's does.
constexpr float kMousePressure = 0.001f;

float ScreenOr(int size, float fallback) {
    return size == 0 ? fallback : static_cast<float>(size);
}

}  // namespace

void PointerEventListener::RemoveEventCBFunc(const EventListenerDeleg& func) {
    // A callback added twice loses one entry here and stays registered with the other.
    const auto found = std::find(_eventFuncs.begin(), _eventFuncs.end(), func);
    if (found != _eventFuncs.end()) _eventFuncs.erase(found);
    // The listener is gone after this, so a caller must not go on using it once it has removed the
    // last callback.
    if (_eventFuncs.empty()) DestroyNow();
}

void PointerEventListener::NotifyEventCBFunc(const PointerEvent& eventData) {
    // A callback may remove itself or others.
    const std::vector<EventListenerDeleg> calls = _eventFuncs;
    // Runs over the copy, so changes to the list cannot disturb the loop; a callback added
    // meanwhile is first called at the next event.
    for (const EventListenerDeleg& call : calls) call(Node(), eventData);
}

UIEventListenerMgr::Values::Values()
    : _screenWidth(ScreenOr(Screen::Width(), kFallbackWidth)),
      _screenHeight(ScreenOr(Screen::Height(), kFallbackHeight)) {}

UIEventListenerMgr::Values& UIEventListenerMgr::Settings() {
    return PerBoot<Values>();
}

void UIEventListenerMgr::ClearAllEventListener(const Ref<SceneObject>& go) {
    if (!go) return;
    // Asks for the base type, which also finds derived listeners such as PointerDownListener.
    for (const Ref<PointerEventListener>& listener : go->GetComponents<PointerEventListener>()) {
        listener->DestroyNow();
    }
}

float UIEventListenerMgr::ScreenWidth() {
    return Settings()._screenWidth = ScreenOr(Screen::Width(), kFallbackWidth);
}

float UIEventListenerMgr::ScreenHeight() {
    return Settings()._screenHeight = ScreenOr(Screen::Height(), kFallbackHeight);
}

void PressTimeCondition::StartPress() {
    _startTime = Time::RealNow();
}

bool PressTimeCondition::CheckIsConditionReady() const {
    // The start is checked first because -1 marks no press: at 10 seconds on the clock, the
    // subtraction alone would give 11 seconds of pressing.
    return CheckIsStartPress() && _needPressTime <= Time::RealNow() - _startTime;
}

// The pressure is fixed at 0.001, so a required power of 0 or 0.001 passes and one of 0.5 does
// not; in the first case the time alone decides.
bool PressPowerCondition::CheckIsConditionReady() const {
    // The mouse that stands in for the finger measures no pressure, nor does any touch here.
    const float pressure = kMousePressure;
    return pressure >= _needPressPower;
}

Ref<PressBehaviour> PressBehaviour::Get(const Ref<SceneObject>& go) {
    return go->GetOrAddComponent<PressBehaviour>();
}

void PressBehaviour::Remove(const Ref<SceneObject>& go) {
    if (const Ref<PressBehaviour> found = go->GetComponent<PressBehaviour>()) found->Destroy();
}

bool PressBehaviour::CheckIsTouchPressureSupported() {
    return false;
}

void PressBehaviour::Init(const Callback& cb, float pressTime, float pressPower) {
    _callBack = cb;
    _pressTimeCondition.Init(pressTime);
    // Stops the clock as well, so an Init in the middle of a press waits for the next pointer down
    // before time counts again.
    _pressTimeCondition.ResetPress();
    _pressPowerCondition.Init(pressPower);
}

void PressBehaviour::OnPointerDown(const PointerEvent&) {
    _isInPress = true;
    // A second finger during the press keeps the first one's start.
    if (!_pressTimeCondition.CheckIsStartPress()) _pressTimeCondition.StartPress();
}

// Calls back only when readiness changes. With a press time of 0.5 and a start at 10.0, a frame at
// 10.4 says nothing, the first from 10.5 on reports true, and later ones are silent.
void PressBehaviour::OnFrame() {
    if (!_isInPress) return;
    const bool ready =
        _pressTimeCondition.CheckIsConditionReady() && _pressPowerCondition.CheckIsConditionReady();
    if (ready == _isPressConditionReady) return;
    // Stored before the call, so a callback that asks isPressConditionReady sees the new state.
    _isPressConditionReady = ready;
    _callBack(Node(), ready);
}

void PressBehaviour::OnPointerUp(const PointerEvent&) {
    _isInPress = false;
    _pressTimeCondition.ResetPress();
    // A press let go before it was ready never reported true, so no false is sent either.
    if (!std::exchange(_isPressConditionReady, false)) return;
    _callBack(Node(), false);
}

Ref<FollowBehaviour> FollowBehaviour::Get(const Ref<SceneObject>& go) {
    return go->GetOrAddComponent<FollowBehaviour>();
}

void FollowBehaviour::Remove(const Ref<SceneObject>& go) {
    if (const Ref<FollowBehaviour> found = go->GetComponent<FollowBehaviour>()) found->Destroy();
}

Ref<Camera> FollowBehaviour::GetCameraByLayer(int layer) {
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera->SeesLayer(layer)) return camera;
    }
    return nullptr;
}

// The cameras are looked up here and kept; after either object changes its layer, SetTarget has to
// be called again. A null target makes the next OnFrameEnd log an error and remove this component.
void FollowBehaviour::SetTarget(const Ref<SceneObject>& targetTrsf, float offset_x,
                                float offset_y) {
    _followTrsf = Node();
    _targetTrsf = targetTrsf;
    _offset = {offset_x, offset_y};
    _followCamera = GetCameraByLayer(_followTrsf->Layer());
    _targetCamera = targetTrsf ? GetCameraByLayer(targetTrsf->Layer()) : nullptr;
}

void FollowBehaviour::OnFrameEnd() {
    if (!_followTrsf || !_followCamera || !_targetTrsf || !_targetCamera) {
        logging::Error(
            "FollowBehaviour :: UpdateFollow :((_followTrsf == null) || (_followCamera == null) "
            "|| (_targetTrsf == null) || (_targetCamera == null))");
        Destroy();
        // Destroy does not stop this call, and the code below uses all four references.
        return;
    }
    const Vec3 screen = _targetCamera->WorldToScreen(_targetTrsf->Position());
    // The follower's distance from its own camera serves as the depth at which the target's screen
    // point is turned back into a world position.
    const float depth = (_followTrsf->Position() - _followCamera->Node()->Position()).Length();
    _followTrsf->SetPosition(_followCamera->ScreenToWorld({screen.x, screen.y, depth}));
    const Vec3 local = _followTrsf->LocalPosition();
    // The position was computed afresh above, so the offset does not add up from frame to frame.
    // Local z is set to 0, which keeps the follower in its parent's plane.
    _followTrsf->SetLocalPosition({local.x + _offset.x, local.y + _offset.y, 0});
}

}  // namespace RoDurir
