/*
 * Changes the health, shield and maximum of entities in a running battle and checks what their
 * bars and the floating numbers make of it. Changes go in through the entity's data, or through
 * CreateHPChanger for a lone number. The bar's fill answers at once, while its trail, marker flash
 * and numbers need frames to run, so the tests step frames between a change and the later checks.
 */
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/battle_game.h"
#include "battle/ui/hp/blood_slip_ui.h"
#include "battle/ui/hp/change_hp_panel.h"
#include "config/data_table_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/layout_check.h"
#include "support/picture.h"

namespace {

class HealthBar : public BattleTest {
protected:
    // The battle starts only after the tables are edited, so that the added dummy is there when it
    // loads them.
    HealthBar() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) { BattleTestDummies::AddSeenDummy(tables); });
        StartBattle();
    }
    Ref<BloodSlipUI> Bar() const { return Hero()->HPSliderObj; }
    // Takes a share of the maximum health, not of what is left: -0.5 on a full bar leaves half,
    // and 0.25 after that makes three quarters. The cast drops any fraction of a point, which the
    // tests' tolerance of 0.01 covers.
    static void Change(double shareOfMost) {
        CEntityData& data = *Hero()->DataEntity;
        data.ChangeHP(nullptr, static_cast<int64_t>(static_cast<double>(data.MaxHP) * shareOfMost));
    }
    static Ref<SceneObject> Marker(const Ref<BloodSlipUI>& bar) {
        return bar->Node()->Require("HPSlider/Line");
    }
    static float ShieldFill(const Ref<BloodSlipUI>& bar, std::string_view side) {
        return bar->Node()->Require(side)->GetComponent<Image>()->FillAmount();
    }
};

TEST_F(HealthBar, TheFillFollowsAtOnceAndTheTrailDrainsAfterALoss) {
    ASSERT_TRUE(Bar());
    EXPECT_FLOAT_EQ(Bar()->FillScale(), 1);
    Change(-0.5);
    EXPECT_NEAR(Bar()->FillScale(), 0.5f, 0.01f);
    // The trail still stands at the old health in the moment of the loss, and only frames move it.
    EXPECT_FLOAT_EQ(Bar()->ReduceScale(), 1);
    RunFrames(10);
    const float draining = Bar()->ReduceScale();
    EXPECT_LT(draining, 1);
    EXPECT_GT(draining, 0.5f);
    RunFrames(200);
    EXPECT_NEAR(Bar()->ReduceScale(), Bar()->FillScale(), 0.01f);
}

TEST_F(HealthBar, TheMarkerFlashesForTenFramesFromTheFrameAfterTheDrainsLast) {
    ASSERT_TRUE(Bar());
    Change(-0.5);
    const Ref<SceneObject> marker = Marker(Bar());
    EXPECT_FLOAT_EQ(marker->LocalScale().y, 3);
    int drain = 0;
    // Exact comparison works because the trail ends on the very value of the fill. The limit of
    // 200 frames keeps a trail that never arrives from hanging the test.
    while (Bar()->ReduceScale() != Bar()->FillScale() && drain < 200) {
        RunFrames();
        ++drain;
    }
    EXPECT_FLOAT_EQ(marker->LocalScale().y, 3);  // not in the drain's last frame
    const Ref<Image> line = marker->GetComponent<Image>();
    // The marker grows by 2 a frame from its height of 3 while it fades by ninths: step 1 gives
    // height 5 and alpha 1, step 9 gives height 21 and alpha 1/9. The tenth frame, after the loop,
    // sets height 1 and alpha 0.
    for (int step = 1; step <= 9; ++step) {
        RunFrames();
        EXPECT_FLOAT_EQ(marker->LocalScale().y, 3 + 2 * step) << step;
        EXPECT_FLOAT_EQ(line->GetColor().a, static_cast<float>(10 - step) / 9) << step;
    }
    RunFrames();
    EXPECT_FLOAT_EQ(marker->LocalScale().y, 1);
    EXPECT_FLOAT_EQ(line->GetColor().a, 0);
}

TEST_F(HealthBar, AShieldShowsOnTheHerosBarAndAMonsters) {
    ASSERT_TRUE(Bar());
    EXPECT_FLOAT_EQ(ShieldFill(Bar(), "HPSlider/HP_ShieldLeft"), 0);  // no shield
    EXPECT_FLOAT_EQ(ShieldFill(Bar(), "HPSlider/HP_ShieldRight"), 0);
    // More shield than the hero misses: it stands out from the right end of a full bar.
    CEntityData& hero = *Hero()->DataEntity;
    // Full health and a quarter of shield make 1.25 in all, of which the shield is 0.25 / 1.25 =
    // 0.2, the fill expected on the right.
    hero.UpdateShieldValueChange(hero.MaxHP / 4);
    EXPECT_FLOAT_EQ(ShieldFill(Bar(), "HPSlider/HP_ShieldLeft"), 0);
    EXPECT_NEAR(ShieldFill(Bar(), "HPSlider/HP_ShieldRight"), 0.2f, 1e-4f);
    // Less than a monster misses: it runs on from the end of its health. A boss's own bar, which
    // the boss bar of the screen stands in for, is the same.
    for (const int id : {kSeenDummy, kDummyBoss}) {
        const Ref<CEntityMonster> monster = Spawn(id, 2, 3);
        CEntityData& data = *monster->DataEntity;
        // Half the health is gone and the shield is a quarter of the maximum, so the left fill
        // reaches 0.5 + 0.25 = 0.75 and nothing is left for the right one.
        data.ChangeHP(nullptr, -data.MaxHP / 2);
        data.UpdateShieldValueChange(data.MaxHP / 4);
        EXPECT_NEAR(ShieldFill(monster->HPSliderObj, "HPSlider/HP_ShieldLeft"), 0.75f, 1e-4f);
        EXPECT_FLOAT_EQ(ShieldFill(monster->HPSliderObj, "HPSlider/HP_ShieldRight"), 0);
    }
    RunFrames(30);
    Picture::Take().Save("health_bars_shielded_720x1280");
}

