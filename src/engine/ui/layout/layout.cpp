#include "engine/ui/layout/layout.h"

#include <limits>

#include "engine/scene/scene_object.h"

namespace {

/// One layout can resize what another depends on; two that never agree must not stall the frame.
constexpr int kMaxRounds = 8;

struct Pending {
    std::vector<Ref<SceneObject>> roots;
    Ref<SceneObject> rebuilding;
    /// Something under the root being rebuilt changed its own size after its group had placed it.
    bool again = false;
};

enum class Reach { ThroughGroups, Everything };

LayoutController* AsController(const Ptr<Component>& component) {
    return component->Enabled() ? dynamic_cast<LayoutController*>(component.Get()) : nullptr;
}

bool HasController(const SceneObject& object) {
    return std::ranges::any_of(object.Components(), AsController);
}

bool IsGroup(const SceneObject& object) {
    return std::ranges::any_of(object.Components(), [](const Ptr<Component>& component) {
        const LayoutController* controller = AsController(component);
        return controller && controller->ArrangesChildren();
    });
}

void Arrange(SceneObject& object, Axis axis, Reach reach) {
    // An object's own size comes first, since its children are placed inside it.
    for (bool children : {false, true}) {
        for (size_t index = 0; index < object.Components().size(); ++index) {
            LayoutController* controller = AsController(object.Components()[index]);
            if (controller && controller->ArrangesChildren() == children) controller->Arrange(axis);
        }
    }
    if (reach == Reach::ThroughGroups && !IsGroup(object)) return;
    for (int index = 0; index < object.ChildCount(); ++index) {
        SceneObject& child = *object.Children()[index];
        if (child.ActiveSelf()) Arrange(child, axis, reach);
    }
}

void Rebuild(SceneObject& root, Reach reach) {
    Pending& pending = PerBoot<Pending>();
    const Ref<SceneObject> outer = std::exchange(pending.rebuilding, &root);
    const bool outerAgain = std::exchange(pending.again, false);
    // A group places its children by the sizes they had before their own fitters ran; one that
    // then fits itself anew has the groups above it place it again, until the sizes hold.
    for (int round = 0; round < kMaxRounds; ++round) {
        pending.again = false;
        logging::Guarded("Layout", [&] {
            for (Axis axis : kAxes) Arrange(root, axis, reach);
        });
        if (!pending.again) break;
    }
    pending.again = outerAgain;
    pending.rebuilding = outer;
}

/// Keeps the opinion of the highest priority, and among equals the largest.
struct Opinion {
    void Hear(float offered, int itsPriority) {
        if (offered < 0 || itsPriority < priority) return;
        value = itsPriority > priority ? offered : std::max(value, offered);
        priority = itsPriority;
    }

    float value = 0;
    int priority = std::numeric_limits<int>::min();
};

}  // namespace

namespace layout {

LayoutSize Measure(const SceneObject& object, Axis axis) {
    Opinion min, preferred, flexible;
    for (size_t index = 0; index < object.Components().size(); ++index) {
        Component& component = *object.Components()[index];
        auto* source = component.Enabled() ? dynamic_cast<LayoutSource*>(&component) : nullptr;
        if (!source) continue;
        const LayoutSize size = source->Measure(axis);
        min.Hear(size.min, source->LayoutPriority());
        preferred.Hear(size.preferred, source->LayoutPriority());
        flexible.Hear(size.flexible, source->LayoutPriority());
    }
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

void MarkDirty(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    Ref<SceneObject> root = &object;
    while (root->Parent() && IsGroup(*root->Parent())) root = root->Parent();

    Pending& pending = PerBoot<Pending>();
    if (root == pending.rebuilding || !HasController(*root)) return;
    if (std::ranges::find(pending.roots, root) == pending.roots.end())
        pending.roots.push_back(root);
}

void Refitted(const SceneObject& object) {
    Pending& pending = PerBoot<Pending>();
    if (pending.rebuilding && object.Parent() && IsGroup(*object.Parent())) pending.again = true;
}

void RebuildNow(SceneObject& object) {
    Rebuild(object, Reach::Everything);
}

void Flush() {
    Pending& pending = PerBoot<Pending>();
    if (pending.rebuilding) return;
    for (int round = 0; round < kMaxRounds && !pending.roots.empty(); ++round) {
        for (const Ref<SceneObject>& root : std::exchange(pending.roots, {})) {
            if (root && root->ActiveInHierarchy()) Rebuild(*root, Reach::ThroughGroups);
        }
    }
}

}  // namespace layout
