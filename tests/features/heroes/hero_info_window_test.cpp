// The hero window, its training page and its skin page, driven through their buttons against the
// local server.

#include <algorithm>

#include "base/format.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/bag_item_module.h"
#include "features/heroes/hero_info/hero_awake_ctrl.h"
#include "features/heroes/hero_info/hero_skin_ctrl.h"
#include "features/heroes/hero_info/role_info_panel.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"
#include "features/shop/shopping_proxy.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "net/protocol/hero.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/bag.h"
#include "server/features/hero_growth.h"
#include "server/features/heroes.h"
#include "server/features/profile.h"
#include "server/features/rewards.h"
#include "support/client/client_test.h"
#include "support/client/edit_tables.h"
#include "support/layout_check.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

// Drives the real client against a local server: a test prepares the player's records, opens the
// hero window, taps its buttons and reads back texts, visible nodes and client data.
// EnterEquipPage and OpenFrom take the way a player would, while InitSelfBeforeOpen followed by
// ShowWindow opens the window directly on a chosen hero, page and skin. Requests, replies and
// animations need frames to pass, so a tap is followed by RunFrames or RunUntil before anything is
// checked. The screen tests repeat their layout checks at several heights, and those on texts in
// the languages listed too.
constexpr int kWren = 1001, kAlder = 1002;
constexpr int kEmber = 40001, kCrest = 40002;
constexpr int kFrostfall = 100101;

// The helpers take two kinds of path. Tap and TextOf go through Find with the window's id, and
// their paths start below "offset"; Shows searches from the view itself, so its paths start with
// "offset/". The constants at the end follow this: kAwake and kSkins are for Shows, kUpgrade is
// for Tap and TextOf.
class HeroInfoWindowTest : public ClientTest {
protected:
    /// A player of level 30 past the tutorial with embers, diamonds and, with `skins`, a second
    /// look for Wren; on the equipment page.
    void EnterEquipPage(int embers = 200, bool skins = false) {
        EnterLobby([=](server::Call& call) {
            call.State<TBasic>().nLevel = 30;
            call.State<TBasic>().nDiamonds = 500;
            call.State<server::TProfileRecord>().reptFinishedStep = {3};
            // Replaces the whole bag and puts the embers first, which the refused training relies
            // on when it writes reptItem[0].
            call.State<server::TBagRecords>().reptItem = {
                {.iItemId = kEmber, .iItemCount = embers, .iItemType = 2}};
            if (skins)
                server::Give(call, {{.iItemId = kFrostfall, .iItemCount = 1, .iItemType = 9}});
        });
        finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleEquip"));
        // The page needs frames to come up before OpenFrom can tap a button on it.
        RunFrames(30);
    }

    /// Opens the hero window from the equipment page's button.
    void OpenFrom(std::string_view button) {
        finger.Tap(Find(WindowID_Main, std::string("Pages/1_equip/Buttons/").append(button)));
        // A failed assertion leaves this helper alone, and the calling test goes on with its next
        // line.
        ASSERT_TRUE(AwaitWindow(WindowID_RoleInfo));
        RunFrames(20);
    }

    // The frames run after the tap give the request, the reply and the redraw time to happen.
    // Tests pass fewer to catch an animation early and more to let one play on.
    void Tap(std::string_view path, int frames = 40) {
        finger.Tap(Find(WindowID_RoleInfo, path));
        RunFrames(frames);
    }

    static Ref<RoleInfo_Panel> Panel() {
        return ViewOf(WindowID_RoleInfo)->Require<RoleInfo_Panel>("offset");
    }
    static std::string TextOf(std::string_view path) {
        return Find(WindowID_RoleInfo, path)->GetComponent<Text>()->GetText();
    }
    // False both for a path that leads to nothing and for a node hidden by itself or by a parent.
    // An expectation that something is not shown therefore holds for a misspelt path too, so check
    // the path when a node is renamed.
    static bool Shows(std::string_view path) {
        const Ref<SceneObject> found = ViewOf(WindowID_RoleInfo)->Find(path);
        return found && found->ActiveInHierarchy();
    }
    // Reads the client's copy of the hero, not the server's record, so a change made with AsPlayer
    // shows here after the client has asked for the hero again.
    static int Star() { return Role_Module::GetRole(kWren)->Data()->iStarLvl; }
    // The value must exist, as the result of FindValue is dereferenced without a check. This is
    // the player's attack outside battle, taken before and after training to compare.
    static float Attack() {
        return *CBattleGame::SelfAttributeShow()->attribute->FindValue("AttackValue");
    }

    /// Starts a battle from the lobby's battle tab: the hero who entered it, or empty.
    Ref<CEntityHero> StartBattle() {
        finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleBattle"));
        RunFrames(30);
        finger.Tap(Find(WindowID_Main, "Button_Start"));
        const auto entered = [] { return static_cast<bool>(CGameBattleMgr::Instance().EntSelf()); };
        // Gives up at the limit of 30 and returns an empty reference, so callers assert on the
        // result before they use it.
        return RunUntil(entered, 30) ? CGameBattleMgr::Instance().EntSelf() : Ref<CEntityHero>{};
    }

    // Runs ten frames before it takes the picture, so a call also moves animations and layout on.
    // The screen size in the name keeps the pictures of one test at several heights apart.
    void Shoot(const std::string& name) {
        RunFrames(10);
        Picture::Take().Save(fmt::format("hero_{}_{}x{}", name, Screen::Width(), Screen::Height()));
    }

    static constexpr float kCurrencyBar = 125;  // the lobby bar's height on a 720-wide screen
    static constexpr char kAwake[] = "offset/Page_HeroAwake";
    static constexpr char kSkins[] = "offset/Page_HeroSkin";
    static constexpr char kUpgrade[] = "Page_HeroAwake/Content/Buttons/btnUpgrade";
};

