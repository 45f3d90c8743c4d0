/*
 * Declares a keyed pool whose static functions work on lists shared by the whole boot, plus a
 * scene component that carries the nodes under which parked instances hang. Callers take an
 * instance by key and give it back through the recycle function of the same kind, since each kind
 * is looked up in its own list. The typed component functions are thin templates over untyped
 * private ones, which keeps the pooling logic in the source file.
 */
#pragma once

#include <string>
#include <vector>

#include "assets/loading/asset_manager.h"
#include "core/util/singletons.h"

namespace Base {

/// An instance that the keyed loader made, and whether it is parked, free to hand out.
struct PoolData {
    // What a getter looks for; several entries may share it, one for each instance.
    std::string Key;
    // The scene object, the component or the other object itself, depending on the list. Recycling
    // compares it by identity.
    Ref<Object> InstObj;
    // False at first, because an entry is added for an instance that is in use.
    bool IsInPool = false;
};

/// Parks instances made from keys, to hand them out again: scene objects, components of them and
/// other objects, each in a list of its own.
class AssetPool final : public SceneBehaviourEXS<AssetPool> {
public:
    using ObjectCallback = std::function<void(const Ref<SceneObject>&)>;

    static void InitPool(const Ref<SceneObject>& go);

    static void GetAssetGO(const std::string& key, const ObjectCallback& callBack,
                           const Ref<SceneObject>& parent, Vec3 position, const Quat& rotation);
    static void GetAssetGO(const AssetReference& reference, const ObjectCallback& callBack,
                           const Ref<SceneObject>& parent, Vec3 position, const Quat& rotation);
    static LoadHandle<SceneObject> GetGO(const std::string& key, const Ref<SceneObject>& parent,
                                         Vec3 position, const Quat& rotation);
    static void GetGOAsyncToParent(
        const std::string& path, const Ref<SceneObject>& parent,
        const std::function<void(const std::string&, const Ref<SceneObject>&)>& callBack,
        const std::string& key);
    /// Parks the object; one the pool did not make is destroyed.
    static bool RecycleGO(const Ref<SceneObject>& go, bool destroy);

    // A parked component is found by key alone and then viewed as a `T`, so a key should be used
    // with one component type.
    template <class T>
    static void GetAssetComp(const std::string& key,
                             const std::function<void(const Ref<T>&)>& callBack,
                             const Ref<SceneObject>& parent, Vec3 position, const Quat& rotation) {
        // ComponentOf<T> goes along as a plain function pointer, so that GetComp() can search for
        // a `T` without being a template. The lambda turns the untyped component back into a `T`
        // for the caller.
        GetComp(
            key, parent, position, rotation, ComponentOf<T>, TypeName<T>(),
            [callBack](const Ref<Component>& component) { callBack(component.template As<T>()); });
    }
    template <class T>
    static void RecycleAssetComp(const Ref<T>& cmp, bool destroy) {
        RecycleComponent(cmp, destroy);
    }

    // Also destroys instances that are handed out, so nobody may still be using one.
    static void DestroyAllInstances(const std::string& key);
    static void Clear();

    static Ref<Object> GetScriptableObject(const std::string& key);
    static bool RecycleScriptableObject(const Ref<Object>& obj, bool destroy);
    static void AddScriptableObjInPool(const std::string& path, const Ref<Object>& obj);
    static void ClearScriptableObjectCachesPool(const std::string& path);

    static std::vector<PoolData>& poolGO();
    static std::vector<PoolData>& poolComponet();
    static std::vector<PoolData>& poolScriptableObject();

private:
    using FindComponent = Ref<Component> (*)(const SceneObject&);

    template <class T>
    static Ref<Component> ComponentOf(const SceneObject& object) {
        return object.GetComponent<T>();
    }
    template <class T>
    static std::string TypeName() {
        // The text depends on the compiler and may be mangled; it is used only in a log message.
        return typeid(T).name();
    }

    static void GetComp(const std::string& key, const Ref<SceneObject>& parent, Vec3 position,
                        const Quat& rotation, FindComponent find, const std::string& typeName,
                        const std::function<void(const Ref<Component>&)>& callBack);
    static void RecycleComponent(const Ref<Component>& cmp, bool destroy);
    Ref<SceneObject> Root(Ref<SceneObject>& root, const char* name);

    // Both roots are empty until the first instance of their kind is parked.
    Ref<SceneObject> poolRootGO;
    Ref<SceneObject> poolRootCmp;
};

}  // namespace Base
