#include <algorithm>
#include <functional>

#include "base/format.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/hero/hero_skill_random.h"
#include "battle/ui/skill/skill_select.h"
#include "config/cdt_mgr.h"
#include "config/facades/skill_tables.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"
#include "config/schema/skill.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/common_function.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

namespace {

using ChooseSkillType = SkillSelect_Module::ChooseSkillType;

class SkillChoice : public BattleTest {
protected:
    // Draws the skills as the battle does for that kind of choice, and opens the window on them.
    [[nodiscard]] bool Open(ChooseSkillType type) {
        SkillSelect_Module::GetModule().ResetModuleData(type);
        App_Panel::ShowWindow(WindowID_ChooseSkill);
        return AwaitWindow(WindowID_ChooseSkill);
    }
    static Ref<SkillSelectPanel> Panel() {
        return ViewOf(WindowID_ChooseSkill)->GetComponentInChildren<SkillSelectPanel>();
    }
};

// The last reel stops some 1.5 s after the window opens.
constexpr int kSpinFrames = 60;
constexpr int kCampfirePlate = 1012406;  // among the longest of the skills' names

TEST_F(SkillChoice, PausesUntilOneOfThreeIsTakenAndTeachesIt) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);  // as the battle window sets it
    ASSERT_TRUE(Open(ChooseSkillType::eAward));
    const Ref<SkillSelectPanel> panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(CGameMgr::Paused());
    const int skill = panel->OfferedSkill(1);
    ASSERT_GT(skill, 0);
    const int learnt = Hero()->GetLearnSkillCount();

    RunFrames(kSpinFrames);
    finger.Tap(Find(WindowID_ChooseSkill, "Reel1/Button"));
    RunFrames(3);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));
    EXPECT_EQ(Hero()->GetLearnSkillCount(), learnt + 1);
    EXPECT_FALSE(CGameMgr::Paused());
}

// Each opening plays the entrance again: the heading pops and the reels rise in turn, while the
// battle stays paused, and all stands at its rest size once the reels are free.
TEST_F(SkillChoice, EveryOpeningPlaysTheEntranceWhileTheBattleIsPaused) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(Open(ChooseSkillType::eAward));
        RunFrames(2);
        const Ref<SceneObject> lastReel = Find(WindowID_ChooseSkill, "Reel2");
        const Ref<SceneObject> heading = Find(WindowID_ChooseSkill, "Text_Level");
        ASSERT_TRUE(lastReel && heading);
        EXPECT_LT(lastReel->LocalScale().x, 0.5f) << "opening " << opening;
        EXPECT_NE(heading->LocalScale().x, 1.0f) << "opening " << opening;

        RunFrames(kSpinFrames);
        EXPECT_FLOAT_EQ(lastReel->LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(heading->LocalScale().x, 1.0f);
        finger.Tap(Find(WindowID_ChooseSkill, "Reel0/Button"));
        RunFrames(3);
        ASSERT_FALSE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));
    }
}

// The reels spin behind a blocker and stop one after another, each on the skill it offers in its
// middle row: cell 0 of reel 0, cell 1 of reel 1 and cell 2 of reel 2, that is places 0, 4 and 8 of
// the draw. The buttons are free once the last reel has stopped, and not before.
TEST_F(SkillChoice, ReelsStopInTurnOnTheOfferedSkillsBeforeTheButtonsFree) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    ASSERT_TRUE(Open(ChooseSkillType::eAward));
    const Ref<SceneObject> blocker = Find(WindowID_ChooseSkill, "Body/Blocker");
    const auto cellY = [&](int reel, int cell) {
        return Find(WindowID_ChooseSkill, Format("Reel{0}/fg/child/columnctrl/{1}", reel, cell))
            ->GetComponent<UiRect>()
            ->AnchoredPosition()
            .y;
    };
    const auto name = [&](int reel) {
        return Find(WindowID_ChooseSkill, Format("Reel{0}/Name", reel))
            ->GetComponent<Text>()
            ->GetText();
    };
    const int learnt = Hero()->GetLearnSkillCount();
    ASSERT_TRUE(blocker->ActiveSelf());
    // The blocker takes the press.
    EXPECT_ANY_THROW(finger.Tap(Find(WindowID_ChooseSkill, "Reel0/Button")));
    RunFrames(3);
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));

    std::array<int, 3> stopped{};  // the frame at which each reel showed its skill's name
    int freed = 0;
    for (int frame = 3; frame < kSpinFrames && !freed; ++frame) {
        RunFrames(1);
        for (int reel = 0; reel < 3; ++reel)
            if (!stopped[reel] && name(reel) == LanguageManager::GetSkillName(
                                                    ViewOf(WindowID_ChooseSkill)
                                                        ->GetComponentInChildren<SkillSelectPanel>()
                                                        ->OfferedSkill(reel)))
                stopped[reel] = frame;
        if (!blocker->ActiveSelf()) freed = frame;
    }
    // About 0.77 s, 1.16 s and 1.54 s at 30 frames a second.
    EXPECT_NEAR(stopped[0], 23, 3);
    EXPECT_NEAR(stopped[1], 35, 3);
    EXPECT_NEAR(stopped[2], 46, 3);
    EXPECT_GE(freed, stopped[2]);
    EXPECT_LE(freed, stopped[2] + 1);

    RunFrames(15);  // the middle cells settle
    for (int reel = 0; reel < 3; ++reel) {
        EXPECT_FLOAT_EQ(cellY(reel, reel), 0) << reel;
        EXPECT_FLOAT_EQ(cellY(reel, (reel + 2) % 3), 190) << reel;  // the top row
        EXPECT_FLOAT_EQ(cellY(reel, (reel + 1) % 3), 340) << reel;  // the bottom row, wrapped
    }
    finger.Tap(Find(WindowID_ChooseSkill, "Reel2/Button"));
    RunFrames(3);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));
    EXPECT_EQ(Hero()->GetLearnSkillCount(), learnt + 1);
}

