// The camp's and the relics' screens as a new player meets them, in each language on a tall and a
// short screen: the guide's bubbles stand clear of the words under them, the monsters' names and
// the relics' names keep a size that can be read, and the rise of power leaves the caught boss in
// sight.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "base/format.h"
#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "core/timing/time_util.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/reliques/camp_player.h"
#include "features/reliques/soldiers/catch_soldier_ui_ctrl.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "net/proto_controller.h"
#include "net/protocol/player.h"
#include "net/protocol/soldier.h"
#include "server/call.h"
#include "server/features/reliques.h"
#include "server/features/soldiers.h"
#include "support/client/client_test.h"
#include "support/client/screen_and_language.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/tabs/red_point_ctrl.h"

using namespace GameClient;

namespace {

constexpr const char* kFactory = "ScrollView/Viewport/Content/Factory/";
constexpr int kCollectStep = 2002;
constexpr int kBackToBattleStep = 2003;
constexpr int kFirstDrawStep = 1002;
constexpr int kSecondDrawStep = 1003;

class ReadableLayoutTest : public OnScreenInLanguage<CampClientTest> {
protected:
    /// A player of level 12 who has caught every monster of the first chapter but its big boss
    /// two hours ago, has the first relic set complete, and has not yet been shown the camp or
    /// the relics.
    void Enter() {
        EnterLobby([](server::Call& call) {
            MakeCampPlayer(call);
            auto& soldiers = call.State<server::TSoldierRecords>();
            for (const int id : {101401, 101402, 101403, 101404, 101405, 101406, 101407})
                soldiers.reptSoldier.push_back({.iID = id, .lCatchTM = call.Now() - 7200});
            soldiers.lLastDrawAwardTM = call.Now() - 3600;
            call.State<server::TReliqueRecords>().reptNatural = {
                {.iID = 10101, .iLvl = 2}, {.iID = 10102, .iLvl = 2}, {.iID = 10103, .iLvl = 3}};
        });
    }

    std::string Shape() const {
        return fmt::format("{}x{} {}", Screen::Width(), Screen::Height(), Language());
    }

    void Shoot(const std::string& name) {
        RunFrames(10);
        Picture::Take().Save(fmt::format("readable_{}_{}x{}_{}", name, Screen::Width(),
                                         Screen::Height(), Language()));
    }

    static Rect Bounds(const Ref<SceneObject>& object) { return UiRect::Of(object)->WorldBounds(); }

    /// The name of the first word or button under `root`, in sight, that lies under `area`; none
    /// when nothing does.
    static std::string WordOrControlUnder(const Ref<SceneObject>& root, const Rect& area) {
        for (const Ref<Text>& text : root->GetComponentsInChildren<Text>())
            if (const std::optional<Rect> letters = LettersOf(*text);
                letters && letters->Overlaps(area))
                return text->Node()->Name() + " \"" + text->GetText() + "\"";
        for (const Ref<CButtonQel>& button : root->GetComponentsInChildren<CButtonQel>())
            if (Bounds(button->Node()).Overlaps(area)) return button->Node()->Name();
        return "";
    }