TEST_F(HealthBar, AHealGrowsTheFillAndLeavesTheTrail) {
    ASSERT_TRUE(Bar());
    Change(-0.5);
    // Lets the trail finish draining first. Otherwise it would still be moving during the heal,
    // and the comparison at the end would fail.
    RunFrames(200);
    const float trail = Bar()->ReduceScale();
    Change(0.25);
    EXPECT_NEAR(Bar()->FillScale(), 0.75f, 0.01f);
    RunFrames(5);
    EXPECT_FLOAT_EQ(Bar()->ReduceScale(), trail);
}

TEST_F(HealthBar, ShowsOnlyOnceEveryHideIsReleased) {
    ASSERT_TRUE(Bar());
    EXPECT_TRUE(Bar()->Shown());
    Bar()->ShowHP(false);
    // Hides are counted, not just switched: after two of them the first release leaves the bar
    // hidden and the second brings it back.
    Bar()->ShowHP(false);
    EXPECT_FALSE(Bar()->Shown());
    Bar()->ShowHP(true);
    EXPECT_FALSE(Bar()->Shown());
    Bar()->ShowHP(true);
    EXPECT_TRUE(Bar()->Shown());
}

// A heal's number floats up from the hero's bar and leaves the bar's own figure readable: its
// letters never lie on the figure's, on a tall screen as on a short one.
TEST_F(HealthBar, AHealsNumberFloatsClearOfTheHerosHealthFigure) {
    ASSERT_TRUE(Bar());
    const Ref<Text> figure = Bar()->Node()->Require<Text>("HPSlider/Text_HP");
    ASSERT_TRUE(figure && figure->Node()->ActiveInHierarchy());
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        // The game keeps its own measure of the screen, so it is taken anew after each change of
        // size, also when the size is put back at the end.
        CGameMgr::MeasureScreen();
        RunFrames(2);
        CBattleGame::CreateHPChanger(nullptr, Hero(),
                                     {.attack_Real = 130, .type = EAttackType::Add});
        Ref<ChangeHp_Panel> heal;
        // CreateHPChanger's result is not used here, so the number is looked up among the active
        // children by its text.
        for (const Ptr<SceneObject>& number : CGameMgr::ObjNode().m_HP()->Children())
            if (const Ref<ChangeHp_Panel> panel = number->GetComponent<ChangeHp_Panel>();
                panel && number->ActiveSelf() && panel->Label()->GetText() == "+130")
                heal = panel;
        ASSERT_TRUE(heal) << height;
        // Follows the number frame by frame until it goes inactive, for 59 frames at most, since
        // an overlap could come at any point of its way.
        for (int frame = 1; heal->Node()->ActiveSelf() && frame < 60; ++frame) {
            RunFrames(1);
            const std::optional<Rect> number = LettersOf(*heal->Label());
            const std::optional<Rect> shown = LettersOf(*figure);
            // Frames in which either text has no letters to measure, or in which the number is
            // nearly faded out, do not count.
            if (!number || !shown || heal->Node()->GetComponent<CanvasGroup>()->Alpha() < 0.2f)
                continue;
            EXPECT_FALSE(number->Overlaps(*shown)) << "frame " << frame << " at 720x" << height;
            if (frame == 4 && height == 1280) Picture::Take().Save("health_heal_720x1280");
        }
    }
    Screen::SetSize(720, 1280);
    CGameMgr::MeasureScreen();
}

TEST_F(HealthBar, AChangeOfTheHerosMaximumHealthFloatsUp) {
    ASSERT_TRUE(Bar());
    // Collects the texts of the active numbers only, as inactive panels can stay among the
    // children with their old text.
    const auto shown = [] {
        std::vector<std::string> texts;
        for (const Ptr<SceneObject>& number : CGameMgr::ObjNode().m_HP()->Children())
            if (const Ref<ChangeHp_Panel> panel = number->GetComponent<ChangeHp_Panel>())
                if (number->ActiveSelf()) texts.push_back(panel->Label()->GetText());
        return texts;
    };
    const std::string expected = CommonText(1700057) + "+100";
    // No such number may be up beforehand, so that the one counted afterwards comes from the
    // change itself.
    EXPECT_EQ(std::ranges::count(shown(), expected), 0);
    Hero()->DataEntity->ExcuteAttributes("HPMax + 100");
    EXPECT_EQ(std::ranges::count(shown(), expected), 1);
}

}  // namespace
