// The hero's guide, opened for the current hero.

#include <gtest/gtest.h>

#include "engine/ui/text/text.h"
#include "features/heroes/fight_details/hero_fight_details_panel.h"
#include "features/heroes/hero_intro/hero_intro_panel.h"
#include "features/heroes/role_module.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

namespace {

class HeroIntroTest : public ClientTest {
protected:
    void Open(int hero) {
        HeroIntro_Panel::ShowRole = Role_Module::GetRole(hero);
        App_Panel::ShowWindow(WindowID_HeroIntro);
        RunFrames(30);
    }
    static std::string TextOf(std::string_view path) {
        return Find(WindowID_HeroIntro, path)->GetComponent<Text>()->GetText();
    }
    static std::vector<std::string> Tabs() {
        std::vector<std::string> names;
        for (const auto& tab :
             Find(WindowID_HeroIntro, "Content/IntroBtns/Viewport/Content/TabBar")->Children())
            names.push_back(tab->Name());
        return names;
    }
    static size_t CoreSkills() {
        return Find(WindowID_HeroIntro, "Content/CoreSkill/Skills/Viewport/Content")
            ->Children()
            .size();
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
    // The hero has no skills of its own.
    EXPECT_TRUE(Find(WindowID_HeroIntro, "Content/Skill/Skills")->Children().empty());
    Picture::Take().Save("hero_intro");

    finger.Tap(Find(WindowID_HeroIntro, "Content/IntroBtns/Viewport/Content/TabBar/4"));
    RunFrames(10);
    EXPECT_EQ(TextOf("Content/Text_GoodAt"), "Strengths：Darting in and out of a crowd");
    EXPECT_EQ(CoreSkills(), 3u);

    // Another hero reuses the tabs.
    finger.Tap(Find(WindowID_HeroIntro, "Content/btnSure"));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_HeroIntro));
    Open(1003);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"3", "6"}));
    EXPECT_EQ(TextOf("Content/Text_BadAt"), "Weaknesses：Monsters that keep their distance");
}

TEST_F(HeroIntroTest, TappingAKeySkillShowsItsTip) {
    EnterAccount();
    Open(1001);
    finger.Tap(Find(WindowID_HeroIntro, "Content/CoreSkill/Skills/Viewport/Content")
                   ->Children()
                   .front()
                   ->Require("BtnMask"));
    RunFrames(20);
    EXPECT_TRUE(ShowsText("Sharp Tips"));
    Picture::Take().Save("hero_intro_tip");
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
        HeroIntro_Panel::ShowRole = nullptr;
        HeroFightDetails_Panel::ShowRole = nullptr;
        finger.Tap(Find(WindowID_Main, std::string("Pages/1_equip/") + b.button));
        ASSERT_TRUE(AwaitWindow(b.window)) << b.button;
        const ShownRole& shown = b.window == WindowID_HeroIntro ? HeroIntro_Panel::ShowRole
                                                                : HeroFightDetails_Panel::ShowRole;
        EXPECT_TRUE(shown.Get());
        EXPECT_EQ(shown.Get(), Role_Module::CurRole());
        App_Panel::CloseWindow(b.window);
        RunFrames(10);
    }
}

}  // namespace
