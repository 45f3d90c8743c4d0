// The trees of chapter 3's monsters, elites and splitting chain. Its bosses have files of their
// own.
#include "battle/ai/move/dash_leaves.h"
#include "battle/ai_trees/floor_trees.h"
#include "battle/entity/entity_base.h"

namespace U = AIBehaviorUtility;

namespace {

constexpr int kSunBeetleShot = 10110201;  // the dashers borrow chapter 1's beetle shot
constexpr int kBurrowUpEffect = 3100027;
constexpr int kBurrowDownEffect = 3100028;
constexpr int kBurrowRange = 4;  // cells from where it went down

// The splitting chain: each link bursts into a ring of venom and into smaller links.
constexpr int kChainBullet = 10340301;
constexpr int kChainFlight = 10;  // the range of its darting flight

struct ChainLink {
    int id;
    int _numBullet;
    int _divideId;  // 0: the last link, which only bursts
    int _numDivide;
};

constexpr ChainLink kChain[] = {
    {.id = 103403, ._numBullet = 8, ._divideId = 103301, ._numDivide = 3},
    {.id = 103301, ._numBullet = 6, ._divideId = 103302, ._numDivide = 3},
    {.id = 103302, ._numBullet = 4, ._divideId = 0, ._numDivide = 0},
};

constexpr const ChainLink& LinkOf(int id) {
    for (const ChainLink& link : kChain) {
        if (link.id == id) return link;
    }
    return kChain[0];
}

}  // namespace

// Dash at the hero, spit, and circle off; near it, or with no one to chase, wander. Each test of
// the chase puts the monster back on the ground, so that a dash that ended in the air lands.
#define DASHER(id)                                                                        \
    template <>                                                                           \
    AINode AIBehaviorTree_of<id>::Build() {                                               \
        const auto landedAndFar = [this] {                                                \
            const Vec3 at = Entity->Position();                                           \
            Entity->SetPosition({at.x, 0, at.z});                                         \
            return GetCanMoveToHatred();                                                  \
        };                                                                                \
        return Selector(Guarded({If({this, landedAndFar})}, Move<AIBehavior_move1009>(),  \
                                Attack(kSunBeetleShot), GetActionWait(300),               \
                                U::GetMove100106(Entity, 1800, 2500)),                    \
                        Sequence(WaitMs(300, 600), U::GetMove100102(Entity, 800, 1000))); \
    }

DASHER(103101)
DASHER(103201)

#undef DASHER

template <>
AINode AIBehaviorTree_of<103102>::Build() {
    return U::GetMove1011(Entity, 0, 0);
}

template <>
AINode AIBehaviorTree_of<103202>::Build() {
    return U::GetMove1011(Entity, 0, 0);
}

template <>
AINode AIBehaviorTree_of<103103>::Build() {
    return Sequence(WaitMs(200, 400), Attack(10310302), U::GetMove100104(Entity, "Run"),
                    WaitMs(500, 800));
}

template <>
AINode AIBehaviorTree_of<103203>::Build() {
    // Two waits, each drawn on its own.
    return Sequence(WaitMs(300, 600), WaitMs(300, 600), Attack(ConfiguredWeapon()),
                    WaitMs(100, 500), U::GetMove100104(Entity, "Run"), WaitMs(500, 800));
}

// Break out of the floor, spit while it has a target, and dive again.
#define BURROWER(id)                                                                          \
    template <>                                                                               \
    AINode AIBehaviorTree_of<id, AIBehaviorTree_floor>::Build() {                             \
        const auto effect = [this](int fx) {                                                  \
            return Delegate<>{this, [this, fx] { Entity->PlayEffect(fx); }};                  \
        };                                                                                    \
        return Sequence(WaitMs(1300, 1800),                                                   \
                        Guarded({HasTarget()}, Attack(ConfiguredWeapon()), WaitMs(400, 600)), \
                        WaitMs(800, 1600),                                                    \
                        U::GetMove103104(Entity, kBurrowRange, effect(kBurrowUpEffect),       \
                                         effect(kBurrowDownEffect)));                         \
    }

BURROWER(103104)
BURROWER(103204)

#undef BURROWER

template <>
AINode AIBehaviorTree_of<103105>::Build() {
    return Sequence(U::GetMove100106(Entity, 3000, 4000), Attack(ConfiguredWeapon()),
                    GetActionWait(1000));
}

template <>
AINode AIBehaviorTree_of<103205>::Build() {
    return Sequence(U::GetMove100106(Entity, 3000, 4000), Attack(ConfiguredWeapon()),
                    GetActionWait(1000));
}

#define CHAIN_LINK(id)                                                          \
    template <>                                                                 \
    AINode AIBehaviorTree_of<id>::Build() {                                     \
        return U::GetMove1052(Entity, kChainFlight);                            \
    }                                                                           \
    template <>                                                                 \
    void AIBehaviorTree_of<id>::OnEntityEvent_WillDead(const EventArgs& args) { \
        AIBehaviorTree_table::OnEntityEvent_WillDead(args);                     \
        const ChainLink& link = LinkOf(id);                                     \
        Ring(kChainBullet, link._numBullet);                                    \
        if (link._divideId != 0) Split(link._divideId, link._numDivide);        \
    }

CHAIN_LINK(103403)
CHAIN_LINK(103301)
CHAIN_LINK(103302)

#undef CHAIN_LINK

SPLITS_AT_DEATH(103105, 103303, 1)
SPLITS_AT_DEATH(103202, 103102, 2)
SPLITS_AT_DEATH(103205, 103303, 2)

namespace {

const bool registered =
    RegisterTrees<103101, 103102, 103103, 103105, 103201, 103202, 103203, 103205, 103301, 103302,
                  103403>() &&
    AITreeRegistry::Add<AIBehaviorTree_of<103104, AIBehaviorTree_floor>>(103104) &&
    AITreeRegistry::Add<AIBehaviorTree_of<103204, AIBehaviorTree_floor>>(103204);

}  // namespace
