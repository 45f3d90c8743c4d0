/*
 * Checks the small shared widgets: a progress bar, a red point, a tab bar, a price and a power
 * badge. Each test builds its view from a short YAML scene, calls the component on the root and
 * reads the result back from child nodes found by path, so the names in the scenes must match
 * those paths. Animated widgets are followed by running the clock for longer than the animation
 * takes. The fixture names are plain aliases of UiTest and add no set-up of their own.
 */
#include "config/game/game_state.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text.h"
#include "support/logged_errors.h"
#include "support/ui_test.h"
#include "ui/widgets/common/golds_panel.h"
#include "ui/widgets/common/progress_event.h"
#include "ui/widgets/tabs/red_point_ctrl.h"
#include "ui/widgets/tabs/tab_scale.h"

namespace {

constexpr std::string_view kBar = R"yaml(
rect: {size: [400, 40]}
ProgressLabelEvent: {}
+Slider:
  rect: stretch
  +Fill: {rect: {anchor: left, pivot: left, size: [400, 40]}, Image: {}}
  +Text: {rect: stretch, Text: {size: 20}}
)yaml";

using ProgressBar = UiTest;

TEST_F(ProgressBar, TheFillFollowsTheValueAndTheLabelTheCount) {
    const auto view = AddView(kBar);
    const auto bar = view->GetComponent<ProgressLabelEvent>();
    const auto fill = view->Require<UiRect>("Slider/Fill");
    const auto label = view->Require<Text>("Slider/Text");
    // Values are clamped to 0 to 1 before they reach the fill: 1.5 is stored as 1 and fills all
    // 400, 0.25 fills 100.
    for (const auto& [value, stored] : {std::pair(1.5f, 1.f), {-0.2f, 0.f}, {0.25f, 0.25f}}) {
        bar->SetValue(value);
        EXPECT_EQ(bar->Value(), stored);
        EXPECT_EQ(fill->Width(), 400 * stored);
    }
    std::vector<std::pair<int, int>> reports;
    bar->OnValueChanged += {view, [&](int now, int most) { reports.emplace_back(now, most); }};
    // The fill stops at full while the label keeps the real count, 12 of the default 10.
    bar->SetCurrent(12);
    EXPECT_EQ(fill->Width(), 400);
    EXPECT_EQ(label->GetText(), "12/10");
    // A maximum of zero is ignored: the old one stays and no report is sent.
    bar->SetMax(0);
    EXPECT_EQ(bar->max(), 10);
    bar->SetCurrentCount(5);
    EXPECT_EQ(label->GetText(), "5/10");
    EXPECT_EQ(fill->Width(), 400) << "only the label";
    // One report in all: SetCurrentCount changes the label without telling listeners.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{12, 10}}));
}

TEST_F(ProgressBar, CountsInStepsOfAtMostAFifthOfASecond) {
    const auto bar = AddView(kBar)->GetComponent<ProgressLabelEvent>();
    bar->SetCurrent(3);
    // Counting from 3 to 8 takes five steps, 0.75 s in all, so it is unfinished at 0.5 s and done
    // at 0.8 s.
    bar->PlayCount(8, 2);
    RunSeconds(0.5f);
    EXPECT_LT(bar->current(), 8);
    RunSeconds(0.3f);
    EXPECT_EQ(bar->current(), 8) << "five steps of 0.15 s";
}

constexpr std::string_view kRedPoint = R"yaml(
RedPointCtrl: {}
+New:
  +New: {+Text: {Text: {}}}
  +Hint: {}
  +Num: {+Text: {Text: {}}}
)yaml";

using RedPoint = UiTest;

TEST_F(RedPoint, ShowsOneMarkAtATime) {
    const auto view = AddView(kRedPoint);
    const auto point = view->GetComponent<RedPointCtrl>();
    // Joins the names of all active marks, so two shown together would give "HintNum" and fail the
    // comparison. ActiveSelf reads a mark's own flag, whatever the state of its parent.
    const auto shown = [&] {
        std::string marks;
        for (const char* mark : {"New", "Hint", "Num"}) {
            if (view->Require(std::string("New/") + mark)->ActiveSelf()) marks += mark;
        }
        return marks;
    };
    // A count of zero still shows the number mark, with "0" in it.
    point->UpdateRedPoint(RedPointCtrl::RedPointType::eNum, 0);
    EXPECT_EQ(shown(), "Num");
    EXPECT_EQ(view->Require<Text>("New/Num/Text")->GetText(), "0");
    point->UpdateRedPoint(RedPointCtrl::RedPointType::eHint);
    EXPECT_EQ(shown(), "Hint");
    point->UpdateRedPoint(RedPointCtrl::RedPointType::eNone);
    EXPECT_EQ(shown(), "");
    // An unknown type logs an error and turns no mark on.
    point->UpdateRedPoint(static_cast<RedPointCtrl::RedPointType>(7));
    ExpectLoggedError("解析红点类型失败");
    EXPECT_EQ(shown(), "");
}

// Gap has no Toggle, so it takes no index and B is tab 1. A chosen tab grows to 100 × 1.2 = 120
// within 0.2 s.
constexpr std::string_view kTabs = R"yaml(
rect: {anchor: bottom-left, pivot: bottom-left, size: [600, 80]}
ToggleGroup: {}
SizeFitter: {}
TabTool: {tabScaleValue: [1.2, 1], _scaleTime: 0.2}
+A: {rect: {size: [100, 60]}, Image: {}, Toggle: {}}
+Gap: {rect: {size: [10, 60]}}
+B: {rect: {size: [100, 60]}, Image: {}, Toggle: {}}
+C: {rect: {size: [100, 60]}, Image: {}, Toggle: {}}
)yaml";

