// Every page and window of the relics and the camp, drawn at two shapes of screen for a person to
// look at, on an account that holds some of everything. Each board lies wholly on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>

#include "base/format.h"
#include "base/text.h"
#include "config/data_table_mgr.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/reliques/camp_player.h"
#include "features/reliques/progress_award_ui_ctrl.h"
#include "features/reliques/soldiers/catch_soldier_ui_ctrl.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/reliques.h"
#include "server/features/soldiers.h"
#include "support/client/client_test.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

class ReliqueWindowPictures : public CampClientTest, public testing::WithParamInterface<int> {
protected:
    ReliqueWindowPictures() : CampClientTest(Boot::Later) {
        Screen::SetSize(720, GetParam());
        BootClient();
        EnterLobby([](server::Call& call) {
            MakeCampPlayer(call);
            auto& reliques = call.State<server::TReliqueRecords>();
            reliques.reptNatural = {{.iID = 10101, .iLvl = 2, .iProgress = 1},
                                    {.iID = 10102, .iLvl = 2},
                                    {.iID = 10103, .iLvl = 3},
                                    {.iID = 10201, .iLvl = 1}};
            reliques.reptActiveSuit = {101};
            auto& soldiers = call.State<server::TSoldierRecords>();
            soldiers.reptSoldier = {{.iID = 101401, .lCatchTM = call.Now() - 7200},
                                    {.iID = 101403, .lCatchTM = call.Now() - 3600}};
            soldiers.lLastDrawAwardTM = call.Now() - 5400;
        });
    }

    /// Draws the screen, and checks that the window's board lies on it.
    void Shoot(const std::string& name, PanelType id = WindowID_Main, std::string_view board = {}) {
        RunFrames(10);
        Picture::Take().Save(fmt::format("{}_{}x{}", name, Screen::Width(), Screen::Height()));
        if (board.empty()) return;
        const auto corners = UiRect::Of(Find(id, board))->WorldCorners();
        EXPECT_GE(corners[0].x, 0) << name;
        EXPECT_GE(corners[0].y, 0) << name;
        EXPECT_LE(corners[2].x, 720) << name;
        EXPECT_LE(corners[2].y, static_cast<float>(Screen::Height()) * 720 / Screen::Width())
            << name;
    }

    /// A pop-up's board keeps its own shape, narrower than the screen, on a tall screen as well.
    void ShootPopup(const std::string& name, PanelType id) {
        Shoot(name, id, "offset");
        const Rect board = UiRect::Of(Find(id, "offset"))->WorldBounds();
        EXPECT_LT(board.width, 700) << name;
    }

    /// The guide's bubble of a step stands above what it points at, clear of that label.
    static void ExpectBubbleAbove(int step, const Ref<SceneObject>& label) {
        const Ref<FuncGuideTip_Item> bubble = FuncGuideTipItemManager::Instance().ItemOf(step);
        ASSERT_TRUE(bubble && label) << step;
        const Rect body = UiRect::Of(bubble->Node()->Require("bg_tip"))->WorldBounds();
        const Rect under = UiRect::Of(label)->WorldBounds();
        EXPECT_GE(body.y, under.y + under.height) << step;
        EXPECT_LT(std::abs(body.Center().x - under.Center().x), body.width) << step;
    }

    /// A set's list of levels names a bonus for each, and no level repeats the one below it.
    static void ExpectEachLevelItsOwnBonus(const Ref<SceneObject>& list) {
        ASSERT_TRUE(list);
        const std::string shown =
            std::regex_replace(list->GetComponent<Text>()->GetText(), std::regex("<[^>]*>"), "");
        std::vector<std::string> bonuses;
        for (const std::string& line : text::Split(shown, '\n'))
            bonuses.push_back(line.substr(line.find(':') + 1));
        ASSERT_EQ(bonuses.size(), 5u) << shown;
        for (size_t i = 1; i < bonuses.size(); ++i) EXPECT_NE(bonuses[i], bonuses[i - 1]) << shown;
    }

