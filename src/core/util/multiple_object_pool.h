#pragma once

#include <deque>
#include <vector>

#include "engine/loop/random.h"
#include "engine/scene/scene_object.h"

class GameObjectPool;

/// Reuses the items of a list on screen, `T` being an item's component. Its user includes the
/// header of the pool that new items come from.
template <class T, class Source = GameObjectPool>
class MultipleObjectPool {
public:
    void Init(const Ref<SceneObject>& parent, const Ref<SceneObject>& itemTemplate) {
        pool = Source::Create(parent);
        pool->template CreateCache<T>(itemTemplate);
    }

    /// The item given back earliest, or else a new one.
    Ref<T> get() {
        if (cached.empty()) return used.emplace_back(pool->template DeQueue<T>());
        Ref<T> item = used.emplace_back(cached.front());
        cached.pop_front();
        item->Node()->SetActive(true);
        return item;
    }

    void cache(const Ref<T>& item) {
        cached.push_back(item);
        std::erase(used, cached.back());
        cached.back()->Node()->SetActive(false);
    }

    /// Takes back every item, parking it far out of view but still active.
    void clear() {
        for (const Ref<T>& item : std::exchange(used, {})) {
            const int x = Random::Int(-10'000, -5'000);
            item->Node()->SetLocalPosition({x, Random::Int(-50'000, 50'000), 0});
            cached.push_back(item);
        }
    }

    /// Deactivates all but the first `count` of the items given back.
    void hold(int count) {
        for (size_t index = count; index < cached.size(); ++index) {
            cached[index]->Node()->SetActive(false);
        }
    }

private:
    Ref<Source> pool;
    std::vector<Ref<T>> used;
    std::deque<Ref<T>> cached;
};
