/*
 * Draws a band along a path as one or two strips of paired edge points. JointsOf turns the path
 * into joints that know their sideways direction and their share of the length, and DrawRibbon
 * uses these to set width, colour and texture place. The core strip reuses the same joints.
 */
#include "engine/render/effects/ribbon_renderer.h"

#include "base/numbers.h"
#include "engine/render/draw_queue.h"
#include "engine/render/quads.h"

namespace {

constexpr float kCoreWidth = 0.42f;

// `share` first holds the length up to the joint, and becomes a share from 0 to 1 once the whole
// length is known.
struct Joint {
    Vec3 position;
    Vec3 across;      // for a width of 1
    float share = 0;  // of the way from the start
    Vec3 side;        // of the segment that starts here, for a width of 1
};

/// Fills `joints`, or leaves it empty where the path has no length.
void JointsOf(std::span<const Vec3> path, Vec3 normal, std::vector<Joint>& joints) {
    // Limits how far a sharp corner sticks out, to 1 / 0.6 or about 1.67 times the width.
    constexpr float kShallowestMitre = 0.6f;
    joints.clear();
    float length = 0;
    for (const Vec3& point : path) {
        if (!joints.empty()) {
            // A repeated point would make a segment with no direction to take a side from.
            if (point == joints.back().position) continue;
            length += Distance(point, joints.back().position);
        }
        joints.push_back({point, {}, length});
    }
    if (joints.size() < 2) {
        joints.clear();
        return;
    }

    // The last joint starts no segment and gets no side, so the next loop uses that of the segment
    // before it.
    for (size_t i = 0; i + 1 < joints.size(); ++i) {
        joints[i].side = Cross(normal, joints[i + 1].position - joints[i].position).Normalized();
    }
    for (size_t i = 0; i < joints.size(); ++i) {
        const Vec3 before = joints[i > 0 ? i - 1 : 0].side;
        const Vec3 side = (before + joints[std::min(i, joints.size() - 2)].side).Normalized();
        // The dot product is the cosine of half the turn, and dividing by it keeps the band's
        // width through the bend. A right angle gives 1 / 0.707, or 1.41; a turn of 120 degrees
        // would give 2 and is held at 1.67.
        joints[i].across = side / std::max(Dot(side, before), kShallowestMitre);
        joints[i].share /= length;
    }
}

struct EdgeScratch {
    std::vector<Vertex> edges;
};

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
        // No width, so every point reads the middle column, and the shape's profile runs across
        // the band alone.
        uv = {uv.Center().x, uv.y, 0, uv.height};
    }

    // Drawn at once, so one set of pieces and one of edges serve every ribbon.
    Quads& quads = PerBoot<Quads>();
    std::vector<Vertex>& edges = PerBoot<EdgeScratch>().edges;
    quads.Clear();
    const auto addBand = [&](float widthShare, Color from, Color to) {
        edges.clear();
        for (const Joint& joint : joints) {
            const float width = num::Lerp(startWidth, endWidth, joint.share) * widthShare;
            const Color color = Lerp(from, to, joint.share);
            // One point for each edge: a width of 0.2 puts them 0.1 to either side of the joint.
            for (const float v : {0.0f, 1.0f}) {
                edges.push_back({joint.position + joint.across * (width * (v - 0.5f)),
                                 uv.Min() + Vec2(joint.share, v) * uv.Size(), color});
            }
        }
        quads.AddStrip(edges);
    };
    addBand(1, startColor, endColor);
    if (coreColor) {
        // Added after the wide band, to lie on top of it. Its alpha is multiplied by that of each
        // end, so the core fades along with the band.
        addBand(kCoreWidth, coreColor->WithAlpha(coreColor->a * startColor.a),
                coreColor->WithAlpha(coreColor->a * endColor.a));
    }
    Submit(queue, quads.ToGeometry(atlas));
}
