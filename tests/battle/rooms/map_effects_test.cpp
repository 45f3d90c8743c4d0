#include "assets/pools/effect_manager.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"
#include "support/client/core_test.h"
#include "support/content_test.h"

namespace {

constexpr char kSpark[] = "mapfx/Spark";

/// The battle's map-effect pool over a template of its own.
class MapEffectPool : public CoreTest {
protected:
    MapEffectPool() { content.Write("assets/mapfx/Spark.yaml", "+Glow: {}\n"); }
    ~MapEffectPool() override { pool.Release(); }

    const ContentFolder content;
    CMapEffectMgr& pool = CGameBattleMgr::Instance().MapEffect();
};

TEST_F(MapEffectPool, AReturnedObjectIsHandedOutAgainAndOnlyToOneUser) {
    const Ref<SceneObject> first = pool.Get(kSpark, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), kSpark);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(pool.check_is_map_effect(first));

    // The game's one release call knows it for one of the pool's.
    CGameMgr::EffectCache(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(pool.check_is_map_effect(first));
    EXPECT_EQ(pool.ParkedCount(kSpark), 1);
    // A second return of the same object parks it no second time.
    pool.Cache(first);
    EXPECT_EQ(pool.ParkedCount(kSpark), 1);

    EXPECT_EQ(pool.Get(kSpark, false), first);
    const Ref<SceneObject> second = pool.Get(kSpark, false);
    EXPECT_NE(second, first);

    // A room change parks both; one that its user returns late still stands in the queue once.
    pool.MapCache();
    pool.Cache(second);
    EXPECT_EQ(pool.ParkedCount(kSpark), 2);
    EXPECT_EQ(pool.InUseCount(kSpark), 0);
    const Ref<SceneObject> a = pool.Get(kSpark, false);
    const Ref<SceneObject> b = pool.Get(kSpark, false);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.Get(kSpark, false)->Name(), kSpark);  // the queue is empty: a new one
}

TEST_F(MapEffectPool, KeepsAtMostSixtyFourParkedOfAKey) {
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < CMapEffectMgr::perCount + 1; ++i)
        objects.push_back(pool.Get(kSpark, false));
    for (const Ref<SceneObject>& o : objects) pool.Cache(o);
    RunFrames();
    EXPECT_EQ(pool.ParkedCount(kSpark), CMapEffectMgr::perCount);
    EXPECT_FALSE(objects.back());
}

TEST_F(MapEffectPool, PassesOverAParkedObjectThatIsActiveWhenAskedTo) {
    const Ref<SceneObject> stray = pool.Get(kSpark, false);
    pool.Cache(stray);
    stray->SetActive(true);  // someone kept using it
    const Ref<SceneObject> fresh = pool.Get(kSpark, true);
    EXPECT_NE(fresh, stray);
    EXPECT_EQ(pool.ParkedCount(kSpark), 0);
}

TEST_F(MapEffectPool, AMissingAssetGivesNothingAndRecordsNothing) {
    EXPECT_FALSE(pool.Get("mapfx/Nothing", false));
    EXPECT_EQ(pool.InUseCount("mapfx/Nothing"), 0);
    TakeLoggedErrors();
}

TEST_F(MapEffectPool, AnObjectOfTheGeneralPoolIsNoMapEffect) {
    const Ref<SceneObject> general = CGameBattleMgr::Instance().Effect().Get(kSpark);
    ASSERT_TRUE(general);
    EXPECT_FALSE(pool.check_is_map_effect(general));
    CGameMgr::EffectCache(general);
    EXPECT_EQ(pool.ParkedCount(kSpark), 0);
}

TEST_F(MapEffectPool, ReleaseDestroysAllItHeld) {
    const Ref<SceneObject> used = pool.Get(kSpark, false);
    const Ref<SceneObject> parked = pool.Get(kSpark, false);
    pool.Cache(parked);
    pool.Release();
    RunFrames();
    EXPECT_FALSE(used);
    EXPECT_FALSE(parked);
    EXPECT_EQ(pool.ParkedCount(kSpark), 0);
    EXPECT_TRUE(pool.Get(kSpark, false));  // loaded again
}

}  // namespace
