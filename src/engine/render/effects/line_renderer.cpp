/*
 * Turns a list of points into a world-space path and hands it to DrawRibbon of the base class.
 * Draw works on a copy, so closing, placing and jittering a line leave its stored points as they
 * were. Jitter comes last and is therefore in world units.
 */
#include "engine/render/effects/line_renderer.h"

#include "engine/loop/time.h"
#include "engine/render/draw_queue.h"
#include "engine/render/effects/effect_values.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(LineRenderer);

namespace {

std::vector<Vec3> Zigzag(const std::vector<Vec3>& path, float jitter, Vec3 normal) {
    constexpr float kKinkSpacing = 2.2f;  // in units of the jitter
    constexpr float kMostKinks = 64;
    // Seeded by the time in frames, so the bolt changes from frame to frame, yet drawing again at
    // the same moment gives the same one.
    EffectRandom random(static_cast<uint32_t>(Time::Now() * Time::kFramesPerSecond));
    std::vector<Vec3> zigzag{path.front()};
    for (size_t i = 1; i < path.size(); ++i) {
        const Vec3 run = path[i] - path[i - 1];
        Vec3 side = Cross(normal, run).Normalized() * jitter;
        // A run of 10 with a jitter of 1 gives floor(4.5) = 4 parts and so 3 kinks. A run under
        // 4.4 jitters stays straight.
        const float kinks =
            std::floor(std::min(kMostKinks, run.Length() / (jitter * kKinkSpacing)));
        for (float kink = 1; kink < kinks; ++kink) {
            side = -side;
            // The shift is at most 0.3 of a part either way, so neighbouring kinks keep their
            // order along the run.
            const float along = (kink + random.Between(-0.3f, 0.3f)) / kinks;
            zigzag.push_back(path[i - 1] + run * along + side * random.Between(0.1f, 1));
        }
        zigzag.push_back(path[i]);
    }
    return zigzag;
}

}  // namespace

void LineRenderer::Describe(Fields& fields) {
    RibbonRenderer::Describe(fields);
    fields("points", points)("worldSpace", worldSpace)("closed", closed)("jitter", jitter);
}

void LineRenderer::SetPoint(int index, Vec3 position) {
    if (index == std::ssize(points)) points.emplace_back();
    points.at(index) = position;
}

void LineRenderer::Draw(DrawQueue& queue) {
    if (points.size() < 2) return;
    std::vector<Vec3> path = points;
    // Added before the move to world space, so that the closing point is moved with the rest.
    if (closed) path.push_back(points.front());
    if (!worldSpace) {
        for (Vec3& point : path) point = Node()->LocalToWorld(point);
    }
    DrawRibbon(queue, jitter > 0 ? Zigzag(path, jitter, queue.ViewForward()) : path);
}
