/*
 * Keeps timed marks of where the object has been, newest at the front, and draws them as a ribbon.
 * Each frame's end first drops or slides old marks, then may add one; drawing only reads them.
 */
#include "engine/render/effects/trail_renderer.h"

#include "engine/loop/time.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(TrailRenderer);

TrailRenderer::TrailRenderer() {
    endWidth = 0;
}

void TrailRenderer::Describe(Fields& fields) {
    RibbonRenderer::Describe(fields);
    fields("time", time)("spacing", spacing)("emitting", emitting);
}

void TrailRenderer::OnDisabled() {
    RibbonRenderer::OnDisabled();
    Clear();
}

void TrailRenderer::OnFrameEnd() {
    const float oldest = Time::Now() - time;
    // One expired mark is kept, and slid along, so that the tail shrinks smoothly.
    while (marks.size() > 1 && marks[marks.size() - 2].time <= oldest) marks.pop_back();
    // The loop left the next mark younger than `oldest`, so the divisor is above zero. With
    // `oldest` 0.75, a tail from 0.70 and a next mark from 0.80, the tail moves halfway.
    if (!marks.empty() && marks.back().time < oldest) {
        Mark& tail = marks.back();
        if (marks.size() > 1) {
            const Mark& next = marks[marks.size() - 2];
            tail = {
                Lerp(tail.position, next.position, (oldest - tail.time) / (next.time - tail.time)),
                oldest};
        } else {
            marks.clear();
        }
    }

    const Vec3 position = Node()->Position();
    if (emitting && (marks.empty() || Distance(position, marks.front().position) >= spacing)) {
        marks.push_front({position, Time::Now()});
    }
}

std::vector<Vec3> TrailRenderer::Path() const {
    std::vector<Vec3> path;
    FillPath(path);
    return path;
}

void TrailRenderer::FillPath(std::vector<Vec3>& path) const {
    path.clear();
    // The object's own position comes first, so the band reaches it even while it is nearer than
    // `spacing` to the newest mark.
    if (emitting) path.push_back(Node()->Position());
    for (const Mark& mark : marks) path.push_back(mark.position);
}

void TrailRenderer::Draw(DrawQueue& queue) {
    if (marks.empty()) return;
    // Drawn at once, so one path serves every trail.
    struct Scratch {
        std::vector<Vec3> path;
    };
    std::vector<Vec3>& path = PerBoot<Scratch>().path;
    FillPath(path);
    DrawRibbon(queue, path);
}
