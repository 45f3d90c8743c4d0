#include "engine/render/draw_source.h"

#include "base/scope_exit.h"

#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace {

/// The running sources of one kind, in the order they were enabled, so that equal sort keys never
/// swap from frame to frame. A list rather than a tree, since every view walks it whole.
class Sources {
public:
    /// Its ticket is greater than any before it, so it goes last.
    void Add(uint64_t ticket, DrawSource& source, int layer) {
        entries.push_back({ticket, &source, layer});
    }

    void Remove(uint64_t ticket) {
        Entry* const found = Find(ticket);
        if (!found) return;
        // Left as a gap, and closed up once gaps are half of the list, so that a room's sources
        // going all at once do not move the rest for each.
        found->gap = true;
        found->source = nullptr;
        if (++gaps * 2 > entries.size() && walks == 0) {
            std::erase_if(entries, &Entry::gap);
            gaps = 0;
        }
    }

    void SetLayer(uint64_t ticket, int layer) {
        if (Entry* const found = Find(ticket)) found->layer = layer;
    }

    /// By place, so that a source enabled or disabled meanwhile leaves the walk sound. Only the
    /// sources on a layer that `seen` holds are visited, which spares a view the others'
    /// objects.
    template <class Visit>
    void ForEach(Visit visit, LayerMask seen = layers::kAll) {
        ++walks;
        const ScopeExit done([this] { --walks; });
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& entry = entries[i];
            if (!entry.gap && (seen & layers::Mask(entry.layer)) != 0) visit(*entry.source);
        }
    }

private:
    struct Entry {
        uint64_t ticket = 0;
        Ref<DrawSource> source;
        int layer = 0;     // its object's, kept here so that a walk need not visit the object
        bool gap = false;  // the source has stopped, and keeps its ticket for the search
    };

    Entry* Find(uint64_t ticket) {
        const auto found = std::ranges::lower_bound(entries, ticket, {}, &Entry::ticket);
        return found == entries.end() || found->ticket != ticket || found->gap ? nullptr : &*found;
    }

    std::vector<Entry> entries;  // by ticket
    size_t gaps = 0;
    int walks = 0;  // under way, during which the gaps stay
};

struct Running {
    Sources canvases;
    Sources renderers;
    uint64_t tickets = 0;
};

}  // namespace

void DrawSource::OnEnabled() {
    Running& running = PerBoot<Running>();
    ticket = ++running.tickets;
    (IsRenderer() ? running.renderers : running.canvases).Add(ticket, *this, Node()->Layer());
}

void DrawSource::OnLayerChanged() {
    Running& running = PerBoot<Running>();
    (IsRenderer() ? running.renderers : running.canvases).SetLayer(ticket, Node()->Layer());
}

void DrawSource::OnDisabled() {
    Running& running = PerBoot<Running>();
    (IsRenderer() ? running.renderers : running.canvases).Remove(ticket);
}

bool DrawSource::IsSeenBy(const Camera* camera) const {
    return camera && camera->SeesLayer(Node()->Layer());
}

void DrawSource::DrawAll(const Camera* camera, DrawQueue& queue) {
    Running& running = PerBoot<Running>();
    const auto draw = [&](DrawSource& source) {
        logging::Guarded("Drawing", [&] { source.Draw(queue); });
    };
    running.canvases.ForEach([&](DrawSource& canvas) {
        if (canvas.IsSeenBy(camera)) draw(canvas);
    });
    // A renderer is seen only through a camera, and only on the layers that it shows, so the
    // pass over everything leaves them all. The walk keeps to those layers, which is all that a
    // renderer asks, and spares the objects of the rest a visit.
    if (!camera) return;
    running.renderers.ForEach(
        [&](DrawSource& renderer) {
            if (!queue.IsPlaced(static_cast<Renderer&>(renderer))) draw(renderer);
        },
        camera->cullingMask);
}