// Walks through the ways to open the window: from the training button, from the skin button, and
// directly on a chosen skin. The player owns Frostfall here, so Wren has two cells, one worn and
// one owned, while the next hero, Alder, is locked.
TEST_F(HeroInfoWindowTest, EachOpenerShowsItsPageAndAChosenSkinIsForgottenOnStepping) {
    EnterEquipPage(200, true);
    OpenFrom("BtnUpgrade");
    EXPECT_TRUE(Shows(kAwake));
    EXPECT_FALSE(Shows(kSkins));
    EXPECT_EQ(TextOf("Window/Content/Name/Text"), "Meadow Ranger ♦ Wren");
    EXPECT_EQ(TextOf("Page_HeroAwake/Content/Level/txtNextLevel"), "Lv. 2");
    EXPECT_EQ(Panel()->AwakePage()->Properties().size(), 2u);
    Shoot("awake");
    Tap("Page_HeroAwake/Content/Buttons/btnTips", 10);
    EXPECT_EQ(TextOf("Page_HeroAwake/Page_HeroAwakeRule/Content/txtTitle"), CommonText(1700239));
    Shoot("rules");
    Tap("Page_HeroAwake/Page_HeroAwakeRule/Content/btnSure", 10);
    EXPECT_FALSE(Shows("offset/Page_HeroAwake/Page_HeroAwakeRule"));
    // Both buttons open a further window over this one; it is closed again so that the next tap
    // reaches the hero window.
    for (const auto& [button, window] :
         {std::pair{"Window/Content/Name/Btn_Intro", WindowID_HeroIntro},
          std::pair{"Window/Content/FightNum/Btn_Fight", WindowID_HeroFightDetails}}) {
        Tap(button, 20);
        EXPECT_TRUE(App_Panel::IsWindowOpened(window)) << button;
        App_Panel::CloseWindow(window);
        RunFrames(5);
    }
    Tap("Button_Close", 20);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_RoleInfo));

    OpenFrom("BtnSkin");
    EXPECT_TRUE(Shows(kSkins));
    EXPECT_FALSE(Shows(kAwake));
    const auto& cells = Panel()->SkinPage()->SkinItems();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->State(), RoleSkinItem::ESkinStateType::Using);
    EXPECT_EQ(cells[1]->State(), RoleSkinItem::ESkinStateType::Owned);
    Shoot("skins");
    App_Panel::CloseWindow(WindowID_RoleInfo);
    RunFrames(5);

    // Opened on a skin, the window shows it and its cell, then forgets it for the next hero.
    RoleInfo_Panel::InitSelfBeforeOpen(Role_Module::GetRole(kWren), true, kFrostfall);
    App_Panel::ShowWindow(WindowID_RoleInfo);
    RunFrames(20);
    EXPECT_EQ(RoleInfo_Panel::ShowSkinID(), kFrostfall);
    EXPECT_EQ(TextOf("Window/Content/Name/Text"), "Frostfall skin ♦ Wren");
    EXPECT_TRUE(Shows("offset/Window/Content/HaveProperty"));
    EXPECT_EQ(TextOf("Window/Content/BtnSelect/Text"), CommonText(700005));
    // The skin asked for on opening is already cleared, although ShowSkinID still gives Frostfall.
    // Were it kept, stepping to Alder would carry Wren's skin along instead of showing his own,
    // 100200.
    EXPECT_EQ(RoleInfo_Panel::ShowSkinIDOnOpen(), 0);
    Tap("Window/Content/BtnRight");
    EXPECT_EQ(RoleInfo_Panel::ShowRole()->Bean()->iID, kAlder);
    EXPECT_EQ(RoleInfo_Panel::ShowSkinID(), 100200);
    // A hero not yet owned shows the unlock button and no combat power.
    EXPECT_TRUE(Shows("offset/Window/Content/BtnUnlock"));
    EXPECT_FALSE(Shows("offset/Window/Content/FightNum"));
    const auto& alders = Panel()->SkinPage()->SkinItems();
    ASSERT_EQ(alders.size(), 2u);
    EXPECT_EQ(alders[0]->Node()->Require<Text>("State")->GetText(), CommonText(700025));
    EXPECT_EQ(alders[1]->Node()->Require<Text>("State")->GetText(), "Harvest Fair");
    Shoot("locked");
    // The first tap goes back from Alder to Wren, the second steps left past the first hero and
    // comes round to 1003.
    Tap("Window/Content/BtnLeft");
    Tap("Window/Content/BtnLeft");
    EXPECT_EQ(RoleInfo_Panel::ShowRole()->Bean()->iID, 1003);  // round to the last
}

/// Both pages on a tall, a 16:9 and a short screen, below the currency bar.
class HeroInfoScreenTest : public HeroInfoWindowTest, public testing::WithParamInterface<int> {
protected:
    /// The skin page's well stands inside the window's frame, and each card inside the well's
    /// rim: in design units of the window's sprites, its frame reaches 25 in from the edge and
    /// the well's rim 6.
    void ExpectTheSkinCardsOnTheirWell() {
        const Ref<SceneObject> view = ViewOf(WindowID_RoleInfo);
        const auto bounds = [&](std::string_view path) {
            // Bounds are compared in world space, since the window, the well and the cards have
            // different parents and their local rectangles would not share an origin.
            return view->Require<UiRect>(path)->WorldBounds();
        };
        const Rect window = bounds("offset/Window");
        const Rect well = bounds("offset/Page_HeroSkin/Content");
        // Turns design units into those of the measured bounds, by the window's design height of
        // 1110. A window measured 555 high gives 0.5, so the frame of 25 becomes 12.5.
        const float scale = window.height / 1110;
        const auto within = [scale](const Rect& inner, const Rect& outer, float rim) {
            // The 1 taken off allows for rounding. At a scale of 0.5 the well must stand at least
            // 11.5 in from the window's edges and a card at least 2 in from the well's.
            const float gap = rim * scale - 1;
            return inner.x >= outer.x + gap && inner.y >= outer.y + gap &&
                   inner.Max().x <= outer.Max().x - gap && inner.Max().y <= outer.Max().y - gap;
        };
        EXPECT_TRUE(within(well, window, 25)) << GetParam();
        const auto& cards = Panel()->SkinPage()->SkinItems();
        // Without this an empty page would pass, as the loop below would check nothing.
        ASSERT_FALSE(cards.empty());
        for (const Ref<RoleSkinItem>& card : cards) {
            const Rect shown = UiRect::Of(card->Node())->WorldBounds();
            EXPECT_TRUE(within(shown, well, 6))
                << card->Node()->Path() << " at " << shown.y << ".." << shown.Max().y << " on "
                << well.y << ".." << well.Max().y << ", " << GetParam();
        }
    }
};