    /// Through its whole bob a draw's bubble keeps clear of the chapters, the draws' title and
    /// every draw, its words on one line and readable; its arrow comes down on the draw that it
    /// points at, clear of the draw's icon, name and mark.
    void ExpectDrawBubbleClear(int step, const std::string& drawPath) {
        const Ref<FuncGuideTip_Item> bubble = FuncGuideTipItemManager::Instance().ItemOf(step);
        ASSERT_TRUE(bubble) << step;
        const Rect reach = bubble->Reach();
        const auto page = [](const std::string& path) { return Find(WindowID_Main, path); };
        EXPECT_GE(reach.x, 0) << Shape();
        EXPECT_LE(reach.Max().x, 720) << Shape();
        for (int chapter = 1; chapter <= 4; ++chapter)
            EXPECT_FALSE(reach.Overlaps(Bounds(page(fmt::format("Chapters/Chapter{}", chapter)))))
                << step << " " << chapter << " " << Shape();
        const std::optional<Rect> title =
            LettersOf(*page("Draws/txtDrawTitle")->GetComponent<Text>());
        ASSERT_TRUE(title);
        EXPECT_FALSE(reach.Overlaps(*title)) << step << " " << Shape();
        for (int draw = 1; draw <= 3; ++draw)
            EXPECT_FALSE(reach.Overlaps(Bounds(page(fmt::format("Draws/Draw{}", draw)))))
                << step << " " << draw << " " << Shape();
        const Ref<Text> words = bubble->Node()->Require<Text>("bg_tip/txtDesc");
        EXPECT_EQ(words->Layout().lineCount, 1) << step << " " << Shape();
        EXPECT_GE(words->Layout().fontSize, 14) << step << " " << Shape();
        const Ref<SceneObject> draw = page(drawPath);
        const Ref<SceneObject> arrow = bubble->Node()->Require("bg_tip/imgDownArrow");
        for (int moment = 0; moment < 5; ++moment) {
            const Rect tip = Bounds(arrow);
            EXPECT_GE(tip.x, Bounds(draw).x) << step << " " << Shape();
            EXPECT_LE(tip.Max().x, Bounds(draw).Max().x) << step << " " << Shape();
            for (const char* part : {"Icon", "RedPoint"})
                EXPECT_FALSE(tip.Overlaps(Bounds(draw->Require(part))))
                    << step << " " << part << " " << Shape();
            EXPECT_FALSE(tip.Overlaps(*LettersOf(*draw->Require<Text>("Name"))))
                << step << " " << Shape();
            RunSeconds(0.2f);
        }
    }

