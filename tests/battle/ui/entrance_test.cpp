#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/rooms/map_manager.h"
#include "core/game/game_mgr.h"
#include "support/client/battle_test.h"
#include "support/picture.h"

namespace {

using Entrance = BattleTest;

TEST_F(Entrance, AHeroDropsUnderItsParachuteAndLandsOnTheFloor) {
    constexpr int kGuideHero = 1002;
    const Ref<CEntityHero> hero = Battle().MapMgr().CreateHero(kGuideHero, 2);
    ASSERT_TRUE(hero);
    EXPECT_FALSE(hero->Node()->ActiveSelf());  // hidden high up until the drop begins
    EXPECT_FLOAT_EQ(hero->Position().y, 20);
    RunFrames(2);
    EXPECT_TRUE(hero->Node()->ActiveSelf());
    RunSeconds(0.5f);
    EXPECT_GT(hero->Position().y, 0);
    EXPECT_LT(hero->Position().y, 20);
    Picture::Take().Save("entrance_parachute_720x1280");
    RunSeconds(1);
    EXPECT_FLOAT_EQ(hero->Position().y, 0);
    RunSeconds(1);
    EXPECT_TRUE(Battle().IsRunning());
    EXPECT_FALSE(SceneObject::FindInScene("Parachute"));
}

TEST_F(Entrance, TheShockRingOfALandingWidensForTwoSecondsAndGoes) {
    const Ref<SceneObject> ring =
        CGameMgr::EffectGet("Assets/DynamicAssets/effect/Player/1001/VibrationScreen.prefab");
    ASSERT_TRUE(ring);
    const Ref<SceneObject> plane = ring->Require("Plane");
    RunSeconds(1);
    EXPECT_NEAR(plane->LocalScale().x, 5, 0.25f);
    EXPECT_FLOAT_EQ(plane->LocalScale().y, 1);
    EXPECT_FLOAT_EQ(plane->LocalScale().z, plane->LocalScale().x);
    RunSeconds(1.1f);
    EXPECT_FALSE(ring);
}

}  // namespace
