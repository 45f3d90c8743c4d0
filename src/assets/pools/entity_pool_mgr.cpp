/*
 * Parks objects in queues by their name and hands them out again, or loads and copies the template
 * when none is parked.
 */
#include "assets/pools/entity_pool_mgr.h"

#include "assets/resource_manager.h"

void EntityPoolMgr::Cache(const Ref<SceneObject>& object, int maxcount) {
    if (!object) return;
    object->SetParent(parking::Node());
    object->SetActive(false);
    parking::Park(mEffectList, object, maxcount);
}

Ref<SceneObject> EntityPoolMgr::Get(const std::string& key) {
    if (const Ref<SceneObject> parked = parking::TakeOldest(mEffectList, key)) {
        parked->SetActive(true);
        parked->SetPosition(parking::kOffstage);
        return parked;
    }
    const Ptr<SceneObject> source = ResourceManager::Load<SceneObject>(key);
    if (!source) return nullptr;
    const Ref<SceneObject> object = source->Instantiate();
    // Cache() files the object under its name, so naming it after the key lets a later Get() find
    // it.
    object->SetName(key);
    return object;
}

void EntityPoolMgr::ReleaseAll() {
    parking::DestroyAll(mEffectList);
}
