#pragma once

#include "base/boot.h"
#include "engine/scene/scene_object.h"

/// Owns the root objects, and makes the frame's calls to their components, in the order in which
/// they were enabled.
class Scene : public Singleton<Scene> {
public:
    const std::vector<Ptr<SceneObject>>& Roots() const { return roots.Items(); }

    /// Starts the components that are new, then calls `hook` on all that are running.
    void Call(FrameHook hook);
    /// Visits every component on an active object.
    void Broadcast(const std::function<void(Component&)>& visit);
    /// Carries out the destructions that are due.
    void DestroyDoomed();
    void DestroyAll();

private:
    friend class Component;
    friend class SceneObject;

    struct Doomed {
        Ref<SceneObject> object;
        Ref<Component> component;
        float due = 0;
    };

    void Enlist(Component& component);
    void Doom(SceneObject* object, float seconds);
    void Doom(Component* component);
    void StartNewComponents();

    ChildList roots;
    std::vector<Ptr<Component>> unstarted;
    std::array<std::vector<Ptr<Component>>, 3> hooked;
    std::vector<Doomed> doomed;
};