TEST_P(HeroInfoScreenTest, BothPagesLieWhollyBelowTheBar) {
    // Set before the lobby is entered, so that the lobby and the window are laid out for this size
    // from the start.
    Screen::SetSize(720, GetParam());
    EnterEquipPage(200, true);
    for (const bool skins : {false, true}) {
        RoleInfo_Panel::InitSelfBeforeOpen(Role_Module::GetRole(kWren), skins, 0);
        App_Panel::ShowWindow(WindowID_RoleInfo);
        // Also runs the frames that lay the new window out; measured straight after ShowWindow,
        // the corners could be those from before the layout.
        Shoot(skins ? "skins" : "awake");
        const auto corners =
            ViewOf(WindowID_RoleInfo)->Require<UiRect>("offset/Window")->WorldCorners();
        // The y axis points up, so the room under the bar ends at the screen's height less 125:
        // 1435, 1155 and 835 for the three heights. Corner 0 is the lower left and corner 2 the
        // upper right.
        const float top = static_cast<float>(GetParam()) - kCurrencyBar;
        EXPECT_GE(corners[0].x, 0);
        EXPECT_GE(corners[0].y, 0);
        EXPECT_LE(corners[2].x, 720);
        EXPECT_LE(corners[2].y, top);
        if (skins) ExpectTheSkinCardsOnTheirWell();
        App_Panel::CloseWindow(WindowID_RoleInfo);
        // Lets the closing finish before the next pass opens the same window on the other page.
        RunFrames(2);
    }
}

// The bubble that sends a new player on to the next hero points at the right arrow from the side,
// over the stage, clear of the name's ribbon, the close button and every button, on both pages and
// in every language.
TEST_P(HeroInfoScreenTest, TheNextHerosBubbleLeavesTheRibbonAndTheButtonsClear) {
    Screen::SetSize(720, GetParam());
    EnterEquipPage(200, true);
    FuncGuideTip_Module& guides = FuncGuideTip_Module::GetModule();
    // The guide is set before the window opens, so that its bubble comes up with the window. The
    // step looked up is the second entry of the guide's list.
    guides.UpdateData(3);
    const int step = guides.UnLockRevuzGuideStepArr[1];
    for (const bool skins : {false, true}) {
        RoleInfo_Panel::InitSelfBeforeOpen(Role_Module::GetRole(kWren), skins, 0);
        App_Panel::ShowWindow(WindowID_RoleInfo);
        RunFrames(10);
        const Ref<FuncGuideTip_Item> tip = FuncGuideTipItemManager::Instance().ItemOf(step);
        // The bubble has to be on screen, or the overlap checks below would measure something no
        // player sees.
        ASSERT_TRUE(tip && tip->Node()->ActiveInHierarchy()) << skins;
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            LanguageManager::Instance().ChangeLanguage(code);
            // The bubble is told of the new language separately, then gets frames to lay out its
            // words again. Its size depends on them, so measuring earlier could give the bounds of
            // the language before.
            FuncGuideTipItemManager::Instance().OnLanguageChange();
            RunFrames(3);
            const Rect bubble = tip->Reach();
            const std::string where =
                fmt::format("{} at 720x{}{}", code, GetParam(), skins ? " on the skins" : "");
            EXPECT_GE(bubble.x, 0) << where;
            EXPECT_LE(bubble.Max().x, 720) << where;
            for (const char* other :
                 {"Window/Content/Name", "Button_Close", "Window/Content/BtnRight",
                  "Window/Content/BtnLeft", "Window/Content/FightNum", "Window/Content/BtnSelect",
                  "Window/Content/HaveProperty/TextTitle",
                  "Window/Content/HaveProperty/TextProperty"}) {
                const Ref<SceneObject> part =
                    ViewOf(WindowID_RoleInfo)->Find(std::string("offset/").append(other));
                // The list names parts from both pages and from heroes in different states, so
                // those hidden at the moment are passed over.
                if (part && part->ActiveInHierarchy()) {
                    EXPECT_FALSE(bubble.Overlaps(UiRect::Of(part)->WorldBounds()))
                        << other << " under the bubble in " << where;
                }
            }
        }
        // The language outlasts the loop, so English is put back before the picture is taken and
        // the next page is opened.
        LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
        FuncGuideTipItemManager::Instance().OnLanguageChange();
        Shoot(skins ? "next_hero_skins" : "next_hero_awake");
        App_Panel::CloseWindow(WindowID_RoleInfo);
        RunFrames(2);
    }
}

