/*
 * Steers the battle camera's rig. In a physics step that `MayFollow` allows, the rig either sits
 * on `Target` or closes in on it, and within the snap distance `Arrive` ends a scripted move.
 * `Target`, `CameraFollow` and `speed` are the one live pursuit; `origin`, filled in `OnStarted`,
 * and `replaced`, filled as a move begins, are what it can return to. The opening zoom runs apart
 * from this, on the updater, and changes the view's size alone.
 */
#include "battle/session/camera_manager.h"

#include <algorithm>
#include <cmath>

#include "assets/resource_manager.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/level_play_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/room_tables.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"

REGISTER_COMPONENT(CameraManager);

namespace {

constexpr float kStartSize = 6;     // zoomed in, as a battle opens
constexpr float kPlaySize = 11.5f;  // the width of a room and a margin
constexpr float kStartSeconds = 0.35f;
constexpr float kSnapDistance = 0.2f;  // along z, within which the rig sits on its target
constexpr char kFilterPath[] = "effect/battle/filter/battle_filter_";

Ref<CameraManager>& Current() {
    return PerBoot<Ref<CameraManager>>();
}

/// A screen narrower than the design sees more, so that the room's width stays in view.
float SizeRatio() {
    const float design = static_cast<float>(CGameMgr::DesignWidth) / CGameMgr::DesignHeight;
    const float screen =
        static_cast<float>(CGameMgr::ScreenWidth()) / static_cast<float>(CGameMgr::ScreenHeight());
    // With a design aspect of 0.5625, a screen of 0.45 gives 1.25, which makes the play size
    // 14.375. A width of 0 falls back to 1.
    return screen > 0 ? design / screen : 1;
}

Ref<SceneObject> HeroNode() {
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    return hero ? hero->Node() : nullptr;
}

}  // namespace

bool CameraManager::Exists() {
    return static_cast<bool>(Current());
}

CameraManager& CameraManager::Instance() {
    if (!Current()) throw std::runtime_error("The scene has no camera rig");
    return *Current();
}

void CameraManager::Describe(Fields& fields) {
    fields("speed", speed)("minx", minx)("maxx", maxx)("uiCamera", uiCamera);
}

void CameraManager::OnCreated() {
    Current() = this;
}

void CameraManager::OnStarted() {
    Current() = this;
    if (const Ref<SceneObject> camera = Node()->Find("Child/Camera"))
        m_Camera = camera->GetComponent<Camera>();
    ResetCameraSize();
    // The canvas that the interface camera draws places it again at every layout.
    if (uiCamera) {
        const Ref<SceneObject> camera = uiCamera->Node();
        camera->SetLocalPosition({static_cast<float>(CGameMgr::ScreenWidth()) * 0.5f,
                                  static_cast<float>(CGameMgr::ScreenHeight()) * 0.5f,
                                  camera->LocalPosition().z * 0.5f});
    }
    // The target stays null here, because `OriginTarget` looks the hero up at the time of a
    // restore.
    origin = {.target = nullptr, .follow = CameraFollow, .speed = speed};
}

bool CameraManager::MayFollow() const {
    if (CGameMgr::Paused() || !CGameMgr::IsInGame()) return false;
    const ECreateRoomState state = CGameBattleMgr::Instance().RoomState();
    if (state != ECreateRoomState::Runing && state != ECreateRoomState::Throughing) return false;
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    // `OnPhysicsStep` reads `Target` without a check of its own, so the last condition must stay.
    return hero && !hero->GetIsDead() && Target;
}

void CameraManager::OnPhysicsStep() {
    if (!MayFollow()) return;
    const Vec3 target = Target->Position();
    // This way returns before `Arrive` and `SetCameraRound`, so it neither ends a move nor keeps
    // to the side bounds.
    if (CameraFollow) {
        Node()->SetPosition(target);
        return;
    }
    const Vec3 rig = Node()->Position();
    const float distance = std::abs(rig.z - target.z);
    if (distance < kSnapDistance) {
        Node()->SetPosition(target);
        Arrive();
    } else {
        // The rig closes in on z twice in one step, and on x and y from 0, as it always has.
        const float share = std::min(speed * CGameUpdater::DeltaTime() / distance, 1.f);
        // At 30 units a second, a step of 0.02 s and 10 units to go, `share` is 0.06: z closes by
        // 0.6 and then by 0.06 of the 9.4 left, 1.164 in all.
        const Vec3 first{0, 0, rig.z + share * (target.z - rig.z)};
        Node()->SetPosition(first + std::max(share, 0.f) * (target - first));
    }
    SetCameraRound();
}

void CameraManager::Arrive() {
    // `Arrive` runs in each step spent within the snap distance, so the callback is taken out
    // before the call and runs once for a move. The restore comes before it, so that a new move
    // begun in the callback is not undone.
    Delegate<> callback = std::move(movedCallback);
    movedCallback = {};
    if (restoreOnArrival) {
        restoreOnArrival = false;
        RestoreSceneCamera();
    }
    callback();
}

void CameraManager::SetCameraRound() {
    Vec3 position = Node()->Position();
    // Below `minx` gives `minx` and above `maxx` gives `maxx`, in that order, so that bounds the
    // wrong way round give `maxx` to a position above both.
    if (position.x < minx)
        position.x = minx;
    else if (position.x > maxx)
        position.x = maxx;
    position.y = 0;
    Node()->SetPosition(position);
}