    /// Checks the window at moments spread over a bob of the guide's bubbles.
    void ExpectLaidOutWhileBubblesBob(PanelType id, const LayoutRules& rules) {
        for (int moment = 0; moment < 4; ++moment) {
            EXPECT_TRUE(LaidOut(ViewOf(id), rules)) << Shape() << " moment " << moment;
            RunSeconds(0.3f);
        }
    }
};

TEST_P(ReadableLayoutTest, TheCampsBubblesAndNamesLeaveEveryWordInSight) {
    Enter();
    finger.Tap(Find(WindowID_Main, "TabbarDown/Toggle"));
    RunSeconds(1.5f);
    ASSERT_TRUE(FuncGuideTipItemManager::Instance().ItemOf(kCollectStep)) << Shape();
    Shoot("camp_collect");
    ExpectCollectBubbleClear(Shape());
    // The collect button's word stands whole beside its mark.
    const Ref<SceneObject> collect = Find(WindowID_Main, std::string(kFactory) + "btn_getAward");
    EXPECT_TRUE(LaidOut(
        collect, {.shown = {"Text", "RedPoint/New/Hint"}, .ignored = {"FuncGuideTipItem(Clone)"}}))
        << Shape();

    // Collected, the guide points back at the battle tab.
    finger.Tap(Find(WindowID_Main, std::string(kFactory) + "btn_getAward"));
    ASSERT_TRUE(AwaitWindow(WindowID_DrawOfflineAward));
    App_Panel::CloseWindow(WindowID_DrawOfflineAward);
    ASSERT_TRUE(RunUntil([] {
        const Ref<FuncGuideTip_Item> bubble =
            FuncGuideTipItemManager::Instance().ItemOf(kBackToBattleStep);
        return bubble && bubble->Node()->ActiveInHierarchy();
    }));
    RunSeconds(1);
    Shoot("camp_way_back");
    ExpectLaidOutWhileBubblesBob(
        WindowID_Main, {.shown = {"ToggleBattle/FuncGuideTipItem(Clone)/bg_tip/txtDesc"}});
    // Back from the adventure's page, the guide is done and the list has its room again.
    const Ref<UiRect> list =
        UiRect::Of(Find(WindowID_Main, "CatchSoldierUIPanel(Clone)/ScrollView"));
    EXPECT_GT(list->OffsetMin().y, 0) << Shape();
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleBattle"));
    ASSERT_TRUE(
        RunUntil([] { return !FuncGuideTipItemManager::Instance().ItemOf(kBackToBattleStep); }));
    const Ref<SceneObject> camp = Find(WindowID_Main, "TabbarDown/Toggle");
    ASSERT_TRUE(RunUntil([&] { return finger.CanTap(camp); })) << finger.Obstacle(camp);
    finger.Tap(camp);
    RunSeconds(1);
    EXPECT_EQ(list->OffsetMin().y, 0) << Shape();

    // The cages: every monster's name whole and readable.
    CatchSoldierUICtrl::Strength() = 1;
    App_Panel::ShowWindow(WindowID_SoldierCage);
    ASSERT_TRUE(AwaitWindow(WindowID_SoldierCage));
    RunSeconds(0.5f);
    Shoot("cages");
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_SoldierCage))) << Shape();

    // Activated, the rise of power floats clear of the big boss and of the cages' names, and of
    // the window's title and every word and button of the window and of the currency bar.
    finger.Tap(Find(WindowID_SoldierCage, "AttriAddPanel/BG/BtnActive"));
    ASSERT_TRUE(AwaitWindow(WindowID_BattleNumFloat));
    ASSERT_TRUE(
        RunUntil([] { return Find(WindowID_BattleNumFloat, "Rise")->ActiveInHierarchy(); }));
    for (int moment = 0; moment < 4; ++moment) {
        if (moment == 1) Shoot("power_rise");
        for (const char* rising : {"Rise/Power", "Rise/Gain"}) {
            const Ref<SceneObject> shown = Find(WindowID_BattleNumFloat, rising);
            if (!shown->ActiveInHierarchy()) continue;
            for (const char* part : {"BigBossCage/SoldierCage(Clone)", "Title"})
                EXPECT_FALSE(Bounds(Find(WindowID_SoldierCage, part)).Overlaps(Bounds(shown)))
                    << rising << " over " << part << " " << Shape() << " moment " << moment;
            for (const Ptr<SceneObject>& cage :
                 Find(WindowID_SoldierCage, "ScrollView/Viewport/Content")->Children())
                EXPECT_FALSE(Bounds(cage).Overlaps(Bounds(shown)))
                    << rising << " over a cage " << Shape() << " moment " << moment;
            for (const PanelType under : {WindowID_SoldierCage, WindowID_Currency})
                EXPECT_EQ(WordOrControlUnder(ViewOf(under), Bounds(shown)), "")
                    << rising << " " << Shape() << " moment " << moment;
        }
        RunSeconds(0.25f);
    }

    // The bestiary, opened while the rise plays: the rise moves off its title band, its count
    // and its monsters.
    // Then a rise that starts over the bestiary, as a relic drawn would send it.
    App_Panel::ShowWindow(WindowID_OfflineAwardArchive);
    ASSERT_TRUE(AwaitWindow(WindowID_OfflineAwardArchive));
    for (const bool fresh : {false, true}) {
        if (fresh)
            CUIFrame::SendNotification(NotifyStrings::Mode_Relique::ReliqueZhanli, 1000,
                                       std::string("1150"));
        RunFrames(3);
        Shoot(fresh ? "power_rise_bestiary" : "power_rise_bestiary_opened");
        ASSERT_TRUE(Find(WindowID_BattleNumFloat, "Rise")->ActiveInHierarchy()) << fresh;
        for (const char* rising : {"Rise/Power", "Rise/Gain"}) {
            const Ref<SceneObject> shown = Find(WindowID_BattleNumFloat, rising);
            if (!shown->ActiveInHierarchy()) continue;
            EXPECT_EQ(WordOrControlUnder(ViewOf(WindowID_OfflineAwardArchive), Bounds(shown)), "")
                << rising << " " << Shape() << " " << fresh;
            EXPECT_FALSE(
                Bounds(Find(WindowID_OfflineAwardArchive, "Title")).Overlaps(Bounds(shown)))
                << rising << " " << Shape() << " " << fresh;
        }
    }
}

