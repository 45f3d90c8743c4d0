#include "engine/render/effects/ribbon_renderer.h"

#include "base/numbers.h"
#include "engine/render/draw_queue.h"
#include "engine/render/quads.h"

namespace {

constexpr float kCoreWidth = 0.42f;

struct Joint {
    Vec3 position;
    Vec3 across;      // for a width of 1
    float share = 0;  // of the way from the start
};

/// Fills `joints`, or leaves it empty where the path has no length.
void JointsOf(std::span<const Vec3> path, Vec3 normal, std::vector<Joint>& joints) {
    constexpr float kShallowestMitre = 0.6f;
    joints.clear();
    float length = 0;
    for (const Vec3& point : path) {
        if (!joints.empty()) {
            if (point == joints.back().position) continue;
            length += Distance(point, joints.back().position);
        }
        joints.push_back({point, {}, length});
    }
    if (joints.size() < 2) {
        joints.clear();
        return;
    }

    const auto sideOf = [&](size_t segment) {
        return Cross(normal, joints[segment + 1].position - joints[segment].position).Normalized();
    };
    for (size_t i = 0; i < joints.size(); ++i) {
        const Vec3 before = sideOf(i > 0 ? i - 1 : 0);
        const Vec3 side = (before + sideOf(std::min(i, joints.size() - 2))).Normalized();
        joints[i].across = side / std::max(Dot(side, before), kShallowestMitre);
        joints[i].share /= length;
    }
}

}  // namespace

void RibbonRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Shorthand("width", [this](const DataNode& node, FieldContext&) {
        startWidth = endWidth = node.AsFloat();
    });
    fields.Shorthand("color", [this](const DataNode& node, FieldContext& context) {
        ReadField(startColor, node, context);
        endColor = startColor;
    });
    fields("startWidth", startWidth)("endWidth", endWidth);
    fields("startColor", startColor)("endColor", endColor)("coreColor", coreColor);
    fields("shape", shape)("flat", flat);
}

void RibbonRenderer::DrawRibbon(DrawQueue& queue, std::span<const Vec3> path) const {
    // Drawn at once, so one list of joints serves every ribbon.
    std::vector<Joint>& joints = PerBoot<std::vector<Joint>>();
    JointsOf(path, flat ? -Vec3::Up() : queue.ViewForward(), joints);
    Texture* atlas = nullptr;
    Rect uv{0, 0, 1, 1};
    if (!SharedMaterial()->Resolve().texture) {
        const Sprite& profile = shapes::Get(shape);
        atlas = profile.texture.Get();
        uv = profile.Uv();
        uv = {uv.Center().x, uv.y, 0, uv.height};
    }

    // Drawn at once, so one set of pieces serves every ribbon.
    Quads& quads = PerBoot<Quads>();
    quads.Clear();
    const auto addBand = [&](float widthShare, Color from, Color to) {
        const auto edge = [&](const Joint& joint, float v) -> Vertex {
            const float width = num::Lerp(startWidth, endWidth, joint.share) * widthShare;
            return {joint.position + joint.across * (width * (v - 0.5f)),
                    uv.Min() + Vec2(joint.share, v) * uv.Size(), Lerp(from, to, joint.share)};
        };
        for (size_t i = 1; i < joints.size(); ++i) {
            quads.Add(edge(joints[i - 1], 0), edge(joints[i - 1], 1), edge(joints[i], 0),
                      edge(joints[i], 1));
        }
    };
    addBand(1, startColor, endColor);
    if (coreColor) {
        addBand(kCoreWidth, coreColor->WithAlpha(coreColor->a * startColor.a),
                coreColor->WithAlpha(coreColor->a * endColor.a));
    }
    Submit(queue, quads.ToGeometry(atlas));
}
