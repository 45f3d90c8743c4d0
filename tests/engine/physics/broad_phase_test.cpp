#include "engine/physics/broad_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>

#include "engine/physics/physics_world.h"

namespace {

/// Colliders of every size and at every distance, moved and dropped at random, against the
/// colliders that each search must find: those whose bounds it meets on its way.
class Searches : public testing::Test {
protected:
    static constexpr int kColliders = 300;

    Bounds RandomBounds() {
        const float size = Pick({0.0f, 0.15f, 0.5f, 1.4f, 6.0f, 40.0f});
        const float spread = Pick({8.0f, 30.0f, 400.0f, 2e7f});
        return {{Uniform(-spread, spread), Uniform(-2, 2), Uniform(-spread, spread)},
                {Uniform(0, size), Uniform(0, 1), Uniform(0, size)}};
    }

    void Place(size_t i, const Bounds& bounds) {
        this->bounds[i] = bounds;
        if (leaves[i]) {
            index.Move(leaves[i], bounds);
        } else {
            leaves[i] = index.Insert(proxies[i], bounds);
        }
    }

    void Drop(size_t i) { index.Remove(std::exchange(leaves[i], nullptr)); }

    /// What the search gave, once each, by place.
    std::set<size_t> Search(const Bounds& shape, Vec3 direction, float length) {
        std::vector<ColliderProxy*> found;
        index.Find(shape, direction, length, found);
        std::set<size_t> places;
        for (ColliderProxy* proxy : found) {
            const size_t place = proxy - proxies.data();
            EXPECT_TRUE(places.insert(place).second) << "found twice: " << place;
            EXPECT_TRUE(leaves[place]) << "found after it was dropped: " << place;
        }
        return places;
    }

    /// Every collider that the shape's bounds meet at some point of the way, in short steps.
    void ExpectFound(const std::set<size_t>& found, const Bounds& shape, Vec3 direction,
                     float length) {
        const float step = 0.02f;
        const Bounds swept = shape.Swept(direction * length);
        for (size_t i = 0; i < leaves.size(); ++i) {
            if (!leaves[i] || !swept.Overlaps(bounds[i])) continue;
            bool met = false;
            for (float along = 0; along <= length && !met; along += step) {
                met = Bounds{shape.center + direction * along, shape.extents}.Overlaps(bounds[i]);
            }
            EXPECT_TRUE(!met || found.contains(i)) << "missed " << i;
        }
    }

    template <class T>
    T Pick(std::initializer_list<T> choices) {
        return choices
            .begin()[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random)];
    }
    float Uniform(float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(random);
    }

    std::mt19937 random{7};
    BroadPhase index;
    std::vector<ColliderProxy> proxies = std::vector<ColliderProxy>(kColliders);
    std::vector<BroadPhase::Leaf> leaves = std::vector<BroadPhase::Leaf>(kColliders);
    std::vector<Bounds> bounds = std::vector<Bounds>(kColliders);
};

TEST_F(Searches, FindWhatTheyMeetWhereverItLiesAndWhateverItsSize) {
    for (int round = 0; round < 40; ++round) {
        for (size_t i = 0; i < leaves.size(); ++i) {
            const int change = std::uniform_int_distribution(0, 9)(random);
            if (change == 0 && leaves[i]) {
                Drop(i);
            } else if (change < 4 && leaves[i]) {
                // A small move, as most are, within its cells or into the next.
                Place(i, {bounds[i].center + Vec3(Uniform(-0.4f, 0.4f), 0, Uniform(-0.4f, 0.4f)),
                          bounds[i].extents});
            } else if (change < 6 || !leaves[i]) {
                Place(i, RandomBounds());
            }
        }
        for (int search = 0; search < 20; ++search) {
            const Bounds shape{{Uniform(-12, 12), Uniform(-2, 2), Uniform(-12, 12)},
                               Vec3::One() * Pick({0.0f, 0.15f, 0.5f})};
            const float turn = Uniform(0, 6.2831853f);
            const Vec3 level{std::cos(turn), 0, std::sin(turn)};
            const Vec3 direction =
                Pick({Vec3::Zero(), level, Vec3(0, 1, 0), (level + Vec3(0, 0.3f, 0)).Normalized()});
            // Still, a short step, a ray across the room and one that never ends.
            const float length = direction == Vec3::Zero() ? 0 : Pick({0.3f, 25.0f, 1e30f});
            const std::set<size_t> found = Search(shape, direction, length);
            ExpectFound(found, shape, direction, std::min(length, 40.0f));
            // And not much else: a short search keeps to its box.
            if (length <= 0.3f) {
                const Bounds swept = shape.Swept(direction * length).Grown(0.01f);
                for (size_t i : found) EXPECT_TRUE(swept.Overlaps(bounds[i])) << i;
            }
        }
    }
}

TEST_F(Searches, FollowWhatIsFiledWhenItMovesFarFromWhereItBegan) {
    // A room's worth near the origin, then another far off once the first is gone.
    for (size_t i = 0; i < 50; ++i) Place(i, {{i * 0.5f, 0, 0}, {0.4f, 0.5f, 0.4f}});
    for (size_t i = 0; i < 50; ++i) Drop(i);
    const Vec3 far{5000, 0, -3000};
    for (size_t i = 50; i < 100; ++i)
        Place(i, {far + Vec3(0, 0, (i - 50) * 0.5f), {0.4f, 0.5f, 0.4f}});
    const Vec3 thin{0.05f, 0.05f, 0.05f};
    EXPECT_EQ(Search({far + Vec3(0, 0, 10), thin}, {}, 0), std::set<size_t>{70});
    EXPECT_EQ(Search({far + Vec3(-5, 0, 1), thin}, Vec3::Right(), 10), std::set<size_t>{52});
    EXPECT_TRUE(Search({{}, Vec3::One()}, {}, 0).empty());
}

}  // namespace
