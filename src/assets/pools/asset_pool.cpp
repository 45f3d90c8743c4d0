/*
 * Hands out instances by key and takes them back for reuse. A getter first looks for a parked
 * entry with the key; if there is none, the scene object and component getters have AssetManager
 * make an instance and list it when the load is done. Recycling finds the entry by the instance's
 * identity, deactivates it, hangs it under a root node of the pool and marks it parked. Entries
 * stay listed while their instance is handed out, so destroying by key reaches those too. The
 * three lists belong to the boot, not to the pool component, whose own state is the two root
 * nodes.
 */
#include "assets/pools/asset_pool.h"

#include "base/boot.h"
#include "base/log.h"

namespace Base {
namespace {

struct Lists {
    std::vector<PoolData> objects;
    std::vector<PoolData> components;
    std::vector<PoolData> others;
};

Lists& Shared() {
    return PerBoot<Lists>();
}

/// Puts a handed-out instance where it was asked for, and wakes it.
void Place(const Ref<SceneObject>& object, const Ref<SceneObject>& parent, Vec3 position,
           const Quat& rotation) {
    // The parent comes first because the position and rotation that follow are local to it.
    // Without a parent the object keeps the one it has.
    if (parent) object->SetParent(parent, Keep::WorldPose);
    object->SetLocalPosition(position);
    object->SetLocalRotation(rotation);
    if (!object->ActiveSelf()) object->SetActive(true);
}

// The first parked entry in list order, or null. The pointer goes into the vector, so an append or
// erase may end its validity; the getters copy the instance out before they run a callback.
PoolData* Parked(std::vector<PoolData>& list, const std::string& key) {
    for (PoolData& data : list) {
        if (data.IsInPool && data.Key == key) return &data;
    }
    return nullptr;
}

// Matches the very instance, not its key, and finds it whether it is parked or handed out.
PoolData* Holding(std::vector<PoolData>& list, const Object* object) {
    for (PoolData& data : list) {
        if (data.InstObj.Get() == object) return &data;
    }
    return nullptr;
}

/// A component stands for its object; other objects are left alone.
void DestroyInstance(const Ref<Object>& instance) {
    if (const Ref<Component> component = instance.As<Component>()) {
        AssetManager::ReleaseInstaniate(component->Node());
    } else if (const Ref<SceneObject> object = instance.As<SceneObject>()) {
        AssetManager::ReleaseInstaniate(object);
    }
}

// Destroys the key's instances, handed out or parked, and drops their entries; tells whether there
// were any. `any` is read before the erase, which invalidates the iterators it compares.
bool DestroyKey(std::vector<PoolData>& list, const std::string& key) {
    const auto kept = std::ranges::remove_if(list, [&](const PoolData& data) {
        if (data.Key != key) return false;
        DestroyInstance(data.InstObj);
        return true;
    });
    const bool any = kept.begin() != list.end();
    list.erase(kept.begin(), kept.end());
    return any;
}

void LogSecondRecycle(const std::string& name) {
    logging::Error("AssetPool.RecycleGO 【重复回收】 error :{}", name);
}

}  // namespace

std::vector<PoolData>& AssetPool::poolGO() {
    return Shared().objects;
}
std::vector<PoolData>& AssetPool::poolComponet() {
    return Shared().components;
}
std::vector<PoolData>& AssetPool::poolScriptableObject() {
    return Shared().others;
}

// Replaces the current pool component with one on a new child of `go`. The slot is emptied before
// the new component is added, so the old pool is no longer found through it. The lists keep their
// entries.
void AssetPool::InitPool(const Ref<SceneObject>& go) {
    if (!go) {
        logging::Error("AssetPool InitPool error for go is null!");
        return;
    }
    if (const Ref<AssetPool> current = PerBoot<singletons::Slot<AssetPool>>().instance)
        current->Node()->Destroy();
    PerBoot<singletons::Slot<AssetPool>>() = {};
    SceneObject::Create("AssetPool", go)->AddComponent<AssetPool>();
}

// `root` refers to one of the two members, so the node made on first use is remembered there and
// reused by later calls.
Ref<SceneObject> AssetPool::Root(Ref<SceneObject>& root, const char* name) {
    if (!root) root = SceneObject::Create(name, Node());
    return root;
}

// For a parked instance the callback runs before this returns. Otherwise it runs when the load is
// done, and gets an empty reference if the load failed, in which case nothing is listed.
void AssetPool::GetAssetGO(const std::string& key, const ObjectCallback& callBack,
                           const Ref<SceneObject>& parent, Vec3 position, const Quat& rotation) {
    if (PoolData* parked = Parked(poolGO(), key)) {
        parked->IsInPool = false;
        const Ref<SceneObject> object = parked->InstObj.As<SceneObject>();
        Place(object, parent, position, rotation);
        callBack(object);
        return;
    }
    const LoadHandle<SceneObject> made = AssetManager::Instantiate(key, parent, position, rotation);
    // The captures are copies, since the load may finish in a later frame, when the caller's
    // arguments are gone.
    made.operation->WhenDone([=](LoadOperation& done) {
        const Ref<SceneObject> object = done.Result().As<SceneObject>();
        if (object) Place(object, parent, position, rotation);
        callBack(object);
        if (object) poolGO().push_back({.Key = key, .InstObj = object});
    });
}

void AssetPool::GetAssetGO(const AssetReference& reference, const ObjectCallback& callBack,
                           const Ref<SceneObject>& parent, Vec3 position, const Quat& rotation) {
    AssetManager::CheckRuntimeKey(reference);
    GetAssetGO(reference.RuntimeKey, callBack, parent, position, rotation);
}

// The handle of a parked instance is complete at once. That of a new one completes with its load,
// and stays empty if the load fails.
LoadHandle<SceneObject> AssetPool::GetGO(const std::string& key, const Ref<SceneObject>& parent,
                                         Vec3 position, const Quat& rotation) {
    if (PoolData* parked = Parked(poolGO(), key)) {
        parked->IsInPool = false;
        const Ref<SceneObject> object = parked->InstObj.As<SceneObject>();
        Place(object, parent, position, rotation);
        return {LoadOperation::Completed(object.Lock())};
    }
    const LoadHandle<SceneObject> made = AssetManager::Instantiate(key, nullptr, {}, Quat());
    // Registered before the caller sees the handle, so the object is already placed and listed
    // when the caller's own WhenDone() calls run or its wait returns.
    made.operation->WhenDone([=](LoadOperation& done) {
        const Ref<SceneObject> object = done.Result().As<SceneObject>();
        if (!object) return;
        Place(object, parent, position, rotation);
        poolGO().push_back({.Key = key, .InstObj = object});
    });
    return made;
}

void AssetPool::GetGOAsyncToParent(
    const std::string& path, const Ref<SceneObject>& parent,
    const std::function<void(const std::string&, const Ref<SceneObject>&)>& callBack,
    const std::string& key) {
    // The pool looks up and loads by `path`; `key` is only passed back to the callback.
    GetAssetGO(
        path, [=](const Ref<SceneObject>& object) { callBack(key, object); }, parent, {}, Quat());
}

// True when the object was parked, or destroyed as asked. False for an empty reference, for an
// object not in the list, which is destroyed at once, and for one that is parked already. With
// `destroy` set, a parked object is accepted too.
bool AssetPool::RecycleGO(const Ref<SceneObject>& go, bool destroy) {
    if (!go) return false;
    PoolData* data = Holding(poolGO(), go.Get());
    if (!data) {
        go->DestroyNow();
        return false;
    }
    if (destroy) {
        DestroyInstance(data->InstObj);
        // The instance is destroyed first because the entry is what leads to it. Comparing
        // addresses then removes just this entry, even if others share its key.
        std::erase_if(poolGO(), [&](const PoolData& each) { return &each == data; });
        return true;
    }
    if (data->IsInPool) {
        LogSecondRecycle(go->Name());
        return false;
    }
    go->SetActive(false);
    go->SetParent(Instance()->Root(Instance()->poolRootGO, "PoolRootGO"), Keep::WorldPose);
    data->IsInPool = true;
    return true;
}

// The part of GetAssetComp() that does not depend on the component type: `find` gets the component
// from a new object, and `typeName` serves the error message. The callback gets an empty reference
// when the load fails or the object lacks such a component.
void AssetPool::GetComp(const std::string& key, const Ref<SceneObject>& parent, Vec3 position,
                        const Quat& rotation, FindComponent find, const std::string& typeName,
                        const std::function<void(const Ref<Component>&)>& callBack) {
    if (PoolData* parked = Parked(poolComponet(), key)) {
        parked->IsInPool = false;
        const Ref<Component> component = parked->InstObj.As<Component>();
        Place(component->Node(), parent, position, rotation);
        callBack(component);
        return;
    }
    const LoadHandle<SceneObject> made = AssetManager::Instantiate(key, parent, position, rotation);
    made.operation->WhenDone([=](LoadOperation& done) {
        const Ref<SceneObject> object = done.Result().As<SceneObject>();
        const Ref<Component> component = object ? find(*object) : nullptr;
        if (object && !component) logging::Error("GetAssetComp error type: {}", typeName);
        if (object) Place(object, parent, position, rotation);
        callBack(component);
        if (object) poolComponet().push_back({.Key = key, .InstObj = component});
    });
}

// Works like RecycleGO(), but the entry is found by the component, while it is the component's
// node that is deactivated, moved or destroyed.
void AssetPool::RecycleComponent(const Ref<Component>& cmp, bool destroy) {
    if (!cmp) return;
    PoolData* data = Holding(poolComponet(), cmp.Get());
    if (!data) {
        cmp->Node()->DestroyNow();
        return;
    }
    if (destroy) {
        DestroyInstance(data->InstObj);
        std::erase_if(poolComponet(), [&](const PoolData& each) { return &each == data; });
        return;
    }
    if (data->IsInPool) return LogSecondRecycle(cmp->Node()->Name());
    cmp->Node()->SetActive(false);
    cmp->Node()->SetParent(Instance()->Root(Instance()->poolRootCmp, "PoolRootComponent"),
                           Keep::WorldPose);
    data->IsInPool = true;
}

// The component list is tried only if the object list had nothing under the key. With two objects
// and one component under the same key, the first call destroys the two objects and a second call
// the component.
void AssetPool::DestroyAllInstances(const std::string& key) {
    if (!DestroyKey(poolGO(), key)) DestroyKey(poolComponet(), key);
}

// Does nothing while no pool component exists. Otherwise it empties the object and component
// lists, handed-out instances included, and leaves the list of other objects alone.
void AssetPool::Clear() {
    if (!PerBoot<singletons::Slot<AssetPool>>().instance) return;
    for (std::vector<PoolData>* list : {&poolGO(), &poolComponet()}) {
        std::vector<std::string> keys;
        for (const PoolData& data : *list) {
            // The distinct keys are gathered first because DestroyKey() erases from the list being
            // walked. Entries with keys A, B, A give A and B, and the first DestroyKey() removes
            // both entries of A.
            if (std::ranges::count(keys, data.Key) == 0) keys.push_back(data.Key);
        }
        for (const std::string& key : keys) DestroyKey(*list, key);
        list->clear();
    }
}

// Never loads: an empty result means that no object under this key is parked, and the caller has
// to provide one and register it with AddScriptableObjInPool().
Ref<Object> AssetPool::GetScriptableObject(const std::string& key) {
    PoolData* parked = Parked(poolScriptableObject(), key);
    if (!parked) return nullptr;
    parked->IsInPool = false;
    return parked->InstObj;
}

bool AssetPool::RecycleScriptableObject(const Ref<Object>& obj, bool destroy) {
    if (!obj) return false;
    PoolData* data = Holding(poolScriptableObject(), obj.Get());
    if (!data) return false;
    if (destroy) {
        // Only the entry goes; the object itself is not destroyed here.
        std::erase_if(poolScriptableObject(), [&](const PoolData& each) { return &each == data; });
        return true;
    }
    if (data->IsInPool) {
        LogSecondRecycle("");
        return false;
    }
    data->IsInPool = true;
    return true;
}

// The new entry counts as handed out, so GetScriptableObject() does not return the object until it
// has been recycled once.
void AssetPool::AddScriptableObjInPool(const std::string& path, const Ref<Object>& obj) {
    poolScriptableObject().push_back({.Key = path, .InstObj = obj});
}

// Forgets parked and handed-out objects alike. One that is still in use can no longer be recycled
// afterwards, as RecycleScriptableObject() finds no entry for it.
void AssetPool::ClearScriptableObjectCachesPool(const std::string& path) {
    std::erase_if(poolScriptableObject(), [&](const PoolData& data) { return data.Key == path; });
}

REGISTER_COMPONENT(AssetPool);

}  // namespace Base
