#include "engine/animation/animator.h"

#include "engine/assets/asset_context.h"
#include "engine/assets/asset_kind.h"

REGISTER_COMPONENT(Animator);

namespace {

/// Keeps a clip of a whole number of frames from lasting one more through rounding.
constexpr float kEnd = 1 - 1e-4f;

Ptr<Object> ReadAsset(const DataNode& node) {
    AssetContext context;
    return AnimatorGraph::Read(node, context);
}

const bool registered = assets::AddKind<AnimatorGraph>(
    {.suffixes = {".controller"}, .collection = "controllers", .fromEntry = ReadAsset});

}  // namespace

Ptr<AnimatorGraph> AnimatorGraph::Read(const DataNode& node, FieldContext& context) {
    const Ptr<AnimatorGraph> graph = New<AnimatorGraph>();
    Fields fields;
    fields("states", graph->states);
    fields.Shorthand("next", [&](const DataNode& links, FieldContext&) {
        for (const DataNode& link : links.AsMap()) {
            if (!graph->states.Find(link.key) || !graph->states.Find(link.AsText())) {
                link.Fail("there is no such state");
            }
            graph->next[link.key] = link.text;
        }
    });
    fields.Read(node, context);
    if (graph->states.entries.empty()) node.Fail("a graph needs a state");
    return graph;
}

std::string_view AnimatorGraph::Next(std::string_view state) const {
    const auto found = next.find(state);
    return found == next.end() ? std::string_view() : found->second;
}

void Animator::Describe(Fields& fields) {
    Animated::Describe(fields);
    fields("graph", graph)("overrides", overrides)("speed", speed);
}

void Animator::SetGraph(Ptr<AnimatorGraph> value) {
    graph = std::move(value);
    current.clear();
    shownShare.reset();
    if (IsRunning()) EnterFirstState();
}

void Animator::OverrideClip(std::string state, Ptr<Clip> clip) {
    std::erase_if(overrides.entries, [&](const auto& entry) { return entry.name == state; });
    overrides.entries.push_back({std::move(state), std::move(clip)});
    shownShare.reset();
}

void Animator::Play(std::string_view state) {
    const Ptr<Clip> clip = CurrentClip();
    const bool ended = clip && clip->WrapMode() == Wrap::Once && progress >= kEnd;
    if (state != current || ended) Play(state, 0);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!graph || !graph->States().Find(state)) {
        logging::Warning("{} has no animation state {}", Node()->Path(), state);
    } else if (state == current) {
        progress = normalizedTime;
    } else {
        Enter(std::string(state), normalizedTime);
    }
}

void Animator::OnEnabled() {
    Animated::OnEnabled();
    if (current.empty()) EnterFirstState();
}

void Animator::EnterFirstState() {
    if (graph) Enter(graph->States().entries.front().name, 0);
}

void Animator::Enter(std::string state, float normalizedTime) {
    const std::string left = std::exchange(current, state);
    progress = normalizedTime;
    shownShare.reset();
    if (!left.empty()) stateExited(left);
    if (current == state) stateEntered(state);  // a listener may have moved on
}

Ptr<Clip> Animator::CurrentClip() const {
    const NamedClips::Entry* entry = overrides.Find(current);
    if (!entry && graph) entry = graph->States().Find(current);
    return entry ? entry->clip : nullptr;
}

void Animator::Advance(float seconds) {
    Ptr<Clip> clip = CurrentClip();
    if (clip) progress += seconds * speed / clip->Length();
    if (graph && (!clip || progress >= kEnd) && !graph->Next(current).empty()) {
        Enter(std::string(graph->Next(current)), 0);
        clip = CurrentClip();
    }

    const float share = clip ? clip->ShareAt(progress * clip->Length(), clip->WrapMode()) : 0;
    if (std::exchange(shownShare, share) == share) return;
    if (clip) poser.Add(*Node(), clip, share, 1);
    poser.Apply();
}

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a.
    uint32_t hash = 2166136261u;
    for (const char letter : name) hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
    return static_cast<int>(hash);
}
