#include "engine/render/draw_queue.h"

#include <bit>
#include <cstring>
#include <glm/matrix.hpp>

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace {

constexpr float kNearestDivisor = 1e-4f;

AffineRows RowsOf(const Mat4& m) {
    const auto row = [&](int r) { return Vec4{m[0][r], m[1][r], m[2][r], m[3][r]}; };
    return {row(0), row(1), row(2)};
}

/// As `MultiplyPoint`, to the last bit, but inline.
Vec3 Placed(const Mat4& m, const Vec3& p) {
    const auto at = [&](int row) {
        return (m[0][row] * p.x + m[1][row] * p.y) + (m[2][row] * p.z + m[3][row]);
    };
    return {at(0), at(1), at(2)};
}

Vec3 RowOf(const Mat4& m, int row) {
    return {m[0][row], m[1][row], m[2][row]};
}

bool IsMirrored(const Mat4& m) {
    return Dot(Cross(ToVec3(m[0]), ToVec3(m[1])), ToVec3(m[2])) < 0;
}

/// Unsigned numbers in the same order as the values.
uint32_t Ordinal(int value) {
    return static_cast<uint32_t>(value) ^ 0x80000000u;
}

uint32_t Ordinal(float value) {
    // Adding zero makes -0 into 0, which compares equal to it.
    const auto bits = std::bit_cast<uint32_t>(value + 0.0f);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

/// Blended first, then the layer, the order and the outline; then the queue and the depth.
std::pair<uint64_t, uint64_t> OrderKey(bool blended, const SortKey& key, bool outline, int queue,
                                       float depth) {
    static_assert(EnumNames(SortingLayer{}).size() <= 256, "A layer takes one byte of the key");
    const uint64_t first = uint64_t{blended} << 63 |
                           uint64_t{static_cast<uint8_t>(key.layer)} << 55 |
                           uint64_t{Ordinal(key.order)} << 23 | uint64_t{outline} << 22;
    return {first, uint64_t{Ordinal(queue)} << 32 | Ordinal(depth)};
}

std::array<uint8_t, 4> Premultiplied(Color color, bool additive) {
    const auto unit = [](float value) { return value > 0 ? (value < 1 ? value : 1) : 0; };
    const float alpha = unit(color.a) * 255;
    const auto byte = [&](float value) { return static_cast<uint8_t>(unit(value) * alpha + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(additive ? 0 : 1)};
}

}  // namespace

void DrawQueue::Begin(const Mat4& view, const Mat4& projection, Vec2 pixels, bool culled) {
    plain = Material::Default("Sprite");
    this->pixels = pixels;
    this->culled = culled;
    viewRight = RowOf(view, 0);
    viewUp = RowOf(view, 1);
    viewForward = RowOf(view, 2);
    list.view = view;
    list.viewProjection = projection * view;
    const bool parallel = projection[0][3] == 0 && projection[1][3] == 0 && projection[2][3] == 0;
    const Vec3 eye = parallel ? viewForward : ToVec3(glm::inverse(view)[3]);
    list.eye = {eye.x, eye.y, eye.z, parallel ? 0.0f : 1.0f};
    list.vertices.clear();
    items.clear();
    indices.clear();
    instances.clear();
    bones.clear();
    placed.clear();
    seenOtherwise.clear();
}

void DrawQueue::Add(const Geometry& geometry, const SortKey& key) {
    const Material& material = geometry.material ? *geometry.material : *plain;
    Item item = MakeItem(material, key, {});
    PutInCanvas(item, {key, geometry.clip, geometry.stencil});
    item.state.blend = true;
    item.state.depthTest = item.state.depthWrite = false;
    AddVertices(item, geometry, material);
}

void DrawQueue::AddInPlace(Renderer& renderer, const SortKey& key, const std::optional<Rect>& clip,
                           const Stencil& stencil) {
    if (!renderer.IsRunning() || renderer.Key() != SortKey{}) return;
    placed.insert(&renderer);
    place = {key, clip, stencil};
    logging::Guarded("Drawing", [&] { renderer.Draw(*this); });
    place.reset();
}

void DrawQueue::AddWorld(const Geometry& geometry, const SortKey& key, const Vec3& origin) {
    const Material& material = geometry.material ? *geometry.material : *plain;
    AddVertices(MakeItem(material, key, origin), geometry, material);
}

void DrawQueue::AddMesh(const MeshDraw& draw, const SortKey& key) {
    const Material::Resolved& look = draw.material.Resolve();
    const Color tint = look.tint * draw.tint;
    if (tint.a <= 0 || draw.mesh.Indices().empty()) return;

    const bool skinned = !draw.bones.empty();
    const auto small = [&](const Mat4& pose) {
        return PixelsPerUnit(pose) <= Mesh::kCoarsePixelsPerUnit;
    };
    Mesh& mesh = draw.mesh.Coarse() &&
                         (skinned ? std::ranges::all_of(draw.bones, small) : small(draw.transform))
                     ? *draw.mesh.Coarse()
                     : draw.mesh;
    Item item = MakeItem(draw.material, key, ToVec3(draw.transform[3]));
    DrawState& state = item.state;
    state.mesh = &mesh;
    state.skinned = skinned;
    state.mirrored = IsMirrored(draw.transform);
    const bool toon = state.program == ShaderProgram::Toon;
    const bool outlined = toon && look.outline.a > 0 && mesh.Outlined();
    // A toon surface writes its depth, and a fading one draws its depth first, so what the mesh
    // encloses never shows through it; other programs may blend without depth.
    const MeshPart body = toon ? MeshPart::Body : MeshPart::All;
    state.part = outlined ? MeshPart::Whole : body;
    state.rim = toon && look.rim.a > 0;
    if (tint.a < 1) item.blended = state.blend = true;
    if (state.texture) {
        state.uvTransform = {draw.material.textureScale.x, draw.material.textureScale.y,
                             draw.material.textureOffset.x, draw.material.textureOffset.y};
    }

    const auto& spheres = mesh.BoneBounds();
    for (size_t bone = 0; bone < spheres.size(); ++bone) {
        const Mat4& pose = state.skinned ? draw.bones[bone] : draw.transform;
        item.bounds.Include(Project(spheres[bone], pose, look.outline.a));
    }
    item.first = static_cast<uint32_t>(instances.size());
    item.count = 1;
    item.firstBone = static_cast<uint32_t>(bones.size());
    if (!Keep(item)) return;

    instances.push_back(
        {RowsOf(draw.transform), tint, look.emission, look.rim, look.outline, look.silhouette});
    for (const Mat4& pose : draw.bones) bones.push_back(RowsOf(pose));
    // A fading model keeps body and outline in one call, so that the body covers its own outline.
    if (state.blend) return;
    // An opaque one is drawn in parts, each by the program it needs: its outline after all the
    // bodies, with no light, and faceted triangles lit at their corners.
    Item whole = items.back();
    items.pop_back();
    const auto addPart = [&](MeshPart part) {
        items.push_back(whole);
        items.back().state.part = part;
    };
    // A lone sphere is two triangles in place of its hundreds and its hull's, outline and all.
    if (toon && !state.texture && !state.skinned && mesh.AsBall() &&
        look.outline.a <= Mesh::kThinOutline && ScalesEvenly(draw.transform)) {
        return addPart(MeshPart::Ball);
    }
    // Seen from above, the body and a thin outline need not send what faces down too steeply
    // ever to show, which the device would only cull.
    const bool thin = look.outline.a <= Mesh::kThinOutline;
    if (toon) {
        const auto seen = [&](const Mat4& pose) {
            return Mesh::SeenFromAbove(pose, viewForward, state.mirrored);
        };
        whole.state.fromAbove =
            list.eye[3] == 0 && (thin || !outlined) &&
            (state.skinned ? std::ranges::all_of(draw.bones, seen) : seen(draw.transform));
        if (!whole.state.fromAbove) seenOtherwise.insert(&mesh);
    }
    if (toon && !state.texture && mesh.MostlyFaceted()) {
        if (!mesh.FacetedIndices().empty()) addPart(MeshPart::Faceted);
        if (!mesh.SmoothIndices().empty()) addPart(MeshPart::Smooth);
    } else {
        addPart(body);
    }
    if (outlined) addPart(thin ? MeshPart::Outline : MeshPart::WideOutline);
}

DrawQueue::Item DrawQueue::MakeItem(const Material& material, const SortKey& key,
                                    const Vec3& origin) const {
    const Shader::Traits& shader = material.GetShader()->traits;
    const Material::Resolved& look = material.Resolve();
    const bool solid = shader.queue <= render_queue::kLastOpaque;
    Item item{
        .blended = !solid || material.RenderQueue() > render_queue::kLastOpaque ||
                   key.layer == SortingLayer::UI,
        .key = key,
        .queue = material.RenderQueue(),
        .depth = Dot(origin, viewForward),
        .state = {.program = shader.program,
                  .texture = look.texture.Get(),
                  .blend = !solid,
                  .depthTest = true,
                  .depthWrite = solid},
    };
    if (shader.program == ShaderProgram::Scroll) {
        item.state.secondTexture = (look.secondTexture ? look.secondTexture : look.texture).Get();
        item.state.parameters = look.parameters;
    }
    if (look.clip) ClipTo(item, *look.clip, look.clipInWorld);
    if (place) PutInCanvas(item, *place);
    return item;
}

void DrawQueue::PutInCanvas(Item& item, const Place& where) const {
    item.blended = true;
    item.key = where.key;
    item.queue = 0;
    item.depth = 0;
    item.state.stencil = where.stencil;
    if (const auto& clip = where.clip) {
        ClipTo(item, {clip->x, clip->y, clip->Max().x, clip->Max().y}, true);
    }
}

void DrawQueue::ClipTo(Item& item, const Vec4& area, bool inWorld) const {
    ScreenBounds clip{area.x, area.y, area.z, area.w};
    if (inWorld && !clip.Empty()) clip = Project(Vec3(area.x, area.y, 0), Vec3(area.z, area.w, 0));
    if (item.state.clip) clip.Intersect(*item.state.clip);
    item.state.clip = clip;
}

void DrawQueue::AddVertices(Item item, const Geometry& geometry, const Material& material) {
    const Color tint = geometry.tint * material.Resolve().tint;
    if (geometry.indices.empty() || tint.a <= 0) return;
    // A plain running maximum costs less than the ranges one, which goes by iterator.
    uint32_t last = 0;
    for (const uint32_t index : geometry.indices) last = std::max(last, index);
    if (last >= geometry.vertices.size()) {
        throw std::out_of_range("An index is beyond the geometry's vertices");
    }
    // Scale and offset belong to the material's texture, not to an atlas given in its place.
    const Vec2 uvScale = geometry.texture ? Vec2(1, 1) : material.textureScale;
    const Vec2 uvOffset = geometry.texture ? Vec2() : material.textureOffset;
    if (geometry.texture) item.state.texture = geometry.texture;

    const bool additive = material.GetShader()->traits.additive;
    const bool moved = geometry.transform != Mat4(1);
    const auto base = static_cast<uint32_t>(list.vertices.size());
    // Written in place: this runs for every vertex of every sprite, trail and canvas element.
    list.vertices.resize(base + geometry.vertices.size());
    StreamVertex* out = list.vertices.data() + base;
    Vec3 low = Vec3::One() * INFINITY;
    Vec3 high = -low;
    bool coloured = false;
    // A sprite's or a piece's corners mostly share one colour, worked out once for the run. The
    // colours are told apart by their bits, which is quicker and gives the same bytes.
    bool colourKnown = false;
    Color lastColor;
    std::array<uint8_t, 4> premultiplied{};
    for (const Vertex& vertex : geometry.vertices) {
        const Vec3 at = moved ? Placed(geometry.transform, vertex.position) : vertex.position;
        low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z)};
        if (!colourKnown || std::memcmp(&lastColor, &vertex.color, sizeof(Color)) != 0) {
            colourKnown = true;
            lastColor = vertex.color;
            premultiplied = Premultiplied(vertex.color * tint, additive);
            coloured = coloured || premultiplied != std::array<uint8_t, 4>{};
        }
        *out = {at, vertex.uv * uvScale + uvOffset, premultiplied, vertex.grow};
        ++out;
    }

    item.bounds = Project(low, high);
    item.first = static_cast<uint32_t>(indices.size());
    item.count = static_cast<uint32_t>(geometry.indices.size());
    // Blended, a premultiplied colour of nothing at all leaves the picture alone whatever the
    // texture, unless it marks the stencil or the depth.
    item.seen = !item.state.blend || item.state.depthWrite ||
                item.state.stencil.op != Stencil::Op::Keep || coloured;
    if (item.seen && Keep(item)) {
        const size_t first = indices.size();
        indices.resize(first + geometry.indices.size());
        std::ranges::transform(geometry.indices, indices.begin() + static_cast<ptrdiff_t>(first),
                               [&](uint32_t index) { return base + index; });
        return;
    }
    list.vertices.resize(base);
    if (!item.seen) Keep(item);
}