    /// A set's list of levels is written as the other windows write on a board: without an
    /// outline, and each letter, held or not, dark enough against its well to be read.
    static void ExpectReadableOnItsWell(const Ref<SceneObject>& list) {
        ASSERT_TRUE(list);
        const Ref<Text> text = list->GetComponent<Text>();
        EXPECT_FALSE(text->Decor().outline) << list->Path();
        const Rect well = UiRect::Of(list->Parent())->WorldBounds();
        const Color ground = Picture::Take().At({well.x + 14, well.Center().y});
        const auto luminance = [](Color colour) {
            const auto linear = [](float c) {
                return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
            };
            return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) +
                   0.0722f * linear(colour.b);
        };
        int drawn = 0;
        for (const PlacedCharacter& character : text->Layout().characters) {
            if (!character.IsDrawn()) continue;
            ++drawn;
            const Color colour = character.color.value_or(text->GetColor());
            const float contrast = (luminance(ground) + 0.05f) / (luminance(colour) + 0.05f);
            EXPECT_GE(contrast, 3.f) << list->Path() << ": a letter coloured " << colour.r << ","
                                     << colour.g << "," << colour.b;
            if (contrast < 3.f) return;
        }
        EXPECT_GT(drawn, 0);
    }

    void Close(PanelType id) {
        App_Panel::CloseWindow(id);
        RunFrames(10);
    }
};

TEST_P(ReliqueWindowPictures, TheRelicPageAndItsWindows) {
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleRelique"));
    RunSeconds(1.5f);
    Shoot("relics_page");
    ExpectBubbleAbove(1002, Find(WindowID_Main, "Draws/Draw3/Name"));

    finger.Tap(Find(WindowID_Main, "Draws/Draw1"));
    ASSERT_TRUE(AwaitWindow(WindowID_ReliqueDraw));
    RunSeconds(1.5f);
    Shoot("relics_draw", WindowID_ReliqueDraw);
    Close(WindowID_ReliqueDraw);
    if (App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange)) Close(WindowID_ReliqueSuitChange);

    App_Panel::ShowWindow(WindowID_ReliqueSuitChange);
    CUIFrame::SendNotification(NotifyStrings::ReliqueSuitChange::SUIT_ADDLEVEL, 101);
    RunSeconds(1);
    ShootPopup("relics_suit_add_star", WindowID_ReliqueSuitChange);
    CUIFrame::SendNotification(NotifyStrings::ReliqueSuitChange::SUIT_ACHIEVE, 101);
    RunSeconds(1);
    ShootPopup("relics_suit_achieve", WindowID_ReliqueSuitChange);
    ExpectEachLevelItsOwnBonus(Find(WindowID_ReliqueSuitChange, "Body/Levels/txtSuitLevel"));
    ExpectReadableOnItsWell(Find(WindowID_ReliqueSuitChange, "Body/Levels/txtSuitLevel"));
    Close(WindowID_ReliqueSuitChange);

    finger.Tap(Find(WindowID_Main, "btnDetailInfo"));
    ASSERT_TRUE(AwaitWindow(WindowID_ReliqueDetailInfo));
    ShootPopup("relics_detail", WindowID_ReliqueDetailInfo);
    Close(WindowID_ReliqueDetailInfo);

    // On a short screen the draws' bubble leaves the list too little room to show the sets'
    // buttons.
    finger.ScrollTo(Find(WindowID_Main, "btnHasActive"));
    finger.Tap(Find(WindowID_Main, "btnHasActive"));
    ASSERT_TRUE(AwaitWindow(WindowID_ReliqueSuitAttr));
    ShootPopup("relics_suit_attr", WindowID_ReliqueSuitAttr);
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_ReliqueSuitAttr), {.shown = {"txtSuitSkill"}}));
    ExpectEachLevelItsOwnBonus(Find(WindowID_ReliqueSuitAttr, "Body/Levels/txtSuitSkill"));
    ExpectReadableOnItsWell(Find(WindowID_ReliqueSuitAttr, "Body/Levels/txtSuitSkill"));
    Close(WindowID_ReliqueSuitAttr);

    finger.Tap(Find(WindowID_Main, "ScrollView/Viewport/Content/itemsParent1/0/Slots/Slot1"));
    ASSERT_TRUE(AwaitWindow(WindowID_ReliqueBuy));
    ShootPopup("relics_buy", WindowID_ReliqueBuy);
    Close(WindowID_ReliqueBuy);

    // Last, since its closing brings the page to the chapter that it names.
    App_Panel::ShowWindow(WindowID_ReliqueChapterOpen);
    CUIFrame::SendNotification(NotifyStrings::ReliqueChapterOpen::ChapterOpen, 2);
    RunSeconds(0.5f);
    Shoot("relics_chapter_open", WindowID_ReliqueChapterOpen, "offset");
}