TEST_P(ReadableLayoutTest, TheCampsOutputWordStandsAtFullSizeAndAnEmptyCollectSaysSo) {
    Enter();
    finger.Tap(Find(WindowID_Main, "TabbarDown/Toggle"));
    RunSeconds(1.5f);
    const Ref<Text> output =
        Find(WindowID_Main, std::string(kFactory) + "btn_produce/Text")->GetComponent<Text>();
    EXPECT_EQ(output->GetText(), CommonText(1100040));
    EXPECT_EQ(output->Layout().fontSize, output->Style().size)
        << output->GetText() << " shrinks in " << Shape();

    // A collect that finds nothing made, or that comes too early, says so in the player's words.
    const std::string nothing = CommonText(1100000);
    const int64_t now = TimeUtil::GetLocationTimeStamp();
    for (const int refusal : {0, 706}) {
        FloatTipsManager::Instance().Destroy();
        RunSeconds(0.5f);
        ProtoController::simuRecvMsg(
            msg::E_SVR_MSG_ID_DRAW_OFFLINE_AWARD,
            {.iRet = refusal, .lNextDrawAwardTM = now + 600, .lLastDrawAwardTM = now});
        RunFrames(3);
        EXPECT_TRUE(ShowsText(nothing)) << nothing << " after " << refusal << " " << Shape();
    }
}

// A chapter's jail marks a new catch on its card's top right corner, beside the chapter's name
// and never over its last letters.
TEST_P(ReadableLayoutTest, AJailsNewCatchMarkStandsBesideTheChaptersName) {
    Enter();
    finger.Tap(Find(WindowID_Main, "TabbarDown/Toggle"));
    RunSeconds(1.5f);
    const Ref<SceneObject> statement = Find(WindowID_Main, "Jails/SoldierJail(Clone)/Statement");
    statement->Require<RedPointCtrl>("RedPoint")->UpdateRedPoint(RedPointCtrl::RedPointType::eNew);
    RunFrames(3);
    const Ref<SceneObject> mark = statement->Require("RedPoint/New/New");
    ASSERT_TRUE(mark->ActiveInHierarchy()) << Shape();
    const std::optional<Rect> name = LettersOf(*statement->Require<Text>("Type"));
    ASSERT_TRUE(name) << Shape();
    EXPECT_FALSE(name->Overlaps(Bounds(mark))) << Shape();
    EXPECT_GE(name->x, Bounds(statement).x) << Shape();
    Shoot("jail_new_catch");
}

