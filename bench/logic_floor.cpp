// The least that a logic frame of the crowded arena can do, timed beside `BattleFrame` in the
// same run: the hero, 60 monsters and the bullets moved, then every pair that touches found.
// `LogicFloor/sweep` sorts the bodies on x, sweeps and checks each candidate pair as circles;
// `LogicFloor/bullet` hands the same bodies to the physics library's own collision world.

#include <benchmark/benchmark.h>

#include "engine/physics/bullet.h"

// These come after bullet.h, which sets the precision.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "base/format.h"
#include "bench/frame_timer.h"

namespace {

constexpr int kMonsters = 60;
constexpr float kHalfWidth = 6;   // m, across the arena
constexpr float kHalfLength = 8;  // m, along it
constexpr float kHeroRadius = 0.5f;
constexpr float kMonsterRadius = 0.5f;
constexpr float kBulletRadius = 0.15f;
constexpr float kFrameSeconds = 1.0f / 30;
constexpr float kTurn = 6.2831853f;
constexpr int kWarmUpFrames = 30;

enum class Kind { Hero, Monster, Bullet };

struct Body {
    float x = 0;
    float z = 0;
    float vx = 0;  // m/s
    float vz = 0;
    float radius = 0;
    Kind kind = Kind::Hero;
};

/// The arena's bodies and their moves, the same from one run to the next.
class Arena {
public:
    explicit Arena(int bullets) {
        bodies.push_back({.radius = kHeroRadius, .kind = Kind::Hero});
        for (int i = 0; i < kMonsters; ++i) {
            bodies.push_back({.x = Uniform(-kHalfWidth, kHalfWidth),
                              .z = Uniform(-kHalfLength, kHalfLength),
                              .vx = Uniform(-1, 1),
                              .vz = Uniform(-1, 1),
                              .radius = kMonsterRadius,
                              .kind = Kind::Monster});
        }
        for (int i = 0; i < bullets; ++i) {
            Body bullet{.x = Uniform(-kHalfWidth, kHalfWidth),
                        .z = Uniform(-kHalfLength, kHalfLength),
                        .radius = kBulletRadius,
                        .kind = Kind::Bullet};
            Aim(bullet);
            bodies.push_back(bullet);
        }
    }

    /// A bullet that leaves the arena is fired again from a monster; a monster turns back.
    void Move() {
        for (Body& body : bodies) {
            if (body.kind == Kind::Hero) continue;
            body.x += body.vx * kFrameSeconds;
            body.z += body.vz * kFrameSeconds;
            if (std::abs(body.x) <= kHalfWidth && std::abs(body.z) <= kHalfLength) continue;
            if (body.kind == Kind::Bullet) {
                const Body& shooter = bodies[1 + random() % kMonsters];
                body.x = shooter.x;
                body.z = shooter.z;
                Aim(body);
            } else {
                body.vx = -body.vx;
                body.vz = -body.vz;
                body.x = std::clamp(body.x, -kHalfWidth, kHalfWidth);
                body.z = std::clamp(body.z, -kHalfLength, kHalfLength);
            }
        }
    }

    std::vector<Body> bodies;

private:
    float Uniform(float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(random);
    }
    void Aim(Body& bullet) {
        const float angle = Uniform(0, kTurn);
        const float speed = Uniform(4, 8);
        bullet.vx = speed * std::cos(angle);
        bullet.vz = speed * std::sin(angle);
    }

    std::mt19937 random{1};
};

/// Sort and sweep on x, then circles.
class SweptCircles {
public:
    /// Gives the pairs that touch.
    int Frame(const std::vector<Body>& bodies) {
        if (order.size() != bodies.size()) {
            order.resize(bodies.size());
            std::iota(order.begin(), order.end(), 0);
        }
        left.resize(bodies.size());
        for (size_t i = 0; i < bodies.size(); ++i) left[i] = bodies[i].x - bodies[i].radius;
        // Nearly sorted from the frame before, where insertion is all but linear.
        for (size_t i = 1; i < order.size(); ++i) {
            const int moved = order[i];
            size_t at = i;
            for (; at > 0 && left[order[at - 1]] > left[moved]; --at) order[at] = order[at - 1];
            order[at] = moved;
        }
        int touching = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const Body& a = bodies[order[i]];
            const float right = a.x + a.radius;
            for (size_t j = i + 1; j < order.size() && left[order[j]] <= right; ++j) {
                const Body& b = bodies[order[j]];
                const float reach = a.radius + b.radius;
                const float dx = a.x - b.x;
                const float dz = a.z - b.z;
                if (dx * dx + dz * dz <= reach * reach) ++touching;
            }
        }
        return touching;
    }

private:
    std::vector<int> order;
    std::vector<float> left;
};

/// The library's collision world, its broad phase and its own narrow phase for spheres.
class LibraryWorld {
public:
    explicit LibraryWorld(const std::vector<Body>& bodies) {
        for (const Body& body : bodies) {
            auto& object = objects.emplace_back(std::make_unique<btCollisionObject>());
            object->setCollisionShape(body.kind == Kind::Bullet ? &bulletShape : &bodyShape);
            object->getWorldTransform().setIdentity();
            object->getWorldTransform().setOrigin({body.x, 0, body.z});
            world.addCollisionObject(object.get());
        }
    }
    ~LibraryWorld() {
        for (const auto& object : objects) world.removeCollisionObject(object.get());
    }

    int Frame(const std::vector<Body>& bodies) {
        for (size_t i = 0; i < bodies.size(); ++i)
            objects[i]->getWorldTransform().setOrigin({bodies[i].x, 0, bodies[i].z});
        world.performDiscreteCollisionDetection();
        int touching = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
        return touching;
    }

private:
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btSphereShape bulletShape{kBulletRadius};
    btSphereShape bodyShape{kMonsterRadius};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

template <class Finder>
void TimeFloor(benchmark::State& state, Arena& arena, Finder& finder) {
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        arena.Move();
        finder.Frame(arena.bodies);
    }
    FrameTimer timer;
    int64_t touching = 0;
    for (auto _ : state) {
        timer.Time(state, [&] {
            arena.Move();
            touching += finder.Frame(arena.bodies);
        });
    }
    timer.Report(state);
    state.counters["bodies"] = static_cast<double>(arena.bodies.size());
    state.counters["touching"] =
        benchmark::Counter(static_cast<double>(touching), benchmark::Counter::kAvgIterations);
}

/// The floors, each for the crowded arena's bullet counts, named as `LogicFloor/MODE/BULLETS`.
const bool kFloorsRegistered = [] {
    for (const int bullets : {500, 2000}) {
        for (const bool library : {false, true}) {
            benchmark::RegisterBenchmark(
                fmt::format("LogicFloor/{}/{}", library ? "bullet" : "sweep", bullets).c_str(),
                [bullets, library](benchmark::State& state) {
                    Arena arena(bullets);
                    if (library) {
                        LibraryWorld world(arena.bodies);
                        TimeFloor(state, arena, world);
                    } else {
                        SweptCircles sweep;
                        TimeFloor(state, arena, sweep);
                    }
                })
                ->UseManualTime()
                ->Iterations(600)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