void CameraManager::ResetCameraPosition() {
    const Ref<SceneObject> hero = HeroNode();
    if (!hero) {
        CameraPositionZero();
        return;
    }
    if (!Target) Target = hero;
    Node()->SetPosition({0, 0, hero->Position().z});
    SetCameraRound();
}

void CameraManager::CameraPositionZero() {
    Node()->SetPosition({});
}

float CameraManager::PlaySize() {
    return kPlaySize * SizeRatio();
}

void CameraManager::ResetCameraSize() {
    if (m_Camera) m_Camera->orthographicSize = kStartSize * SizeRatio();
}

// A call during a running zoom starts over from the small size, and the earlier `onEnd` is
// replaced without being called.
void CameraManager::PlayStartAnimate(const Delegate<>& onEnd) {
    ResetCameraSize();
    RemoveStartAnimate();
    onZoomEnd = onEnd;
    zoomStartTime = CGameUpdater::TimeAlive();
    CGameUpdater::AddToUpdater({this, &CameraManager::UpdateStartAnimate});
}

void CameraManager::RemoveStartAnimate() {
    CGameUpdater::RemoveFromUpdater({this, &CameraManager::UpdateStartAnimate});
}

void CameraManager::UpdateStartAnimate(float) {
    const float ratio = SizeRatio();
    // Time since the start sets the size, not a sum of frames: 0.175 s in, `t` is 0.5 and the size
    // 8.75 times the ratio.
    const float t = (CGameUpdater::TimeAlive() - zoomStartTime) / kStartSeconds;
    if (t < 1) {
        if (m_Camera)
            m_Camera->orthographicSize = kStartSize * ratio + t * (kPlaySize - kStartSize) * ratio;
        return;
    }
    // The last frame lands at or past 1, so the exact size is set. Unregistering and clearing come
    // before the call, which lets `onEnd` begin another zoom.
    if (m_Camera) m_Camera->orthographicSize = kPlaySize * ratio;
    RemoveStartAnimate();
    Delegate<> onEnd = std::move(onZoomEnd);
    onZoomEnd = {};
    onEnd();
}

void CameraManager::MoveSceneCameraToTarget(const Ref<SceneObject>& target, float moveSpeed,
                                            const Delegate<>& callback, bool isRestore,
                                            bool isRestore2Origin) {
    // Saved before it is overwritten. If a move is still under way, that move's target and speed
    // are what is saved, and its callback is dropped.
    replaced = {.target = Target, .follow = CameraFollow, .speed = speed};
    Target = target;
    // Arrival is only noticed while chasing; with this left on, the callback would not run.
    CameraFollow = false;
    speed = moveSpeed;
    restoreToOrigin = isRestore2Origin;
    restoreOnArrival = isRestore;
    movedCallback = callback;
}

void CameraManager::RestoreSceneCamera() {
    // The choice comes from the latest move, so a restore needs a move before it: until then
    // `replaced` has no target, which would stop the rig.
    const Pursuit& back = restoreToOrigin ? origin : replaced;
    Target = restoreToOrigin ? OriginTarget() : back.target;
    CameraFollow = back.follow;
    speed = back.speed;
}

Ref<SceneObject> CameraManager::OriginTarget() {
    return HeroNode();
}

void CameraManager::SetSceneCamOriginPos() {
    if (const Ref<SceneObject> camera = Node()->Find("Child/Camera"))
        camera->SetLocalPosition(SceneCamInitPos);
}

void CameraManager::SetSceneCamGuidePos() {
    if (const Ref<SceneObject> camera = Node()->Find("Child/Camera"))
        camera->SetLocalPosition(LevelPlayMgr::GuideLevelCamPos);
}

void CameraManager::StopEffectFilter() {
    if (Effect_Filter) Effect_Filter->SetActive(false);
}

void CameraManager::PlayerEffectFilter() {
    const std::string style = CGameSpriteMgr::GetStylePrefix();
    if (Effect_Filter) {
        if (Effect_Filter->Name().find(style) != std::string::npos) {
            Effect_Filter->SetActive(true);
            return;
        }
        Effect_Filter->Destroy();
        Effect_Filter = nullptr;
    }
    // Only some styles have a light of their own.
    const Ptr<SceneObject> filter =
        ResourceManager::LoadIfAny<SceneObject>(std::string(kFilterPath) + style + ".prefab");
    if (!filter) return;
    const Ref<SceneObject> child = Node()->Find("Child");
    Effect_Filter = filter->Instantiate(child ? child : Node());
    Effect_Filter->SetLocalPosition({});
    Effect_Filter->SetLocalRotation({});
    Effect_Filter->SetLocalScale(Vec3::One());
    Effect_Filter->SetActive(true);
}

void CameraManager::SetCurrentRoom(int roomid) {
    const auto row = CDTMgr::Instance().DT_Room_Room.GetItemByID(roomid);
    if (!row) return;
    // Left bound first: "-2|2" gives `minx` -2 and `maxx` 2. A missing row or fewer than two
    // numbers keep the previous bounds.
    const std::vector<float> bounds = CDTMgr::SpliteStrToFloat(row->sCameraRound, '|');
    if (bounds.size() < 2) return;
    minx = bounds[0];
    maxx = bounds[1];
}

Vec3 CameraManager::GetCameraEndPosition() const {
    const Vec3 rig = Node()->Position();
    // The exact comparison works because `SetCameraRound` assigns the bound itself. From anywhere
    // but `minx`, the middle included, the answer is `minx`.
    return {rig.x == minx ? maxx : minx, rig.y, 0};
}