TEST_P(ReadableLayoutTest, TheRelicsBubbleAndTheSetsNamesLeaveEveryWordInSight) {
    Enter();
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleRelique"));
    RunSeconds(1.5f);
    if (App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange))
        App_Panel::CloseWindow(WindowID_ReliqueSuitChange);
    ASSERT_TRUE(FuncGuideTipItemManager::Instance().ItemOf(kFirstDrawStep)) << Shape();
    Shoot("relics_first_draw");
    ExpectLaidOutWhileBubblesBob(WindowID_Main,
                                 {.shown = {"Draw3/FuncGuideTipItem(Clone)/bg_tip/txtDesc"}});
    ExpectDrawBubbleClear(kFirstDrawStep, "Draws/Draw3");
    // Drawn, the next bubble points at the first draw, and stands as clear.
    finger.Tap(Find(WindowID_Main, "Draws/Draw3"));
    ASSERT_TRUE(AwaitWindow(WindowID_ReliqueDraw)) << Shape();
    App_Panel::CloseWindow(WindowID_ReliqueDraw);
    ASSERT_TRUE(RunUntil([] {
        const Ref<FuncGuideTip_Item> next =
            FuncGuideTipItemManager::Instance().ItemOf(kSecondDrawStep);
        return next && next->Node()->ActiveInHierarchy();
    })) << Shape();
    if (App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange))
        App_Panel::CloseWindow(WindowID_ReliqueSuitChange);
    RunSeconds(0.5f);
    Shoot("relics_second_draw");
    ExpectDrawBubbleClear(kSecondDrawStep, "Draws/Draw1");
    // Drawn again, the guide is done, and the draws and the sets take their room back.
    const float lowered = Bounds(Find(WindowID_Main, "Draws")).Max().y;
    finger.Tap(Find(WindowID_Main, "Draws/Draw1"));
    ASSERT_TRUE(AwaitWindow(WindowID_ReliqueDraw)) << Shape();
    App_Panel::CloseWindow(WindowID_ReliqueDraw);
    ASSERT_TRUE(RunUntil([] {
        return !FuncGuideTipItemManager::Instance().ItemOf(kSecondDrawStep);
    })) << Shape();
    if (App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange))
        App_Panel::CloseWindow(WindowID_ReliqueSuitChange);
    RunFrames(3);
    EXPECT_GT(Bounds(Find(WindowID_Main, "Draws")).Max().y, lowered + 30) << Shape();
    EXPECT_NEAR(Bounds(Find(WindowID_Main, "Chapters/Chapter1")).y -
                    Bounds(Find(WindowID_Main, "Draws")).Max().y,
                8, 1)
        << Shape();

    // The set just completed: its relics' names as readable as the rest of the window.
    App_Panel::ShowWindow(WindowID_ReliqueSuitChange);
    CUIFrame::SendNotification(NotifyStrings::ReliqueSuitChange::SUIT_ACHIEVE, 101);
    RunSeconds(1);
    Shoot("relics_set_complete");
    EXPECT_TRUE(
        LaidOut(ViewOf(WindowID_ReliqueSuitChange), {.shown = {"Slot1/txtName", "Slot3/txtName"}}))
        << Shape();
}

// A draw's result on any screen: once the relic is shown, the buttons to draw again and to draw
// all stand whole on the screen at a button's full size, their words no smaller than a button's
// least size, as on every other window, in every language.
TEST_P(ReadableLayoutTest, TheDrawsButtonsKeepTheirWordsAtAButtonsSize) {
    Enter();
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleRelique"));
    RunSeconds(1.5f);
    if (App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange))
        App_Panel::CloseWindow(WindowID_ReliqueSuitChange);
    finger.Tap(Find(WindowID_Main, "Draws/Draw1"));
    ASSERT_TRUE(AwaitWindow(WindowID_ReliqueDraw)) << Shape();
    const Ref<SceneObject> buttons = ViewOf(WindowID_ReliqueDraw)->Require("offset/Bottom");
    ASSERT_TRUE(RunUntil([&] { return buttons->Require("BtnAllIn")->ActiveInHierarchy(); }))
        << Shape();
    RunSeconds(0.5f);
    Shoot("draw_buttons");
    // Drawn at the size that the kit gives a button, as on a tall screen, not shrunk with the
    // relic.
    for (const char* button : {"btnAgain", "BtnAllIn"}) {
        const Ref<UiRect> area = UiRect::Of(buttons->Require(button));
        EXPECT_GE(area->WorldBounds().height, area->Height() - 0.5f) << button << " " << Shape();
    }
    constexpr float kButtonsLeast = 18;  // the kit's least size for a button's words
    for (const char* words : {"btnAgain/fg/Text", "BtnAllIn/txtAgain"}) {
        const Ref<Text> text = buttons->Require<Text>(words);
        EXPECT_GE(text->Layout().fontSize * text->Node()->WorldScale().y, kButtonsLeast)
            << words << " " << Shape();
    }
    // The reveal's glow shines through the relic's name by design.
    EXPECT_TRUE(
        LaidOut(ViewOf(WindowID_ReliqueDraw),
                {.shown = {"btnAgain", "BtnAllIn"}, .overlaps = {{"baseEffectRoot", "txtName"}}}))
        << Shape();
}

