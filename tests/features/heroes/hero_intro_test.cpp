// The hero's guide, opened for the current hero.

#include <gtest/gtest.h>

#include "config/schema/all_game_cfg.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/common_function.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text/text.h"
#include "features/heroes/fight_details/hero_fight_details_panel.h"
#include "features/heroes/hero_intro/hero_intro_panel.h"
#include "features/heroes/hero_window_test.h"
#include "features/heroes/role_module.h"
#include "support/client/edit_tables.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/effects/gradient_effects.h"

namespace {

// The helpers read the live objects of the guide's window by path and keep nothing between calls,
// so a test opens the window first and asks again after each change.
class HeroIntroTest : public HeroWindowTest {
protected:
    // The role goes into the panel's static before the window is shown, since ShowWindow is given
    // only the window's id. The frames run afterwards let the window settle before a test reads
    // it.
    void Open(int hero) {
        HeroIntro_Panel::ShowRole = Role_Module::GetRole(hero);
        App_Panel::ShowWindow(WindowID_HeroIntro);
        RunFrames(30);
    }
    static std::string TextOf(std::string_view path) {
        return Find(WindowID_HeroIntro, path)->GetComponent<Text>()->GetText();
    }
    // The names come back in the order of the children, so a comparison checks both which tabs
    // exist and how they are arranged.
    static std::vector<std::string> Tabs() {
        std::vector<std::string> names;
        for (const auto& tab :
             Find(WindowID_HeroIntro, "Content/IntroBtns/Viewport/Content/TabBar")->Children())
            names.push_back(tab->Name());
        return names;
    }
    // Children are counted whether active or not, so an icon that was merely hidden would still
    // add to the number.
    static size_t CoreSkills() {
        return Find(WindowID_HeroIntro, "Content/CoreSkill/Skills/Viewport/Content")
            ->Children()
            .size();
    }
    static std::vector<Ptr<SceneObject>> OwnSkills() {
        return Find(WindowID_HeroIntro, "Content/Skill/Skills")->Children();
    }
    // This is the picture on the SkillIcon child. The frame around it is a separate Image on the
    // skill object itself, which the tests read directly.
    static Ptr<Sprite> Picture(const Ref<SceneObject>& skill) {
        return skill->Require<Image>("SkillIcon")->GetSprite();
    }
};

TEST_F(HeroIntroTest, ShowsTheHerosFirstWayToPlayAndATabChangesIt) {
    EnterAccount();
    Open(1001);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(TextOf("Content/Text_GoodAt"), "Strengths：Safe damage from far away");
    EXPECT_EQ(TextOf("Content/Text_BadAt"), "Weaknesses：Being cornered");
    EXPECT_EQ(TextOf("Content/txtTitle"), "Hero Guide");
    EXPECT_EQ(CoreSkills(), 3u);
    // The hero's own skills, on the frame of a hero's skill.
    const auto own = OwnSkills();
    ASSERT_EQ(own.size(), 2u);
    // The pictures are matched by position: icon 0 must show skill 1013001 and icon 1 skill
    // 1013002, so swapped icons fail as well as wrong ones.
    for (size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(Picture(own[i]), CGameSpriteMgr::GetSkillIcon(1013001 + static_cast<int>(i)));
        EXPECT_EQ(own[i]->GetComponent<Image>()->GetSprite(),
                  CGameSpriteMgr::GetSkillIconBg(SkillIconType::Role));
    }
    ::Picture::Take().Save("hero_intro");

    finger.Tap(Find(WindowID_HeroIntro, "Content/IntroBtns/Viewport/Content/TabBar/4"));
    RunFrames(10);
    EXPECT_EQ(TextOf("Content/Text_GoodAt"), "Strengths：Darting in and out of a crowd");
    // The number is the same as under the first tab, so this catches icons being added to the old
    // ones: three kept and three new would give 6.
    EXPECT_EQ(CoreSkills(), 3u);
    // Only the chosen tab's caption glows; the other keeps its outline.
    for (const auto& [tab, chosen] : {std::pair{"1", false}, std::pair{"4", true}}) {
        const Ref<SceneObject> caption =
            Find(WindowID_HeroIntro, "Content/IntroBtns/Viewport/Content/TabBar")
                ->Require(std::string(tab) + "/Text");
        // Both effects are checked on both captions, because a tab change has to switch the glow
        // off on the old tab as well as on for the new one.
        EXPECT_EQ(caption->GetComponent<VuzavErizevo::Gradient>()->Enabled(), chosen) << tab;
        EXPECT_EQ(caption->GetComponent<OutlineEffect>()->Enabled(), !chosen) << tab;
    }

    // Another hero reuses the tabs.
    finger.Tap(Find(WindowID_HeroIntro, "Content/btnSure"));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_HeroIntro));
    Open(1003);
    // Hero 1003 also has two tabs, but under other names, so tabs kept from hero 1001 must be
    // renamed from "1" and "4" to "3" and "6".
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"3", "6"}));
    EXPECT_EQ(TextOf("Content/Text_BadAt"), "Weaknesses：Monsters that keep their distance");
    EXPECT_EQ(OwnSkills().size(), 2u);
}

