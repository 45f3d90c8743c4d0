#include "core/timing/game_updater.h"

#include "base/boot.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"

namespace Ko::Util {
namespace {

struct Current : Singleton<Current> {
    Current() { boot::AtShutdown(boot::Stage::ClearRunners, &CGameUpdater::UpdaterDispose); }

    Ref<CGameUpdater> hub;
};

/// Removals never make a hub.
Ref<CGameUpdater> ExistingHub() {
    return Current::HasInstance() ? Current::Instance().hub : nullptr;
}

}  // namespace

template <class... Args>
void CGameUpdater::List<Args...>::Add(const Delegate<void(Args...)>& func) {
    run += func;
    if (func.Target()) pins.emplace(func.Target(), func.PinTarget());
}

template <class... Args>
void CGameUpdater::List<Args...>::Remove(const Delegate<void(Args...)>& func) {
    const size_t before = run.Count();
    run -= func;
    if (run.Count() < before) pins.extract(func.Target());
}

CGameUpdater::Hold::Hold(const DelegateBase& call) {
    if (!call.Target()) return;
    hub = GetUpdater();
    hub->holds.emplace(this, call.PinTarget());
}

CGameUpdater::Hold::~Hold() {
    if (hub) hub->holds.erase(this);
}

void CGameUpdater::AddToUpdater(const Tick& func, bool IgnoreTimeScale) {
    const Ref<CGameUpdater> hub = GetUpdater();
    (IgnoreTimeScale ? hub->onUpdateFixedTime : hub->onUpdate).Add(func);
}

void CGameUpdater::RemoveFromUpdater(const Tick& func) {
    if (const Ref<CGameUpdater> hub = ExistingHub()) {
        hub->onUpdate.Remove(func);
        hub->onUpdateFixedTime.Remove(func);
    }
}

void CGameUpdater::AddUpdateUI(const Tick& func) {
    GetUpdater()->onUpdateUI.Add(func);
}

void CGameUpdater::RemoveUpdateUI(const Tick& func) {
    if (const Ref<CGameUpdater> hub = ExistingHub()) hub->onUpdateUI.Remove(func);
}

void CGameUpdater::AddLateUpdate(const Delegate<>& func) {
    GetUpdater()->onLateUpdate.Add(func);
}

void CGameUpdater::RemoveLateUpdate(const Delegate<>& func) {
    if (const Ref<CGameUpdater> hub = ExistingHub()) hub->onLateUpdate.Remove(func);
}

void CGameUpdater::AddFixedUpdate(const Delegate<>& func) {
    GetUpdater()->onFixedUpdate.Add(func);
}

void CGameUpdater::RemoveFixedUpdate(const Delegate<>& func) {
    if (const Ref<CGameUpdater> hub = ExistingHub()) hub->onFixedUpdate.Remove(func);
}

Ref<CGameUpdater> CGameUpdater::GetUpdater() {
    Ref<CGameUpdater>& hub = Current::Instance().hub;
    if (!hub) hub = SceneObject::Create("updater")->AddComponent<CGameUpdater>();
    return hub;
}

void CGameUpdater::UpdaterDispose() {
    if (const Ref<CGameUpdater> hub = ExistingHub()) {
        Current::Instance().hub = nullptr;
        hub->DropAll();
        hub->Node()->Destroy();
    }
}

void CGameUpdater::OnFrame() {
    onUpdateFixedTime.run(DeltaFixedTime());
    if (!CGameMgr::Paused()) onUpdate.run(DeltaTime());
    if (!CGameMgr::Paused()) onUpdateUI.run(DeltaTime());
}

void CGameUpdater::OnFrameEnd() {
    if (!CGameMgr::Paused()) onLateUpdate.run();
}

void CGameUpdater::OnPhysicsStep() {
    if (!CGameMgr::Paused()) onFixedUpdate.run();
}

void CGameUpdater::OnDestroyed() {
    DropAll();
}

void CGameUpdater::DropAll() {
    onUpdateFixedTime = onUpdate = onUpdateUI = {};
    onLateUpdate = onFixedUpdate = {};
    holds.clear();
}

}  // namespace Ko::Util
