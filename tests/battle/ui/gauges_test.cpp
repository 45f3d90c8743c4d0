/*
 * Drives three gauges of the battle's HP layer through the hero's own update actions and reads
 * back what each shows. The tests find a panel under m_HP, send it figures by way of the hero and
 * check its shell count, glow, fill or visibility straight after, without running a frame first.
 */
#include "battle/entity/entity_hero.h"
#include "battle/ui/gauges/fire_prog_panel.h"
#include "battle/ui/gauges/power_progress_panel.h"
#include "battle/ui/gauges/shell_groove.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "support/client/battle_test.h"
#include "support/picture.h"

namespace {

using Magazine = BattleTest;

TEST_F(Magazine, ShowsAShellForEachChargeAndGlowsWhenFull) {
    const Ref<ShellGroove> magazine =
        CGameMgr::ObjNode().m_HP()->GetComponentInChildren<ShellGroove>();
    ASSERT_TRUE(magazine);
    EXPECT_EQ(magazine->Shells(), 0);

    Hero()->Action_OnAttackStoreUpdate(5, 3);
    // The first figure sets the shells shown. Five against three does not glow, while three
    // against three below does.
    EXPECT_EQ(magazine->Shells(), 5);
    EXPECT_FALSE(magazine->Glowing());
    RunFrames(2);
    Picture::Take().Save("gauge_magazine_720x1280");

    Hero()->Action_OnAttackStoreUpdate(3, 3);  // two shells go back to the spares
    EXPECT_EQ(magazine->Shells(), 3);
    EXPECT_TRUE(magazine->Glowing());
    // Both figures are equal here too, yet with no shells the glow has to go out.
    Hero()->Action_OnAttackStoreUpdate(0, 0);
    EXPECT_EQ(magazine->Shells(), 0);
    EXPECT_FALSE(magazine->Glowing());
}

TEST_F(Magazine, TheChargeBarShowsOnlyWithADraggedShotAndGlowsWhenFull) {
    // The panel starts inactive, so a search without IncludeInactive would not find it.
    const Ref<PowerProgress_Panel> charge =
        CGameMgr::ObjNode().m_HP()->GetComponentInChildren<PowerProgress_Panel>(
            Search::IncludeInactive);
    ASSERT_TRUE(charge);
    EXPECT_FALSE(charge->Node()->ActiveSelf());  // this hero has none
    // The glow starts above 0.98 and at the latest at 0.99. Going back down to 0.98 last shows
    // that it also goes out again.
    for (const auto& [prog, glows] : {std::pair{0.5f, false}, {0.99f, true}, {0.98f, false}}) {
        Hero()->Action_OnEnergyProgUpdate(prog);
        EXPECT_TRUE(charge->Node()->ActiveSelf()) << prog;
        EXPECT_EQ(charge->Glowing(), glows) << prog;
    }
    // A negative progress means that there is no such shot, and hides the bar.
    Hero()->Action_OnEnergyProgUpdate(-1);
    EXPECT_FALSE(charge->Node()->ActiveSelf());
    // A hero that gets a dragged shot again gets its bar back.
    Hero()->Action_OnEnergyProgUpdate(0.25f);
    EXPECT_TRUE(charge->Node()->ActiveSelf());
    charge->SetEnabled(false);
    Hero()->Action_OnEnergyProgUpdate(-1);
    EXPECT_TRUE(charge->Node()->ActiveSelf()) << "a switched-off bar hears nothing";
}

TEST_F(Magazine, TheHeatBarGrowsWithTheFlameAndHidesWithoutOne) {
    const Ref<FireProg_Panel> heat =
        CGameMgr::ObjNode().m_HP()->GetComponentInChildren<FireProg_Panel>(Search::IncludeInactive);
    ASSERT_TRUE(heat);
    Hero()->Action_OnFireProgUpdate(0.5f);
    EXPECT_TRUE(heat->Node()->ActiveSelf());
    // The fill's scale is 1.26 times the progress: 0.5 gives 0.63, and 0.3 below gives 0.378, so
    // the overload state leaves the factor as it is.
    EXPECT_NEAR(heat->Node()->Require("Fill")->LocalScale().x, 0.63f, 1e-5f);
    Hero()->Action_OnFireProgStateUpdate(FireProgState::Overload);
    Hero()->Action_OnFireProgUpdate(0.3f);  // cooling
    EXPECT_NEAR(heat->Node()->Require("Fill")->LocalScale().x, 0.378f, 1e-5f);
    Hero()->Action_OnFireProgUpdate(-1);
    EXPECT_FALSE(heat->Node()->ActiveSelf());
}

}  // namespace