// The order of heroes matters here: 1001 fills the window, 1003 then brings one skill that cannot
// be drawn, and 1002 brings nothing at all. Each opening checks what the one before could have
// left behind.
TEST_F(HeroIntroTest, NothingOfTheHeroShownBeforeStays) {
    // The test depends on no skill in the tables having this id.
    constexpr int kUnknownSkill = 424242;
    EditTables([](cfg::TAllGameCfg& tables) {
        std::erase_if(tables.reptHero_Intro, [](const auto& row) { return row.iHeroId == 1002; });
        for (auto& row : tables.reptCharacter_Char) {
            // The skills are one string with "|" between ids, so this gives the hero two: 1013005,
            // which has a picture, and the unknown one in second place, where hero 1001 had a
            // drawn skill.
            if (row.iID == 1003) row.sSkills = "1013005|" + std::to_string(kUnknownSkill);
        }
    });
    // The tables are edited first and the module loaded after them, so that what it loads includes
    // the edits.
    Role_Module::GetModule().LoadBeans();
    EnterAccount();
    Open(1001);
    App_Panel::CloseWindow(WindowID_HeroIntro);

    // A skill without a row keeps no picture from the icon's last skill.
    Open(1003);
    auto own = OwnSkills();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_TRUE(Picture(own[0]));
    EXPECT_FALSE(Picture(own[1]));
    // The frame has to go too, or an empty frame would stand where the unknown skill is.
    EXPECT_FALSE(own[1]->GetComponent<Image>()->GetSprite());
    App_Panel::CloseWindow(WindowID_HeroIntro);

    // A hero without ways to play shows no tabs, no skills and no lines.
    Open(1002);
    EXPECT_TRUE(Tabs().empty());
    EXPECT_TRUE(OwnSkills().empty());
    EXPECT_EQ(CoreSkills(), 0u);
    // The whole line is empty, label included; "Strengths：" with nothing behind it would fail.
    EXPECT_EQ(TextOf("Content/Text_GoodAt"), "");
    EXPECT_EQ(TextOf("Content/Text_BadAt"), "");
}

TEST_F(HeroIntroTest, TappingASkillShowsItsTip) {
    EnterAccount();
    Open(1001);
    // One icon is taken from each list, the first core skill and the last of the hero's own, so
    // both kinds are shown to open the tip. Both are looked up once, before the first tap.
    const struct {
        Ref<SceneObject> skill;
        const char* name;
    } cases[] = {
        {Find(WindowID_HeroIntro, "Content/CoreSkill/Skills/Viewport/Content")->Children().front(),
         "Sharp Tips"},
        {OwnSkills().back(), "Long Shot"}};
    for (const auto& c : cases) {
        finger.Tap(c.skill->Require("BtnMask"));
        RunFrames(20);
        EXPECT_TRUE(ShowsText(c.name)) << c.name;
        ::Picture::Take().Save("hero_intro_tip");
        // The tip has to be gone before the next round, whose tap is meant for an icon and not for
        // the tip.
        finger.Tap(Find(WindowID_ItemTip, "offset/mBg"));  // a tap anywhere takes the tip away
        RunFrames(20);
    }
}

TEST_F(HeroIntroTest, TheEquipmentPageOpensTheGuideAndTheDetailsOnTheCurrentHero) {
    EnterLobby();
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleEquip"));
    RunFrames(30);
    const struct {
        const char* button;
        PanelType window;
    } buttons[] = {{"Character/Btn_Intro", WindowID_HeroIntro},
                   {"Character/Btn_Fight", WindowID_HeroFightDetails}};
    for (const auto& b : buttons) {
        // Both roles are cleared in each round, so a role found after the tap was put there by
        // that button and not by an earlier test or round.
        HeroIntro_Panel::ShowRole = nullptr;
        HeroFightDetails_Panel::ShowRole = nullptr;
        finger.Tap(Find(WindowID_Main, std::string("Pages/1_equip/") + b.button));
        ASSERT_TRUE(AwaitWindow(b.window)) << b.button;
        const ShownRole& shown = b.window == WindowID_HeroIntro ? HeroIntro_Panel::ShowRole
                                                                : HeroFightDetails_Panel::ShowRole;
        // This stands beside the comparison because two null roles would also compare equal.
        EXPECT_TRUE(shown.Get());
        EXPECT_EQ(shown.Get(), Role_Module::CurRole());
        App_Panel::CloseWindow(b.window);
        RunFrames(10);
    }
}

// The strengths and weaknesses follow their labels behind a full-width colon, and stand in their
// box in every language on a tall and a short screen.
TEST_F(HeroIntroTest, TheStrengthsAndWeaknessesStandInTheirBoxInEveryLanguage) {
    EnterAccount();
    InEachLanguageTallAndShort(
        WindowID_HeroIntro, [this] { Open(1001); },
        [](const std::string& code, int height) {
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the line begins with the label and colon. In English that is "Strengths："; any
            // other beginning gives npos. The label is read from the current language's texts, so
            // no translation is written here.
            EXPECT_EQ(TextOf("Content/Text_GoodAt").rfind(CommonText(1700200) + "：", 0), 0u)
                << code;
            EXPECT_EQ(TextOf("Content/Text_BadAt").rfind(CommonText(1700201) + "：", 0), 0u)
                << code;
            EXPECT_TRUE(LaidOut(ViewOf(WindowID_HeroIntro))) << code << " " << height;
            // The language and height are part of the name, so no picture overwrites that of
            // another round.
            Picture::Take().Save(fmt::format("hero_intro_{}_720x{}", code, height));
        });
}

}  // namespace
