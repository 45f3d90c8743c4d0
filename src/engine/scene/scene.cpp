#include "engine/scene/scene.h"

#include "base/log.h"
#include "engine/loop/time.h"

namespace {

constexpr FrameHook kFrameHooks[] = {FrameHook::PhysicsStep, FrameHook::Frame, FrameHook::FrameEnd};
constexpr void (Component::*kHookMethods[])() = {&Component::OnPhysicsStep, &Component::OnFrame,
                                                 &Component::OnFrameEnd};
/// How far ahead of the calls the components are asked for.
constexpr size_t kAhead = 8;

}  // namespace

void Scene::Call(FrameHook hook) {
    StartNewComponents();
    auto& list = hooked[static_cast<size_t>(hook)];
    for (size_t index = 0, count = list.size(); index < count; ++index) {
        // The components lie apart in memory: asking for what a call reaches first of one a few
        // places on, its class and its flags, lets those loads overlap with the calls before it.
        if (index + kAhead < count) {
            const Component* ahead = list[index + kAhead].Get();
            __builtin_prefetch(ahead);
            __builtin_prefetch(&ahead->running);
        }
        Component& component = *list[index];
        if (component.running && component.started)
            component.CallHook(kHookMethods[static_cast<size_t>(hook)]);
    }
    std::erase_if(list, [&](const Ptr<Component>& component) {
        if (!component->running) component->listedHooks &= ~Component::Bit(hook);
        return !component->running;
    });
}

void Scene::Broadcast(const std::function<void(Component&)>& visit) {
    std::vector<Ptr<Component>> components;
    for (const Ptr<SceneObject>& root : roots.Items()) {
        if (root->ActiveSelf()) root->GatherComponents(components, Search::ActiveOnly);
    }
    for (const Ptr<Component>& component : components) {
        if (component) logging::Guarded(component->Node()->Name(), [&] { visit(*component); });
    }
}

void Scene::DestroyDoomed() {
    // A destruction may doom more, which goes in this frame too.
    std::vector<Doomed> later;
    bool destroyed = false;
    while (!doomed.empty()) {
        for (Doomed& entry : std::exchange(doomed, {})) {
            if (entry.component) {
                entry.component->DestroyNow();
                destroyed = true;
            } else if (entry.object && entry.due > Time::Now()) {
                later.push_back(std::move(entry));
            } else if (entry.object) {
                entry.object->DestroyNow();
                destroyed = true;
            }
        }
    }
    doomed = std::move(later);
    if (!destroyed) return;
    // Left on the lists until the next frame's calls, what was destroyed would outlive the end of
    // this frame, where its object is freed.
    const auto gone = [](const Ptr<Component>& component) { return component->IsDestroyed(); };
    for (auto& list : hooked) std::erase_if(list, gone);
    std::erase_if(unstarted, gone);
}

void Scene::DestroyAll() {
    while (roots.Count() > 0) roots.Items().back()->DestroyNow();
    unstarted.clear();
    hooked = {};
    doomed.clear();
}

void Scene::Enlist(Component& component) {
    if (!component.started) unstarted.emplace_back(&component);
    for (const FrameHook hook : kFrameHooks) {
        if (component.frameHooks & ~component.listedHooks & Component::Bit(hook)) {
            hooked[static_cast<size_t>(hook)].emplace_back(&component);
        }
    }
    component.listedHooks = component.frameHooks;
}

void Scene::Doom(SceneObject* object, float seconds) {
    doomed.push_back({.object = object, .due = Time::Now() + seconds});
}

void Scene::Doom(Component* component) {
    doomed.push_back({.component = component});
}

void Scene::StartNewComponents() {
    while (!unstarted.empty()) {
        for (const Ptr<Component>& component : std::exchange(unstarted, {})) {
            if (component->running && !std::exchange(component->started, true)) {
                component->CallHook(&Component::OnStarted);
            }
        }
    }
}
