#include <algorithm>
#include <functional>
#include <set>

#include "base/format.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/hero/hero_skill_random.h"
#include "battle/ui/skill/skill_select.h"
#include "config/cdt_mgr.h"
#include "config/facades/drop_tables.h"
#include "config/facades/skill_tables.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"
#include "config/schema/skill.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/common_function.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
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
    constexpr float kFrame = 29;  // the sprite's clear edge and rim at its sides
    constexpr float kMargin = 12;
    for (const char* words : {"mTxtName", "mTxtDesc"}) {
        const std::optional<Rect> letters = LettersOf(*board->Require<Text>(words));
        ASSERT_TRUE(letters) << words;
        EXPECT_GE(letters->x - body.x, (kFrame + kMargin) * scale) << words;
        EXPECT_GE(body.Max().x - letters->Max().x, (kFrame + kMargin) * scale) << words;
    }
    constexpr float kShadow = 22;  // the sprite's transparent edge at its sides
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

// Every skill that the choice can offer, in each language and on each shape of screen, over each
// reel: its tip stands within the dialog, over none of its icons and none of its words, the heading
// and the two lines under it included, and its own words keep inside its bubble.
TEST_F(SkillChoice, EveryOfferedSkillsTipStandsInTheDialogClearOfItsIconsAndWords) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    SkillSelectPanel::CurrentShowLevel() = 2;  // the heading and both lines have words
    std::set<int> offered;
    const CDTMgr& tables = CDTMgr::Instance();
    for (const auto& row : tables.DT_Skill_Slotin.GetAllItems()) offered.insert(row->iSkillID);
    for (const auto& row : tables.DT_Skill_Slotfirst.GetAllItems()) offered.insert(row->iSkillID);
    for (const auto& row : tables.DT_Multi_Mode_DropSkill.GetAllItems())
        offered.insert(row->iSkillID);
    ASSERT_GT(offered.size(), 20u);

    // How far inside its rectangle a board's sprite draws its outline, and its rim's inner edge:
    // at its sides, its top and its foot, where its shadow lies.
    struct Edge {
        float side, top, foot;
    };
    constexpr Edge kDialog{10, 10, 16}, kTip{18, 10, 16}, kTipFace{29, 21, 27}, kPlate{5, 5, 7};
    const auto seen = [](const Ref<SceneObject>& board, Edge edge) {
        const Rect all = UiRect::Of(board)->WorldBounds();
        const float scale = board->WorldScale().x;
        return Rect::FromCorners(all.Min() + Vec2(edge.side, edge.foot) * scale,
                                 all.Max() - Vec2(edge.side, edge.top) * scale);
    };
    const auto inside = [](const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.Max().x <= outer.Max().x + 0.5f && inner.Max().y <= outer.Max().y + 0.5f;
    };
    const auto rect = [](const Rect& r) {
        return fmt::format("({}, {})-({}, {})", r.x, r.y, r.Max().x, r.Max().y);
    };
    std::vector<std::string> faults;
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        for (const auto& [code, language] : LanguageManager::languagedic()) {
            LanguageManager::Instance().ChangeLanguage(code);
            ASSERT_TRUE(Open(ChooseSkillType::eLevel));
            RunFrames(kSpinFrames);
            const Rect dialog = seen(Find(WindowID_ChooseSkill, "Frame"), kDialog);
            std::vector<std::pair<std::string, Rect>> words;
            for (const std::string path :
                 {"Text_Level", "Text_Content", "Text_Content2", "Reel0/Name", "Reel1/Name",
                  "Reel2/Name", "Reel0/Button/fg/Text", "Reel1/Button/fg/Text",
                  "Reel2/Button/fg/Text"}) {
                const std::optional<Rect> letters =
                    LettersOf(*Find(WindowID_ChooseSkill, path)->GetComponent<Text>());
                ASSERT_TRUE(letters) << path << " in " << code;
                words.emplace_back(path, *letters);
            }
            // The row that each reel stopped on, as its window shows it.
            std::array<Ref<SceneObject>, 3> cells;
            std::array<Rect, 3> plates;
            for (int reel = 0; reel < 3; ++reel) {
                const Ref<SceneObject> window =
                    Find(WindowID_ChooseSkill, fmt::format("Reel{}/fg", reel));
                const Rect shown = UiRect::Of(window)->WorldBounds();
                for (const Ptr<SceneObject>& row : window->Require("child/columnctrl")->Children())
                    if (shown.Contains(UiRect::Of(Ref<SceneObject>(row))->WorldBounds().Center()))
                        cells[reel] = row;
                ASSERT_TRUE(cells[reel]) << reel;
                plates[reel] = seen(cells[reel], kPlate).Intersection(shown);
            }
            std::pair<float, int> tallest{0, 0};
            for (int reel = 0; reel < 3; ++reel) {
                for (const int skill : offered) {
                    RoDurir::Utility::CommonFunction::ShowSkillTip(skill, cells[reel], -10);
                    layout::Flush();
                    const Ref<SceneObject> board = Find(WindowID_ItemTip, "offset/mItemBg/Board");
                    const Rect bubble = seen(board, kTip);
                    const Rect arrow =
                        UiRect::Of(Find(WindowID_ItemTip, "offset/mItemBg/Arrow"))->WorldBounds();
                    const Rect face = seen(board, kTipFace);
                    tallest = std::max(tallest, {bubble.height, skill});
                    const std::string where =
                        fmt::format("{} over reel {} in {} at 720x{}", skill, reel, code, height);
                    for (const Rect& part : {bubble, arrow}) {
                        if (!inside(part, dialog))
                            faults.push_back(fmt::format("{} past the dialog's {}: {}", rect(part),
                                                         rect(dialog), where));
                        for (int other = 0; other < 3; ++other)
                            if (part.Overlaps(plates[other]))
                                faults.push_back(fmt::format("{} over reel {}'s icon {}: {}",
                                                             rect(part), other, rect(plates[other]),
                                                             where));
                        for (const auto& [path, letters] : words)
                            if (part.Overlaps(letters))
                                faults.push_back(fmt::format("{} over {} {}: {}", rect(part), path,
                                                             rect(letters), where));
                    }
                    for (const char* own : {"mTxtName", "mTxtDesc"}) {
                        const std::optional<Rect> letters = LettersOf(*board->Require<Text>(own));
                        if (!letters || !inside(*letters, face))
                            faults.push_back(fmt::format("{} past its bubble: {}", own, where));
                    }
                }
            }
            if (code == LanguageManager::ES_ES || code == LanguageManager::ID) {
                RoDurir::Utility::CommonFunction::ShowSkillTip(tallest.second, cells[0], -10);
                RunFrames(2);
                ::Picture::Take().Save(
                    fmt::format("skill_choice_tallest_tip_{}_720x{}", code, height));
            }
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
