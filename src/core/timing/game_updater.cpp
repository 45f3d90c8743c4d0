/*
 * Fans the engine's frame, frame-end and physics hooks out to five lists of subscribers. Adding a
 * call makes the hub when there is none, while removing one only looks for it. Each list keeps its
 * slots in the order of joining, with an index by target beside them; a removal marks the slot,
 * and `Tidy` sweeps the marks out when no run is under way. Disposal forgets the hub, then empties
 * the lists and holds.
 */
#include "core/timing/game_updater.h"

#include "base/boot.h"
#include "base/scope_exit.h"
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

// An empty call is ignored. An equal call added twice gets two slots, is made twice a run and
// needs two removals.
template <class... Args>
void CGameUpdater::List<Args...>::Add(const Call& func) {
    if (!func) return;
    if (!calls) calls = std::make_shared<Calls>();
    auto slot = std::make_unique<Slot>(
        Slot{.call = func, .pin = func.PinTarget(), .joined = ++calls->joined});
    calls->live.emplace(func.Target(), slot.get());
    calls->slots.push_back(std::move(slot));
}

template <class... Args>
void CGameUpdater::List<Args...>::Remove(const Call& func) {
    if (!calls) return;
    const auto [first, last] = calls->live.equal_range(func.Target());
    auto latest = last;
    for (auto at = first; at != last; ++at) {
        // The order within an equal range says nothing about age, so `joined` decides which is the
        // latest.
        if (at->second->call == func &&
            (latest == last || at->second->joined > latest->second->joined))
            latest = at;
    }
    if (latest == last) return;
    Slot& slot = *latest->second;
    calls->live.erase(latest);
    slot.pin = {};
    // A call that leaves during run 5 gets 5 here: run 5 still makes it, as 5 >= 5, and run 6
    // skips it. A live slot holds `kIn`, which passes for every run.
    slot.leftIn = calls->runs;
    ++calls->removed;
    if (calls->running > 0) {
        // A run under way still makes this call.
        calls->leftInRun.push_back(&slot);
    } else {
        slot.call = {};
        calls->Tidy();
    }
}

template <class... Args>
void CGameUpdater::List<Args...>::Run(Args... args) {
    const std::shared_ptr<Calls> kept = calls;
    if (!kept) return;
    Calls& list = *kept;
    const uint64_t run = ++list.runs;
    ++list.running;
    // Also happens when a call throws; otherwise `running` would stay above zero and block every
    // later sweep. With nested runs, only the outermost one cleans up.
    const ScopeExit ended([&] {
        if (--list.running > 0) return;
        for (Slot* slot : std::exchange(list.leftInRun, {})) slot->call = {};
        list.Tidy();
    });
    // Calls added meanwhile wait for the next run; those removed meanwhile are still made.
    for (size_t place = 0, count = list.slots.size(); place < count; ++place) {
        const Slot& slot = *list.slots[place];
        if (slot.leftIn >= run) slot.call(args...);
    }
}

template <class... Args>
void CGameUpdater::List<Args...>::Calls::Tidy() {
    // Of 10 slots, 4 marked against 6 live are left alone, and 5 against 5 are swept. Waiting this
    // long spreads the cost of a sweep over many removals.
    if (running > 0 || removed < slots.size() - removed) return;
    std::erase_if(slots, [](const std::unique_ptr<Slot>& slot) { return slot->leftIn != kIn; });
    removed = 0;
}

CGameUpdater::Hold::Hold(const DelegateBase& call) {
    // A call without a target needs no hold, so it makes no hub either, and the destructor then
    // has nothing to erase.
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
        // The caller does not say which list it joined, so both are searched.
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
        // Forgotten before the drop, so that calls to the static functions while the subscribers
        // are let go no longer reach this hub.
        Current::Instance().hub = nullptr;
        hub->DropAll();
        hub->Node()->Destroy();
    }
}

void CGameUpdater::OnFrame() {
    onUpdateFixedTime.Run(DeltaFixedTime());
    if (!CGameMgr::Paused()) onUpdate.Run(DeltaTime());
    // Asks again, because a call in the frame list may just have paused the game.
    if (!CGameMgr::Paused()) onUpdateUI.Run(DeltaTime());
}

void CGameUpdater::OnFrameEnd() {
    if (!CGameMgr::Paused()) onLateUpdate.Run();
}

void CGameUpdater::OnPhysicsStep() {
    if (!CGameMgr::Paused()) onFixedUpdate.Run();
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
