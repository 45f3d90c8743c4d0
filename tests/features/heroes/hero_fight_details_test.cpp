// The hero's combat-power details, opened for the current hero.

#include <gtest/gtest.h>

#include "base/format.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "engine/ui/text/text.h"
#include "features/heroes/fight_details/hero_fight_details_panel.h"
#include "features/heroes/hero_window_test.h"
#include "features/heroes/role_module.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

using Line = std::pair<std::string, std::string>;

// Builds on the hero windows' fixture for its run through the languages and screen heights, used
// by the last test.
class HeroFightDetailsTest : public HeroWindowTest {
protected:
    void Open() {
        // The panel takes its hero from this static field, so it is set before the window is
        // shown. An account must have been entered, as the current role comes from it.
        HeroFightDetails_Panel::ShowRole = Role_Module::CurRole();
        App_Panel::ShowWindow(WindowID_HeroFightDetails);
        RunFrames(30);
    }
    /// The lines shown, as label and number.
    static std::vector<Line> Lines() {
        std::vector<Line> lines;
        for (const auto& line :
             Find(WindowID_HeroFightDetails, "Content/Properties/Viewport/Content")->Children()) {
            lines.emplace_back(line->Require<Text>("Property")->GetText(),
                               line->Require<Text>("Number")->GetText());
        }
        return lines;
    }
    // Counts the lines in existence, those waiting in the pool and those on show. With 8 shown and
    // one spare beside the template, it is 2 - 1 + 8 = 9.
    static size_t LinesMade() {
        return ViewOf(WindowID_HeroFightDetails)
                   ->Require("offset/PropertyPool")
                   ->Children()
                   .size() -
               1 + Lines().size();  // less the template
    }
};

TEST_F(HeroFightDetailsTest, OpensOnTheSharesOfTheHerosPowerUnderItsTotal) {
    EnterAccount();
    Open();
    const auto lines = Lines();
    const char* labels[] = {"Hero：",     "Gear：",  "Relics：", "Training：",
                            "Bestiary：", "Skins：", "Feats：",  "Smelter："};
    // Has to stop the test on a mismatch, because the loop below reads labels by the index of the
    // lines.
    ASSERT_EQ(lines.size(), std::size(labels));
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].first, labels[i]);
    EXPECT_EQ(lines[0].second, std::to_string(Fighting::CalFightingChar(1001)));
    // Keeps the comparison above from passing when both sides are zero.
    EXPECT_NE(lines[0].second, "0");

    // The total is worked out anew from a fresh attribute set of the same hero, not by adding up
    // the lines above.
    const Ptr<CHeroAttribute> hero = New<CHeroAttribute>();
    hero->Init(1001);
    EXPECT_EQ(Find(WindowID_HeroFightDetails, "Content/FightNum/FightingText")
                  ->GetComponent<Text>()
                  ->GetText(),
              std::to_string(Fighting::CalculateFighting(*hero->attribute, 1001)));
    EXPECT_EQ(Find(WindowID_HeroFightDetails, "Content/txtTitle")->GetComponent<Text>()->GetText(),
              "Hero Details");
    Picture::Take().Save("hero_fight_details");
}

TEST_F(HeroFightDetailsTest, TheStatsTabShowsTheValuesThatHaveAWeightAndTabsReuseTheirLines) {
    EnterAccount();
    // Half a point of accuracy from training, beyond the whole point that every hero has.
    Role_Module::CurRole()->Data()->reptStarProperties = {
        {.sPropName = "HitRate%", .iPropValue = 50, .oper = E_PROPERTIES_OPER_ADD}};
    Open();
    finger.Tap(Find(WindowID_HeroFightDetails, "Content/TabBar/BtnProperty"));
    RunFrames(10);
    const auto lines = Lines();
    // Max HP has no weight row, and so no line.
    ASSERT_EQ(lines.size(), 9u);
    const Ptr<CHeroAttribute> hero = New<CHeroAttribute>();
    hero->Init(1001);
    // The line labelled Max HP takes its number from the attribute HPValue, and a value above zero
    // gets a plus sign.
    EXPECT_EQ(lines[0], Line("Max HP：", "+" + ToText(*hero->attribute->FindValue("HPValue"))));
    EXPECT_EQ(lines[5].first, "Dodge：");
    EXPECT_EQ(lines[5].second, "0.0%");  // nothing, and so no sign
    EXPECT_EQ(lines[6], Line("Accuracy：", "+50.0%"));
    Picture::Take().Save("hero_fight_details_stats");

    // Goes from 9 lines to 8 and back, twice, so that a line lost or left over at a change of tab
    // shows up in the counts.
    for (int round = 0; round < 2; ++round) {
        finger.Tap(Find(WindowID_HeroFightDetails, "Content/TabBar/BtnFight"));
        RunFrames(10);
        EXPECT_EQ(Lines().size(), 8u);
        finger.Tap(Find(WindowID_HeroFightDetails, "Content/TabBar/BtnProperty"));
        RunFrames(10);
        EXPECT_EQ(Lines().size(), 9u);
    }
    // Nine lines, the need of the larger tab, serve every change. If each change made new lines
    // and kept the old, there would be 8 + 9 + 2 × 17 = 51.
    EXPECT_EQ(LinesMade(), 9u);

    finger.Tap(Find(WindowID_HeroFightDetails, "Content/btnSure"));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_HeroFightDetails));
}

// Both tabs' labels end in a full-width colon and stand in their lines in every language on a
// tall and a short screen.
TEST_F(HeroFightDetailsTest, BothTabsStandInTheirLinesInEveryLanguage) {
    EnterAccount();
    // Opening is passed in as a function, so that the helper can open the window for each language
    // and height that it sets.
    InEachLanguageTallAndShort(
        WindowID_HeroFightDetails, [this] { Open(); },
        [this](const std::string& code, int height) {
            // Both tabs are tapped by name, so the check does not depend on the tab the window
            // opens with.
            for (const char* tab : {"BtnFight", "BtnProperty"}) {
                finger.Tap(Find(WindowID_HeroFightDetails, std::string("Content/TabBar/") + tab));
                RunFrames(10);
                for (const auto& [label, number] : Lines()) {
                    // Only the full-width colon passes; a plain ":" left in one language's text
                    // fails, and the message names the language and the label.
                    EXPECT_TRUE(label.ends_with("：")) << code << " " << label;
                }
                EXPECT_TRUE(LaidOut(ViewOf(WindowID_HeroFightDetails)))
                    << code << " " << height << " " << tab;
                Picture::Take().Save(
                    fmt::format("hero_fight_details_{}_{}_720x{}", tab, code, height));
            }
        });
}

}  // namespace
