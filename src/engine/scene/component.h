#pragma once

#include <string>
#include <string_view>

#include "base/delegate.h"
#include "base/registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/routine.h"

class SceneObject;

/// The hooks that come every frame. A component gets only those that its class overrides.
enum class FrameHook { PhysicsStep, Frame, FrameEnd };

/// A piece of behaviour or data on a scene object. Its constructor has no object yet, and also
/// runs for templates: anything with an effect belongs in `OnCreated`.
class Component : public Object {
public:
    /// Declares the fields that a template may set and a clone copies. Call the base's first.
    virtual void Describe(Fields&) {}

    /// Once, as soon as the object is active in the scene, even if this component is disabled.
    virtual void OnCreated() {}
    /// Whenever `IsRunning` changes.
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    /// Once, before the first of the three frame hooks.
    virtual void OnStarted() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnFrameEnd() {}
    /// Only if `OnCreated` ran. The hierarchy is still whole.
    virtual void OnDestroyed() {}

    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}

    // The hooks from here on also come while inactive, and in templates.

    /// It was put on its object. A template's or a clone's fields are not set yet.
    virtual void OnAttached() {}
    /// The object, or one of its ancestors, has a new parent.
    virtual void OnAncestryChanged() {}
    /// A child was added, removed, moved in the order, or switched on or off.
    virtual void OnChildrenChanged() {}
    /// After `WatchPose`: the world pose changed. It does not come again until the pose is read.
    virtual void OnPoseChanged() {}
    virtual void OnLayerChanged() {}

    /// The object that this is on.
    const Ref<SceneObject>& Node() const { return node; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an object that is active in the scene.
    bool IsRunning() const { return running; }

    /// Removes this component at the end of the frame, or at once. Twice is harmless.
    void Destroy();
    void DestroyNow();

    /// Takes the first step at once. Deactivating the object stops its routines, and an inactive
    /// one starts none.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    /// Calls on scaled time. They go on while the object is inactive, and end with the component.
    void CallAfter(std::string name, float seconds, Delegate<> call);
    void CallEvery(std::string name, float firstAfter, float interval, Delegate<> call);
    /// With no name, all of this component's.
    void CancelCalls(std::string_view name = {});
    bool IsCallPending(std::string_view name = {}) const;

    /// A component on no object yet.
    template <class T>
    static Ptr<Component> Make();

protected:
    void WatchPose();

private:
    friend class Scene;
    friend class SceneObject;

    static constexpr uint8_t Bit(FrameHook hook) { return 1 << static_cast<int>(hook); }

    /// Fires the hooks that bring this component in line with its flags. A hook may change those
    /// flags again, so it looks at the state rather than at what changed.
    void Sync();
    void Shutdown();
    void CallHook(void (Component::*hook)());

    Ref<SceneObject> node;
    Ptr<Component> (*makeAnother)() = nullptr;
    std::vector<RoutineHandle> routines;
    uint8_t frameHooks = 0;
    uint8_t listedHooks = 0;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool ending = false;
};

template <class T>
Ptr<Component> Component::Make() {
    // A hook that is not overridden still has `Component` in its type.
    using Inherited = void (Component::*)();
    constexpr bool noStep = requires {
        requires std::same_as<decltype(&T::OnPhysicsStep), Inherited>;
    };
    constexpr bool noFrame = requires {
        requires std::same_as<decltype(&T::OnFrame), Inherited>;
    };
    constexpr bool noEnd = requires {
        requires std::same_as<decltype(&T::OnFrameEnd), Inherited>;
    };

    Component* made = new T();
    made->makeAnother = &Make<T>;
    made->frameHooks = (noStep ? 0 : Bit(FrameHook::PhysicsStep)) |
                       (noFrame ? 0 : Bit(FrameHook::Frame)) |
                       (noEnd ? 0 : Bit(FrameHook::FrameEnd));
    Ptr<Component> owner(made);
    made->Release();
    return owner;
}

using ComponentRegistry = Registry<Component, std::string>;

bool RegisterComponent(const char* name, Ptr<Component> (*make)());

/// Lets templates name a component. It stands in the class's source file, inside its namespace.
#define REGISTER_COMPONENT(Class)                          \
    [[maybe_unused]] static const bool registered##Class = \
        RegisterComponent(#Class, &Component::Make<Class>)