TEST_P(ReliqueWindowPictures, TheCampAndItsWindows) {
    const std::string factory = "ScrollView/Viewport/Content/Factory/";
    finger.Tap(Find(WindowID_Main, "TabbarDown/Toggle"));
    RunSeconds(1.5f);
    Shoot("camp_page");
    ExpectBubbleAbove(2002, Find(WindowID_Main, factory + "btn_getAward/Text"));
    ExpectCollectBubbleClear("camp");
    // The work bar, the output button and the collect button or the countdown in its place
    // stand apart along the bottom.
    const auto bounds = [&](const std::string& part) {
        const Ref<SceneObject> board = Find(WindowID_Main, factory.substr(0, factory.size() - 1));
        return UiRect::Of(board->Require(part))->WorldBounds();
    };
    for (const char* right : {"btn_getAward", "btn_canNotGetAward"})
        EXPECT_FALSE(bounds("btn_produce").Overlaps(bounds(right))) << right;
    EXPECT_FALSE(bounds("WorkedTimes").Overlaps(bounds("btn_produce")));
    finger.Tap(Find(WindowID_Main, factory + "btn_produce"));
    RunSeconds(0.5f);
    Shoot("camp_output");
    finger.Tap(Find(WindowID_Main, factory + "btn_produce"));

    App_Panel::ShowWindow(WindowID_OfflineAward);
    ASSERT_TRUE(AwaitWindow(WindowID_OfflineAward));
    RunSeconds(0.5f);
    EXPECT_TRUE(ShowsText("Caught: 2/45"));
    Shoot("camp_report", WindowID_OfflineAward, "Panel");
    finger.Tap(Find(WindowID_OfflineAward, "Awards/OfflineAwardIcon(Clone)/Button_Desc"));
    Shoot("camp_report_item", WindowID_OfflineAward, "Panel");
    Close(WindowID_OfflineAward);

    finger.Tap(Find(WindowID_Main, factory + "btn_getAward"));
    ASSERT_TRUE(AwaitWindow(WindowID_DrawOfflineAward));
    Shoot("camp_claimed", WindowID_DrawOfflineAward, "Background");
    Close(WindowID_DrawOfflineAward);
    // Collected, the well stands empty and says what gathers in it.
    const Ref<SceneObject> empty = Find(WindowID_Main, factory + "Progress/Empty");
    ASSERT_TRUE(empty->ActiveInHierarchy());
    EXPECT_EQ(empty->Require<Text>("Text")->GetText(), CommonText(1100052));
    Shoot("camp_collected");
    EXPECT_TRUE(LaidOut(Find(WindowID_Main, factory.substr(0, factory.size() - 1)),
                        {.shown = {"Empty/Text", "btn_canNotGetAward"}}));
    // The bubbles that rise through the well pass behind its words, which are drawn after them,
    // in the order of the page's tree, where they crossed a letter of "acumula".
    const Ref<SceneObject> bubbles =
        Find(WindowID_Main, factory + "Progress/BubbleMove_Across/Particle System");
    const Ref<SceneObject> words = empty->Require("Text");
    ASSERT_TRUE(bubbles->ActiveInHierarchy());
    EXPECT_TRUE(
        UiRect::Of(bubbles->Parent())->WorldBounds().Overlaps(UiRect::Of(empty)->WorldBounds()));
    std::vector<const SceneObject*> drawn;
    const std::function<void(const SceneObject&)> walk = [&](const SceneObject& object) {
        drawn.push_back(&object);
        for (const Ptr<SceneObject>& child : object.Children()) walk(*child);
    };
    walk(*Find(WindowID_Main, factory.substr(0, factory.size() - 1)));
    EXPECT_LT(std::ranges::find(drawn, bubbles.Get()), std::ranges::find(drawn, words.Get()));

    ProgressAwardUICtrl::Statics() = {.s_progress = 1, .haveGotReward = true};
    App_Panel::ShowWindow(WindowID_ProgressAward);
    ASSERT_TRUE(AwaitWindow(WindowID_ProgressAward));
    Shoot("camp_step_award", WindowID_ProgressAward, "Background");
    Close(WindowID_ProgressAward);

    CatchSoldierUICtrl::Strength() = 1;
    App_Panel::ShowWindow(WindowID_SoldierCage);
    ASSERT_TRUE(AwaitWindow(WindowID_SoldierCage));
    RunSeconds(0.5f);
    // The day of the catch, in the short form of the game's own locale.
    const std::string date = Find(WindowID_SoldierCage, "BigBossCage/SoldierCage(Clone)/Date/Text")
                                 ->GetComponent<Text>()
                                 ->GetText();
    EXPECT_TRUE(std::regex_match(date, std::regex(R"(Caught on \d{4}\.\d{1,2}\.\d{1,2})"))) << date;
    Shoot("camp_cages", WindowID_SoldierCage, "Content");
    finger.Tap(Find(WindowID_SoldierCage, "BigBossCage/SoldierCage(Clone)/BtnMask"));
    ASSERT_TRUE(AwaitWindow(WindowID_SoldierDetail));
    Shoot("camp_monster", WindowID_SoldierDetail, "Detail");
    Close(WindowID_SoldierDetail);
    Close(WindowID_SoldierCage);

    App_Panel::ShowWindow(WindowID_OfflineAwardArchive);
    ASSERT_TRUE(AwaitWindow(WindowID_OfflineAwardArchive));
    Shoot("camp_archive", WindowID_OfflineAwardArchive, "Background");
}

