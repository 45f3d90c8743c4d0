#pragma once

#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/render/batcher.h"
#include "engine/render/draw_list.h"
#include "engine/render/sorting.h"

class Material;
class Renderer;

/// One copy of a mesh, for one frame.
struct MeshDraw {
    Mesh& mesh;
    const Material& material;
    const Mat4& transform;
    Color tint;
    /// World matrices, one for each bone of the mesh. With them `transform` only sorts.
    std::span<const Mat4> bones;
};

/// Gathers what one camera sees, and puts it in order: opaque surfaces first, then the rest by
/// sort key. On the UI layer opaque surfaces take their turn too, so a model can stand between two
/// canvases.
class DrawQueue {
public:
    /// Empties the queue for another view, which spans `pixels` on the screen it stands for.
    /// Unculled, it keeps what lies outside the view as well, as if it covered the whole screen.
    void Begin(const Mat4& view, const Mat4& projection, Vec2 pixels, bool culled = true);

    /// Interface geometry. It covers whatever came before, however near that is, and comes before
    /// the renderers with the same key.
    void Add(const Geometry& geometry, const SortKey& key);
    /// Draws a renderer that is inside a canvas at this point of the canvas's order, clipped like
    /// its neighbours. It does nothing for a hidden renderer, or one with a sort key of its own.
    void AddInPlace(Renderer& renderer, const SortKey& key, const std::optional<Rect>& clip,
                    const Stencil& stencil);

    /// For renderers: geometry that opaque surfaces can hide. `origin` is where it is for sorting.
    void AddWorld(const Geometry& geometry, const SortKey& key, const Vec3& origin);
    /// For renderers.
    void AddMesh(const MeshDraw& draw, const SortKey& key);

    /// The camera's axes in world space, for what turns to face it.
    const Vec3& ViewRight() const { return viewRight; }
    const Vec3& ViewUp() const { return viewUp; }
    const Vec3& ViewForward() const { return viewForward; }
    /// World to the screen's -1 to 1, for what depends on how large it is drawn.
    const Mat4& ViewProjection() const { return list.viewProjection; }

    /// Whether a canvas has drawn this renderer, or is drawing it now.
    bool IsPlaced(const Renderer& renderer) const {
        return !placed.empty() && placed.contains(&renderer);
    }

    const DrawList& Finish();

private:
    struct Item {
        bool blended = false;  // false: in the opaque pass, where order does not matter
        SortKey key;
        int queue = 0;  // 0 in a canvas
        float depth = 0;
        DrawState state;
        ScreenBounds bounds;
        uint32_t first = 0;  // in `indices`, or in `instances` for a mesh
        uint32_t count = 0;
        uint32_t firstBone = 0;  // in `bones`
        bool seen = true;        // false: it leaves every pixel as it was, and only holds its place
    };

    struct Place {
        SortKey key;
        std::optional<Rect> clip;
        Stencil stencil;
    };

    Item MakeItem(const Material& material, const SortKey& key, const Vec3& origin) const;
    void PutInCanvas(Item& item, const Place& where) const;
    void ClipTo(Item& item, const Vec4& area, bool inWorld) const;
    void AddVertices(Item item, const Geometry& geometry, const Material& material);
    ScreenBounds Project(const Vec3& low, const Vec3& high) const;
    ScreenBounds Project(const Mesh::Sphere& sphere, const Mat4& transform, float margin) const;
    /// The most pixels that a unit of the pose's space spans about its origin; 0 for a pose of
    /// zeros, which hides what it moves.
    float PixelsPerUnit(const Mat4& pose) const;
    /// False when none of it can be seen.
    bool Keep(Item& item);
    /// Gives each batch its items' indices, instances and bones, from `itemsOfBatch`.
    void Emit();

    Ptr<Material> plain;
    Vec2 pixels;
    bool culled = true;
    Vec3 viewRight;
    Vec3 viewUp;
    Vec3 viewForward;
    /// An item's place in the order: blended, its key and outline, then its queue and depth, packed
    /// into two numbers that compare as those do, so that the sort compares integers.
    struct Ordered {
        std::pair<uint64_t, uint64_t> key;
        uint32_t item = 0;
    };

    std::vector<Item> items;
    std::vector<Ordered> order;
    /// For each batch, the items it draws, in order.
    std::vector<std::vector<uint32_t>> itemsOfBatch;
    std::vector<uint32_t> indices;
    std::vector<MeshInstance> instances;
    std::vector<AffineRows> bones;
    std::optional<Place> place;
    std::unordered_set<const Renderer*> placed;
    /// The meshes of which an opaque toon copy is not seen from above.
    std::unordered_set<const Mesh*> seenOtherwise;
    DrawList list;
};