// Alder won back, the bubble that sends a new player into battle with him points at the select
// button from its side, clear of his power's pill, the buttons and the name, in every language.
TEST_P(HeroInfoScreenTest, TheTakeThisHeroBubbleLeavesThePowerPillAndTheButtonsClear) {
    Screen::SetSize(720, GetParam());
    EnterLobby([](server::Call& call) {
        call.State<TBasic>().nLevel = 30;
        call.State<server::TProfileRecord>().reptFinishedStep = {3};
        // Alder is added beside the heroes already in the records, so Wren stays in use and the
        // window has a select button for the bubble to point at.
        call.State<server::THeroRecords>().reptHero.push_back({.iRoleID = kAlder, .bLock = true});
    });
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleEquip"));
    RunFrames(30);
    FuncGuideTip_Module& guides = FuncGuideTip_Module::GetModule();
    guides.UpdateData(3);
    const int step = guides.UnLockRevuzGuideStepArr[2];
    // As the battle page's hero button opens it, on the hero shown.
    RoleInfo_Panel::InitSelfBeforeOpen(Role_Module::GetRole(kAlder), false, 0);
    App_Panel::ShowWindow(WindowID_RoleInfo);
    // Called once the window is open, so that the refresh finds the button the bubble belongs to;
    // the frames after it lay the bubble out.
    FuncGuideTipItemManager::Instance().RefreshFuncGuideIipShow(5);
    RunFrames(10);
    const Ref<FuncGuideTip_Item> tip = FuncGuideTipItemManager::Instance().ItemOf(step);
    ASSERT_TRUE(tip && tip->Node()->ActiveInHierarchy());
    for (const auto& [code, name] : LanguageManager::languagedic()) {
        LanguageManager::Instance().ChangeLanguage(code);
        FuncGuideTipItemManager::Instance().OnLanguageChange();
        RunFrames(3);
        const Rect bubble = tip->Reach();
        const std::string where = fmt::format("{} at 720x{}", code, GetParam());
        const Rect board =
            UiRect::Of(ViewOf(WindowID_RoleInfo)->Find("offset/Window"))->WorldBounds();
        // The limit here is the window's board, not the screen's edge, which is the stricter of
        // the two where the board is narrower than the screen.
        EXPECT_GE(bubble.x, board.x) << where;
        EXPECT_LE(bubble.Max().x, board.Max().x) << where;
        for (const char* other :
             {"Window/Content/Name", "Button_Close", "Window/Content/BtnRight",
              "Window/Content/BtnLeft", "Window/Content/FightNum", "Window/Content/BtnSelect",
              "Window/Content/BuyPrice", "Window/Content/BtnSkinLvUp", "Page_HeroAwake/Content"}) {
            const Ref<SceneObject> part =
                ViewOf(WindowID_RoleInfo)->Find(std::string("offset/").append(other));
            if (part && part->ActiveInHierarchy()) {
                EXPECT_FALSE(bubble.Overlaps(UiRect::Of(part)->WorldBounds()))
                    << other << " under the bubble in " << where;
            }
        }
        const Ref<Text> words = tip->Node()->Require<Text>("bg_tip/txtDesc");
        // Translations differ in length, so the words must fit the bubble without running over and
        // without being shrunk below size 16.
        EXPECT_FALSE(words->Layout().overflows) << where;
        EXPECT_GE(words->Layout().fontSize, 16) << where;
        // The code in the name gives each language its own picture. The call runs ten more frames,
        // which is harmless here as the next pass measures afresh.
        Shoot("take_this_hero_" + code);
    }
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    FuncGuideTipItemManager::Instance().OnLanguageChange();
}

// Training's rise of combat power counts up on the power's own pill and its gain floats beside it,
// clear of the buttons, the level's pill and the name's ribbon, all through its animation.
TEST_P(HeroInfoScreenTest, TrainingsRiseOfPowerStandsOnThePowerPillClearOfTheButtons) {
    Screen::SetSize(720, GetParam());
    EnterEquipPage();
    OpenFrom("BtnUpgrade");
    // Two frames instead of the usual 40, so that the checks begin while the rise is still
    // playing.
    Tap(kUpgrade, 2);
    const Ref<SceneObject> root = ViewOf(WindowID_RoleInfo);
    const auto bounds = [&](std::string_view path) {
        return UiRect::Of(root->Require(std::string("offset/").append(path)))->WorldBounds();
    };
    // Measured once before the loop and used as the fixed mark that the moving number is compared
    // with.
    const Rect pill = bounds("Window/Content/FightNum");
    // Twelve passes of five frames sample the animation. The number in a failure message is the
    // count before the pass, so 10 means that 15 frames of this loop have run.
    for (int frame = 0; frame < 60; frame += 5) {
        RunFrames(5);
        for (const char* part : {"Power", "Gain"}) {
            const Ref<SceneObject> shown =
                root->Find(std::string("offset/Page_HeroAwake/HeroAwake_ZhanLiUp/").append(part));
            // The number and its gain need not be on screen in every sample, so a part not there
            // is skipped and the other is still checked.
            if (!shown || !shown->ActiveInHierarchy()) continue;
            const Rect rise = UiRect::Of(shown)->WorldBounds();
            for (const char* other :
                 {"Window/Content/BtnSelect", "Window/Content/Name", "Window/Content/BtnRight",
                  "Page_HeroAwake/Content/Level", "Button_Close"})
                EXPECT_FALSE(rise.Overlaps(bounds(other)))
                    << part << " over " << other << " at frame " << frame;
            EXPECT_LE(rise.Max().x, 720) << part;
            // The number replaces the power on its pill, so its middle must keep the pill's height
            // to within 1. The gain floats beside it and is held to the overlap checks and the
            // right edge alone.
            if (std::string_view(part) == "Power") {
                EXPECT_NEAR(rise.Center().y, pill.Center().y, 1) << frame;
            }
        }
        // Taken in the third pass, and it moves the animation on by ten frames, so the later
        // samples lie that much further along than their number says.
        if (frame == 10) Shoot("training_rise");
    }
}

// The bubble that asks a new player to train, over the train button, covers no word or figure of
// the training page, through its whole bob, and stays on the board, in every language.
TEST_P(HeroInfoScreenTest, TheTapToTrainBubbleCoversNoFigureOfTraining) {
    Screen::SetSize(720, GetParam());
    EnterEquipPage();
    FuncGuideTip_Module& guides = FuncGuideTip_Module::GetModule();
    // The guide is set to the second entry of its list, and the bubble looked for below is that of
    // the third, expected once the window has been opened from its button.
    guides.UpdateData(12, guides.UnLockStrengthHeroGuideStepArr[1]);
    OpenFrom("BtnUpgrade");
    const Ref<FuncGuideTip_Item> tip =
        FuncGuideTipItemManager::Instance().ItemOf(guides.UnLockStrengthHeroGuideStepArr[2]);
    ASSERT_TRUE(tip && tip->Node()->ActiveInHierarchy());
    const Ref<SceneObject> root = ViewOf(WindowID_RoleInfo);
    const Ref<SceneObject> page = root->Require("offset/Page_HeroAwake/Content");
    for (const auto& [code, name] : LanguageManager::languagedic()) {
        LanguageManager::Instance().ChangeLanguage(code);
        FuncGuideTipItemManager::Instance().OnLanguageChange();
        RunFrames(3);
        const std::string where = fmt::format("{} at 720x{}", code, GetParam());
        const Rect bubble = tip->Reach();
        const Rect board = UiRect::Of(root->Require("offset/Window"))->WorldBounds();
        EXPECT_GE(bubble.x, board.x) << where;
        EXPECT_LE(bubble.Max().x, board.Max().x) << where;
        int figures = 0;
        for (const Ref<Text>& text : page->GetComponentsInChildren<Text>()) {
            // The bubble may hang below the page in the tree, and its own words would of course
            // overlap it.
            if (text->Node()->IsUnder(tip->Node())) continue;
            // Measures the letters drawn, not the text's box, which can be much larger than its
            // words and would report overlaps nobody sees. A text with nothing to measure is
            // skipped.
            const std::optional<Rect> letters = LettersOf(*text);
            if (!letters) continue;
            ++figures;
            EXPECT_FALSE(bubble.Overlaps(*letters)) << text->GetText() << " in " << where;
        }
        // Guards against passing on an empty page: at least four texts must have been measured.
        EXPECT_GE(figures, 4) << where;
        Shoot("tap_to_train_" + code);
    }
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    FuncGuideTipItemManager::Instance().OnLanguageChange();
}