using TabBar = UiTest;

TEST_F(TabBar, TheChosenTabGrowsOnceAndTheLastOneShrinksBack) {
    const auto view = AddView(kTabs);
    const auto bar = view->GetComponent<TabTool>();
    std::vector<std::string> changes;
    bar->SetTabChangedCallback({view, [&](const std::string& tab, bool on) {
                                    changes.push_back(tab + (on ? "+" : "-"));
                                }});
    bar->RefreshUI(0);
    // The repeated call must neither scale again, which would give 144 if it built on the grown
    // width, nor report A a second time.
    bar->RefreshUI(0);
    RunSeconds(0.5f);
    const auto width = [&](const char* tab) { return view->Require<UiRect>(tab)->Width(); };
    EXPECT_NEAR(width("A"), 120, 0.01f) << "grown once, though set up twice";
    EXPECT_EQ(changes, std::vector<std::string>{"A+"});

    bar->RefreshUI(1);
    RunSeconds(0.5f);
    EXPECT_NEAR(width("B"), 120, 0.01f) << "the separator does not count";
    EXPECT_NEAR(width("A"), 100, 0.01f);
    EXPECT_EQ(width("C"), 100) << "a tab that never grew is not shrunk";
    // The tab being left is reported before the one being chosen, and C, which did not change, is
    // not reported.
    EXPECT_EQ(changes, (std::vector<std::string>{"A+", "A-", "B+"}));
}

// Fixes the gold at 100, so the prices 100 and 101 fall on either side of what the player can pay.
struct RichPlayer final : GameState {
    uint32_t PlayerGold() const override { return 100; }
};

constexpr std::string_view kPrice = R"yaml(
rect: {size: [200, 40]}
Golds_Panel: {_interval: 8}
+Image: {rect: {anchor: center, pivot: left, size: 40}, Image: {}}
+Text: {rect: {anchor: center, pivot: left, size: [200, 40]}, Text: {size: 24, color: 223344}}
)yaml";

using Currency = UiTest;

TEST_F(Currency, ShowsItsAmountsAndTurnsRedWhenThePlayerIsShort) {
    GameState::Replace(std::make_shared<RichPlayer>());
    const auto view = AddView(kPrice);
    const auto price = view->GetComponent<Golds_Panel>();
    const auto text = view->Require<Text>("Text");
    price->SetCurrencyType(WalletEnum::Gold);
    // The setter decides the prefix: SetValue writes "×", SetAdd writes "+", and SetDiamondPrice
    // writes the bare number.
    price->SetValue(0);
    EXPECT_EQ(text->GetText(), "×0");
    price->SetAdd(5);
    EXPECT_EQ(text->GetText(), "+5");
    price->SetDiamondPrice(120);
    EXPECT_EQ(text->GetText(), "120");

    price->UseTextRed();
    // A price equal to the gold held is still affordable, so red starts at 101.
    price->SetValue(100);
    EXPECT_EQ(text->GetColor(), Color::Hex(0x223344));
    price->SetValue(101);
    EXPECT_EQ(text->GetColor(), price->redColor);
    // The text starts where the icon ends: the icon's left edge, plus its width of 40, plus the
    // _interval of 8.
    EXPECT_EQ(UiRect::Of(text->Node())->AnchoredPosition().x,
              view->Require<UiRect>("Image")->AnchoredPosition().x + 40 + 8);
    price->SetCurrencyType(WalletEnum::Diamond);
    price->SetValue(100000);
    // Changing the currency and setting a value also brings the scene's own colour back after red.
    EXPECT_EQ(text->GetColor(), Color::Hex(0x223344)) << "diamonds are never red";

    price->SetCurrencyType(WalletEnum::Reborn);
    ExpectLoggedError("CurrencyType[4] is dont achieve!!!");
}

// The panel's fields name its parts by path from the root, so renaming a child means changing them
// too.
constexpr std::string_view kBadge = R"yaml(
rect: stretch
PowerChange_Panel: {child: Child, image_bg: Back, Text_Value: Child/Value, Text_Change: Child/Change}
+Back: {rect: {size: [100, 60]}, Image: {}}
+Child:
  rect: {size: [100, 60]}
  +Value: {rect: {anchor: left, pivot: left, size: [300, 60]}, Text: {size: 30}}
  +Change: {rect: {anchor: left, pivot: left, size: [200, 60]}, Text: {size: 30}}
)yaml";

TEST_F(Currency, APowerDropCountsDownInRedAndTheBadgeGoes) {
    const auto view = AddView(kBadge);
    view->GetComponent<PowerChange_Panel>()->Init(1000, 950);
    const auto change = view->Require<Text>("Child/Change");
    // The change is the new power less the old, 950 - 1000, and is shown at once, while the value
    // is read only after 1.1 s.
    EXPECT_EQ(change->GetText(), "-50");
    EXPECT_EQ(change->GetColor(), PowerChange_Panel::color_reduce);
    RunSeconds(1.1f);
    EXPECT_EQ(view->Require<Text>("Child/Value")->GetText(), "战斗力 950");
    // This brings the total to 1.6 s, past the badge's life of 1.45 s. The Ref then tests false,
    // though the variable still exists.
    RunSeconds(0.5f);
    EXPECT_FALSE(view) << "it destroys itself after 1.45 s";
}

}  // namespace
