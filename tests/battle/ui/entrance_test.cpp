#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/ui/hp/blood_slip_ui.h"
#include "battle/ui/hud/hud_bars.h"
#include "core/game/game_mgr.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/client/battle_test.h"
#include "support/layout_check.h"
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

// A hero falling in from the sky shows its health bar only once the bar stands under the HUD's
// bars: never cut by the screen's top edge, where "670" on its plate read "0/0", nor among the
// HUD's counters; it shows again as the hero comes down.
TEST_F(Entrance, AFallingHerosBarWaitsUnseenUntilItIsUnderTheHud) {
    constexpr int kGuideHero = 1002;
    for (const int height : {960, 1280}) {
        Screen::SetSize(720, height);
        CGameMgr::MeasureScreen();
        const Ref<CEntityHero> hero = Battle().MapMgr().CreateHero(kGuideHero, 2);
        ASSERT_TRUE(hero && hero->HPSliderObj);
        const float under = static_cast<float>(CGameMgr::ScreenHeight()) - kHudBarsHeight;
        int hidden = 0, shown = 0;
        for (int frame = 0; frame < 150; ++frame) {
            RunFrames(1);
            const Ref<SceneObject> bar = hero->HPSliderObj->Node()->Require("HPSlider");
            if (!bar->ActiveInHierarchy()) {
                ++hidden;
                continue;
            }
            ++shown;
            float top = UiRect::Of(bar)->WorldBounds().Max().y;
            for (const Ref<Text>& words : bar->GetComponentsInChildren<Text>())
                if (const std::optional<Rect> letters = LettersOf(*words))
                    top = std::max(top, letters->Max().y);
            EXPECT_LE(top, under) << "720x" << height << ", frame " << frame;
        }
        EXPECT_GT(hidden, 0) << height;  // it fell from above the screen
        EXPECT_GT(shown, 30) << height;  // and stood on the floor
        Picture::Take().Save(fmt::format("entrance_landed_720x{}", height));
        hero->Node()->Destroy();
        RunFrames(2);
    }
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
