/*
 * Scales the pointer router's drag threshold at start, keeps the result and publishes itself;
 * forbidding drags swaps in the largest int, and allowing them puts the kept value back.
 */
#include "ui/frame/windows/game_system_event_control.h"

#include <limits>

#include "core/game/game_mgr.h"
#include "engine/ui/pointer/pointer_router.h"

REGISTER_COMPONENT(GameSystemEvent_Control);

Ref<GameSystemEvent_Control> GameSystemEvent_Control::Instance() {
    return PerBoot<Ref<GameSystemEvent_Control>>();
}

void GameSystemEvent_Control::OnStarted() {
    int& threshold = PointerRouter::Instance().dragThreshold;
    // Truncates: 10 at a width scale of 1.25 becomes 12.
    threshold = static_cast<int>(static_cast<float>(threshold) * CGameMgr::WidthScale());
    defaultDragThreshold = threshold;
    PerBoot<Ref<GameSystemEvent_Control>>() = this;
}

void GameSystemEvent_Control::SetDragEnable(bool value) {
    if (value == bEnable) return;
    bEnable = value;
    PointerRouter::Instance().dragThreshold =
        value ? defaultDragThreshold : std::numeric_limits<int>::max();
}
