#pragma once

#include <optional>

#include "engine/assets/models/solids.h"
#include "engine/math/matrix.h"
#include "engine/render/mesh.h"

struct DataNode;
class Entries;

/// Merges the shapes of a source into one vertex-coloured mesh, and into a coarse one for where the
/// model stands small on the screen.
class Assembly {
public:
    /// `shapes` is a list of primitives and groups, or one of them. `flipped` mirrors them in x.
    void Add(const DataNode& shapes, int bone, bool flipped);
    Ptr<Mesh> TakeMesh();

private:
    /// What a group hands down to its shapes.
    struct Style {
        Mat4 pose{1};
        std::vector<Color> colors{Color::White()};  // from the bottom up
        float outline = 1;
        float glow = 0;
        bool flat = false;
        int sides = 12;
        int bone = 0;
    };

    /// One primitive's triangles.
    struct Part {
        size_t firstVertex;
        size_t firstIndex;
        size_t endIndex;
        int bone;
        std::optional<solids::Kernel> inside;
        std::optional<Mesh::Ball> ball;  // when it is a true sphere, evenly coloured up its axis
    };

    /// The triangles of the whole model at one level of detail.
    struct Level {
        void AddSolid(const solids::Solid& solid, const Style& style);
        /// The part that `other` added last, as it is.
        void AddLastOf(const Level& other);
        /// For each triangle, how deep it lies inside another part of its bone.
        std::vector<float> Depths() const;
        /// The sphere that is all the mesh shows, when one is: every other part enclosed, and
        /// so deep that a thin outline's hull stays hidden as well.
        std::optional<Mesh::Ball> LoneBall(const std::vector<float>& depths) const;
        Ptr<Mesh> TakeMesh();

        std::vector<MeshVertex> vertices;
        std::vector<uint32_t> indices;
        std::vector<Part> parts;
    };

    void AddShape(const DataNode& shape, const Style& outer);
    /// A sphere kept round by its pose, lit smoothly, whose colours change evenly from the bottom
    /// up.
    static std::optional<Mesh::Ball> BallOf(const solids::Solid& solid, const Style& style);

    Level full;
    Level coarse;
    bool coarser = false;  // some shape of `coarse` has fewer sides than in `full`
};
