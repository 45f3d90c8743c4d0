#pragma once

#include <deque>
#include <map>

#include "core/util/singletons.h"
#include "engine/scene/scene_object.h"

/// A window's named caches of copies of its templates. The forms that take a component type name
/// the cache after that type.
class GameObjectPool final : public Component {
public:
    /// On a new, inactive child of `parent`, under which parked objects are never seen.
    static Ref<GameObjectPool> Create(const Ref<SceneObject>& parent);

    /// Objects are parked under `parent`, or else under the pool. A name that exists throws.
    void CreateCache(const std::string& cacheName, const Ref<SceneObject>& copyItem);
    void CreateCache(const std::string& cacheName, const Ref<SceneObject>& parent,
                     const Ref<SceneObject>& copyItem);
    /// The oldest parked object or a new copy, active, for the caller to give a parent. An unknown
    /// cache throws.
    Ref<SceneObject> Take(const std::string& cacheName, const std::string& name = {});
    /// `item` must not be parked already.
    void EnQueue(const std::string& cacheName, const Ref<SceneObject>& item);
    /// Parks all that were handed out, the last first.
    void Collect(const std::string& cacheName);
    /// Destroys the cache's objects; the cache itself stays.
    void ClearCache(const std::string& cacheName);
    void ClearAllCache();

    template <class T>
    void CreateCache(const Ref<SceneObject>& copyItem) {
        CreateCache(NameOf<T>(), copyItem);
    }
    template <class T>
    void CreateCache(const Ref<SceneObject>& parent, const Ref<SceneObject>& copyItem) {
        CreateCache(NameOf<T>(), parent, copyItem);
    }
    template <class T>
    Ref<T> DeQueue(const std::string& cacheName = NameOf<T>()) {
        return DeQueueWithName<T>(cacheName, {});
    }
    template <class T>
    Ref<T> DeQueueWithName(const std::string& name) {
        return DeQueueWithName<T>(NameOf<T>(), name);
    }
    template <class T>
    Ref<T> DeQueueWithName(const std::string& cacheName, const std::string& name) {
        return Take(cacheName, name)->GetComponent<T>();
    }
    template <class T>
    void EnQueue(const Ref<SceneObject>& item) {
        EnQueue(NameOf<T>(), item);
    }
    template <class T>
    void Collect() {
        Collect(NameOf<T>());
    }
    template <class T>
    void ClearCache() {
        ClearCache(NameOf<T>());
    }

private:
    struct Cache {
        Ref<SceneObject> Dequeue(const std::string& name);
        void EnQueue(Ref<SceneObject> item);
        void Collect();
        void Destroy();

        Ref<SceneObject> copyItem;
        Ref<SceneObject> rootParent;
        std::vector<Ref<SceneObject>> collection;  // handed out
        std::deque<Ref<SceneObject>> cache;        // parked
    };

    template <class T>
    static const std::string& NameOf() {
        static const std::string name = singletons::ShortName(typeid(T));
        return name;
    }

    Cache* Find(const std::string& cacheName);

    std::map<std::string, Cache> m_Cache;
};