// At a width of 720, a height of 1280 is the 16:9 screen. Each of the five TEST_P cases runs once
// for each height, 15 runs in all; the TEST_F cases are not affected.
INSTANTIATE_TEST_SUITE_P(TallAndShort, HeroInfoScreenTest, testing::Values(1560, 1280, 960));

// Sends the notices straight to the interface, without training a hero, so that levels far apart
// can be tried at once. The cases stand at the edges of the ranges: an upgrade to 60 still has the
// second effect and glow, one to 61 the third. A break at 60 has the third effect but keeps the
// second glow.
TEST_F(HeroInfoWindowTest, TheEffectsFollowTheLevelReachedAndTheWornLookIsKept) {
    EnterEquipPage();
    OpenFrom("BtnUpgrade");
    struct Case {
        const char* notice;
        int level;
        const char* effect;
        const char* glow;
    };
    for (const Case& c : {Case{"RoleUpgrade", 10, "HeroQiangHua_01", "DiZuo_Glow_1"},
                          Case{"RoleUpgrade", 60, "HeroQiangHua_02", "DiZuo_Glow_2"},
                          Case{"RoleUpgrade", 61, "HeroQiangHua_03", "DiZuo_Glow_3"},
                          Case{"RoleBreak", 50, "HeroTuPo_02", "DiZuo_Glow_2"},
                          Case{"RoleBreak", 60, "HeroTuPo_03", "DiZuo_Glow_2"}}) {
        CUIFrame::SendNotification(c.notice, c.level);
        RunFrames(1);
        const std::string hero = "offset/Window/Content/hero/";
        EXPECT_TRUE(Shows(hero + "Effect/" + c.effect)) << c.notice << " " << c.level;
        EXPECT_TRUE(Shows(hero + "ResidentEffect/" + c.glow)) << c.notice << " " << c.level;
    }

    // The same effect again, once the last has burnt out, plays afresh.
    const Ref<ParticleSystem> sparks =
        Find(WindowID_RoleInfo, "Window/Content/hero/Effect/HeroTuPo_03")
            ->GetComponent<ParticleSystem>();
    // The last case above left this effect playing. Waiting for it to end first means that the
    // check below can pass only if the second notice started it again.
    ASSERT_TRUE(RunUntil([&] { return !sparks->IsPlaying(); }, 5));
    CUIFrame::SendNotification("RoleBreak", 60);
    RunFrames(1);
    EXPECT_TRUE(sparks->IsPlaying());

    // The hero in use in the look it wears: the button says so and asks nothing of the server.
    EXPECT_EQ(TextOf("Window/Content/BtnSelect/Text"), CommonText(700004));
    // Set up before the tap, so that it would catch a reply to a request the tap sent. The frames
    // after the tap give such a reply time to arrive before the count is read.
    const Inbox selects(msg::E_SVR_MSG_ID_SELECT_HERO);
    Tap("Window/Content/BtnSelect", 20);
    EXPECT_TRUE(ShowsText(CommonText(700006)));
    EXPECT_EQ(selects.Count(), 0u);
}

// Two copies make the skin owned with one to spare, and level 1 asks for one, hence 1/1. Using it
// raises the skin to level 2 and leaves no spare, so the button goes.
TEST_F(HeroInfoWindowTest, SpareCopiesLevelTheShownSkinUp) {
    EnterLobby([](server::Call& call) {
        server::Give(call, {{.iItemId = kFrostfall, .iItemCount = 2, .iItemType = 9}});
    });
    RoleInfo_Panel::InitSelfBeforeOpen(Role_Module::GetRole(kWren), true, kFrostfall);
    App_Panel::ShowWindow(WindowID_RoleInfo);
    RunFrames(20);
    EXPECT_EQ(TextOf("Window/Content/HaveProperty/Text_SkinLv"), "+1");
    // GetText returns the text with its colour tags, so the colour is checked along with the
    // figures: green for enough.
    EXPECT_EQ(Panel()->SkinPage()->SkinItems()[1]->Node()->Require<Text>("State")->GetText(),
              "<color=#28E455>1</color>/1");
    ASSERT_TRUE(Shows("offset/Window/Content/BtnSkinLvUp"));
    Tap("Window/Content/BtnSkinLvUp", 40);
    EXPECT_EQ(Role_Module::GetSkinInfo(kFrostfall)->iLvl, 2);
    EXPECT_EQ(TextOf("Window/Content/HaveProperty/Text_SkinLv"), "+2");
    EXPECT_FALSE(Shows("offset/Window/Content/BtnSkinLvUp"));  // no spare copy left
}

TEST_F(HeroInfoWindowTest, ASkinAtItsLastLevelOffersNoLevelUpWhateverItsSpareCopies) {
    EnterLobby([](server::Call& call) {
        server::Give(call, {{.iItemId = kFrostfall, .iItemCount = 10, .iItemType = 9}});
        // Giving the skin puts its entry into the records, so the level can be set after that and
        // not before.
        for (TSkinInfo& skin : call.State<server::THeroRecords>().reptSkin) {
            if (skin.iSkinID == kFrostfall) skin.iLvl = 3;
        }
    });
    ASSERT_EQ(Role_Module::GetSkinInfo(kFrostfall)->iLvl, 3);
    EXPECT_FALSE(Role_Module::IsCanLvUp(kFrostfall));
    RoleInfo_Panel::InitSelfBeforeOpen(Role_Module::GetRole(kWren), true, kFrostfall);
    App_Panel::ShowWindow(WindowID_RoleInfo);
    RunFrames(20);
    EXPECT_EQ(TextOf("Window/Content/HaveProperty/Text_SkinLv"), "+3");
    EXPECT_FALSE(Shows("offset/Window/Content/BtnSkinLvUp"));
    // Of ten copies nine are spare, more than the four shown as the cost, and still the figure is
    // red and no button is offered: the last level decides, not the copies.
    EXPECT_EQ(Panel()->SkinPage()->SkinItems()[1]->Node()->Require<Text>("State")->GetText(),
              "<color=#FF0000>9</color>/4");
}