// The camp's report collects what waits through its button, gives way to the window of what was
// collected, and then counts down to the next collection.
class CampReportTest : public ReliqueWindowPictures {};

TEST_P(CampReportTest, CollectsOnceThenCountsDown) {
    finger.Tap(Find(WindowID_Main, "TabbarDown/Toggle"));
    RunSeconds(1.5f);
    App_Panel::ShowWindow(WindowID_OfflineAward);
    ASSERT_TRUE(AwaitWindow(WindowID_OfflineAward));
    RunFrames(10);
    EXPECT_FALSE(Find(WindowID_OfflineAward, "Panel")->Require("BtnCantDraw")->ActiveSelf());
    const int64_t coins = Stored<TBasic>().nCoins;
    finger.Tap(Find(WindowID_OfflineAward, "Panel/BtnDrawAward"));
    ASSERT_TRUE(AwaitWindow(WindowID_DrawOfflineAward));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_OfflineAward));
    EXPECT_GT(Stored<TBasic>().nCoins, coins);
    Close(WindowID_DrawOfflineAward);

    App_Panel::ShowWindow(WindowID_OfflineAward);
    ASSERT_TRUE(AwaitWindow(WindowID_OfflineAward));
    RunSeconds(1.5f);
    EXPECT_FALSE(Find(WindowID_OfflineAward, "Panel")->Require("BtnDrawAward")->ActiveSelf());
    EXPECT_TRUE(ShowsText("Ready in")) << "the countdown to the next collection";
}

INSTANTIATE_TEST_SUITE_P(Screens, ReliqueWindowPictures, testing::Values(1280, 960, 1560));
INSTANTIATE_TEST_SUITE_P(Screen, CampReportTest, testing::Values(1280));

}  // namespace