// A jail's cages where the window shows only some at once, as a short screen shows one row: the
// mark at the well's foot tells that more lie below and goes once the last is scrolled into sight;
// where every cage is seen there is no mark.
TEST_P(ReadableLayoutTest, TheCagesMarkThatMoreLieBelowUntilTheLastIsSeen) {
    Enter();
    CatchSoldierUICtrl::Strength() = 1;
    App_Panel::ShowWindow(WindowID_SoldierCage);
    ASSERT_TRUE(AwaitWindow(WindowID_SoldierCage));
    RunSeconds(0.5f);
    const Ref<SceneObject> more =
        ViewOf(WindowID_SoldierCage)->Require("offset/Content/ScrollView/More");
    const Ref<SceneObject> cages = Find(WindowID_SoldierCage, "ScrollView/Viewport/Content");
    ASSERT_EQ(cages->ChildCount(), 6);
    const auto seen = [&](const Ptr<SceneObject>& cage) {
        const Rect view = Bounds(Find(WindowID_SoldierCage, "ScrollView/Viewport"));
        const Rect at = Bounds(cage);
        return at.y >= view.y - 1 && at.Max().y <= view.Max().y + 1;
    };
    const bool allSeen = std::ranges::all_of(cages->Children(), seen);
    // A short screen shows one row of the six.
    ASSERT_TRUE(Screen::Height() >= 1280 || !allSeen) << Shape();
    Shoot("cages_more");
    EXPECT_EQ(more->ActiveInHierarchy(), !allSeen) << Shape();
    if (allSeen) return;
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_SoldierCage), {.shown = {"ScrollView/More"}})) << Shape();
    finger.ScrollTo(Ref<SceneObject>(cages->Children().back()));
    RunSeconds(0.5f);
    ASSERT_TRUE(seen(cages->Children().back())) << Shape();
    EXPECT_FALSE(more->ActiveInHierarchy()) << Shape();
}

// The bestiary's bar stands whole below the currency bar, its title and back button well inside
// it and level with each other, as the cages' bar holds them.
TEST_P(ReadableLayoutTest, TheBestiarysBarHoldsItsTitleAndBackButtonBelowTheCurrencyBar) {
    Enter();
    App_Panel::ShowWindow(WindowID_OfflineAwardArchive);
    ASSERT_TRUE(AwaitWindow(WindowID_OfflineAwardArchive));
    Shoot("bestiary");
    const Rect bar = Bounds(Find(WindowID_OfflineAwardArchive, "Background/Bar"));
    EXPECT_LE(bar.Max().y, Bounds(Find(WindowID_Currency, "Band")).y + 0.5f) << Shape();
    const std::optional<Rect> title =
        LettersOf(*Find(WindowID_OfflineAwardArchive, "Background/Title")->GetComponent<Text>());
    ASSERT_TRUE(title) << Shape();
    const Rect back = Bounds(Find(WindowID_OfflineAwardArchive, "Background/BtnClose"));
    constexpr float kInside = 8;
    for (const Rect& part : {*title, back}) {
        EXPECT_GE(part.y, bar.y + kInside) << Shape();
        EXPECT_LE(part.Max().y, bar.Max().y - kInside) << Shape();
    }
    EXPECT_NEAR(title->Center().y, back.Center().y, 12) << Shape();
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_OfflineAwardArchive))) << Shape();

    // The grid shows its first row whole and a part of the next, so that it is seen to scroll.
    const Rect seen = Bounds(Find(WindowID_OfflineAwardArchive, "Background/ScrollView/Viewport"));
    const Ref<SceneObject> grid =
        Find(WindowID_OfflineAwardArchive, "Background/ScrollView/Viewport/Content");
    ASSERT_GT(grid->ChildCount(), 8);
    const float firstRow = Bounds(grid->Child(0)).y;
    bool nextRowInPart = false;
    for (const Ptr<SceneObject>& icon : grid->Children()) {
        const Rect at = Bounds(icon);
        if (at.y == firstRow) {
            EXPECT_GE(at.y, seen.y) << Shape();
            EXPECT_LE(at.Max().y, seen.Max().y) << Shape();
        } else if (at.Overlaps(seen) && at.Max().y - seen.y >= 24) {
            nextRowInPart = true;
        }
    }
    EXPECT_TRUE(nextRowInPart) << Shape();

    // A kind not caught yet: where it lives and the way to its battle fit the shorter detail.
    grid->Child(7)->GetComponent<Toggle>()->SetOn(true);
    RunFrames(3);
    ASSERT_TRUE(Find(WindowID_OfflineAwardArchive, "Detail/Lock")->ActiveInHierarchy()) << Shape();
    Shoot("bestiary_not_caught");
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_OfflineAwardArchive),
                        {.shown = {"Detail/Name", "Lock/Way", "BtnGo/Text", "BtnGo/Suggest"}}))
        << Shape();
}

