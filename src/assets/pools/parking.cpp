#include "assets/pools/parking.h"

namespace parking {

Ref<SceneObject> TakeOldest(Queue& queue) {
    while (!queue.empty()) {
        const Ref<SceneObject> oldest = queue.front();
        queue.pop_front();
        if (oldest) return oldest;
    }
    return nullptr;
}

void Trim(Queue& queue, int keep) {
    for (; std::ssize(queue) > keep; queue.pop_front()) {
        if (queue.front()) queue.front()->Destroy();
    }
}

void DestroyAll(Queues& queues) {
    for (auto& [key, queue] : queues) Trim(queue, 0);
    queues.clear();
}

}  // namespace parking