ScreenBounds DrawQueue::Project(const Vec3& low, const Vec3& high) const {
    const Mat4& matrix = list.viewProjection;
    const Vec3 center = (low + high) / 2;
    const Vec3 half = (high - low) / 2;
    // The least and the greatest that one clip coordinate gets within the box.
    const auto span = [&](int row) {
        const Vec3 axis = RowOf(matrix, row);
        const float middle = Dot(axis, center) + matrix[3][row];
        const float reach = Dot({std::abs(axis.x), std::abs(axis.y), std::abs(axis.z)}, half);
        return std::pair(middle - reach, middle + reach);
    };
    const auto [nearest, farthest] = span(3);
    if (farthest < kNearestDivisor) return {};
    if (nearest < kNearestDivisor) return kWholeScreen;
    const auto [left, right] = span(0);
    const auto [bottom, top] = span(1);
    return {std::min(left / nearest, left / farthest),
            std::min(bottom / nearest, bottom / farthest),
            std::max(right / nearest, right / farthest), std::max(top / nearest, top / farthest)};
}

ScreenBounds DrawQueue::Project(const Mesh::Sphere& sphere, const Mat4& transform,
                                float margin) const {
    if (sphere.radius < 0 || transform[3][3] == 0) return {};
    const Vec3 center = MultiplyPoint(transform, sphere.center);
    const Vec3 reach = Vec3(RowOf(transform, 0).Length(), RowOf(transform, 1).Length(),
                            RowOf(transform, 2).Length()) *
                       (sphere.radius + 2 * margin);
    return Project(center - reach, center + reach);
}

