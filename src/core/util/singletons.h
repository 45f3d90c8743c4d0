#pragma once

#include <string>
#include <typeinfo>

#include "base/boot.h"
#include "engine/scene/scene_object.h"

// The singleton bases. Each keeps its instance in `PerBoot`, so it ends with the boot.

/// A plain object, made at the first `Instance()`.
template <class T>
using CInstance = Singleton<T>;

/// What the component singletons share, whatever their class.
namespace singletons {

std::string FullName(const std::type_info& type);
/// Without its namespaces.
std::string ShortName(const std::type_info& type);
Ref<Component> FindInScene(bool (*fits)(const Component&));
void LogEarlyUse(const std::type_info& type);
void LogTemporary(const std::type_info& type);
void DestroyDuplicate(Component& duplicate, const std::type_info& type);

template <class T>
struct Slot {
    Ref<T> instance;
    bool temporary = false;
    bool ended = false;
};

/// Publishes the instance before its `OnCreated`, which may come back for it.
template <class T>
Ref<T> MakeOnNewObject(std::string name) {
    const Ptr<Component> component = Component::Make<T>();
    const Ref<T> made = PerBoot<Slot<T>>().instance = component.As<T>();
    SceneObject::Create(std::move(name))->AddComponent(component);
    return made;
}

template <class T>
Ref<T> Find() {
    const auto fits = [](const Component& each) {
        return dynamic_cast<const T*>(&each) != nullptr;
    };
    return FindInScene(fits).template As<T>();
}

}  // namespace singletons

/// A component found in the scene or made at first use, and never made again once destroyed.
template <class T>
class SceneSingleton : public Component {
public:
    static Ref<T> Instance() {
        auto& slot = PerBoot<singletons::Slot<T>>();
        if (slot.ended) return nullptr;
        if (!slot.instance) slot.instance = singletons::Find<T>();
        if (slot.instance) return slot.instance;
        return singletons::MakeOnNewObject<T>("(singleton) " + singletons::FullName(typeid(T)));
    }

    void OnDestroyed() override { PerBoot<singletons::Slot<T>>() = {.ended = true}; }
};

namespace Ko {

/// The framework's own name for a plain component.
using KoComp = Component;

/// A plain singleton that hears of its creation, once it is whole.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& Instance() {
        const bool fresh = !::Singleton<T>::HasInstance();
        T& instance = PerBoot<T>();
        if (fresh) static_cast<Singleton&>(instance).OnInstanceCreate();
        return instance;
    }

protected:
    virtual void OnInstanceCreate() {}
};

/// A component on an object of its own name, made whenever there is none.
template <class T>
class SingletonComp : public Component {
public:
    static Ref<T> Instance() {
        if (Ref<T> existing = PerBoot<singletons::Slot<T>>().instance) return existing;
        Ref<T> made = singletons::MakeOnNewObject<T>(singletons::ShortName(typeid(T)));
        static_cast<SingletonComp&>(*made).OnInstanceCreate();
        return made;
    }

protected:
    virtual void OnInstanceCreate() {}
};

}  // namespace Ko

namespace Base {

/// The first `T` to come to life is the instance, and later ones destroy themselves. An override
/// of `OnCreated` calls this one.
template <class T>
class SceneBehaviourEX : public Component {
public:
    static Ref<T> Instance() { return PerBoot<singletons::Slot<T>>().instance; }

    void OnCreated() override {
        auto& slot = PerBoot<singletons::Slot<T>>();
        T* self = static_cast<T*>(this);
        if (slot.instance == self) return;
        if (slot.instance && !slot.temporary) return singletons::DestroyDuplicate(*this, typeid(T));
        if (slot.instance) slot.instance->Node()->Destroy();
        slot = {.instance = self};
    }
};

/// The same, but asked too early it makes a stand-in, which the scene's own `T` later replaces.
template <class T>
class SceneBehaviourEXS : public SceneBehaviourEX<T> {
public:
    static Ref<T> Instance() {
        auto& slot = PerBoot<singletons::Slot<T>>();
        if (slot.instance) return slot.instance;
        slot = {.instance = singletons::Find<T>()};
        if (slot.instance) {
            singletons::LogEarlyUse(typeid(T));
            return slot.instance;
        }
        singletons::LogTemporary(typeid(T));
        slot.temporary = true;
        return singletons::MakeOnNewObject<T>(singletons::ShortName(typeid(T)));
    }
};

}  // namespace Base
