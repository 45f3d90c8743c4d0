/*
 * Stores one state for each kind of red point and tells the listeners of a kind when it is set. A
 * question about a marker first passes PreRedPointState, which can settle it by the player's
 * level, and otherwise falls to the stored state.
 */
#include "ui/frame/windows/red_point_module.h"

#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/facades/task_tables.h"
#include "config/game/game_state.h"
#include "config/schema/task.h"
#include "ui/frame/game/frame_links.h"

REGISTER_MODULE(RedPoint_Module);

namespace {

// OnCreate makes an entry for each kind listed here and SetRedPoint never adds one, so a new kind
// must be listed: otherwise its state is dropped and asking for it logs an error.
constexpr RedPointType kAllTypes[] = {
    RedPointType::SuggestMelt,          RedPointType::CatchNewSoldier,
    RedPointType::CanGetOfflineAward,   RedPointType::CanGetOfflineProgressAward,
    RedPointType::OfflineAwardHint,     RedPointType::CanExploreNormal,
    RedPointType::ShoppingFreeElements, RedPointType::HeroCanUpgrade};

// Rows of the system-lock table whose level opens a kind's marker.
constexpr int kExploreLock = 1;
constexpr int kSoldierLock = 2;
constexpr int kHeroUpgradeLock = 12;

// The level in the row is itself enough: with an iLvl of 5, level 4 is below and level 5 is not.
bool BelowLevelOf(int lockRow) {
    return GameState::Current().PlayerLevel() <
           CDTMgr::Instance().DT_SystemLock.GetItemByID(lockRow)->iLvl;
}

IRedPointListener& AsListener(const Ref<Object>& listener) {
    return dynamic_cast<IRedPointListener&>(*listener);
}

}  // namespace

void RedPoint_Module::OnCreate() {
    for (const RedPointType type : kAllTypes) s_redPointsState.emplace(type, AnyValue());
}

void RedPoint_Module::SetRedPoint(RedPointType type, AnyValue state) {
    RedPoint_Module& module = GetModule();
    if (const auto found = module.s_redPointsState.find(type);
        found != module.s_redPointsState.end())
        found->second = std::move(state);
    const auto listeners = module.s_listeners.find(type);
    if (listeners == module.s_listeners.end()) return;
    // A copy, since a listener may unregister itself while it is told.
    for (const Ref<Object>& listener : std::vector(listeners->second)) {
        if (listener) AsListener(listener).OnUpdateRedPoint(type);
    }
}

bool RedPoint_Module::RedPointState(RedPointType type) {
    // The test is whether there is an answer, not what it is: a held false ends the question here,
    // and only an empty optional goes on to the stored state.
    if (const std::optional<bool> gated = PreRedPointState(type)) return *gated;
    return CheckRedPointState(type);
}

std::optional<bool> RedPoint_Module::PreRedPointState(RedPointType type) {
    switch (type) {
        case RedPointType::CatchNewSoldier:
            if (BelowLevelOf(kSoldierLock)) return false;
            return std::nullopt;
        case RedPointType::CanExploreNormal:
            if (BelowLevelOf(kExploreLock)) return false;
            return std::nullopt;
        case RedPointType::OfflineAwardHint:
            if (BelowLevelOf(kSoldierLock)) return false;
            // The hint's own entry is not read; it follows the award's state once the level is
            // reached.
            return CheckRedPointState(RedPointType::CanGetOfflineAward);
        case RedPointType::HeroCanUpgrade:
            if (BelowLevelOf(kHeroUpgradeLock)) return false;
            return CheckRedPointState(type);
        default: return std::nullopt;
    }
}

bool RedPoint_Module::CheckRedPointState(RedPointType type) {
    const auto& states = GetModule().s_redPointsState;
    const auto found = states.find(type);
    if (found == states.end()) {
        logging::Error("【红点】指定类型的红点未注册到系统中：{}，请检查", +static_cast<int>(type));
        return false;
    }
    // What counts is that a value is present, so a marker is switched off by storing an empty
    // AnyValue.
    return !found->second.IsNone();
}

// Gives the raw state without the level check, so it may hold a value while RedPointState says
// false.
AnyValue RedPoint_Module::RedPointData(RedPointType type) {
    const auto& states = GetModule().s_redPointsState;
    const auto found = states.find(type);
    if (found == states.end()) {
        logging::Error("【红点】指定类型的红点未注册到系统中：{}，请检查", +static_cast<int>(type));
        return {};
    }
    return found->second;
}

void RedPoint_Module::RegisterListener(const Ref<Object>& listener) {
    if (!listener) return;
    const std::optional<std::vector<RedPointType>> types = AsListener(listener).ListRedPoint();
    if (!types) return;
    for (const RedPointType type : *types) {
        std::vector<Ref<Object>>& list = GetModule().s_listeners[type];
        if (std::ranges::find(list, listener) == list.end()) list.push_back(listener);
    }
}

void RedPoint_Module::UnRegisterListener(const Ref<Object>& listener) {
    if (!listener) return;
    // Searches the lists of all kinds rather than asking ListRedPoint, so it also works if the
    // listener's answer has changed since it registered.
    for (auto& [type, list] : GetModule().s_listeners) std::erase(list, listener);
}

void RedPoint_Module::InitializeData() {
    SetRedPoint(RedPointType::CanGetOfflineAward,
                frame_links::CanGetOfflineAward() ? AnyValue(true) : AnyValue());
}
