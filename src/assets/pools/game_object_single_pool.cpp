/*
 * Keeps a template and a stack of parked copies for each key, in one map that the static methods
 * share through `PerBoot`. `Instantiate` makes sure of the pool and then goes through `Get`, which
 * switches a copy on and cuts it loose. `Release` does the reverse: it stacks the copy, switches
 * it off and hangs it under the component's node.
 */
#include "assets/pools/game_object_single_pool.h"

#include "assets/resource_manager.h"

namespace {

struct PoolCache {
    Ref<SceneObject> origin;
    std::vector<Ref<SceneObject>> parked;
};

struct State {
    std::map<std::string, PoolCache> cacheDict;
};

std::map<std::string, PoolCache>& Pools() {
    return PerBoot<State>().cacheDict;
}

PoolCache* Find(const std::string& key) {
    const auto found = Pools().find(key);
    return found == Pools().end() ? nullptr : &found->second;
}

}  // namespace

bool GameObjectSinglePool::HasPool(const std::string& path) {
    return Pools().contains(path);
}

// The copies are made from the loaded template itself. A copy of it kept as the pool's origin, to
// copy from, would stand in the world for as long as the pool lives, seen by the player.
void GameObjectSinglePool::CreatePool(const std::string& path) {
    if (!HasPool(path)) CreatePool(path, ResourceManager::Load<SceneObject>(path));
}

void GameObjectSinglePool::CreatePool(const std::string& poolKey, const Ref<SceneObject>& origin) {
    // An empty template makes no pool, so `Get` then gives nothing and the next `Instantiate`
    // tries the load again.
    if (origin) Pools().emplace(poolKey, PoolCache{origin});
}

Ref<SceneObject> GameObjectSinglePool::Instantiate(const std::string& resPath) {
    CreatePool(resPath);
    return Get(resPath);
}

Ref<SceneObject> GameObjectSinglePool::Get(const std::string& poolKey) {
    PoolCache* pool = Find(poolKey);
    if (!pool) return nullptr;
    Ref<SceneObject> object;
    // Entries whose object was destroyed while parked are popped and passed over. With A below a
    // destroyed B, the first round drops B, the second takes A and pops it, and the loop ends.
    for (; !object && !pool->parked.empty(); pool->parked.pop_back()) object = pool->parked.back();
    if (!object) object = pool->origin->Instantiate();
    object->SetActive(true);
    object->SetParent(nullptr);
    return object;
}

bool GameObjectSinglePool::Release(const std::string& poolKey, const Ref<SceneObject>& object) {
    PoolCache* pool = Find(poolKey);
    if (!pool) return false;
    if (!pool->parked.empty() && pool->parked.back() == object) {
        logging::Error(
            "Internal error. Trying to destroy object that is already released to pool.");
        return true;
    }
    pool->parked.push_back(object);
    object->SetActive(false);
    object->SetParent(Instance()->Node());
    return true;
}

void GameObjectSinglePool::DeletePool(const std::string& path) {
    // `Clear` passes a key that lives in the very node being removed. `extract` keeps that node in
    // `removed`, so `path` stays valid until the end.
    const auto removed = Pools().extract(path);
    if (!removed) return;
    for (const Ref<SceneObject>& object : removed.mapped().parked) {
        if (object) object->Destroy();
    }
}

void GameObjectSinglePool::Clear() {
    while (!Pools().empty()) DeletePool(Pools().begin()->first);
}
