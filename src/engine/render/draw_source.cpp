#include "engine/render/draw_source.h"

#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace {

/// In the order they were enabled, so that equal sort keys never swap from frame to frame.
struct Running {
    std::map<uint64_t, Ref<DrawSource>> canvases;
    std::map<uint64_t, Ref<DrawSource>> renderers;
    uint64_t tickets = 0;
};

}  // namespace

void DrawSource::OnEnabled() {
    Running& running = PerBoot<Running>();
    ticket = ++running.tickets;
    (IsRenderer() ? running.renderers : running.canvases)[ticket] = this;
}

void DrawSource::OnDisabled() {
    Running& running = PerBoot<Running>();
    (IsRenderer() ? running.renderers : running.canvases).erase(ticket);
}

bool DrawSource::IsSeenBy(const Camera* camera) const {
    return camera && camera->SeesLayer(Node()->Layer());
}

void DrawSource::DrawAll(const Camera* camera, DrawQueue& queue) {
    const Running& running = PerBoot<Running>();
    for (const auto* sources : {&running.canvases, &running.renderers}) {
        for (const auto& [ticket, entry] : *sources) {
            DrawSource& source = *entry;
            if (!source.IsSeenBy(camera)) continue;
            if (source.IsRenderer() && queue.IsPlaced(static_cast<Renderer&>(source))) continue;
            logging::Guarded("Drawing", [&] { source.Draw(queue); });
        }
    }
}
