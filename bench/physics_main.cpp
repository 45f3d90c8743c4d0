// One frame of a crowded room: 500 casting bullets among 60 walking monsters and 200 stones.

#include <benchmark/benchmark.h>

#include "base/clock.h"
#include "engine/loop/engine.h"
#include "engine/loop/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace {

// Half extents: the floor spans x from -10 to 10 and z from -18 to 18, and the zero y keeps scaled
// points at height 0.
constexpr Vec3 kHalfRoom{10, 0, 18};
constexpr float kBulletRadius = 0.15f;
constexpr float kBulletStep = 0.3f;
constexpr float kMonsterStep = 0.06f;

Vec3 Anywhere() {
    return kHalfRoom * Vec3(Random::Float(-1, 1), 0, Random::Float(-1, 1));
}

template <class Kind>
Ref<Kind> Make(const char* layer, Vec3 at, const Ref<SceneObject>& parent = nullptr) {
    const Ref<SceneObject> object = SceneObject::Create(layer, parent);
    object->SetLayer(layers::Find(layer));
    object->SetLocalPosition(at);
    return object->AddComponent<Kind>();
}

struct Traveller {
    // Tests the bounds before stepping, so a traveller may end up to one step outside and turns on
    // its next call. A bullet at x 9.9 heading along +x stops at 10.2, then picks a random point
    // of the room to head for.
    void Move(float step) {
        const Vec3 at = object->Position();
        if (std::abs(at.x) > kHalfRoom.x || std::abs(at.z) > kHalfRoom.z) {
            heading = (Anywhere() - at).Normalized();
        }
        object->SetPosition(at + heading * step);
    }

    Ref<SceneObject> object;
    Vec3 heading = Vec3::FromHeading(Random::Float(0, 360));
};

void CrowdedRoom(benchmark::State& state) {
    Engine engine({.clock = std::make_shared<SimulatedClock>()});
    for (int i = 0; i < 200; ++i) {
        const Vec3 at = Anywhere();
        // Rounding snaps stones to whole coordinates, 21 by 37 cells, and nothing keeps two from
        // sharing one.
        const auto stone = Make<BoxCollider>("Stone", {std::round(at.x), 0, std::round(at.z)});
        // Bullets find a stone through this child, since their mask leaves out the "Stone" layer
        // itself.
        Make<BoxCollider>("Bullet2Map", {}, stone->Node());
    }
    std::vector<Traveller> monsters, bullets;
    while (monsters.size() < 60) {
        const Ref<SceneObject> root = Make<CapsuleCollider>("Player", Anywhere())->Node();
        root->AddComponent<RigidBody>();
        // These layers are absent from the bullets' mask, so they add colliders to the scene
        // without adding hits to the casts.
        for (const char* layer : {"Entity2MapOutWall", "Entity2Stone", "Entity2Water"}) {
            Make<CapsuleCollider>(layer, {}, root);
        }
        monsters.push_back({root});
    }
    while (bullets.size() < 500) {
        const auto collider = Make<SphereCollider>("Bullet", Anywhere());
        collider->SetRadius(kBulletRadius);
        collider->SetTrigger(true);
        bullets.push_back({collider->Node()});
    }

    const LayerMask mask = layers::Mask(layers::Find("Player"), layers::Find("MapOutWall"),
                                        layers::Find("Bullet2Map"), layers::Find("BulletResist"));
    // Monsters move before the frame, which therefore sees their new places. Bullets cast and move
    // after it, so the frame sees where the previous iteration left them. Each cast starts at the
    // bullet's place before its move and reaches 0.6, two steps ahead.
    for (auto _ : state) {
        for (Traveller& monster : monsters) monster.Move(kMonsterStep);
        engine.RunFrame();
        for (Traveller& bullet : bullets) {
            const Volume volume = Volume::Sphere(bullet.object->Position(), kBulletRadius);
            benchmark::DoNotOptimize(
                physics::CastAll(volume, bullet.heading, kBulletStep * 2, mask));
            bullet.Move(kBulletStep);
        }
    }
}
BENCHMARK(CrowdedRoom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