float DrawQueue::PixelsPerUnit(const Mat4& pose) const {
    if (pose[3][3] == 0) return 0;
    const Mat4 onScreen = list.viewProjection * pose;
    const glm::vec4& origin = onScreen[3];
    if (origin.w < kNearestDivisor) return INFINITY;
    float most = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // How the point's place on the screen, x / w and y / w, moves along the axis.
        const glm::vec4& along = onScreen[axis];
        const Vec2 moved{(along.x - origin.x / origin.w * along.w) * pixels.x,
                         (along.y - origin.y / origin.w * along.w) * pixels.y};
        most = std::max(most, moved.Length() / (2 * origin.w));
    }
    return most;
}

bool DrawQueue::Keep(Item& item) {
    ScreenBounds& bounds = item.bounds;
    if (!culled) bounds = kWholeScreen;
    bounds.Intersect(kWholeScreen);
    if (const auto& clip = item.state.clip) {
        const ScreenBounds whole = bounds;
        bounds.Intersect(*clip);
        // A clip that cuts nothing off would only split the batch.
        if (bounds == whole) item.state.clip.reset();
    }
    if (bounds.Empty()) return false;
    items.push_back(item);
    return true;
}

const DrawList& DrawQueue::Finish() {
    // The copies of a mesh keep sharing one call, in the same order, unless some are seen from
    // above and others are not.
    for (Item& item : items) {
        if (item.state.fromAbove && seenOtherwise.contains(item.state.mesh)) {
            item.state.fromAbove = false;
        }
    }
    // Each key is made once, not at every comparison.
    order.clear();
    for (uint32_t index = 0; index < items.size(); ++index) {
        const Item& item = items[index];
        // Opaque surfaces go near to far, which spares shading what is hidden, and outlines
        // after every body, so that most of each is hidden before it is shaded.
        order.push_back({item.blended ? OrderKey(true, item.key, false, item.queue, -item.depth)
                                      : OrderKey(false, SortKey{}, item.state.IsOutline(),
                                                 item.queue, item.depth),
                         index});
    }
    std::ranges::stable_sort(order, {}, &Ordered::key);

    list.batches.clear();
    Batcher batcher(list.batches);
    // Kept from view to view with their room, and emptied.
    for (std::vector<uint32_t>& ofBatch : itemsOfBatch) ofBatch.clear();
    for (const auto& [key, index] : order) {
        const Item& item = items[index];
        if (!item.seen) {
            batcher.PassOver(item.state);
            continue;
        }
        const auto boneCount =
            static_cast<uint32_t>(item.state.skinned ? item.state.mesh->BoneBounds().size() : 0);
        const size_t batch = item.blended ? batcher.AddOrdered(item.state, item.bounds, boneCount)
                                          : batcher.AddUnordered(item.state, boneCount);
        if (itemsOfBatch.size() < list.batches.size()) itemsOfBatch.resize(list.batches.size());
        itemsOfBatch[batch].push_back(index);
    }
    Emit();
    return list;
}

