/*
 * Checks that quads built from shared corners draw the same triangles as quads that each bring
 * their own four. Triangles turns a Quads into geometry and follows its indices back to positions,
 * so two results compare equal however their vertices are shared or numbered. Texture coordinates
 * and colors are not compared.
 */
#include <gtest/gtest.h>

#include "engine/render/quads.h"

namespace {

Vertex At(float x, float y) {
    return {Vec3(x, y, 0), Vec2(x, y), Color::White()};
}

/// Each triangle as its three corners, in the order they are drawn.
std::vector<std::array<Vec3, 3>> Triangles(const Quads& quads) {
    const Geometry geometry = quads.ToGeometry(nullptr);
    std::vector<std::array<Vec3, 3>> triangles;
    // The bound is written as i + 2 so that an empty index list, whose size is unsigned, ends the
    // loop at once.
    for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        triangles.push_back({geometry.vertices[geometry.indices[i]].position,
                             geometry.vertices[geometry.indices[i + 1]].position,
                             geometry.vertices[geometry.indices[i + 2]].position});
    }
    return triangles;
}

}  // namespace

TEST(Quads, PiecesThatShareCornersDrawTheTrianglesOfSeparatePiecesFromFewerCorners) {
    const Vertex corners[] = {At(0, 0), At(0, 1), At(1, 0), At(1, 1), At(2, 0), At(2, 1)};
    Quads apart;
    apart.Add(corners[0], corners[1], corners[2], corners[3]);
    apart.Add(corners[2], corners[3], corners[4], corners[5]);

    Quads strip;
    strip.Add(At(5, 5), At(5, 6), At(6, 5), At(6, 6));  // an earlier piece shifts the rest
    strip.AddStrip(corners);
    Quads shared;
    shared.Add(At(5, 5), At(5, 6), At(6, 5), At(6, 6));
    // Both pieces name corners 2 and 3, counted from the start of `corners`. Add has to shift them
    // by the 4 vertices already there.
    const std::array<uint32_t, 4> pieces[] = {{0, 1, 2, 3}, {2, 3, 4, 5}};
    shared.Add(corners, pieces);

    for (const Quads* joined : {&strip, &shared}) {
        auto triangles = Triangles(*joined);
        ASSERT_EQ(triangles.size(), 6u);
        // Drops the two triangles of the earlier piece, which `apart` lacks.
        triangles.erase(triangles.begin(), triangles.begin() + 2);
        EXPECT_EQ(triangles, Triangles(apart));
        // 4 corners of the earlier piece and 6 shared ones make 10, where separate pieces would
        // need 12.
        EXPECT_EQ(joined->ToGeometry(nullptr).vertices.size(), 4u + std::size(corners));
    }
}

TEST(Quads, AStripOfOneEdgeOrOfAnOddCornerMakesNoPieceOfIt) {
    Quads strip;
    strip.AddStrip(std::vector{At(0, 0), At(0, 1)});
    EXPECT_TRUE(Triangles(strip).empty());
    // Corners 0 to 3 make one piece of two triangles, and the fifth has no partner to close
    // another. The count also shows that the single edge before it left nothing behind.
    strip.AddStrip(std::vector{At(0, 0), At(0, 1), At(1, 0), At(1, 1), At(2, 0)});
    EXPECT_EQ(Triangles(strip).size(), 2u);
}