// A long skill name keeps to one line under its reel.
TEST_F(SkillChoice, AReelsSkillNameKeepsToOneLine) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    ASSERT_TRUE(Open(ChooseSkillType::eLevel));
    RunFrames(kSpinFrames);
    const Ref<Text> name = Find(WindowID_ChooseSkill, "Reel0/Name")->GetComponent<Text>();
    name->SetText(LanguageManager::GetSkillName(kCampfirePlate));
    EXPECT_EQ(name->Layout().lineCount, 1) << name->GetText();
}

// What an offered skill does can be read before it is taken: a tap on a reel's stopped icon shows
// the skill's tip over the choice, and a tap elsewhere puts it away so that the skill can be taken.
TEST_F(SkillChoice, ATapOnAnOfferedIconTellsWhatTheSkillDoesBeforeItIsTaken) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    ASSERT_TRUE(Open(ChooseSkillType::eLevel));
    RunFrames(kSpinFrames);
    const int offered = Panel()->OfferedSkill(1);
    const std::string content = LanguageManager::GetSkillContent(offered).substr(0, 12);
    ASSERT_FALSE(content.empty());
    const int learnt = Hero()->GetLearnSkillCount();

    finger.Tap(Find(WindowID_ChooseSkill, "Reel1/fg/child/columnctrl/1"));  // its middle row
    RunFrames(20);
    EXPECT_TRUE(ShowsText(content)) << content;
    ::Picture::Take().Save("skill_choice_tip");
    // Its words keep a margin inside the board's rim, as the other bubbles' do, and the board's
    // rim stays on the screen.
    const Ref<SceneObject> board = Find(WindowID_ItemTip, "offset/mItemBg/Board");
    const Rect body = UiRect::Of(board)->WorldBounds();
    const float scale = board->WorldScale().x;
    constexpr float kFrame = 25;  // the sprite's shadow and rim at its sides
    constexpr float kMargin = 12;
    for (const char* words : {"mTxtName", "mTxtDesc"}) {
        const std::optional<Rect> letters = LettersOf(*board->Require<Text>(words));
        ASSERT_TRUE(letters) << words;
        EXPECT_GE(letters->x - body.x, (kFrame + kMargin) * scale) << words;
        EXPECT_GE(body.Max().x - letters->Max().x, (kFrame + kMargin) * scale) << words;
    }
    constexpr float kShadow = 14;  // the sprite's transparent edge
    EXPECT_GE(body.x + kShadow * scale, 0);
    EXPECT_LE(body.Max().x - kShadow * scale, static_cast<float>(Screen::Width()));
    const Ref<SceneObject> take = Find(WindowID_ChooseSkill, "Reel1/Button");
    EXPECT_FALSE(finger.CanTap(take));  // the tip lies over the choice
    finger.TapAt({360, 100});           // below the board, where nothing else answers
    RunFrames(20);
    ASSERT_TRUE(finger.CanTap(take));
    EXPECT_EQ(Hero()->GetLearnSkillCount(), learnt);
    finger.Tap(take);
    RunFrames(3);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));
    EXPECT_EQ(Hero()->GetLearnSkillCount(), learnt + 1);
}