void DrawQueue::Emit() {
    list.indices.clear();
    list.instances.clear();
    list.bones.clear();
    for (size_t i = 0; i < list.batches.size(); ++i) {
        Batch& batch = list.batches[i];
        const auto gather = [&](auto& into, const auto& from) {
            batch.first = static_cast<uint32_t>(into.size());
            for (const uint32_t index : itemsOfBatch[i]) {
                const Item& item = items[index];
                const auto first = from.begin() + item.first;
                into.insert(into.end(), first, first + item.count);
                batch.count += item.count;
            }
        };
        if (!batch.state.mesh) {
            gather(list.indices, indices);
            continue;
        }
        gather(list.instances, instances);
        if (!batch.state.skinned) continue;
        // Each copy of the mesh is one instance, and finds its bones after those of the others.
        const size_t perCopy = batch.state.mesh->BoneBounds().size();
        batch.firstBone = static_cast<uint32_t>(list.bones.size());
        for (size_t copy = 0; copy < itemsOfBatch[i].size(); ++copy) {
            const auto first = bones.begin() + items[itemsOfBatch[i][copy]].firstBone;
            list.instances[batch.first + copy].transform[0].x = static_cast<float>(copy * perCopy);
            list.bones.insert(list.bones.end(), first, first + static_cast<ptrdiff_t>(perCopy));
        }
    }
}
