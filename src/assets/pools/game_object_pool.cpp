/*
 * Keeps named caches, each with a template, the objects handed out and the objects parked. Take()
 * moves an object from parked to handed out, copying the template when none is parked, and
 * EnQueue() moves it back. CreateCache() must come before Take() for a name.
 */
#include "assets/pools/game_object_pool.h"

#include "assets/pools/parking.h"
#include "base/log.h"

Ref<GameObjectPool> GameObjectPool::Create(const Ref<SceneObject>& parent) {
    const Ref<SceneObject> object = SceneObject::Create("LocalPool", parent);
    object->SetActive(false);
    return object->AddComponent<GameObjectPool>();
}

void GameObjectPool::CreateCache(const std::string& cacheName, const Ref<SceneObject>& copyItem) {
    CreateCache(cacheName, Node(), copyItem);
}

void GameObjectPool::CreateCache(const std::string& cacheName, const Ref<SceneObject>& parent,
                                 const Ref<SceneObject>& copyItem) {
    if (!m_Cache.emplace(cacheName, Cache{copyItem, parent}).second) {
        throw std::logic_error(fmt::format("The pool has a cache \"{}\" already", cacheName));
    }
}

Ref<SceneObject> GameObjectPool::Take(const std::string& cacheName, const std::string& name) {
    Cache* cache = Find(cacheName);
    if (!cache) throw std::logic_error(fmt::format("The pool has no cache \"{}\"", cacheName));
    return cache->Dequeue(name);
}

void GameObjectPool::EnQueue(const std::string& cacheName, const Ref<SceneObject>& item) {
    if (Cache* cache = Find(cacheName)) return cache->EnQueue(item);
    // The item is left as it was, neither hidden nor parked.
    logging::Info("enqueue {} dont have", cacheName);
}

void GameObjectPool::Collect(const std::string& cacheName) {
    if (Cache* cache = Find(cacheName)) cache->Collect();
}

void GameObjectPool::ClearCache(const std::string& cacheName) {
    if (Cache* cache = Find(cacheName)) cache->Destroy();
}

// Unlike ClearCache(), this also forgets the caches, so each must be created again before the next
// Take().
void GameObjectPool::ClearAllCache() {
    for (auto& [name, cache] : m_Cache) cache.Destroy();
    m_Cache.clear();
}

GameObjectPool::Cache* GameObjectPool::Find(const std::string& cacheName) {
    const auto found = m_Cache.find(cacheName);
    return found == m_Cache.end() ? nullptr : &found->second;
}

Ref<SceneObject> GameObjectPool::Cache::Dequeue(const std::string& name) {
    Ref<SceneObject> item = parking::TakeOldest(cache);
    if (!item) item = copyItem->Instantiate();
    collection.push_back(item);
    // Without a name, a reused object keeps the one from its last use.
    if (!name.empty()) item->SetName(name);
    item->SetActive(true);
    return item;
}

// Takes `item` by value because Collect() passes an element of `collection`, which the erase below
// removes.
void GameObjectPool::Cache::EnQueue(Ref<SceneObject> item) {
    // Comes before the check for empty, so that empty references leave the list too; otherwise the
    // loop in Collect() would not end.
    std::erase(collection, item);
    if (!item) return;
    item->SetActive(false);
    item->SetParent(rootParent);
    cache.push_back(item);
}

void GameObjectPool::Cache::Collect() {
    while (!collection.empty()) EnQueue(collection.back());
}

void GameObjectPool::Cache::Destroy() {
    // Brings back what is handed out first, so that the loop destroys those objects as well as the
    // parked ones.
    Collect();
    while (const Ref<SceneObject> item = parking::TakeOldest(cache)) item->DestroyNow();
}