TEST_F(HeroInfoWindowTest, TheSkinListSkipsWhatItCannotReadAndMayBeEmpty) {
    EnterLobby();
    EditTables([](cfg::TAllGameCfg& tables) {
        for (cfg::TCharacter_Char& hero : tables.reptCharacter_Char) {
            // One entry is not a number, one is a number with no skin behind it, and one valid
            // skin is listed twice. Alder gets an empty list and no default skin, so nothing is
            // left to show for him.
            if (hero.iID == kWren) hero.sSkin = "frost|100101|999999|100101";
            if (hero.iID == kAlder) hero.sSkin.clear();
        }
        for (cfg::THero_Info& info : tables.reptHero_Info) {
            if (info.iID == kAlder) info.iDefaultSkin = 0;
        }
    });
    // The heroes are built from the tables, so the edit shows after they have been loaded again.
    // Wren's info is then asked for anew to bring her data back from the server.
    Role_Module::GetModule().LoadBeans();
    Ask(msg::E_SVR_MSG_ID_GET_HERO_INFO, {.iRoleID = kWren});
    RunFrames(5);
    RoleInfo_Panel::InitSelfBeforeOpen(Role_Module::GetRole(kWren), true, 0);
    App_Panel::ShowWindow(WindowID_RoleInfo);
    RunFrames(20);
    std::vector<int> shown;
    for (const Ref<RoleSkinItem>& cell : Panel()->SkinPage()->SkinItems())
        shown.push_back(cell->Suit().id);
    // The default skin comes first although the list does not name it; the two bad entries are
    // dropped and the others keep their order.
    EXPECT_EQ(shown, (std::vector<int>{100100, kFrostfall, kFrostfall}));  // twice, as listed
    // Each skipped entry must be reported, and these texts have to match the client's log messages
    // as written there.
    ExpectLoggedError("【皮肤】皮肤id：frost解析失败");
    ExpectLoggedError("【皮肤】Skin_Module找不到指定id = 999999的皮肤数据");
    Tap("Window/Content/BtnRight");
    EXPECT_TRUE(Panel()->SkinPage()->SkinItems().empty());
}

TEST_F(HeroInfoWindowTest, TrainingPaysRaisesThePowerAndOutlastsARestart) {
    EnterEquipPage();
    const int power = CBattleGame::SelfFighting();
    const float attack = Attack();
    OpenFrom("BtnUpgrade");
    const std::string shown = TextOf("Window/Content/FightNum/Btn_Fight/FightingText");
    Tap(kUpgrade, 60);
    EXPECT_EQ(Star(), 2);
    // The first training costs 4 of the 200 embers.
    EXPECT_EQ(BagItem_Module::GetItemCount(kEmber), 196);
    EXPECT_EQ(TextOf("Page_HeroAwake/Content/Level/txtCurrentLevel"), "Lv. 2");
    EXPECT_NE(TextOf("Window/Content/FightNum/Btn_Fight/FightingText"), shown);
    EXPECT_TRUE(Shows("offset/Page_HeroAwake/HeroAwake_ZhanLiUp"));
    EXPECT_TRUE(Shows("offset/Window/Content/hero/Effect/HeroQiangHua_01"));
    const int trained = CBattleGame::SelfFighting();
    EXPECT_GT(trained, power);
    EXPECT_GT(Attack(), attack);
    Shoot("trained");

    // The port is read while the server still exists, so that the new one can listen where the
    // client expects it. The empty preparation further down matters too: what the client then
    // shows comes from what was stored, not from a state written again by the test.
    const uint16_t port = server->Port();
    server.reset();
    StartServer(port);
    RestartClient();
    EnterLobby([](server::Call&) {});
    EXPECT_EQ(Star(), 2);
    EXPECT_EQ(CBattleGame::SelfFighting(), trained);

    // The hero of the next battle hits harder than the untrained one would.
    const Ref<CEntityHero> hero = StartBattle();
    ASSERT_TRUE(hero);
    // Compared with the attack from before training, so the gain must reach the battle and not
    // just the hero window.
    EXPECT_GT(*hero->DataEntity->attribute->FindValue("AttackValue"), attack);
}

// Three embers fall one short of the first training's cost of 4. The refusal is tried twice, first
// through the button, where the client shows its reason, then with a direct request that goes
// round the button and meets the server's own check.
TEST_F(HeroInfoWindowTest, ARefusedTrainingSaysWhyAndChangesNothing) {
    EnterEquipPage(3);
    OpenFrom("BtnUpgrade");
    EXPECT_EQ(TextOf("Page_HeroAwake/Content/Buttons/UpgradeCost/Text"), "<color=red>3/4</color>");
    const int power = CBattleGame::SelfFighting();
    Tap(kUpgrade, 40);
    EXPECT_TRUE(ShowsText(CommonText(1700263)));
    EXPECT_EQ(Star(), 1);
    EXPECT_EQ(BagItem_Module::GetItemCount(kEmber), 3);

    // The server refuses the same, should a request get through.
    const auto refused = Ask(msg::E_SVR_MSG_ID_UPGRADE_HERO_STAR, {.iHeroID = kWren});
    EXPECT_EQ(refused.iRet, RouterClient::E_SVR_RET_BAG_ITEM_NOT_ENOUGH);
    RunFrames(20);
    EXPECT_EQ(Star(), 1);
    EXPECT_EQ(BagItem_Module::GetItemCount(kEmber), 3);
    EXPECT_EQ(CBattleGame::SelfFighting(), power);

    // A hero may not pass its player's level, whatever its embers.
    AsPlayer([](server::Call& call) {
        call.State<server::TBagRecords>().reptItem[0].iItemCount = 200;
        call.State<server::THeroRecords>().reptHero[0].iStarLvl = 30;
    });
    // AsPlayer changed the server's records behind the client's back; asking for the hero brings
    // the new level over before the tap. Level 30 is also a tenth level, yet the tip expected is
    // the one about the player's level.
    Ask(msg::E_SVR_MSG_ID_GET_HERO_INFO, {.iRoleID = kWren});
    RunFrames(5);
    Tap(kUpgrade, 40);
    EXPECT_TRUE(RunUntil([] { return ShowsText(CommonText(1700248)); }, 5));  // after the last tip
    EXPECT_EQ(Star(), 30);
}

