// Owns the tweens that no sequence holds, and advances them once a frame in creation order.

#include "engine/loop/frame_system.h"
#include "engine/loop/time.h"
#include "engine/tween/tween_node.h"

namespace {

// Nodes leave the list only in Prune, so a kill or an ending during a visit never shifts the nodes
// still to come.
class TweenRunner : public Singleton<TweenRunner> {
public:
    Tween Add(const Ptr<TweenNode>& node) {
        // The first Add registers Clear with the shutdown, and Clear resets the flag, so the first
        // tween after it registers again.
        if (!std::exchange(clearsAtShutdown, true)) {
            boot::AtShutdown(boot::Stage::ClearRunners, [this] { Clear(); });
        }
        nodes.push_back(node);
        return Tween(node);
    }

    /// Tweens made meanwhile are not visited.
    template <class Visit>
    void ForEach(Visit visit) {
        // A visit can run callbacks that add tweens, and an index survives the vector's growth
        // where an iterator would not.
        for (size_t i = 0, count = nodes.size(); i < count; ++i) {
            if (IsLive(nodes[i])) visit(*nodes[i]);
        }
    }

    void Update() {
        ForEach([](TweenNode& node) {
            node.Advance(node.settings.unscaled ? Time::UnscaledDelta() : Time::Delta());
        });
        // Links go only after the whole visit, since DropLinks must not run inside a node's own
        // call.
        Prune();
    }

private:
    static bool IsLive(const Ptr<TweenNode>& node) { return node && !node->nested; }

    void Prune() {
        for (const Ptr<TweenNode>& node : nodes) {
            // A nested node belongs to a sequence, so it leaves the list with its links intact.
            if (node->IsDestroyed() && !node->nested) node->DropLinks();
        }
        std::erase_if(nodes, std::not_fn(IsLive));
    }

    void Clear() {
        tween::KillAll();
        Prune();
        clearsAtShutdown = false;
    }

    std::vector<Ptr<TweenNode>> nodes;
    bool clearsAtShutdown = false;
};

const FrameSystem kTweens{FramePhase::Tweens, [] { TweenRunner::Instance().Update(); }};

template <class Visit>
void ForEachOf(const Ref<Object>& target, Visit visit) {
    TweenRunner::Instance().ForEach([&](TweenNode& node) {
        // A node that was given no target never matches, not even a null argument.
        if (node.settings.target && *node.settings.target == target) visit(node);
    });
}

}  // namespace

Tween tween::Sequence() {
    return TweenRunner::Instance().Add(New<SequenceTween>());
}

Tween tween::Custom(float seconds, Starter starter) {
    return TweenRunner::Instance().Add(New<ValueTween>(seconds, std::move(starter)));
}

void tween::Kill(const Ref<Object>& target) {
    ForEachOf(target, [](TweenNode& node) { node.Kill(); });
}

void tween::KillId(std::string_view id) {
    TweenRunner::Instance().ForEach([&](TweenNode& node) {
        // Without this check an empty id would kill every tween that has no id.
        if (!id.empty() && node.settings.id == id) node.Kill();
    });
}

void tween::KillAll() {
    TweenRunner::Instance().ForEach([](TweenNode& node) { node.Kill(); });
}

void tween::Complete(const Ref<Object>& target) {
    ForEachOf(target, [](TweenNode& node) { node.Complete(); });
}

void tween::ResumeAll() {
    TweenRunner::Instance().ForEach([](TweenNode& node) { node.settings.paused = false; });
}

bool tween::IsTweening(const Ref<Object>& target) {
    bool found = false;
    ForEachOf(target, [&](TweenNode&) { found = true; });
    return found;
}
