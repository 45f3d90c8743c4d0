#include "battle/entity/entity_hero.h"
#include "battle/entity/hero/hero_skill_random.h"
#include "battle/ui/skill/skill_select.h"
#include "core/game/game_mgr.h"
#include "support/client/battle_test.h"
#include "ui/frame/windows/app_panel.h"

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

}  // namespace
