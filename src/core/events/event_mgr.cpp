/*
 * Keeps a list of handlers under each key and calls them in the order they were added. A handler
 * may add or remove others during a dispatch, so DispatchEvent relies on no iterator or reference
 * from before the call.
 */
#include "core/events/event_mgr.h"

#include <algorithm>

#include "base/log.h"
#include "core/util/singletons.h"

void EventMgr::AddEvent(std::string_view key, const EventHandle& handle) {
    std::vector<EventHandle>& list = handlers[std::string(key)];
    if (std::ranges::find(list, handle) == list.end()) {
        list.push_back(handle);
        return;
    }
    // A handler without a target object has no class to name, so the warning calls it a function.
    const Object* target = handle.Target();
    logging::Warning("already exist EventType: {} handle: {}", key,
                     target ? singletons::FullName(typeid(*target)) : "a function");
}

void EventMgr::RemoveEvent(std::string_view key, const EventHandle& handle) {
    if (const auto found = handlers.find(key); found != handlers.end()) {
        std::erase(found->second, handle);
    }
}

void EventMgr::RemoveEvent(std::string_view key) {
    if (const auto found = handlers.find(key); found != handlers.end()) handlers.erase(found);
}

void EventMgr::DispatchEvent(std::string_view key, const EventArgs& args) {
    // A handler may remove the key, so it is looked up afresh each time.
    for (size_t index = 0;; ++index) {
        const auto found = handlers.find(key);
        if (found == handlers.end() || index >= found->second.size()) return;
        // A copy, since the handler may erase its own entry or the whole list while it runs.
        const EventHandle handle = found->second[index];
        logging::Guarded("An event's handler", [&] { handle(args); });
    }
}