// Covers three states of the training page: a break due at level 10, the end at level 60, and a
// locked hero shown after that. The player's level is raised to 99 for the second, so that the tip
// can come from the last level and not from the player's.
TEST_F(HeroInfoWindowTest, ATenthLevelBreaksThroughAndTheLastOneStops) {
    EnterLobby([](server::Call& call) {
        call.State<TBasic>().nLevel = 30;
        call.State<server::TProfileRecord>().reptFinishedStep = {3};
        call.State<server::TBagRecords>().reptItem = {
            {.iItemId = kCrest, .iItemCount = 5, .iItemType = 2}};
        call.State<server::THeroRecords>().reptHero[0].iStarLvl = 10;
    });
    RoleInfo_Panel::InitSelfBeforeOpen(Role_Module::GetRole(kWren), false, 0);
    App_Panel::ShowWindow(WindowID_RoleInfo);
    RunFrames(20);
    EXPECT_EQ(TextOf(kUpgrade + std::string("/Text")), CommonText(1700209));
    EXPECT_EQ(TextOf("Page_HeroAwake/Content/Buttons/UpgradeCost/Text"),
              "<color=33DB77>5/2</color>");
    EXPECT_EQ(Panel()->AwakePage()->Properties().size(), 3u);  // two gains and the star
    Shoot("break");
    Tap(kUpgrade, 60);
    // The break itself gives the level, 10 to 11, while iBreakLvl records the 10 that was broken.
    // It costs 2 of the 5 crests.
    EXPECT_EQ(Star(), 11);
    EXPECT_EQ(Role_Module::GetRole(kWren)->Data()->iBreakLvl, 10);
    EXPECT_EQ(BagItem_Module::GetItemCount(kCrest), 3);
    EXPECT_TRUE(Shows("offset/Window/Content/hero/Effect/HeroTuPo_02"));
    EXPECT_TRUE(Shows("offset/Window/Content/hero/ResidentEffect/DiZuo_Glow_2"));

    AsPlayer([](server::Call& call) {
        call.State<TBasic>().nLevel = 99;
        call.State<server::THeroRecords>().reptHero[0].iStarLvl = 60;
    });
    Ask(msg::E_SVR_MSG_ID_GET_HERO_INFO, {.iRoleID = kWren});
    RunFrames(5);
    // The text has a place for a value, filled here with nothing. The same words then stand as the
    // next level, as the button's caption and as the tip on a tap.
    const std::string last = Format(CommonText(600053), "");
    EXPECT_EQ(TextOf("Page_HeroAwake/Content/Level/txtNextLevel"), last);
    EXPECT_EQ(TextOf(kUpgrade + std::string("/Text")), last);
    EXPECT_FALSE(Shows("offset/Page_HeroAwake/Content/Buttons/UpgradeCost"));
    Tap(kUpgrade, 20);
    EXPECT_TRUE(ShowsText(last));

    // The locked hero next to it previews its first training again, cost and all.
    Tap("Window/Content/BtnRight");
    ASSERT_EQ(RoleInfo_Panel::ShowRole()->Bean()->iID, kAlder);
    // The page is reused from hero to hero, so what the last level hid or put in its place must be
    // undone on stepping.
    EXPECT_EQ(TextOf("Page_HeroAwake/Content/Level/txtNextLevel"), "Lv. 2");
    EXPECT_TRUE(Shows("offset/Page_HeroAwake/Content/Buttons/UpgradeCost"));
    EXPECT_FALSE(Shows("offset/Page_HeroAwake/Content/NextProperty/Text_MaxLevel"));
}

// Here the window opens at the last level instead of reaching it while open, so the caption is set
// during opening, when the window also fills in its own texts and must not write over it.
TEST_F(HeroInfoWindowTest, OpenedAtTheLastLevelTheButtonKeepsItsCaptionOverTheWindowsTexts) {
    EnterLobby([](server::Call& call) {
        call.State<TBasic>().nLevel = 99;
        call.State<server::THeroRecords>().reptHero[0].iStarLvl = 60;
    });
    RoleInfo_Panel::InitSelfBeforeOpen(Role_Module::GetRole(kWren), false, 0);
    App_Panel::ShowWindow(WindowID_RoleInfo);
    RunFrames(20);
    EXPECT_EQ(TextOf(kUpgrade + std::string("/Text")), Format(CommonText(600053), ""));
}

TEST_F(HeroInfoWindowTest, AFreeResetAsksWithoutAPriceAndGivesTheEmbersBack) {
    EnterEquipPage();
    OpenFrom("BtnUpgrade");
    Tap("Page_HeroAwake/Content/Buttons/btnReset", 20);
    EXPECT_TRUE(ShowsText(CommonText(1700247)));  // nothing to reset at level 1
    // Two trainings cost 4 + 6 = 10 embers, so the reset has to bring 190 back to 200.
    Tap(kUpgrade, 60);
    Tap(kUpgrade, 60);
    ASSERT_EQ(Star(), 3);
    EXPECT_FALSE(Shows("offset/Page_HeroAwake/Content/Buttons/ResetCost"));
    Tap("Page_HeroAwake/Content/Buttons/btnReset", 20);
    EXPECT_TRUE(Shows("offset/Page_HeroAwake/Page_ResetHero"));
    EXPECT_FALSE(Shows("offset/Page_HeroAwake/Page_ResetHero/Board/Cost"));
    Shoot("reset");
    Tap("Page_HeroAwake/Page_ResetHero/Board/BtnReset", 60);
    EXPECT_EQ(Star(), 1);
    EXPECT_EQ(BagItem_Module::GetItemCount(kEmber), 200);
    // The next is paid for, and the page counts down to the free one.
    EXPECT_TRUE(Shows("offset/Page_HeroAwake/Content/Buttons/ResetCost"));
    EXPECT_TRUE(Shows("offset/Page_HeroAwake/Content/Buttons/btnReset/TextCD"));
    // Above zero while the next free reset is still to come, which is also when the price and the
    // countdown are shown.
    EXPECT_GT(Panel()->AwakePage()->FreeResetCDTime(), 0);
}

