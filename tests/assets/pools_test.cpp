/*
 * Checks the pools that keep scene objects for reuse: one per window, one shared by key, one for
 * effects and one for entities, and the components that give an object back after a delay. The
 * tests hold Refs to what they took, which turn empty once an object is destroyed, and so can tell
 * a parked object from a destroyed one.
 */
#include "assets/pools/auto_release.h"
#include "assets/pools/effect_manager.h"
#include "assets/pools/entity_pool_mgr.h"
#include "assets/pools/game_object_pool.h"
#include "assets/pools/game_object_single_pool.h"
#include "core/game/game_mgr.h"
#include "engine/loop/time.h"
#include "support/content_test.h"
#include "support/logged_errors.h"

namespace {

constexpr const char* kSpark = "trial/spark";

class Pools : public ContentTest {
protected:
    Pools() { Write("assets/trial/spark.yaml", "scale: 3"); }

    static int Alive(const std::vector<Ref<SceneObject>>& objects) {
        return std::ranges::count_if(objects,
                                     [](const auto& object) { return static_cast<bool>(object); });
    }
};

TEST_F(Pools, AWindowsPoolHandsBackWhatItCollectedLastFirst) {
    const Ref<GameObjectPool> pool = GameObjectPool::Create(SceneObject::Create("Window"));
    pool->CreateCache("rows", SceneObject::Create("Row"));
    const std::vector rows{pool->Take("rows"), pool->Take("rows"), pool->Take("rows")};
    // A row destroyed while handed out is passed over by Collect(). Rows 0 and 1 go back in that
    // order, so row 1 comes out first.
    rows[2]->DestroyNow();
    pool->Collect("rows");
    EXPECT_FALSE(rows[0]->ActiveSelf());
    EXPECT_EQ(pool->Take("rows"), rows[1]);
    EXPECT_EQ(pool->Take("rows", "Named"), rows[0]);
    EXPECT_EQ(rows[0]->Name(), "Named");

    pool->ClearCache("rows");
    // Clearing destroys the rows that are handed out, too, but keeps the template: the next Take()
    // still works.
    EXPECT_EQ(Alive(rows), 0);
    EXPECT_TRUE(pool->Take("rows"));
    EXPECT_ANY_THROW(pool->Take("never made"));
    EXPECT_ANY_THROW(pool->CreateCache("rows", pool->Node()));
}

TEST_F(Pools, TheSinglePoolIsAStackAndLeavesWhatIsHandedOut) {
    EXPECT_FALSE(GameObjectSinglePool::Get(kSpark));
    // Get() had nothing to give before the first Instantiate(). The entries of a braced list are
    // evaluated from left to right, so it comes second here.
    const std::vector objects{GameObjectSinglePool::Instantiate(kSpark),
                              GameObjectSinglePool::Get(kSpark)};
    // The repeated release of object 1 answers true as well, but logs an error and does not add it
    // again.
    for (const int index : {0, 1, 1})
        EXPECT_TRUE(GameObjectSinglePool::Release(kSpark, objects[index]));
    ExpectLoggedError("already released to pool");
    EXPECT_EQ(GameObjectSinglePool::Get(kSpark), objects[1]);

    GameObjectSinglePool::Clear();
    RunFrames();
    EXPECT_FALSE(objects[0]);
    EXPECT_TRUE(objects[1]->ActiveInHierarchy());
    // Clear() dropped the pool of this key, so there is nothing to release to.
    EXPECT_FALSE(GameObjectSinglePool::Release(kSpark, objects[1]));
}

TEST_F(Pools, AnEffectParkedTwiceComesBackOnceReset) {
    const Ptr<EffectManager> effects = New<EffectManager>();
    EXPECT_FALSE(effects->Get("trial/nope"));
    const Ref<SceneObject> spark = effects->Get(kSpark);
    spark->SetLocalScale({2, 2, 2});
    effects->Cache(spark);
    effects->Cache(spark);
    EXPECT_EQ(effects->Get(kSpark), spark);
    // Parked twice but handed out once: the second Get() makes a new object, or two users would
    // share one.
    EXPECT_NE(effects->Get(kSpark), spark);
    EXPECT_TRUE(spark->ActiveInHierarchy());
    // The reset sets the scale to one, neither the 2 set above nor the 3 of the template.
    EXPECT_EQ(spark->LocalScale(), Vec3::One());
    EXPECT_EQ(spark->Position(), parking::kOffstage);

    effects->ReleaseAll();
    RunFrames();
    EXPECT_FALSE(spark);
}

TEST_F(Pools, AnIdleEffectKeyLosesItsObjectsStepByStep) {
    const Ptr<EffectManager> effects = New<EffectManager>();
    std::vector<Ref<SceneObject>> sparks(8);
    // All eight are taken before any is parked; parking one at a time would hand out the same
    // object again.
    for (auto& spark : sparks) spark = effects->Get(kSpark);
    for (const auto& spark : sparks) effects->Cache(spark);
    // The first number is a point in game time, not a length, hence the subtraction of Time::Now()
    // below.
    for (const auto& [idle, kept] : {std::pair(189, 8), {196, 5}, {216, 4}, {256, 0}}) {
        RunSeconds(idle - Time::Now());
        EXPECT_EQ(Alive(sparks), kept) << idle;
    }
}

TEST_F(Pools, TheEntityPoolKeepsTheFirstOfANameWhateverTheLimit) {
    const Ptr<EntityPoolMgr> entities = New<EntityPoolMgr>();
    const std::vector bodies{entities->Get(kSpark), entities->Get(kSpark)};
    // With a limit of 0 the first body is still kept, and the second is destroyed.
    for (const auto& body : bodies) entities->Cache(body, 0);
    RunFrames();
    EXPECT_FALSE(bodies[1]);
    EXPECT_EQ(entities->Get(kSpark), bodies[0]);
}

TEST_F(Pools, OnlyASoundsDelayRunsOnInAPause) {
    const Ref<SceneObject> effect = SceneObject::Create("Effect");
    const Ref<SceneObject> sound = SceneObject::Create("Sound");
    effect->AddComponent<AutoRelease>()->SetDespawnTime(0.5f);
    sound->AddComponent<AutoRelease_Snd>()->SetDespawnTime(0.5f);
    Time::SetScale(0);
    // Enough frames for half a second of real time but none of game time: the sound is gone, the
    // effect still waits.
    RunFrames(20);
    EXPECT_FALSE(sound);
    EXPECT_TRUE(effect);

    // The effect goes back to the effect pool, which hands it out again under its name.
    Time::SetScale(1);
    RunFrames(20);
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(CGameMgr::EffectGet("Effect"), effect);
    EXPECT_TRUE(effect->ActiveSelf());
}

}  // namespace
