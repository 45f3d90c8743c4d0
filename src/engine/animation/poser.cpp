#include "engine/animation/poser.h"

#include "base/numbers.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace {

using Value = glm::vec4;

Value Pack(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}

Vec3 Unpack(Value v) {
    return {v.x, v.y, v.z};
}

Ref<SceneObject> FindAtAnyDepth(const SceneObject& root, std::string_view path) {
    if (const Ref<SceneObject> found = root.Find(path)) return found;
    for (const Ptr<SceneObject>& child : root.Children()) {
        if (const Ref<SceneObject> found = FindAtAnyDepth(*child, path)) return found;
    }
    return nullptr;
}

Color ColorOf(const SceneObject& node) {
    const Ref<Graphic> graphic = node.GetComponent<Graphic>();
    return graphic ? graphic->GetColor() : Color();
}

void Paint(const SceneObject& node, Color color) {
    if (const Ref<Graphic> graphic = node.GetComponent<Graphic>()) graphic->SetColor(color);
}

Value ReadChannel(const SceneObject& node, Channel channel) {
    switch (channel) {
        case Channel::Position: return Pack(node.LocalPosition());
        case Channel::Rotation: {
            const Quat& turn = node.LocalRotation();
            return {turn.x, turn.y, turn.z, turn.w};
        }
        case Channel::Scale: return Pack(node.LocalScale());
        case Channel::Anchored: {
            const Ref<UiRect> rect = node.GetComponent<UiRect>();
            return rect ? Pack(Vec3(rect->AnchoredPosition())) : Value(0);
        }
        case Channel::Active: return Value(node.ActiveSelf());
        case Channel::Color: {
            const Color color = ColorOf(node);
            return {color.r, color.g, color.b, color.a};
        }
        case Channel::Alpha: {
            const Ref<CanvasGroup> group = node.GetComponent<CanvasGroup>();
            return Value(group ? group->Alpha() : ColorOf(node).a);
        }
    }
    return Value(0);
}

/// `sum` is the weighted sum of the clips' values, and `weight` that of their weights.
void WriteChannel(SceneObject& node, Channel channel, Value rest, Value sum, float weight) {
    const Value blend = sum + rest * (1 - weight);
    switch (channel) {
        case Channel::Position: return node.SetLocalPosition(Unpack(rest + sum));
        case Channel::Rotation:
            return node.SetLocalRotation(Quat{rest.x, rest.y, rest.z, rest.w} *
                                         Quat::Euler(Unpack(sum)));
        case Channel::Scale: return node.SetLocalScale(Unpack(rest + rest * sum));
        case Channel::Anchored:
            if (const Ref<UiRect> rect = node.GetComponent<UiRect>()) {
                rect->SetAnchoredPosition(Unpack(rest + sum).XY());
            }
            return;
        case Channel::Active: return node.SetActive(blend.x >= 0.5f);
        case Channel::Color: return Paint(node, {blend.x, blend.y, blend.z, blend.w});
        case Channel::Alpha:
            if (const Ref<CanvasGroup> group = node.GetComponent<CanvasGroup>()) {
                return group->SetAlpha(blend.x);
            }
            return Paint(node, ColorOf(node).WithAlpha(blend.x));
    }
}

bool IsOffset(Channel channel) {
    return channel <= Channel::Anchored;
}

}  // namespace

void Poser::Add(SceneObject& root, const Ptr<Clip>& clip, float share, float weight) {
    const auto [targets, isNew] = targetsByClip.try_emplace(clip);
    if (isNew) targets->second = Bind(root, *clip);

    for (size_t index = 0; index < targets->second.size(); ++index) {
        const std::optional<size_t> target = targets->second[index];
        if (!target) continue;
        const Track& track = clip->Tracks()[index];
        Value value = track.Sample(share);
        if (track.channel == Channel::Rotation && weight < 1) {
            // Or a spin that fades out would unwind all its turns.
            for (int axis = 0; axis < 3; ++axis) value[axis] = num::DeltaAngle(0, value[axis]);
        }
        bindings[*target].sum += value * weight;
        bindings[*target].weight += weight;
    }
}

void Poser::Apply() {
    for (Binding& binding : bindings) {
        const Value sum = std::exchange(binding.sum, Value(0));
        const float weight = std::exchange(binding.weight, 0.0f);
        const bool displacing = IsOffset(binding.channel) ? sum != Value(0) : weight > 0;
        const bool wasDisplaced = std::exchange(binding.displaced, displacing);
        if (!binding.node || !(displacing || wasDisplaced)) continue;
        if (!wasDisplaced) binding.rest = ReadChannel(*binding.node, binding.channel);
        WriteChannel(*binding.node, binding.channel, binding.rest, sum, weight);
    }
}

Poser::Targets Poser::Bind(SceneObject& root, const Clip& clip) {
    Targets targets;
    for (const Track& track : clip.Tracks()) {
        const Ref<SceneObject> node = track.path == "." ? &root : FindAtAnyDepth(root, track.path);
        targets.push_back(node ? std::optional(BindingOf(node, track.channel)) : std::nullopt);
    }
    return targets;
}

size_t Poser::BindingOf(const Ref<SceneObject>& node, Channel channel) {
    for (size_t index = 0; index < bindings.size(); ++index) {
        if (bindings[index].node == node && bindings[index].channel == channel) return index;
    }
    bindings.push_back({.node = node, .channel = channel});
    return bindings.size() - 1;
}