TEST_F(HeroInfoWindowTest, APaidResetWithoutTheDiamondsLeadsToThemUntilTheFreeOneComesRound) {
    EnterLobby([](server::Call& call) {
        call.State<TBasic>().nLevel = 30;
        call.State<TBasic>().nDiamonds = 0;
        call.State<server::TProfileRecord>().reptFinishedStep = {3};
        call.State<server::THeroRecords>().reptHero[0].iStarLvl = 3;
        // The free reset lies 2 ahead of the server's clock: far enough for the price to be seen
        // first, and near enough for the wait of up to 5 below to see it run out.
        call.State<server::THeroGrowthRecords>().reptReset = {
            {.iHeroID = kWren, .nFreeAt = call.Now() + 2}};
    });
    RoleInfo_Panel::InitSelfBeforeOpen(Role_Module::GetRole(kWren), false, 0);
    App_Panel::ShowWindow(WindowID_RoleInfo);
    RunFrames(20);
    const std::string buttons = "offset/Page_HeroAwake/Content/Buttons/";
    ASSERT_TRUE(Shows(buttons + "btnReset/TextCD"));
    EXPECT_TRUE(Shows(buttons + "ResetCost"));
    Tap("Page_HeroAwake/Content/Buttons/btnReset", 20);
    // Without the diamonds the tap leads to the currency window and the reset page stays shut.
    // That window is closed again, as the button under it is tapped once more.
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_CurrencyGuide));
    EXPECT_FALSE(Shows("offset/Page_HeroAwake/Page_ResetHero"));
    App_Panel::CloseWindow(WindowID_CurrencyGuide);

    // Counted down to nothing, the price goes and the reset asks for none.
    ASSERT_TRUE(RunUntil([&] { return !Shows(buttons + "btnReset/TextCD"); }, 5));
    EXPECT_FALSE(Shows(buttons + "ResetCost"));
    Tap("Page_HeroAwake/Content/Buttons/btnReset", 20);
    EXPECT_TRUE(Shows("offset/Page_HeroAwake/Page_ResetHero"));
    EXPECT_FALSE(Shows("offset/Page_HeroAwake/Page_ResetHero/Board/Cost"));
}

TEST_F(HeroInfoWindowTest, ASkinIsBoughtFromItsCellWornAndTakenIntoBattle) {
    EnterEquipPage();
    OpenFrom("BtnSkin");
    // A reference to the page's own list, not a copy, so the checks after the purchase read the
    // cells as they are then.
    const auto& cells = Panel()->SkinPage()->SkinItems();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1]->State(), RoleSkinItem::ESkinStateType::NotOwned);
    EXPECT_EQ(cells[1]->Node()->Require<Text>("State")->GetText(), CommonText(700106));
    // A tap on the cell shows the skin in the window. Not being owned, it swaps the select button
    // for the one that leads to the purchase.
    finger.Tap(cells[1]->Node()->Find("Mask"));
    RunFrames(30);
    EXPECT_FALSE(Shows("offset/Window/Content/BtnSelect"));
    EXPECT_EQ(TextOf("Window/Content/BtnGetSkin/Text"), CommonText(400013));
    Tap("Window/Content/BtnGetSkin", 20);
    ASSERT_TRUE(AwaitWindow(WindowID_BuyHero));
    finger.Tap(Find(WindowID_BuyHero, "popup/BtnBuy"));
    RunFrames(60);
    ASSERT_TRUE(Role_Module::IsHadSkin(kFrostfall));
    // The skin costs 300 of the 500 diamonds.
    EXPECT_EQ(Player_Module::GetModule().Diamond(), 200u);
    EXPECT_EQ(cells[1]->State(), RoleSkinItem::ESkinStateType::Owned);
    EXPECT_TRUE(Shows("offset/Window/Content/BtnSelect"));
    EXPECT_EQ(RoleInfo_Panel::ShowSkinID(), kFrostfall);
    Tap("Window/Content/BtnSelect", 60);
    EXPECT_EQ(Role_Module::CurRole()->Data()->iSkinId, kFrostfall);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_RoleInfo));  // the change closes it

    const Ref<CEntityHero> hero = StartBattle();
    ASSERT_TRUE(hero);
    ASSERT_TRUE(hero->BodyObj);
    // The body's node carries the name of its model, so this tells the bought look from the
    // default one in battle.
    EXPECT_NE(hero->BodyObj->Node()->Name().find("WrenFrost"), std::string::npos)
        << hero->BodyObj->Node()->Name();
}

// A skin that the shop does not sell opens no buy window, which would offer its last sale.
TEST_F(HeroInfoWindowTest, ASkinWithoutASaleOpensNothingToBuy) {
    EnterEquipPage();
    OpenFrom("BtnSkin");
    const auto& cells = Panel()->SkinPage()->SkinItems();
    ASSERT_EQ(cells.size(), 2u);
    finger.Tap(cells[1]->Node()->Find("Mask"));
    RunFrames(30);
    // Takes the sale out of the client's own list after the cell has been chosen, so the button to
    // get the skin is already on screen and the tap has to find out that there is no sale.
    auto* skins = ShoppingProxy::GetModule().GetModuleData().MutableSaleList(EN_SALE_TYPE_SKIN);
    ASSERT_TRUE(skins);
    std::erase_if(*skins, [](const TSaleItem& sale) { return sale.iItemId == kFrostfall; });
    Tap("Window/Content/BtnGetSkin", 20);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BuyHero));
}

}  // namespace