// The rise of power belongs to the lobby: one that comes while the set window is open waits
// unseen, rather than stand over its relics and their names, and plays once the window closes.
// One cut short by a dialog plays again after it, and a rise that comes while another waits adds
// its gain to it.
TEST_P(ReadableLayoutTest, ARiseOfPowerWaitsForTheSetWindowToClose) {
    if (Language() != LanguageManager::EN) GTEST_SKIP() << "no words of its own";
    Enter();
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleRelique"));
    RunSeconds(1.5f);
    const auto rise = [](int before, int after) {
        App_Panel::ShowWindow(WindowID_BattleNumFloat);
        CUIFrame::SendNotification(NotifyStrings::Mode_Relique::ReliqueZhanli, before,
                                   std::to_string(after));
    };
    const auto rising = [] {
        return ViewOf(WindowID_BattleNumFloat)->Require("offset/Rise")->ActiveInHierarchy();
    };
    const auto shown = [](const char* path) {
        return ViewOf(WindowID_BattleNumFloat)
            ->Require("offset/Rise")
            ->Require<Text>(path)
            ->GetText();
    };
    const auto openSet = [this] {
        if (!App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange))
            App_Panel::ShowWindow(WindowID_ReliqueSuitChange);
        CUIFrame::SendNotification(NotifyStrings::ReliqueSuitChange::SUIT_ACHIEVE, 101);
        RunFrames(3);
    };
    openSet();
    rise(1000, 1150);
    rise(1150, 1200);
    RunSeconds(0.5f);
    EXPECT_FALSE(rising()) << Shape();
    Shoot("rise_waits_for_set");
    App_Panel::CloseWindow(WindowID_ReliqueSuitChange);
    RunFrames(2);
    ASSERT_TRUE(rising()) << Shape();
    EXPECT_EQ(shown("Gain"), "+200") << Shape();

    // Opened again half way through the count, the window sends the rise back to wait, whole.
    RunSeconds(0.5f);
    ASSERT_GT(std::stoi(shown("Power/Text")), 1050) << Shape();
    openSet();
    EXPECT_FALSE(rising()) << Shape();
    App_Panel::CloseWindow(WindowID_ReliqueSuitChange);
    RunFrames(2);
    ASSERT_TRUE(rising()) << Shape();
    EXPECT_LT(std::stoi(shown("Power/Text")), 1050) << Shape();
    EXPECT_EQ(shown("Gain"), "+200") << Shape();

    // A fall that comes while a rise waits ends it, as it ends one in sight: the power it would
    // rise to is no longer had.
    openSet();
    rise(1200, 1300);
    rise(1300, 1250);
    App_Panel::CloseWindow(WindowID_ReliqueSuitChange);
    RunFrames(2);
    EXPECT_FALSE(rising()) << Shape();
}

INSTANTIATE_TEST_SUITE_P(ScreensAndLanguages, ReadableLayoutTest, TallAndShortInEachLanguage(),
                         ScreenAndLanguageName);

}  // namespace
