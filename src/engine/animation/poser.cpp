/*
 * Gathers weighted clip values for each node and channel, then writes them over the rest values
 * once a frame. Add looks up a clip's nodes at its first use and keeps the result, so later calls
 * only sample and sum. Clips that move the same channel of a node share one binding, which makes
 * their values blend instead of overwriting each other. Apply writes the sums and clears them for
 * the next round of Add calls.
 */
#include "engine/animation/poser.h"

#include "base/numbers.h"
#include "engine/render/effects/sprite_renderer.h"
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

// Searches depth first: a match anywhere below the first child wins over one below the second,
// even if it lies deeper.
Ref<SceneObject> FindAtAnyDepth(const SceneObject& root, std::string_view path) {
    if (const Ref<SceneObject> found = root.Find(path)) return found;
    for (const Ptr<SceneObject>& child : root.Children()) {
        if (const Ref<SceneObject> found = FindAtAnyDepth(*child, path)) return found;
    }
    return nullptr;
}

Color ColorOf(const SceneObject& node) {
    if (const auto graphic = node.GetComponent<Graphic>()) return graphic->GetColor();
    if (const auto sprite = node.GetComponent<SpriteRenderer>()) return sprite->color;
    return {};
}

void Paint(const SceneObject& node, Color color) {
    if (const auto graphic = node.GetComponent<Graphic>()) graphic->SetColor(color);
    if (const auto sprite = node.GetComponent<SpriteRenderer>()) sprite->color = color;
}

// A rotation is packed here as a quaternion, while tracks hold angles; WriteChannel counts on that
// difference.
Value ReadChannel(const SceneObject& node, TrackChannel channel) {
    switch (channel) {
        case TrackChannel::Position: return Pack(node.LocalPosition());
        case TrackChannel::Rotation: {
            const Quat& turn = node.LocalRotation();
            return {turn.x, turn.y, turn.z, turn.w};
        }
        case TrackChannel::Scale: return Pack(node.LocalScale());
        case TrackChannel::Anchored: {
            const Ref<UiRect> rect = node.GetComponent<UiRect>();
            return rect ? Pack(Vec3(rect->AnchoredPosition())) : Value(0);
        }
        case TrackChannel::Active: return Value(node.ActiveSelf());
        case TrackChannel::Color: {
            const Color color = ColorOf(node);
            return {color.r, color.g, color.b, color.a};
        }
        case TrackChannel::Alpha: {
            const Ref<CanvasGroup> group = node.GetComponent<CanvasGroup>();
            return Value(group ? group->Alpha() : ColorOf(node).a);
        }
    }
    return Value(0);
}

/// `sum` is the weighted sum of the clips' values, and `weight` that of their weights.
void WriteChannel(SceneObject& node, TrackChannel channel, Value rest, Value sum, float weight) {
    // For channels that are not offsets, the weight the clips leave over goes to the rest value. A
    // rest alpha of 1 and a clip's 0.2 at weight 0.25 give 0.05 + 0.75 = 0.8. Offsets need no such
    // share, as a missing weight simply adds nothing.
    const Value blend = sum + rest * (1 - weight);
    switch (channel) {
        case TrackChannel::Position: return node.SetLocalPosition(Unpack(rest + sum));
        case TrackChannel::Rotation:
            return node.SetLocalRotation(Quat{rest.x, rest.y, rest.z, rest.w} *
                                         Quat::Euler(Unpack(sum)));
        // A rest scale of 2 and a sum of 0.1 give 2.2, so a clip scales large and small models
        // alike.
        case TrackChannel::Scale: return node.SetLocalScale(Unpack(rest + rest * sum));
        case TrackChannel::Anchored:
            if (const Ref<UiRect> rect = node.GetComponent<UiRect>()) {
                rect->SetAnchoredPosition(Unpack(rest + sum).XY());
            }
            return;
        case TrackChannel::Active: return node.SetActive(blend.x >= 0.5f);
        case TrackChannel::Color: return Paint(node, {blend.x, blend.y, blend.z, blend.w});
        case TrackChannel::Alpha:
            if (const Ref<CanvasGroup> group = node.GetComponent<CanvasGroup>()) {
                return group->SetAlpha(blend.x);
            }
            return Paint(node, ColorOf(node).WithAlpha(blend.x));
    }
}

// Depends on the order of TrackChannel: the offsets must come first and Anchored must be the last
// of them.
bool IsOffset(TrackChannel channel) {
    return channel <= TrackChannel::Anchored;
}

}  // namespace

void Poser::Add(SceneObject& root, const Ptr<Clip>& clip, float share, float weight) {
    // The root matters only at a clip's first use. The targets are kept by clip alone, so one
    // poser serves one tree.
    const auto [targets, isNew] = targetsByClip.try_emplace(clip);
    if (isNew) targets->second = Bind(root, *clip);

    for (size_t index = 0; index < targets->second.size(); ++index) {
        const std::optional<size_t> target = targets->second[index];
        if (!target) continue;
        const ClipTrack& track = clip->Tracks()[index];
        Value value = track.Sample(share);
        if (track.channel == TrackChannel::Rotation && weight < 1) {
            // Or a spin that fades out would unwind all its turns.
            for (int axis = 0; axis < 3; ++axis) value[axis] = num::DeltaAngle(0, value[axis]);
        }
        bindings[*target].sum += value * weight;
        bindings[*target].weight += weight;
    }
}

// Rest is read on the frame where a displacement begins, before anything is written, and is kept
// until it ends. The frame after the last displacement writes once more with nothing added, which
// puts the rest value back. From then on the node is left alone.
void Poser::Apply() {
    for (Binding& binding : bindings) {
        const Value sum = std::exchange(binding.sum, Value(0));
        const float weight = std::exchange(binding.weight, 0.0f);
        // An offset of 0 counts as rest, whatever its weight. For the other channels 0 is a real
        // value, such as hidden or transparent, so the weight decides.
        const bool displacing = IsOffset(binding.channel) ? sum != Value(0) : weight > 0;
        const bool wasDisplaced = std::exchange(binding.displaced, displacing);
        if (!binding.node || !(displacing || wasDisplaced)) continue;
        if (!wasDisplaced) binding.rest = ReadChannel(*binding.node, binding.channel);
        WriteChannel(*binding.node, binding.channel, binding.rest, sum, weight);
    }
}

Poser::Targets Poser::Bind(SceneObject& root, const Clip& clip) {
    Targets targets;
    for (const ClipTrack& track : clip.Tracks()) {
        const Ref<SceneObject> node = track.path == "." ? &root : FindAtAnyDepth(root, track.path);
        // A missing node still gets an empty entry, because Add matches targets to tracks by
        // index.
        targets.push_back(node ? std::optional(BindingOf(node, track.channel)) : std::nullopt);
    }
    return targets;
}

// Gives an index, not a pointer, since `bindings` may move its elements as it grows.
size_t Poser::BindingOf(const Ref<SceneObject>& node, TrackChannel channel) {
    for (size_t index = 0; index < bindings.size(); ++index) {
        if (bindings[index].node == node && bindings[index].channel == channel) return index;
    }
    bindings.push_back({.node = node, .channel = channel});
    return bindings.size() - 1;
}
