/*
 * Queues waiting objects by name: `Park` adds at the back, while `TakeOldest` and `Trim` remove
 * from the front, so a queue stays in order of arrival.
 */
#include "assets/pools/parking.h"

#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"

namespace parking {

Ref<SceneObject> Node() {
    return CGameMgr::ObjNode().m_PoolParent();
}

void Park(Queues& queues, const Ref<SceneObject>& object, int most) {
    const auto [entry, isNew] = queues.try_emplace(object->Name());
    if (!isNew && std::ssize(entry->second) >= most) return object->Destroy();
    entry->second.push_back(object);
}

Ref<SceneObject> TakeOldest(Queue& queue) {
    while (!queue.empty()) {
        const Ref<SceneObject> oldest = queue.front();
        queue.pop_front();
        if (oldest) return oldest;
    }
    return nullptr;
}

Ref<SceneObject> TakeOldest(Queues& queues, std::string_view key) {
    const auto found = queues.find(key);
    return found == queues.end() ? nullptr : TakeOldest(found->second);
}

void Trim(Queue& queue, int keep) {
    // Entries of destroyed objects count towards the size too: with five entries and a `keep` of
    // 3, the two at the front go, whether or not their objects still exist.
    for (; std::ssize(queue) > keep; queue.pop_front()) {
        if (queue.front()) queue.front()->Destroy();
    }
}

void DestroyAll(Queues& queues) {
    for (auto& [key, queue] : queues) Trim(queue, 0);
    queues.clear();
}

}  // namespace parking
