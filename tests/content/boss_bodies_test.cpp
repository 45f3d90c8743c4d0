// Bosses that have bodies of their own, not one body in other colours: of the points of one's
// mesh, fewer than half lie where the other's do.

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace {

using BossBodies = EngineTest;

using Point = std::tuple<int, int, int>;  // in hundredths of a unit, and by bone

std::set<Point> PointsOf(const std::string& model) {
    const Ptr<SceneObject> source = assets::Load<SceneObject>(model);
    std::set<Point> points;
    if (!source) return points;
    const Ref<SkinnedMeshRenderer> body = source->GetComponentInChildren<SkinnedMeshRenderer>();
    if (!body || !body->mesh) return points;
    for (const MeshVertex& vertex : body->mesh->Vertices()) {
        const auto at = [](float v) { return static_cast<int>(std::lround(v * 100)); };
        points.emplace(at(vertex.position.x) * 1000 + vertex.bone, at(vertex.position.y),
                       at(vertex.position.z));
    }
    return points;
}

// The titan of room 5 and the colossus of room 10 were one golem in two colours. The marks that
// every boss of the chapter wears, its eyes, scowl and crown, are left out of the comparison.
TEST_F(BossBodies, TheBossesOfRoomsFiveAndTenHaveBodiesOfTheirOwn) {
    const char* const bosses[] = {"Game/Monsters/101401", "Game/Monsters/101402",
                                  "Game/Monsters/101403", "Game/Monsters/101404"};
    std::vector<std::set<Point>> bodies;
    for (const char* boss : bosses) {
        bodies.push_back(PointsOf(boss));
        ASSERT_FALSE(bodies.back().empty()) << boss;
    }
    std::set<Point> marks = bodies[0];
    for (const std::set<Point>& body : bodies) {
        std::erase_if(marks, [&](const Point& point) { return !body.contains(point); });
    }
    const auto own = [&](std::set<Point> body) {
        std::erase_if(body, [&](const Point& point) { return marks.contains(point); });
        return body;
    };
    const std::set<Point> titan = own(bodies[0]), colossus = own(bodies[1]);
    size_t shared = 0;
    for (const Point& point : colossus) shared += titan.contains(point);
    EXPECT_LT(shared * 2, std::min(titan.size(), colossus.size()))
        << "they share " << shared << " of " << titan.size() << " and " << colossus.size()
        << " points";
}

}  // namespace
