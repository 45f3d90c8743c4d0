/*
 * Turns one shape entry into a solid. `ReadPrimitive` picks a row of `kPrimitives` by the name
 * found in the entry, and the row's function reads the sizes from that name's value and the
 * options from the entry around it. Outlines, profiles and paths pass through `Curved` on their
 * way to the builders in `solids`. A taper comes last, so it works on any primitive.
 */
#include "engine/assets/models/primitives.h"

#include "engine/assets/source/entries.h"
#include "engine/assets/source/outlines.h"
#include "engine/math/matrix.h"

namespace {

using solids::Solid;
using Node = const DataNode&;

constexpr int kSmoothingPasses = 2;

glm::vec3 Size3(Node node) {
    // Two numbers are refused before the read, as they do not say which axis is left out.
    if (node.items.size() == 2) node.Fail("expected one number or three");
    return ToGlm(assets::Read<Vec3>(node));
}

glm::vec2 Size2(Node node) {
    return ToGlm(assets::Read<Vec2>(node));
}

template <class Point>
std::vector<Point> Curved(std::vector<Point> points, Entries& shape, bool closed) {
    // Without "smooth" the points go through zero passes.
    const int passes = shape.Get("smooth", false) ? kSmoothingPasses : 0;
    return outlines::Smoothed(std::move(points), closed, passes);
}

Solid Extruded(std::vector<glm::vec2> outline, Entries& shape) {
    return solids::Extrusion(Curved(std::move(outline), shape, true), shape.Get("depth", 0.1f),
                             shape.Get("round", 0.f));
}

Solid Star(Node tips, Entries& shape, int) {
    constexpr int kMostTips = 32;
    return Extruded(outlines::Star(ReadCount(tips, 2, kMostTips),
                                   ToGlm(shape.Get("size", Vec2(1, 1))), shape.Get("inner", 0.5f)),
                    shape);
}

Solid Tube(Node points, Entries& shape, int sides) {
    std::vector<glm::vec3> path;
    for (const DataNode& point : points.AsList()) path.push_back(ToGlm(assets::Read<Vec3>(point)));
    if (!path.empty()) path = Curved(std::move(path), shape, false);
    // `solids::Tube` takes its directions from neighbouring points and divides by the last index,
    // so it needs two points or more.
    if (path.size() < 2) points.Fail("expected at least 2 points");
    const Vec2 width = shape.Get("width", Vec2(0.1f, 0.1f));
    // Pipes get two thirds of the sides, but at least 3: 12 gives 8, and 4 would give 2 and so
    // gets 3.
    return solids::Tube(path, width.x, width.y, std::max(3, sides * 2 / 3));
}

struct Primitive {
    std::string_view name;
    // `value` is the node under the primitive's name; `shape` is the entry that holds it, for
    // options such as "round".
    Solid (*make)(Node value, Entries& shape, int sides);
};

constexpr Primitive kPrimitives[] = {
    {"box", [](Node v, Entries& shape,
               int sides) { return solids::Box(Size3(v), shape.Get("round", 0.f), sides); }},
    {"sphere", [](Node v, Entries&, int sides) { return solids::Sphere(Size3(v), sides); }},
    {"dome",
     [](Node v, Entries&, int sides) {
         // A single number is a diameter, so the height is halved: 2 becomes (2, 1, 2), a true
         // half sphere. Three numbers are used as they are.
         return solids::Dome(Size3(v) * glm::vec3(1, v.IsScalar() ? 0.5f : 1, 1), sides);
     }},
    {"capsule",
     [](Node v, Entries&, int sides) { return solids::Capsule(Size2(v).x, Size2(v).y, sides); }},
    {"cylinder",
     [](Node v, Entries& shape, int sides) {
         return solids::Cylinder(Size2(v).x, Size2(v).y, shape.Get("round", 0.f), sides);
     }},
    {"cone",
     [](Node v, Entries&, int sides) { return solids::Cone(Size2(v).x, Size2(v).y, sides); }},
    {"torus",
     [](Node v, Entries&, int sides) { return solids::Torus(Size2(v).x, Size2(v).y, sides); }},
    {"wedge", [](Node v, Entries&, int) { return solids::Wedge(Size3(v)); }},
    {"lathe",
     [](Node v, Entries& shape, int sides) {
         return solids::Lathe(Curved(ReadPoints(v, 2), shape, false), sides);
     }},
    {"extrude", [](Node v, Entries& shape, int) { return Extruded(ReadPoints(v, 3), shape); }},
    {"star", Star},
    {"tube", Tube},
    {"disc",
     [](Node v, Entries& shape, int sides) {
         // The rim gets twice the sides: 16 gives 32.
         return solids::Disc(v.AsFloat(), shape.Get("hole", 0.f), 2 * sides);
     }},
    {"plane", [](Node v, Entries&, int) { return solids::Plane(Size2(v)); }},
};

}  // namespace

std::optional<Solid> ReadPrimitive(Entries& shape, int sides) {
    const Primitive* primitive = shape.Choose(kPrimitives);
    if (!primitive) return std::nullopt;
    // The dereference relies on `Choose` returning only a row whose name is a key of the entry.
    Solid solid = primitive->make(*shape.Find(primitive->name), shape, sides);
    if (const DataNode* taper = shape.Find("taper")) solids::Taper(solid, Size2(*taper));
    return solid;
}