// However many lines a skill's description takes, its tip grows up from its arrow and never
// covers the icon that it describes: the longest descriptions of each language, over each reel,
// on each shape of screen.
TEST_F(SkillChoice, AnOfferedSkillsTipNeverCoversTheIconItDescribes) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    std::vector<std::string> faults;
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            LanguageManager::Instance().ChangeLanguage(code);
            // The three skills whose descriptions take the most lines in this language.
            std::vector<std::pair<size_t, int>> longest;
            for (const auto& row : CDTMgr::Instance().DT_Skill_Skill.GetAllItems()) {
                const std::string lines = RoDurir::Utility::CommonFunction::SplitStrToLines(
                    LanguageManager::GetSkillContent(row->iSkillID), 15);
                longest.emplace_back(std::ranges::count(lines, '\n'), row->iSkillID);
            }
            std::ranges::sort(longest, std::greater{});
            longest.resize(std::min<size_t>(longest.size(), 3));
            ASSERT_TRUE(Open(ChooseSkillType::eLevel));
            RunFrames(kSpinFrames);
            for (int reel = 0; reel < 3; ++reel) {
                // The row that the reel stopped on, in its window.
                const Ref<SceneObject> window =
                    Find(WindowID_ChooseSkill, fmt::format("Reel{}/fg", reel));
                Ref<SceneObject> cell;
                for (const Ptr<SceneObject>& row : window->Require("child/columnctrl")->Children())
                    if (UiRect::Of(window)->WorldBounds().Contains(
                            UiRect::Of(Ref<SceneObject>(row))->WorldBounds().Center()))
                        cell = row;
                ASSERT_TRUE(cell) << reel;
                const Rect icon = UiRect::Of(cell->Require("Icon"))->WorldBounds();
                for (const auto& [breaks, skill] : longest) {
                    RoDurir::Utility::CommonFunction::ShowSkillTip(skill, cell, -10);
                    RunFrames(2);
                    const Ref<SceneObject> board = Find(WindowID_ItemTip, "offset/mItemBg/Board");
                    const float shadow = 14 * board->WorldScale().x;  // the sprite's clear edge
                    const Rect body = UiRect::Of(board)->WorldBounds();
                    const Rect seen = Rect::FromCorners(body.Min() + Vec2(shadow, shadow),
                                                        body.Max() - Vec2(shadow, shadow));
                    const std::string where =
                        fmt::format("{} ({} lines) over reel {} in {} at 720x{}", skill, breaks + 1,
                                    reel, code, height);
                    if (seen.Overlaps(icon)) faults.push_back("its icon under " + where);
                    if (seen.y < 0 || seen.Max().y > static_cast<float>(height))
                        faults.push_back("off the screen: " + where);
                }
            }
            if (code == LanguageManager::ES_ES)
                ::Picture::Take().Save(fmt::format("skill_choice_long_tip_ES_ES_720x{}", height));
            App_Panel::CloseWindow(WindowID_ChooseSkill);
            RunFrames(2);
        }
    }
    EXPECT_THAT(faults, testing::IsEmpty());
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    Screen::SetSize(720, 1280);
}

TEST_F(SkillChoice, AReelWithoutASkillShowsNeitherIconNorButton) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    CHeroSkillRandom& pool = Hero()->SkillPool();
    while (pool.Pool().size() > 1) Hero()->ExcludeSkillInRandList(pool.Pool().back().SkillID);
    SkillSelect_Module::GetModule().ResetModuleData(ChooseSkillType::eLevel);
    App_Panel::ShowWindow(WindowID_ChooseSkill);
    RunFrames(2);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));
    // The middle cells: the first of reel 0, the second of reel 1, the third of reel 2.
    EXPECT_TRUE(
        Find(WindowID_ChooseSkill, "Reel0/fg/child/columnctrl/0/Icon")->ActiveInHierarchy());
    for (const char* reel : {"Body/Reel1", "Body/Reel2"}) {
        const Ref<SceneObject> root = ViewOf(WindowID_ChooseSkill)->Find("offset")->Find(reel);
        ASSERT_TRUE(root) << reel;
        for (const char* cell : {"0", "1", "2"})
            EXPECT_FALSE(root->Require(Format("fg/child/columnctrl/{0}/Icon", cell))->ActiveSelf())
                << reel << " " << cell;
        EXPECT_FALSE(root->Require("Button")->ActiveSelf()) << reel;
    }
}

TEST_F(SkillChoice, WithEverySkillLearntClosesAgainAndLetsTheBattleGoOn) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    for (CHeroSkillRandom& pool = Hero()->SkillPool(); !pool.Pool().empty();)
        Hero()->ExcludeSkillInRandList(pool.Pool().front().SkillID);
    SkillSelect_Module::GetModule().ResetModuleData(ChooseSkillType::eLevel);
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
        EXPECT_TRUE(Open(ChooseSkillType::eAward));
        return Panel();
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
        RunFrames(kSpinFrames);
        finger.Tap(Find(WindowID_ChooseSkill, "Reel0/Button"));
        RunFrames(3);
        ASSERT_FALSE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));
    };

    // The draws value nothing above another: the first reel wins.
    EditTables([](cfg::TAllGameCfg& tables) {
        for (cfg::TSkill_slotin& row : tables.reptSkill_slotin) row.iValue = 1;
    });
    Ref<SkillSelectPanel> panel = open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(faces(), (std::vector{false, false, false}));  // until the reels stop
    RunFrames(kSpinFrames);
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
    RunFrames(kSpinFrames);
    EXPECT_EQ(faces(), (std::vector{false, false, false}));
    take();
}

}  // namespace
