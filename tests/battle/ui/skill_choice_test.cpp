#include "battle/entity/entity_hero.h"
#include "battle/entity/hero/hero_skill_random.h"
#include "battle/ui/skill/skill_select.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/ui/image.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

namespace {

using SkillChoice = BattleTest;

TEST_F(SkillChoice, PausesUntilOneOfThreeIsTakenAndTeachesIt) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);  // as the battle window sets it
    SkillSelect_Module::GetModule().ResetModuleData(SkillSelect_Module::ChooseSkillType::eAward);
    App_Panel::ShowWindow(WindowID_ChooseSkill);
    ASSERT_TRUE(AwaitWindow(WindowID_ChooseSkill));
    const Ref<SkillSelectPanel> panel =
        ViewOf(WindowID_ChooseSkill)->GetComponentInChildren<SkillSelectPanel>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(CGameMgr::Paused());
    const int skill = panel->OfferedSkill(1);
    ASSERT_GT(skill, 0);
    const int learnt = Hero()->GetLearnSkillCount();

    finger.Tap(Find(WindowID_ChooseSkill, "Reel1/Button"));
    RunFrames(3);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));
    EXPECT_EQ(Hero()->GetLearnSkillCount(), learnt + 1);
    EXPECT_FALSE(CGameMgr::Paused());
}

TEST_F(SkillChoice, AReelWithoutASkillShowsNeitherIconNorButton) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    CHeroSkillRandom& pool = Hero()->SkillPool();
    while (pool.Pool().size() > 1) Hero()->ExcludeSkillInRandList(pool.Pool().back().SkillID);
    SkillSelect_Module::GetModule().ResetModuleData(SkillSelect_Module::ChooseSkillType::eLevel);
    App_Panel::ShowWindow(WindowID_ChooseSkill);
    RunFrames(2);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));
    EXPECT_TRUE(Find(WindowID_ChooseSkill, "Reel0/Cell/Icon")->ActiveInHierarchy());
    for (const char* reel : {"Body/Reel1", "Body/Reel2"}) {
        const Ref<SceneObject> cell = ViewOf(WindowID_ChooseSkill)->Find("offset")->Find(reel);
        ASSERT_TRUE(cell) << reel;
        EXPECT_FALSE(cell->Require("Cell/Icon")->ActiveSelf()) << reel;
        EXPECT_FALSE(cell->Require("Button")->ActiveSelf()) << reel;
    }
}

TEST_F(SkillChoice, WithEverySkillLearntClosesAgainAndLetsTheBattleGoOn) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    for (CHeroSkillRandom& pool = Hero()->SkillPool(); !pool.Pool().empty();)
        Hero()->ExcludeSkillInRandList(pool.Pool().front().SkillID);
    SkillSelect_Module::GetModule().ResetModuleData(SkillSelect_Module::ChooseSkillType::eLevel);
    App_Panel::ShowWindow(WindowID_ChooseSkill);
    RunFrames(2);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));
    EXPECT_FALSE(CGameMgr::Paused());
}

// With the recommendation on, the button under the reel that the level-up draws value most turns
// red, the first of equals winning; with it off every button stays gold.
TEST_F(SkillChoice, MarksTheButtonOfTheBestValuedReelWhenTheRecommendationIsOn) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    const auto open = [&] {
        SkillSelect_Module::GetModule().ResetModuleData(
            SkillSelect_Module::ChooseSkillType::eAward);
        App_Panel::ShowWindow(WindowID_ChooseSkill);
        EXPECT_TRUE(AwaitWindow(WindowID_ChooseSkill));
        return ViewOf(WindowID_ChooseSkill)->GetComponentInChildren<SkillSelectPanel>();
    };
    const auto faces = [&] {
        std::vector<bool> red;
        for (const char* reel : {"Reel0/Button/fg", "Reel1/Button/fg", "Reel2/Button/fg"}) {
            const Ptr<Sprite>& sprite =
                Find(WindowID_ChooseSkill, reel)->GetComponent<Image>()->GetSprite();
            EXPECT_TRUE(sprite == CGameSpriteMgr::GetUICommon("btn_red_84") ||
                        sprite == CGameSpriteMgr::GetUICommon("btn_yellow_104"))
                << reel;
            red.push_back(sprite == CGameSpriteMgr::GetUICommon("btn_red_84"));
        }
        return red;
    };
    const auto take = [&] {
        finger.Tap(Find(WindowID_ChooseSkill, "Reel0/Button"));
        RunFrames(3);
        ASSERT_FALSE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));
    };

    // The draws value nothing above another: the first reel wins.
    Ref<SkillSelectPanel> panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(faces(), (std::vector{true, false, false}));
    const int best = panel->OfferedSkill(2);
    EditTables([&](cfg::TAllGameCfg& tables) {
        for (cfg::TSkill_slotin& row : tables.reptSkill_slotin)
            row.iValue = row.iSkillID == best ? 5 : 1;
    });
    EXPECT_EQ(panel->RecommendedReel(), 2);
    take();

    EditTables([](cfg::TAllGameCfg& tables) {
        std::erase_if(tables.reptGlobal, [](const cfg::TGlobal& row) { return row.iID == 23; });
    });
    panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(faces(), (std::vector{false, false, false}));
    take();
}

}  // namespace
