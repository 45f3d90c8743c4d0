#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/ui/hp/blood_slip_ui.h"
#include "battle/ui/hp/change_hp_panel.h"
#include "config/data_table_mgr.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/ui/text/text.h"
#include "support/client/battle_test.h"

namespace {

class HealthBar : public BattleTest {
protected:
    Ref<BloodSlipUI> Bar() const { return Hero()->HPSliderObj; }
    static void Change(double shareOfMost) {
        CEntityData& data = *Hero()->DataEntity;
        data.ChangeHP(nullptr, static_cast<int64_t>(static_cast<double>(data.MaxHP) * shareOfMost));
    }
};

TEST_F(HealthBar, TheFillFollowsAtOnceAndTheTrailDrainsAfterALoss) {
    ASSERT_TRUE(Bar());
    EXPECT_FLOAT_EQ(Bar()->FillScale(), 1);
    Change(-0.5);
    EXPECT_NEAR(Bar()->FillScale(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(Bar()->ReduceScale(), 1);
    RunFrames(10);
    const float draining = Bar()->ReduceScale();
    EXPECT_LT(draining, 1);
    EXPECT_GT(draining, 0.5f);
    RunFrames(200);
    EXPECT_NEAR(Bar()->ReduceScale(), Bar()->FillScale(), 0.01f);
}

TEST_F(HealthBar, AHealGrowsTheFillAndLeavesTheTrail) {
    ASSERT_TRUE(Bar());
    Change(-0.5);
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
    Bar()->ShowHP(false);
    EXPECT_FALSE(Bar()->Shown());
    Bar()->ShowHP(true);
    EXPECT_FALSE(Bar()->Shown());
    Bar()->ShowHP(true);
    EXPECT_TRUE(Bar()->Shown());
}

TEST_F(HealthBar, AChangeOfTheHerosMaximumHealthFloatsUp) {
    ASSERT_TRUE(Bar());
    const auto shown = [] {
        std::vector<std::string> texts;
        for (const Ptr<SceneObject>& number : CGameMgr::ObjNode().m_HP()->Children())
            if (const Ref<ChangeHp_Panel> panel = number->GetComponent<ChangeHp_Panel>())
                if (number->ActiveSelf()) texts.push_back(panel->Label()->GetText());
        return texts;
    };
    const std::string expected = CommonText(1700057) + "+100";
    EXPECT_EQ(std::ranges::count(shown(), expected), 0);
    Hero()->DataEntity->ExcuteAttributes("HPMax + 100");
    EXPECT_EQ(std::ranges::count(shown(), expected), 1);
}

}  // namespace
