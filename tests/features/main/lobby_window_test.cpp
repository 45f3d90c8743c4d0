// The lobby's windows, driven through their buttons against the local server.

#include <functional>
#include <map>
#include <set>

#include "base/format.h"
#include "base/log.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/reward_tables.h"
#include "config/facades/skill_tables.h"
#include "config/facades/stage_tables.h"
#include "config/facades/task_tables.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"
#include "config/schema/item.h"
#include "config/schema/skill.h"
#include "config/schema/stage.h"
#include "config/schema/task.h"
#include "core/env/settings.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/game/wallet_enum.h"
#include "core/timing/countdown_timer.h"
#include "core/util/common_function.h"
#include "engine/animation/clip_player.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/equip/equip_module.h"
#include "features/heroes/role_module.h"
#include "features/main/buy_vit.h"
#include "features/main/function_unlock.h"
#include "features/main/function_unlock_panel.h"
#include "features/main/game_stage_panel.h"
#include "features/main/lobby_windows.h"
#include "features/main/main_fight_parts.h"
#include "features/main/main_fight_section.h"
#include "features/main/main_panel.h"
#include "features/main/player_module.h"
#include "features/main/role_notice.h"
#include "features/main/wallet_eff.h"
#include "features/main/wallet_guide.h"
#include "features/shop/shopping_proxy.h"
#include "features/social/guide/func_guide_tip_items.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "features/social/profile/player_head_module.h"
#include "login/login_module.h"
#include "net/login_flags.h"
#include "net/net_work_mgr.h"
#include "net/protocol/account.h"
#include "net/protocol/mail.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "net/protocol/shop.h"
#include "net/protocol/zone.h"
#include "server/call.h"
#include "server/features/calendar.h"
#include "server/features/chapters.h"
#include "server/features/mail.h"
#include "server/features/profile.h"
#include "server/features/shop.h"
#include "support/client/client_test.h"
#include "support/client/edit_tables.h"
#include "support/client/network_test.h"
#include "support/client/sent_requests.h"
#include "support/layout_check.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/red_point_module.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/progress_event.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

class LobbyWindowTest : public ClientTest {
protected:
    explicit LobbyWindowTest(Boot boot = Boot::Now) : ClientTest(boot) {}

    static std::string TextAt(PanelType id, std::string_view path) {
        return Find(id, path)->GetComponent<Text>()->GetText();
    }

    void Shoot(const std::string& name) {
        RunFrames(8);
        Picture::Take().Save(
            fmt::format("lobby_{}_{}x{}", name, Screen::Width(), Screen::Height()));
    }

    /// Chooses a language as the settings' language row does, which also tells the lobby.
    static void ChooseLanguage(std::string_view code) {
        LanguageManager::Instance().ChangeLanguage(code);
        FuncGuideTipItemManager::Instance().OnLanguageChange();
        CUIFrame::SendNotification(NotifyStrings::MainUI::SwitchLanguage);
    }

    /// Runs `check` in each language, then goes back to the one the test began in, also when a
    /// check gives up half way.
    void ForEachLanguage(const std::function<void(const std::string&)>& check) {
        struct Restore {
            std::string language = LanguageManager::Instance().GetLanguageString();
            ~Restore() { ChooseLanguage(language); }
        } restore;
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            ChooseLanguage(code);
            RunFrames(5);
            check(code);
            if (testing::Test::HasFatalFailure()) return;
        }
    }

    /// An account short of energy, whose next point comes back in 80 s.
    static void RefillingEnergy(server::Call& call) {
        call.State<TBasic>().nVit = 3;
        call.State<TBasic>().nResumeVitTime = static_cast<int32_t>(call.Now() + 80);
    }

    /// An account past the tutorial at the level that opens the camp's and the reliques' guides.
    static void GuidesOpen(server::Call& call) {
        call.State<TBasic>().nLevel = 10;
        call.State<server::TProfileRecord>().reptFinishedStep = {3};
    }
};

TEST_F(LobbyWindowTest, OpensOnTheBattlePageWithTheBarsAndCountsEnergy) {
    EnterLobby([](server::Call& call) {
        call.State<TBasic>().nVit = 7;
        call.State<TBasic>().nCoins = 1234;
    });
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_Currency));
    const Ptr<MainPanel_Control> lobby = MainPanel_Control::GetControl();
    ASSERT_TRUE(lobby);
    EXPECT_EQ(lobby->CurrentPage(), MainPanel_Control::kBattle);
    EXPECT_EQ(TextAt(WindowID_Currency, "Vit/Text"), "7/20");
    EXPECT_EQ(TextAt(WindowID_Currency, "Gold/Text"), "1.23K");
    EXPECT_TRUE(ShowsText("Play"));
    // The tab of the page it opens on is chosen as a tapped one is: grown, with its label.
    RunFrames(8);
    const Ref<SceneObject> battleTab = Find(WindowID_Main, "TabbarDown/ToggleBattle");
    EXPECT_TRUE(battleTab->Require("Label")->ActiveSelf());
    EXPECT_EQ(TextAt(WindowID_Main, "TabbarDown/ToggleBattle/Label"), "Battle");
    EXPECT_GT(UiRect::Of(battleTab)->Width(),
              UiRect::Of(Find(WindowID_Main, "TabbarDown/ToggleEquip"))->Width());

    // The soldier and relique tabs wait for their levels; the shop tab opens its page.
    EXPECT_TRUE(lobby->IsPageLocked(MainPanel_Control::kSoldier));
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleShopping"));
    EXPECT_EQ(lobby->CurrentPage(), MainPanel_Control::kShop);
    RunFrames(10);
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleBattle"));
    EXPECT_EQ(lobby->CurrentPage(), MainPanel_Control::kBattle);

    // Back from a battle, the lobby opens again on its tab, which is on already.
    RunFrames(10);
    App_Panel::CloseWindow(WindowID_Main);
    RunFrames(2);
    App_Panel::ShowWindow(WindowID_Main);
    RunFrames(8);
    EXPECT_TRUE(battleTab->Require("Label")->ActiveSelf());
    EXPECT_FALSE(Find(WindowID_Main, "TabbarDown/ToggleShopping")->Require("Label")->ActiveSelf());
}

// A chosen tab's label lies below its icon, in every language: the shop's awning covered the top
// of its "Toko" and the swords the top of "Battle".
TEST_F(LobbyWindowTest, AChosenTabsLabelLiesClearOfItsIcon) {
    EnterLobby();
    for (const char* name : {"ToggleBattle", "ToggleShopping", "ToggleEquip"}) {
        const Ref<SceneObject> tab = Find(WindowID_Main, "TabbarDown")->Require(name);
        finger.Tap(tab);
        RunFrames(10);
        ForEachLanguage([&](const std::string& code) {
            const std::optional<Rect> label = LettersOf(*tab->Require<Text>("Label"));
            ASSERT_TRUE(label) << name << " " << code;
            EXPECT_FALSE(label->Overlaps(UiRect::Of(tab->Require("Icon"))->WorldBounds()))
                << name << " " << code;
        });
    }
}

TEST_F(LobbyWindowTest, TheEquipmentTabMarksANewPiece) {
    EnterLobby([](server::Call&) {});
    EXPECT_EQ(TabBarDown::GetEquipRedPointType(), TabBarDown::EquipRedPointType::eNone);
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE,
        {.reptDataGroup = {{.eNotifyType = NotifyType_EquipmentAdd,
                            .reptDataItem = {{.iItemID = 1010101, .sUinqID = "bow"}}}}});
    RunFrames(2);
    EXPECT_EQ(TabBarDown::GetEquipRedPointType(), TabBarDown::EquipRedPointType::eNew);
    EXPECT_TRUE(Find(WindowID_Main, "ToggleEquip/RedPoint/New/New"));
}

TEST_F(LobbyWindowTest, TheEquipmentTabsBubbleGreetsOnlyNewPlayersWhereItsRowSays) {
    EditTables([](cfg::TAllGameCfg& tables) {
        for (auto& row : tables.reptStepText)
            if (row.iID == 4001)
                row.scoordinate = "40;300;0";
            else if (row.iID == 4002)
                row.scoordinate = "30;150";
    });
    EnterLobby([](server::Call& call) { call.State<TBasic>().nLevel = 10; });
    // The training guide's bubble on the same tab, which the piece's waits for, is gone.
    FuncGuideTipItemManager::Instance().RecycleItem(12001);
    const Ref<SceneObject> bubble = Find(WindowID_Main, "TabbarDown/ToggleEquip")->Find("Guide");
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->ActiveInHierarchy()) << "nothing to point at yet";
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE,
        {.reptDataGroup = {{.eNotifyType = NotifyType_EquipmentAdd,
                            .reptDataItem = {{.iItemID = 1010101, .sUinqID = "bow"}}}}});
    RunFrames(2);
    // Level 10 is the last one of the table's limit that still sees it.
    ASSERT_TRUE(bubble->ActiveInHierarchy());
    EXPECT_EQ(bubble->Require<Text>("bg_tip/txtDesc")->GetText(), "You have new gear");
    // Its height is its row's; it widens to the right from its row's place.
    EXPECT_EQ(UiRect::Of(bubble)->AnchoredPosition().y, 300);
    EXPECT_GE(UiRect::Of(bubble)->AnchoredPosition().x, 40);
    Shoot("equip_guide");

    const Ref<TabBarDown> down = Find(WindowID_Main, "TabbarDown")->GetComponent<TabBarDown>();
    // A place without its third part leaves the bubble where it was; guide 0 takes it away.
    down->UpdateGuideUI(4002);
    EXPECT_TRUE(bubble->ActiveInHierarchy());
    EXPECT_EQ(UiRect::Of(bubble)->AnchoredPosition().y, 300);
    down->UpdateGuideUI(0);
    EXPECT_FALSE(bubble->ActiveInHierarchy());

    // One level past the limit: the mark stays, the bubble does not come back.
    Player_Module::GetModule().nLevel(11);
    down->UpdateRedPointEquip();
    EXPECT_EQ(TabBarDown::GetEquipRedPointType(), TabBarDown::EquipRedPointType::eNew);
    EXPECT_FALSE(bubble->ActiveInHierarchy());
}

TEST_F(LobbyWindowTest, BuysEnergyForGemsThroughTheBar) {
    EnterLobby([](server::Call& call) {
        call.State<TBasic>().nVit = 3;
        call.State<TBasic>().nDiamonds = 100;
    });
    finger.Tap(Find(WindowID_Currency, "Vit/Plus"));
    ASSERT_TRUE(AwaitWindow(WindowID_KeyBuy));
    ShowsText("Get Energy");
    finger.Tap(Find(WindowID_KeyBuy, "Button_Buy"));
    EXPECT_TRUE(RunUntil([] { return Player_Module::GetModule().nVit() == 23; }));
    EXPECT_EQ(Player_Module::GetModule().Diamond(), 70u);
    RunFrames(3);
    EXPECT_EQ(TextAt(WindowID_Currency, "Vit/Text"), "23/20");
}

// A window open for long may lose its view to the sweep as soon as it closes. The energy window
// closes as it buys, with its buy button locked for a moment; the lock then ends with the view.
TEST_F(LobbyWindowTest, TheEnergyWindowsViewMayGoWhileItsBuyButtonIsLocked) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nDiamonds = 100; });
    App_Panel::ShowWindow(WindowID_KeyBuy);
    ASSERT_TRUE(AwaitWindow(WindowID_KeyBuy));
    Find(WindowID_KeyBuy, "Button_Buy")->GetComponent<CButtonQel>()->onClick();
    ASSERT_FALSE(App_Panel::IsWindowOpened(WindowID_KeyBuy));
    CControlBase::RemoveCache("BuyVit_Control");  // as the sweep does in the lobby
    Collector::RequestSweep();
    RunSeconds(0.5f);  // past the lock; an error logged fails the test
}

TEST_F(LobbyWindowTest, TheEnergyWindowShowsAnOfferThatArrivesAfterItOpened) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nDiamonds = 100; });
    const BuyVit_Module::ModuleData offer = BuyVit_Module::GetModule().GetModuleData();
    ASSERT_NE(offer.vitItemID, 0);
    BuyVit_Module::GetModule().GetModuleData() = {};
    App_Panel::ShowWindow(WindowID_KeyBuy);
    ASSERT_TRUE(AwaitWindow(WindowID_KeyBuy));
    RunFrames(3);
    EXPECT_EQ(TextAt(WindowID_KeyBuy, "Text_KeyCount"), "0");

    ShoppingProxy::SendQuerySaleItemListReq(EN_SALE_TYPE_VIT);
    EXPECT_TRUE(RunUntil([] { return TextAt(WindowID_KeyBuy, "Text_KeyCount") != "0"; }));
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_KeyBuy)) << "an offer closes nothing";
    const int price = BuyVit_Module::GetModule().CurrentPrice(0);
    EXPECT_EQ(TextAt(WindowID_KeyBuy, "mDiamondCtrl/Text"), Times(price));
}

TEST_F(LobbyWindowTest, TheEnergyWindowGreysWhatIsUsedUpAndLocksBuyingForAMoment) {
    EnterLobby([](server::Call& call) {
        call.State<TBasic>().nDiamonds = 100;
        call.State<TBasic>().nResumeVitNumByAD = 0;
    });
    BuyVit_Module::ModuleData& data = BuyVit_Module::GetModule().GetModuleData();
    const auto plate = [](std::string_view button) {
        return Find(WindowID_KeyBuy, std::string(button) + "/fg")
            ->GetComponent<Image>()
            ->GetSprite();
    };
    const Ptr<Sprite> gold = CGameSpriteMgr::GetUICommon("btn_yellow_104");
    const Ptr<Sprite> grey = CGameSpriteMgr::GetUICommon("btn_gray_104");
    data.leftBuyNum = 0;
    data.leftADNum = 0;
    App_Panel::ShowWindow(WindowID_KeyBuy);
    ASSERT_TRUE(AwaitWindow(WindowID_KeyBuy));
    RunFrames(3);
    EXPECT_EQ(plate("Button_Buy"), grey);
    EXPECT_EQ(plate("Button_Ad"), grey);
    EXPECT_TRUE(Find(WindowID_KeyBuy, "Button_Buy")->GetComponent<CButtonQel>()->IsEnable())
        << "the server decides whether a purchase is left";
    // This channel shows no adverts, so the advert button carries no video mark.
    EXPECT_FALSE(Find(WindowID_KeyBuy, "Button_Ad/fg/GoldText")->Require("Image")->ActiveSelf());

    // No advert left: a tip says so, buying waits a moment, and closing takes the tip away.
    const Inbox refills(msg::E_SVR_MSG_ID_RESUME_VIT_BY_AD);
    finger.Tap(Find(WindowID_KeyBuy, "Button_Ad"));
    const Ref<CButtonQel> buy = Find(WindowID_KeyBuy, "Button_Buy")->GetComponent<CButtonQel>();
    EXPECT_FALSE(buy->IsEnable());
    RunFrames(3);
    EXPECT_TRUE(ShowsText(CommonText(300038)));
    RunSeconds(0.25f);
    EXPECT_TRUE(buy->IsEnable());
    EXPECT_EQ(refills.Count(), 0u);
    App_Panel::CloseWindow(WindowID_KeyBuy);
    RunFrames(10);
    EXPECT_FALSE(ShowsText(CommonText(300038)));

    data.leftBuyNum = 2;
    data.leftADNum = 1;
    App_Panel::ShowWindow(WindowID_KeyBuy);
    RunFrames(3);
    EXPECT_EQ(plate("Button_Buy"), gold);
    EXPECT_EQ(plate("Button_Ad"), gold);
}

// A client left on in the lobby hears of the day's turn from its heartbeat, and the energy window
// then offers the day's purchases again, at the first price.
TEST_F(LobbyWindowTest, TheDaysTurnGivesTheEnergyWindowItsPurchasesAgain) {
    constexpr int kEnergySale = 801;  // four a day, from 30 gems
    EnterLobby([](server::Call& call) {
        call.State<server::TShopRecords>().reptSaleCount = {
            {.iSaleId = kEnergySale, .iBought = 4, .lDay = call.Now() / 86400}};
    });
    const BuyVit_Module::ModuleData& data = BuyVit_Module::GetModule().GetModuleData();
    ASSERT_EQ(data.vitSaleID, kEnergySale);
    EXPECT_EQ(data.leftBuyNum, 0);
    clock->Advance(86400);
    EXPECT_TRUE(RunUntil([&] { return data.leftBuyNum == 4; }, 30));
    EXPECT_EQ(BuyVit_Module::GetModule().CurrentPrice(0), 30);
}

TEST_F(LobbyWindowTest, BoughtEnergyFliesToTheBarAndComesBackToTheWindow) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nDiamonds = 100; });
    App_Panel::ShowWindow(WindowID_KeyBuy);
    ASSERT_TRUE(AwaitWindow(WindowID_KeyBuy));
    RunFrames(3);
    const Ref<SceneObject> heap = Find(WindowID_KeyBuy, "buy_diamond");
    const std::vector<Ref<SceneObject>> icons(heap->Children().begin(), heap->Children().end());
    ASSERT_EQ(icons.size(), 3u);
    std::vector<Vec3> rests;
    for (const Ref<SceneObject>& icon : icons) rests.push_back(icon->LocalPosition());

    // A purchase confirmed while the window is up; the flight outlives the window.
    CUIFrame::SendNotification("BuyVit_Success");
    RunFrames(1);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_KeyBuy));
    const Ref<SceneObject> stage = SceneObject::FindInScene("AnimObj");
    ASSERT_TRUE(stage);
    for (const Ref<SceneObject>& icon : icons) EXPECT_EQ(icon->Parent(), stage);
    // Three icons wait a moment, drop, then rise to the bar's energy, shrinking.
    RunSeconds(0.2f + 0.3f + 0.4f);
    for (const Ref<SceneObject>& icon : icons) {
        EXPECT_NEAR(icon->Position().x, 215, 1);
        EXPECT_NEAR(icon->Position().y, 1210, 1);
        EXPECT_NEAR(icon->LocalScale().x, 0.25f, 0.01f);
    }
    RunSeconds(0.2f);
    EXPECT_FALSE(stage->ActiveSelf());
    for (size_t at = 0; at < icons.size(); ++at) {
        EXPECT_EQ(icons[at]->Parent(), heap);
        EXPECT_EQ(icons[at]->LocalPosition(), rests[at]);
        EXPECT_FLOAT_EQ(icons[at]->GetComponent<Image>()->GetColor().a, 1);
    }
}

TEST_F(LobbyWindowTest, TheSoldierTabMarksANewSoldierOverAnAwardAndTheReliqueTabAnExploration) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nLevel = 10; });
    const auto shown = [](std::string_view tab, std::string_view look) {
        return Find(WindowID_Main, "TabbarDown/" + std::string(tab) + "/RedPoint/New")
            ->Require(look)
            ->ActiveSelf();
    };
    RedPoint_Module::SetRedPoint(RedPointType::CanGetOfflineAward, true);
    RedPoint_Module::SetRedPoint(RedPointType::CatchNewSoldier, true);
    EXPECT_TRUE(shown("Toggle", "New"));
    EXPECT_FALSE(shown("Toggle", "Hint"));
    RedPoint_Module::SetRedPoint(RedPointType::CatchNewSoldier, {});
    EXPECT_TRUE(shown("Toggle", "Hint"));
    RedPoint_Module::SetRedPoint(RedPointType::CanExploreNormal, true);
    EXPECT_TRUE(shown("ToggleRelique", "Hint"));
}

TEST_F(LobbyWindowTest, ThePlayButtonCountsTheDaysMultipliedSettlementsLeft) {
    EnterLobby();
    RunFrames(3);
    const Ref<SceneObject> badge = Find(WindowID_Main, "imgMultRewardBg");
    EXPECT_EQ(badge->Require<Text>("txtMultReward")->GetText(), "Bonus loot 3/3");
    CGameBattleMgr::Instance().BattleData().MultRewardUsedNum = 3;
    CUIFrame::SendNotification("MainUI_UpdateMultRewardUI");
    RunFrames(2);
    EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(LobbyWindowTest, TheBattlePageHearsItsNotificationsWhileAnotherPageIsInView) {
    EnterLobby();
    const Ref<SceneObject> badge = Find(WindowID_Main, "imgMultRewardBg");
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleShopping"));
    RunFrames(10);
    CGameBattleMgr::Instance().BattleData().MultRewardUsedNum = 1;
    CUIFrame::SendNotification("MainUI_UpdateMultRewardUI");
    RunFrames(2);
    EXPECT_EQ(badge->Require<Text>("txtMultReward")->GetText(), "Bonus loot 2/3");
    CGameBattleMgr::Instance().BattleData().MultRewardUsedNum = 0;
}

TEST_F(LobbyWindowTest, AJumpToTheChaptersMovesTheStripAtOnceAndSlidesTheBackgroundAway) {
    EnterLobby();
    MainFightSection_Penal& page = *MainPanelModule::GetModule().MainUIPageBattleCtrl;
    const Ref<SceneObject> node = page.Node();
    const Ref<UiRect> strip = UiRect::Of(node->Require("ScrollView/Content"));
    const Ref<SceneObject> background = node->Require("ScrollView/objBg");
    const float height = UiRect::Of(node)->Size().y;
    page.UpdateSelectState(1, false);
    RunSeconds(1);
    ASSERT_TRUE(background->ActiveSelf());
    EXPECT_FLOAT_EQ(UiRect::Of(background)->AnchoredPosition().y, 0);

    page.UpdateSelectState(0, true);
    EXPECT_FLOAT_EQ(strip->AnchoredPosition().y, 0) << "the strip jumps";
    EXPECT_FALSE(background->ActiveSelf());
    EXPECT_GT(UiRect::Of(background)->AnchoredPosition().y, -height) << "the background slides";
    RunSeconds(1);
    EXPECT_FLOAT_EQ(UiRect::Of(background)->AnchoredPosition().y, -height);
}

TEST_F(LobbyWindowTest, TheBarCountsDownToTheNextEnergyPointAndRaisesABattlesCost) {
    EnterLobby(RefillingEnergy);
    RunSeconds(1.1f);
    const std::string first = TextAt(WindowID_Currency, "Vit/Text_Time");
    EXPECT_TRUE(first == "01:20" || first == "01:19") << first;
    RunSeconds(2);
    EXPECT_NE(TextAt(WindowID_Currency, "Vit/Text_Time"), first);
    // Full again, the countdown goes.
    Player_Module::GetModule().nVit(20);
    Player_Module::GetModule().keyChangeCallback();
    EXPECT_EQ(TextAt(WindowID_Currency, "Vit/Text_Time"), "");

    CUIFrame::SendNotification("UseCurrencyKey");
    RunFrames(2);
    EXPECT_EQ(TextAt(WindowID_Currency, "Vit/UseKey/Text"), "-5");
    RunSeconds(1.2f);
    EXPECT_FALSE(ViewOf(WindowID_Currency)->Require("offset/Vit/UseKey")->ActiveSelf());
}

// A lobby left on asks the server nothing but its heartbeat, and its bar still fills.
TEST_F(LobbyWindowTest, ABarLeftOnShowsTheEnergyThatTimeGivesBack) {
    EnterLobby(RefillingEnergy);
    EXPECT_EQ(TextAt(WindowID_Currency, "Vit/Text"), "3/20");
    RunSeconds(80 + 25);  // the next heartbeat after the point is due
    EXPECT_EQ(TextAt(WindowID_Currency, "Vit/Text"), "4/20");
    RunSeconds(1.1f);
    // The countdown runs on towards the point after, ten minutes later.
    EXPECT_EQ(TextAt(WindowID_Currency, "Vit/Text_Time").substr(0, 2), "09");
}

TEST_F(LobbyWindowTest, AGoneBarTakesItsCountdownWithIt) {
    // The countdown lives on a timer object that outlasts the bar; left there, it would keep
    // every bar of every lobby alive.
    EnterLobby(RefillingEnergy);
    const Ref<SceneObject> timers = SceneObject::FindInScene("TimerObj");
    ASSERT_TRUE(timers);
    ASSERT_EQ(timers->GetComponents<RoDurir::Timer>().size(), 1u);
    ViewOf(WindowID_Currency)->GetComponentInChildren<Wallet_Panel>()->Node()->Destroy();
    RunFrames(3);
    EXPECT_TRUE(timers->GetComponents<RoDurir::Timer>().empty());
}

TEST_F(LobbyWindowTest, AWatchedAdvertRefillsEnergy) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nVit = 3; });
    finger.Tap(Find(WindowID_Currency, "Vit/Plus"));
    ASSERT_TRUE(AwaitWindow(WindowID_KeyBuy));
    RunFrames(3);
    // Without an advert channel the advert counts as watched at once.
    finger.Tap(Find(WindowID_KeyBuy, "Button_Ad"));
    EXPECT_TRUE(RunUntil([] { return Player_Module::GetModule().nVit() > 3; }));
}

// The server turns the day with the heartbeat: the energy window, open across the turn, and the
// profile that its next view reads both have the new day's advert refills.
TEST_F(LobbyWindowTest, TheDaysTurnGivesTheEnergyWindowItsAdvertsBack) {
    EnterLobby([](server::Call& call) {
        call.State<server::TProfileRecord>().lAdRefillDay = server::Today(call);
        call.State<TBasic>().nResumeVitNumByAD = 0;
    });
    finger.Tap(Find(WindowID_Currency, "Vit/Plus"));
    ASSERT_TRUE(AwaitWindow(WindowID_KeyBuy));
    RunFrames(3);
    const auto plate = [] {
        return Find(WindowID_KeyBuy, "Button_Ad/fg")->GetComponent<Image>()->GetSprite();
    };
    EXPECT_EQ(TextAt(WindowID_KeyBuy, "Text_AdLast"), Format(CommonText(400030), 0));
    EXPECT_EQ(plate(), CGameSpriteMgr::GetUICommon("btn_gray_104"));

    AsPlayer([](server::Call& call) {
        server::TProfileRecord& profile = call.State<server::TProfileRecord>();
        --profile.lDayTold;
        --profile.lAdRefillDay;
    });
    const int refills = 5;  // the server's daily count
    EXPECT_TRUE(RunUntil(
        [] { return BuyVit_Module::GetModule().GetModuleData().leftADNum == refills; }, 30));
    RunFrames(2);
    EXPECT_EQ(TextAt(WindowID_KeyBuy, "Text_AdLast"), Format(CommonText(400030), refills));
    EXPECT_EQ(plate(), CGameSpriteMgr::GetUICommon("btn_yellow_104"));
    EXPECT_EQ(Player_Module::GetModule().GetModuleData().AccountInfo->stBasic->nResumeVitNumByAD,
              refills);
}

TEST_F(LobbyWindowTest, TheChestRowNamesTheWaitingChestOrTheNext) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nMaxLayer = 6; });
    // Chest 101005 (chapter 1, room 5) is reached and waits.
    EXPECT_EQ(TextAt(WindowID_Main, "Text_StageCount"), "Chapter 1, room 5");
    EXPECT_TRUE(Find(WindowID_Main, "AwardEff")->ActiveSelf());
    EXPECT_TRUE(Find(WindowID_Main, "mLayerCtrl/Chest")->GetComponent<ClipPlayer>()->Enabled());
    // The waiting chest swells as it rocks, and stays clear of the row's words all the while.
    const Ref<SceneObject> chest = Find(WindowID_Main, "mLayerCtrl/Chest");
    const Ref<Text> words = Find(WindowID_Main, "Text_StageCount")->GetComponent<Text>();
    float widest = 0;
    for (int frame = 0; frame < 80; ++frame) {
        RunFrames();
        const Rect bounds = UiRect::Of(chest)->WorldBounds();
        widest = std::max(widest, bounds.width * chest->LocalScale().x);
        const float wordsLeft = words->Node()->LocalToWorld({words->Layout().bounds.x, 0, 0}).x;
        EXPECT_LT(bounds.Center().x + bounds.width * chest->LocalScale().x / 2, wordsLeft) << frame;
    }
    EXPECT_GT(widest, UiRect::Of(chest)->Width());

    finger.Tap(Find(WindowID_Main, "mLayerCtrl"));
    ASSERT_TRUE(AwaitWindow(WindowID_LayerBox));
    finger.Tap(Find(WindowID_LayerBox, "Button_Get"));
    EXPECT_TRUE(RunUntil(
        [] { return GameBattle_Module::GetModule().GetModuleData().awardsState.At(101005) != 1; }));
    App_Panel::CloseWindow(WindowID_LayerBox);
    CUIFrame::SendNotification("MainUI_LayerUpdate");
    RunFrames(3);
    // The next chest is room 10.
    EXPECT_EQ(TextAt(WindowID_Main, "Text_StageCount"), "Chapter 1, room 10");
    EXPECT_FALSE(Find(WindowID_Main, "mLayerCtrl/Chest")->GetComponent<ClipPlayer>()->Enabled());

    // Past every chest, the last one is named.
    auto& login = Login_Module::GetModule().GetModuleData();
    login.SetMaxStage(99);
    login.SetMaxLevel(999);
    const auto last = MainFightHierarchy_Panel::GetNextAwardStageLayer();
    const auto boxes = CDTMgr::Instance().DT_Box_ChapterBox.GetAllItems();
    const auto final = boxes[static_cast<int64_t>(boxes.size()) - 1];
    EXPECT_EQ(last.id, final->iID);
    EXPECT_EQ(last.layer, final->iLayer);
}

TEST_F(LobbyWindowTest, TheChapterCardTellsWhereTheHerosPackWasLeft) {
    EnterLobby([](server::Call&) {});
    EXPECT_EQ(TextAt(WindowID_Main, "Unlocked/Title/Text"),
              CDTMgr::Instance().DT_Stage_Level_StageChapter.GetChapterFullName(1));
    for (const auto& [deathPos, room] : {std::pair{3005, "4"}, {3001, "1"}, {3000, "1"}}) {
        ProtoController::simuRecvMsg(
            msg::E_SVR_MSG_ID_GET_BODY_LIST,
            {.reptBodyInfo = {{.iChapter = 101, .iHeroID = 1001, .iDeathPos = deathPos}}});
        RunFrames(2);
        const std::string shown = TextAt(WindowID_Main, "Unlocked/Title/Layer");
        EXPECT_NE(shown.find("\n" + CommonText(900005) + " : " + room + CommonText(900006)),
                  std::string::npos)
            << shown;
    }
    // The label, a spaced colon and the room, in every language, within the card.
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        ForEachLanguage([&](const std::string& code) {
            const Ref<SceneObject> layer = Find(WindowID_Main, "Unlocked/Title/Layer");
            EXPECT_NE(layer->GetComponent<Text>()->GetText().find("\n" + CommonText(900005) +
                                                                  " : 1" + CommonText(900006)),
                      std::string::npos)
                << code;
            EXPECT_TRUE(LaidOut(layer->Parent())) << code << height;
            Shoot("pack_" + code);
        });
    }
    // Spanish opens its exclamation as well as closing it.
    ChooseLanguage("ES_ES");
    RunFrames(2);
    const std::string spanish = TextAt(WindowID_Main, "Unlocked/Title/Layer");
    EXPECT_NE(spanish.find("\n¡Mochila perdida en la sala : 1!"), std::string::npos) << spanish;
    ChooseLanguage(LanguageManager::EN);
}

TEST_F(LobbyWindowTest, GuideBubblesHangOnTheTabsAndTheirTabReportsTheStep) {
    EnterLobby(GuidesOpen);
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    // On the battle page the first bubble of each opened guide shows.
    for (const int step : {2001, 1001, 12001}) ASSERT_TRUE(tips.ItemOf(step)) << step;
    EXPECT_EQ(tips.ItemOf(1001)->Node()->Parent(), Find(WindowID_Main, "TabbarDown/ToggleRelique"));
    EXPECT_TRUE(ShowsText("Camp open!"));
    EXPECT_TRUE(ShowsText("Relics open!"));
    Shoot("guides");

    // Choosing the relique tab reports its first step; the server's answer takes the bubble back.
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleRelique"));
    EXPECT_TRUE(RunUntil([&] { return !tips.ItemOf(1001); }));
    EXPECT_EQ(FuncGuideTip_Module::GetModule().GetGuidedStateByStep(1001),
              FuncGuideTip_Module::IsGuided);
    EXPECT_FALSE(ShowsText("Camp open!")) << "only the relique guide shows on its page";
    EXPECT_EQ(Stored<server::TProfileRecord>().reptFinishedStep.at(1), 1001);
    // Leaving the camp's page without its last bubble up reports nothing.
    RunSeconds(1);
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleBattle"));
    RunFrames(5);
    EXPECT_TRUE(ShowsText("Camp open!"));
}

struct ScreenSize {
    int width, height;
};

/// The lobby on a tall, a 16:9 and two short screens, one of them wider, each from the boot.
class LobbyScreenTest : public LobbyWindowTest, public testing::WithParamInterface<ScreenSize> {
protected:
    LobbyScreenTest() : LobbyWindowTest(Boot::Later) {
        Screen::SetSize(GetParam().width, GetParam().height);
        BootClient();
    }
    static float Width() { return static_cast<float>(GetParam().width); }
    static float Height() { return static_cast<float>(GetParam().height); }

    /// A player of level 6 past the tutorial and the first chapter, in the lobby as the guide to
    /// the new hero begins: its bubble, or none.
    Ref<FuncGuideTip_Item> ShowTheNewHerosBubble() {
        EnterLobby([](server::Call& call) {
            PassTutorial(call);
            call.State<TBasic>().nLevel = 6;
            call.State<TBasic>().nMaxChapter = 102;
        });
        FuncGuideTip_Module::GetModule().UpdateData(3);
        CUIFrame::SendNotification(NotifyStrings::FuncGuide::UnLockKailieStep1);
        RunFrames(3);
        return FuncGuideTipItemManager::Instance().ItemOf(3001);
    }

    /// Hiding `bubble` at moments through a whole bob changes no point of the words of the
    /// equipment tab's new-piece mark: the mark stands in front of it.
    void ExpectTheMarkInFrontOf(SceneObject& bubble) {
        const Ref<SceneObject> mark =
            Find(WindowID_Main, "TabbarDown/ToggleEquip/RedPoint/New/New/Text");
        ASSERT_TRUE(mark->ActiveInHierarchy());
        const std::optional<Rect> words = LettersOf(*mark->GetComponent<Text>());
        ASSERT_TRUE(words);
        const Rect area = *words;
        for (int moment = 0; moment < 4; ++moment) {
            EXPECT_LT(Picture::ChangeOfHiding(bubble, area, [this] { RunFrames(1); }), 0.02f)
                << bubble.Name() << " at " << moment;
            RunSeconds(0.4f);
        }
    }

    /// Named parts, in groups that belong together: each on the screen, and none over a part of
    /// another group.
    using Parts = std::vector<std::vector<std::pair<const char*, Rect>>>;
    static void ExpectApart(const Parts& groups, const std::string& code) {
        for (size_t at = 0; at < groups.size(); ++at) {
            for (const auto& [part, rect] : groups[at]) {
                EXPECT_GE(rect.x, 0) << part << " in " << code;
                EXPECT_GE(rect.y, 0) << part << " in " << code;
                EXPECT_LE(rect.Max().x, Width()) << part << " in " << code;
                EXPECT_LE(rect.Max().y, Height()) << part << " in " << code;
                for (size_t other = at + 1; other < groups.size(); ++other)
                    for (const auto& [otherPart, otherRect] : groups[other])
                        EXPECT_FALSE(rect.Overlaps(otherRect))
                            << part << " and " << otherPart << " in " << code << " "
                            << fmt::format("{} {} {} {} / {} {} {} {}", rect.x, rect.y,
                                           rect.Max().x, rect.Max().y, otherRect.x, otherRect.y,
                                           otherRect.Max().x, otherRect.Max().y);
            }
        }
    }
};

TEST_P(LobbyScreenTest, TheTabsBubblesStandApartAndClearOfPlay) {
    EnterLobby(GuidesOpen);
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    Shoot("guides");
    std::vector<std::pair<int, Rect>> bubbles;
    for (const int step : {12001, 2001, 1001}) {
        ASSERT_TRUE(tips.ItemOf(step)) << step;
        bubbles.emplace_back(
            step, UiRect::Of(tips.ItemOf(step)->Node()->Require("bg_tip"))->WorldBounds());
    }
    const Rect play = UiRect::Of(Find(WindowID_Main, "Button_Start"))->WorldBounds();
    // The catch button, just above the tabs on a short screen, with its name.
    const Ref<SceneObject> catchButton = Find(WindowID_Main, "Button_CatchSoldier");
    const std::optional<Rect> catchName = LettersOf(*catchButton->Require<Text>("Label"));
    ASSERT_TRUE(catchName);
    for (size_t at = 0; at < bubbles.size(); ++at) {
        const auto& [step, bounds] = bubbles[at];
        EXPECT_FALSE(bounds.Overlaps(play)) << step;
        const Ref<FuncGuideTip_Item> tip = tips.ItemOf(step);
        const Rect reach = tip->Reach();  // the whole bob
        EXPECT_FALSE(reach.Overlaps(UiRect::Of(catchButton)->WorldBounds())) << step;
        EXPECT_FALSE(reach.Overlaps(*catchName)) << step;
        // Its arrow still stands over the tab that it points at.
        const Rect arrow = UiRect::Of(tip->Node()->Require("bg_tip/imgDownArrow"))->WorldBounds();
        const Rect tab = UiRect::Of(tip->Node()->Parent())->WorldBounds();
        EXPECT_GE(arrow.x, tab.x) << step;
        EXPECT_LE(arrow.Max().x, tab.Max().x) << step;
        EXPECT_GE(bounds.x, 0) << step;
        EXPECT_LE(bounds.x + bounds.width, Width()) << step;
        // On a short screen they take turns, so only two shown at once must keep apart.
        const auto shown = [&](int of) {
            return tips.ItemOf(of)->Node()->Require("bg_tip")->ActiveInHierarchy();
        };
        for (size_t other = at + 1; other < bubbles.size(); ++other)
            if (shown(step) && shown(bubbles[other].first)) {
                EXPECT_FALSE(bounds.Overlaps(bubbles[other].second))
                    << step << " and " << bubbles[other].first;
            }
    }
}

// A new piece's bubble and the training guide's both point at the equipment tab: the piece's
// waits while the guide's hangs there, behind the tab's new-piece mark, where the two stood
// stacked, and comes once it is gone, clear of the catch button and its name.
TEST_P(LobbyScreenTest, TheNewGearBubbleWaitsForTheTrainingBubble) {
    EnterLobby(GuidesOpen);
    RunSeconds(0.8f);  // the piece comes half a bob after the training bubble
    Equip_Module::GetModule().UpdateEquips(
        {{.sUniqueID = "bow", .nEquipID = 1010101, .bNew = true}});
    Find(WindowID_Main, "TabbarDown")->GetComponent<TabBarDown>()->UpdateRedPointEquip();
    RunFrames(5);
    const Ref<SceneObject> gear = Find(WindowID_Main, "TabbarDown")->Require("ToggleEquip/Guide");
    EXPECT_FALSE(gear->ActiveInHierarchy());
    ASSERT_TRUE(FuncGuideTipItemManager::Instance().ItemOf(12001));
    const Ref<SceneObject> training = FuncGuideTipItemManager::Instance().ItemOf(12001)->Node();
    ASSERT_EQ(training->Parent(), gear->Parent());
    ExpectTheMarkInFrontOf(*training);
    FuncGuideTipItemManager::Instance().RecycleItem(12001);
    RunFrames(2);
    ASSERT_TRUE(gear->ActiveInHierarchy());
    const auto bounds = [](const Ref<SceneObject>& bubble, std::string_view part) {
        return UiRect::Of(bubble->Require(part))->WorldBounds();
    };
    const Ref<SceneObject> catchButton = Find(WindowID_Main, "Button_CatchSoldier");
    const std::optional<Rect> catchName = LettersOf(*catchButton->Require<Text>("Label"));
    ASSERT_TRUE(catchName);
    const Rect gearReach = gear->GetComponent<FuncGuideTip_Item>()->Reach();  // the whole bob
    for (const Rect& covered : {UiRect::Of(catchButton)->WorldBounds(), *catchName})
        EXPECT_FALSE(gearReach.Overlaps(covered));
    Shoot("gear_guide");
    // In every language its words, each language's own, keep a margin inside the bubble's rim,
    // and the bubble keeps clear of the early notice's, which comes and goes, and of the words
    // of the play button and the hero's pill.
    const Ref<SceneObject> notice = Find(WindowID_Main, "mRoleNoticeCtrl")->Require("NoticePanel");
    const auto lettersOf = [](std::string_view path) {
        return LettersOf(*Find(WindowID_Main, path)->GetComponent<Text>());
    };
    std::set<std::string> said;
    // On a short screen it takes turns with the camp's and the relics' bubbles.
    const Ref<SceneObject> gearBody = gear->Require("bg_tip");
    ForEachLanguage([&](const std::string& code) {
        ASSERT_TRUE(RunUntil([&] { return notice->ActiveInHierarchy(); },
                             RoleNoticeCtrl::kFirstShow + RoleNoticeCtrl::kShown));
        ASSERT_TRUE(RunUntil([&] { return gearBody->ActiveInHierarchy(); }, 10));
        RunFrames(5);
        Shoot("gear_guide_" + code);
        const Ref<Text> words = gear->Require<Text>("bg_tip/txtDesc");
        EXPECT_TRUE(said.insert(words->GetText()).second) << code << ": " << words->GetText();
        const std::optional<Rect> letters = LettersOf(*words);
        ASSERT_TRUE(letters) << code;
        const Rect body = bounds(gear, "bg_tip");
        const float rim = 12 * gear->WorldScale().x;
        EXPECT_GE(letters->x - body.x, rim) << words->GetText();
        EXPECT_GE(body.Max().x - letters->Max().x, rim) << words->GetText();
        EXPECT_GE(letters->y, body.y) << words->GetText();
        EXPECT_LE(letters->Max().y, body.Max().y) << words->GetText();
        const std::optional<Rect> play = lettersOf("Text_Start");
        const std::optional<Rect> hero = lettersOf("txtCurRole");
        ASSERT_TRUE(play && hero) << code;
        ExpectApart({{{"notice", UiRect::Of(notice)->WorldBounds()},
                      {"notice's arrow", bounds(notice, "img_UpArrow")}},
                     {{"new gear", gear->GetComponent<FuncGuideTip_Item>()->Reach()},
                      {"new gear's arrow", bounds(gear, "bg_tip/imgDownArrow")}},
                     {{"play's words", *play},
                      {"play's cost", UiRect::Of(Find(WindowID_Main, "mKeyCtrl"))->WorldBounds()}},
                     {{"hero's words", *hero}}},
                    code);
    });
    EXPECT_EQ(said.size(), LanguageManager::languagedic().size());
}

// The equipment tab's bubble speaks from the battle and the equipment pages, which keep the room
// above the tabs for it; over the camp, the relics and the shop it would lie on their prices,
// texts and tiles, so it waits while one of them is shown.
TEST_P(LobbyScreenTest, TheEquipmentTabsBubbleWaitsOverTheCampTheRelicsAndTheShop) {
    EnterLobby(GuidesOpen);
    FuncGuideTipItemManager::Instance().RecycleItem(12001);  // which it would wait for too
    const Ref<TabBarDown> down = Find(WindowID_Main, "TabbarDown")->GetComponent<TabBarDown>();
    const Ref<SceneObject> gear = down->Node()->Require("ToggleEquip/Guide");
    for (const int guide : {4001, 4002, 4003, 4004}) {
        down->UpdateGuideUI(guide);
        RunFrames(3);
        ASSERT_TRUE(gear->ActiveInHierarchy()) << guide;
    }
    for (const char* page :
         {"ToggleEquip", "Toggle", "ToggleRelique", "ToggleShopping", "ToggleBattle"}) {
        finger.Tap(Find(WindowID_Main, std::string("TabbarDown/").append(page)));
        RunSeconds(1);
        const bool room =
            std::string_view(page) == "ToggleBattle" || std::string_view(page) == "ToggleEquip";
        EXPECT_EQ(gear->ActiveInHierarchy(), room) << page;
        if (!room) Shoot(std::string("gear_bubble_on_") + page);
    }
    // A new piece while the shop is shown waits for the battle page too.
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleShopping"));
    RunSeconds(1);
    down->UpdateGuideUI(4001);
    RunFrames(3);
    EXPECT_FALSE(gear->ActiveInHierarchy());
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleBattle"));
    RunSeconds(1);
    EXPECT_TRUE(gear->ActiveInHierarchy());
}

TEST_P(LobbyScreenTest, TheEnergyWindowAndThePaymentChoiceLieOnTheScreenInOurWords) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nDiamonds = 100; });
    struct Shot {
        PanelType id;
        const char* name;
        const char* board;
    };
    const Shot shots[] = {{WindowID_KeyBuy, "energy", "offset"},
                          {WindowID_ChargeSelect, "pay_choice", "offset/Board"}};
    for (const Shot& shot : shots) {
        App_Panel::ShowWindow(shot.id);
        ASSERT_TRUE(AwaitWindow(shot.id));
        Shoot(shot.name);
        const Rect board = UiRect::Of(ViewOf(shot.id)->Require(shot.board))->WorldBounds();
        EXPECT_GE(board.x, 0) << shot.name;
        EXPECT_GE(board.y, 0) << shot.name;
        EXPECT_LE(board.x + board.width, Width()) << shot.name;
        EXPECT_LE(board.y + board.height, Height()) << shot.name;
        App_Panel::CloseWindow(shot.id);
        RunFrames(2);
    }
    App_Panel::ShowWindow(WindowID_ChargeSelect);
    RunFrames(3);
    for (const char* text : {"Payment", "How would you like to pay?", "Alipay", "WeChat Pay"})
        EXPECT_TRUE(ShowsText(text)) << text;
}

// While the gold window's confirmation is open, each of the lobby's bubbles lies wholly under its
// dim, in every language and shown before the dialog or while it is open: hiding a bubble changes
// no point of it by more than the dim lets through.
TEST_P(LobbyScreenTest, EveryBubbleLiesUnderTheGoldConfirmationsDim) {
    EnterLobby([](server::Call& call) {
        GuidesOpen(call);
        call.State<TBasic>().nDiamonds = 50;
    });
    Equip_Module::GetModule().UpdateEquips(
        {{.sUniqueID = "bow", .nEquipID = 1010101, .bNew = true}});
    Find(WindowID_Main, "TabbarDown")->GetComponent<TabBarDown>()->UpdateRedPointEquip();
    // The training guide's bubble goes, so that the new-gear bubble, which waits for it, shows.
    FuncGuideTipItemManager::Instance().RecycleItem(12001);
    finger.Tap(Find(WindowID_Currency, "Gold/Plus"));
    ASSERT_TRUE(AwaitWindow(WindowID_CurrencyGuide));
    RunFrames(5);
    finger.Tap(Ref<SceneObject>(
        Find(WindowID_CurrencyGuide, "Window/ScrollView/Viewport/Content")->Children()[0]));
    RunFrames(5);
    ASSERT_TRUE(Find(WindowID_CurrencyGuide, "BuyConfirmPanel")->ActiveInHierarchy());
    const float through = 1 - 0.55f;  // what the confirmation's own dim lets through
    ForEachLanguage([&](const std::string& code) {
        // The early notice's bubble comes and goes while the dialog stays open.
        const Ref<SceneObject> notice =
            Find(WindowID_Main, "mRoleNoticeCtrl")->Require("NoticePanel");
        ASSERT_TRUE(RunUntil([&] { return notice->ActiveInHierarchy(); },
                             RoleNoticeCtrl::kFirstShow + RoleNoticeCtrl::kShown));
        RunFrames(5);
        Shoot("bubbles_under_dialog_" + code);
        std::vector<std::pair<std::string, Ref<SceneObject>>> bubbles = {
            {"notice", notice}, {"new gear", Find(WindowID_Main, "TabbarDown/ToggleEquip/Guide")}};
        for (const int step : {2001, 1001}) {
            ASSERT_TRUE(FuncGuideTipItemManager::Instance().ItemOf(step)) << step;
            bubbles.emplace_back(std::to_string(step),
                                 FuncGuideTipItemManager::Instance().ItemOf(step)->Node());
        }
        for (const auto& [name, bubble] : bubbles) {
            ASSERT_TRUE(bubble->ActiveInHierarchy()) << name;
            // The bubble with its arrow and words, wherever they stand.
            Rect area = UiRect::Of(bubble)->WorldBounds();
            for (const Ref<UiRect>& part : bubble->GetComponentsInChildren<UiRect>()) {
                const Rect bounds = part->WorldBounds();
                area = Rect::FromCorners({std::min(area.x, bounds.x), std::min(area.y, bounds.y)},
                                         {std::max(area.Max().x, bounds.Max().x),
                                          std::max(area.Max().y, bounds.Max().y)});
            }
            EXPECT_LE(Picture::ChangeOfHiding(*bubble, area, [this] { RunFrames(1); }), through)
                << name << " in " << code;
        }
    });
}

// The lobby's left column for a new player: the early notice's bubble, the new-gear bubble, the
// catch button and its name stand apart and on the screen in every language, and each bubble's
// arrow reaches what it points at.
TEST_P(LobbyScreenTest, TheLeftColumnsBubblesKeepClearOfCatchAndOfEachOther) {
    EnterLobby();
    Equip_Module::GetModule().UpdateEquips(
        {{.sUniqueID = "bow", .nEquipID = 1010101, .bNew = true}});
    Find(WindowID_Main, "TabbarDown")->GetComponent<TabBarDown>()->UpdateRedPointEquip();
    const Ref<SceneObject> notice = Find(WindowID_Main, "mRoleNoticeCtrl")->Require("NoticePanel");
    const Ref<SceneObject> gear = Find(WindowID_Main, "TabbarDown/ToggleEquip/Guide");
    const Ref<SceneObject> catchButton = Find(WindowID_Main, "Button_CatchSoldier");
    const auto bounds = [](const Ref<SceneObject>& object) {
        return UiRect::Of(object)->WorldBounds();
    };
    const auto near = [](const Rect& arrow, const Rect& target) {
        constexpr float kReach = 16;
        return Rect{arrow.x - kReach, arrow.y - kReach, arrow.width + 2 * kReach,
                    arrow.height + 2 * kReach}
            .Overlaps(target);
    };
    RunFrames(5);
    ExpectTheMarkInFrontOf(*gear);
    ForEachLanguage([&](const std::string& code) {
        ASSERT_TRUE(RunUntil([&] { return notice->ActiveInHierarchy(); },
                             RoleNoticeCtrl::kFirstShow + RoleNoticeCtrl::kShown));
        RunFrames(5);
        ASSERT_TRUE(gear->ActiveInHierarchy()) << code;
        Shoot("left_column_" + code);
        const Ref<SceneObject> gearArrow = gear->Require("bg_tip/imgDownArrow");
        const std::optional<Rect> name = LettersOf(*catchButton->Require<Text>("Label"));
        ASSERT_TRUE(name) << code;
        const Rect noticeArrow = bounds(notice->Require("img_UpArrow"));
        EXPECT_TRUE(near(noticeArrow, bounds(Find(WindowID_Main, "mRoleNoticeCtrl")))) << code;
        // The new-gear bubble's arrow reaches its tab at the foot of its bob.
        const Rect gearArrowNow = bounds(gearArrow);
        const float aboveFoot =
            bounds(gear->Require("bg_tip")).y - gear->GetComponent<FuncGuideTip_Item>()->Reach().y;
        EXPECT_TRUE(near(
            {gearArrowNow.x, gearArrowNow.y - aboveFoot, gearArrowNow.width, gearArrowNow.height},
            bounds(gear->Parent())))
            << code;
        Parts groups = {{{"notice", bounds(notice)}, {"notice's arrow", noticeArrow}},
                        {{"new gear", gear->GetComponent<FuncGuideTip_Item>()->Reach()},
                         {"new gear's arrow", bounds(gearArrow)}},
                        {{"catch", bounds(catchButton)}, {"catch's name", *name}}};
        // On a short screen the new-gear bubble stands below the play button and above the tabs,
        // which only its arrow reaches, at every moment of its bob, its words on one line.
        if (CGameMgr::IsShortScreen())
            groups.push_back({{"play", bounds(Find(WindowID_Main, "Button_Start"))}});
        ExpectApart(groups, code);
        if (!CGameMgr::IsShortScreen()) return;
        const Rect reach = gear->GetComponent<FuncGuideTip_Item>()->Reach();
        for (const char* tab : {"ToggleEquip", "Toggle", "ToggleBattle", "ToggleRelique"})
            EXPECT_GE(reach.y,
                      bounds(Find(WindowID_Main, std::string("TabbarDown/") + tab)).Max().y)
                << tab << " in " << code;
        const Ref<Text> words = gear->Require<Text>("bg_tip/txtDesc");
        EXPECT_EQ(words->Layout().lineCount, 1) << code;
        EXPECT_FALSE(words->Layout().overflows) << code;
        EXPECT_GE(words->Layout().fontSize, 14) << code;
    });
}

// Every bubble that hangs on the tabs for a new player who reached several things at once keeps
// off every tab's icon and label and off every other bubble, with its arrow, through its whole
// bob, and stays on the screen, in every language. The new-gear bubble waits while the training
// guide's bubble hangs on its tab, and comes once it is gone, as clear. On a short screen, where
// only one finds room below the play button, they take turns, each below the play block.
TEST_P(LobbyScreenTest, TheTabsBubblesCoverNoTabAndNoOtherBubble) {
    EnterLobby(GuidesOpen);
    Equip_Module::GetModule().UpdateEquips(
        {{.sUniqueID = "bow", .nEquipID = 1010101, .bNew = true}});
    Find(WindowID_Main, "TabbarDown")->GetComponent<TabBarDown>()->UpdateRedPointEquip();
    RunFrames(5);
    const Ref<SceneObject> bar = Find(WindowID_Main, "TabbarDown");
    const Ref<SceneObject> gear = bar->Require("ToggleEquip/Guide");
    const Rect play = UiRect::Of(Find(WindowID_Main, "Button_Start"))->WorldBounds();
    // Through a whole round of turns.
    const int moments = 50;
    const auto expectClear = [&](const std::string& code) {
        std::set<std::string> spoke;
        for (int moment = 0; moment < moments; ++moment) {
            Parts groups;
            int shown = 0;
            for (const Ptr<SceneObject>& tab : bar->Children()) {
                for (const char* part : {"Icon", "Label"}) {
                    const Ref<SceneObject> drawn = tab->Find(part);
                    if (drawn && drawn->ActiveInHierarchy())
                        groups.push_back({{part, UiRect::Of(drawn)->WorldBounds()}});
                }
                for (const Ptr<SceneObject>& child : tab->Children()) {
                    const Ref<SceneObject> body = child->Find("bg_tip");
                    if (!body || !body->ActiveInHierarchy() ||
                        !child->GetComponent<FuncGuideTip_Item>())
                        continue;
                    ++shown;
                    spoke.insert(body->Require<Text>("txtDesc")->GetText());
                    std::vector<std::pair<const char*, Rect>> bubble = {
                        {"a bubble", UiRect::Of(body)->WorldBounds()}};
                    for (const char* arrow : {"imgDownArrow", "imgUpArrow"})
                        if (const Ref<SceneObject> drawn = body->Find(arrow);
                            drawn && drawn->ActiveInHierarchy())
                            bubble.emplace_back("its arrow", UiRect::Of(drawn)->WorldBounds());
                    groups.push_back(std::move(bubble));
                }
            }
            if (CGameMgr::IsShortScreen()) {
                EXPECT_EQ(shown, 1) << code << " at " << moment;
                groups.push_back({{"play", play}});
            }
            ExpectApart(groups, fmt::format("{} at {}", code, moment));
            RunSeconds(0.2f);
        }
        EXPECT_EQ(spoke.size(), 3u) << code;
    };
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    ForEachLanguage([&](const std::string& code) {
        RunFrames(3);
        for (const int step : {12001, 2001, 1001})
            EXPECT_TRUE(tips.ItemOf(step)->Node()->ActiveInHierarchy()) << step << " in " << code;
        EXPECT_FALSE(gear->ActiveInHierarchy()) << code;
        Shoot("tab_bubbles_" + code);
        expectClear(code);
    });
    tips.RecycleItem(12001);
    RunFrames(2);
    EXPECT_TRUE(gear->ActiveInHierarchy());
    ForEachLanguage([&](const std::string& code) {
        Shoot("tab_bubbles_with_gear_" + code);
        expectClear(code);
    });
}

// The day's bonus loot stands beside Play and clear of it, and the Starter offer's countdown
// under its button, clear of its icon and label and of the next button, in every language and on
// every shape of screen; a new player's name shows whole beside the head.
TEST_P(LobbyScreenTest, TheBonusLootAndTheStarterCountdownLieClearOfTheirButtons) {
    EnterLobby([](server::Call& call) { PassTutorial(call); });
    const Ref<SceneObject> badge = Find(WindowID_Main, "imgMultRewardBg");
    const Ref<SceneObject> countdown = Find(WindowID_Main, "_txtSpecialOfferCDTimer");
    ASSERT_TRUE(RunUntil([&] { return countdown->ActiveInHierarchy(); }));
    ASSERT_TRUE(badge->ActiveInHierarchy());
    const auto bounds = [](const Ref<SceneObject>& object) {
        return UiRect::Of(object)->WorldBounds();
    };
    const Ref<SceneObject> starter = Find(WindowID_Main, "btnFirstCharge");
    const Ref<SceneObject> column = starter->Parent();
    ForEachLanguage([&](const std::string& language) {
        for (const char* other : {"Button_Start", "curRole", "Button_CatchSoldier", "RightGrid"})
            EXPECT_FALSE(bounds(badge).Overlaps(bounds(Find(WindowID_Main, other))))
                << other << ", " << language;
        EXPECT_TRUE(LaidOut(badge)) << language;
        const std::optional<Rect> timer = LettersOf(*countdown->GetComponent<Text>());
        ASSERT_TRUE(timer) << language;
        for (const char* part : {"Plate", "Icon", "txtFirstCharge"})
            EXPECT_FALSE(timer->Overlaps(bounds(starter->Require(part))))
                << part << ", " << language;
        for (int i = 0; i < column->ChildCount(); ++i) {
            const Ref<SceneObject> other = column->Child(i);
            if (other == countdown || !other->ActiveSelf()) continue;
            EXPECT_FALSE(timer->Overlaps(bounds(other))) << other->Name() << ", " << language;
        }
        EXPECT_TRUE(LaidOut(column)) << language;
        const Ref<Text> name = Find(WindowID_Main, "mPlayerHead/Name")->GetComponent<Text>();
        EXPECT_EQ(name->GetText(), Player_Module::GetModule().PlayerName()) << language;
        EXPECT_TRUE(LaidOut(Find(WindowID_Main, "mPlayerHead"))) << language;
        Shoot("bonus_and_starter_" + language);
    });
}

// The bubble that leads a player who has cleared the first chapter to the new hero: through its
// whole bob it stays on the screen and off the chapter's cards, the buttons down the left and the
// catch button with its name, its arrow at the hero's line, in every language.
TEST_P(LobbyScreenTest, TheNewHerosBubbleKeepsOffCatchAndTheChaptersCards) {
    const Ref<FuncGuideTip_Item> bubble = ShowTheNewHerosBubble();
    ASSERT_TRUE(bubble);
    const auto bounds = [](const Ref<SceneObject>& object) {
        return UiRect::Of(object)->WorldBounds();
    };
    const Ref<SceneObject> hero = Find(WindowID_Main, "btnCurRole");
    const Ref<SceneObject> catchButton = Find(WindowID_Main, "Button_CatchSoldier");
    ForEachLanguage([&](const std::string& code) {
        RunFrames(3);
        Shoot("new_hero_bubble_" + code);
        const Rect reach = bubble->Reach();
        // Its arrow reaches the hero's line at the near end of its bob.
        const Ref<SceneObject> arrow = bubble->Node()->Require(
            CGameMgr::IsShortScreen() ? "bg_tip/imgRightArrow" : "bg_tip/imgUpArrow");
        ASSERT_TRUE(arrow->ActiveInHierarchy()) << code;
        const Vec2 bob =
            CGameMgr::IsShortScreen()
                ? Vec2{reach.Max().x - bounds(bubble->Node()->Require("bg_tip")).Max().x, 0}
                : Vec2{0, reach.Max().y - bounds(bubble->Node()->Require("bg_tip")).Max().y};
        Rect nearest = bounds(arrow);
        nearest.x += bob.x;
        nearest.y += bob.y;
        EXPECT_TRUE(nearest.Overlaps(bounds(hero))) << code;
        const std::optional<Rect> name = LettersOf(*catchButton->Require<Text>("Label"));
        ASSERT_TRUE(name) << code;
        Parts groups = {{{"bubble", reach}},
                        {{"catch", bounds(catchButton)}, {"catch's name", *name}},
                        {{"chapter", bounds(Find(WindowID_Main, "mStageItem"))},
                         {"chest progress", bounds(Find(WindowID_Main, "mLayerCtrl"))},
                         {"hero", bounds(hero)}}};
        groups.push_back({{"play", bounds(Find(WindowID_Main, "Button_Start"))},
                          {"bonus loot", bounds(Find(WindowID_Main, "imgMultRewardBg"))}});
        for (const char* button : {"Button_Mail", "Button_Setting", "mPlayerHead"})
            groups.push_back({{button, bounds(Find(WindowID_Main, button))}});
        ExpectApart(groups, code);
        const Ref<Text> words = bubble->Node()->Require<Text>("bg_tip/txtDesc");
        EXPECT_FALSE(words->Layout().overflows) << code;
        EXPECT_GE(words->Layout().fontSize, 14) << code;
    });
}

// A bubble with its arrow on one side bobs out away from what it points at and back, and the room
// it sweeps, by which the lobby keeps it off its neighbours, lies on that side of where it starts.
TEST_P(LobbyScreenTest, ASideBubbleBobsOutOnTheSideAwayFromItsArrow) {
    const Ref<FuncGuideTip_Item> bubble = ShowTheNewHerosBubble();
    ASSERT_TRUE(bubble);
    const Ref<SceneObject> body = bubble->Node()->Require("bg_tip");
    using Arrow = FuncGuideTip_Item::ArrowType;
    for (const auto& [arrow, outwards] : {std::pair{Arrow::eLeft, 1.0f}, {Arrow::eRight, -1.0f}}) {
        bubble->UpdateUI("A new hero is waiting", static_cast<int>(arrow), 0);
        const Rect start = UiRect::Of(body)->WorldBounds();
        const Rect reach = bubble->Reach();
        RunFrames(10);
        EXPECT_GT((UiRect::Of(body)->WorldBounds().x - start.x) * outwards, 1)
            << static_cast<int>(arrow);
        if (outwards > 0) {
            EXPECT_NEAR(reach.x, start.x, 1) << "the sweep starts at its place";
            EXPECT_GT(reach.Max().x, start.Max().x + 20) << "and reaches out to the right";
        } else {
            EXPECT_NEAR(reach.Max().x, start.Max().x, 1) << "the sweep starts at its place";
            EXPECT_LT(reach.x, start.x - 20) << "and reaches out to the left";
        }
    }
}

// Each newly opened function's card, as a player who reached them all at once meets them in turn:
// its title, what it does and the tip to close lie whole on the screen, the tip a clear gap below
// the card's words, in every language.
TEST_P(LobbyScreenTest, ANewFunctionsCardKeepsItsCloseTipClearOfItsWords) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nLevel = 12; });
    FunctionUnLock_Module& queue = FunctionUnLock_Module::GetModule();
    const std::vector<int> ids{1, 2, 3, 11, 12};
    ForEachLanguage([&](const std::string& code) {
        queue.AddData(&ids);
        App_Panel::ShowWindow(WindowID_FunctionUnLock);
        ASSERT_TRUE(AwaitWindow(WindowID_FunctionUnLock)) << code;
        for (const int id : ids) {
            RunFrames(3);
            ASSERT_EQ(TextAt(WindowID_FunctionUnLock, "txtTitle"),
                      CDTMgr::Instance().DT_SystemLock.GetItemByID(id)->sname)
                << id << " " << code;
            if (id == 3) Shoot("new_hero_" + code);
            EXPECT_TRUE(LaidOut(ViewOf(WindowID_FunctionUnLock),
                                {.shown = {"txtTitle", "txtName", "txtTip"}}))
                << id << " " << code;
            const std::optional<Rect> words =
                LettersOf(*Find(WindowID_FunctionUnLock, "txtName")->GetComponent<Text>());
            const std::optional<Rect> tip =
                LettersOf(*Find(WindowID_FunctionUnLock, "txtTip")->GetComponent<Text>());
            ASSERT_TRUE(words && tip) << id << " " << code;
            EXPECT_GE(words->y - tip->Max().y, 12) << id << " " << code;
            finger.Tap(Find(WindowID_FunctionUnLock, "btnEventClose"));
            RunSeconds(0.9f);
        }
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_FunctionUnLock)) << code;
    });
}

INSTANTIATE_TEST_SUITE_P(TallAndShort, LobbyScreenTest,
                         testing::Values(ScreenSize{720, 1560}, ScreenSize{720, 1280},
                                         ScreenSize{720, 960}, ScreenSize{960, 1280}),
                         [](const testing::TestParamInfo<ScreenSize>& size) {
                             return fmt::format("{}x{}", size.param.width, size.param.height);
                         });

TEST_F(LobbyWindowTest, ABubbleSitsWhereItsRowSaysAndBobsTowardsItsArrow) {
    EditTables([](cfg::TAllGameCfg& tables) {
        for (auto& row : tables.reptStepText)
            if (row.iID == 2001) row = {.iID = 2001, .sIcon = "2", .scoordinate = "40;120;0"};
    });
    EnterLobby([](server::Call& call) { call.State<TBasic>().nLevel = 10; });
    FuncGuideTipItemManager& tips = FuncGuideTipItemManager::Instance();
    tips.ClearItems();
    FuncGuideTip_Module::GetModule().UpdateData(2);
    const Ref<SceneObject> anchor = Find(WindowID_Main, "TabbarDown/Toggle");
    tips.ShowFuncGuideTipUI(2001, anchor);
    const Ref<FuncGuideTip_Item> bubble = tips.ItemOf(2001);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->Node()->LocalPosition(), Vec3(40, 120, 0));
    EXPECT_FLOAT_EQ(
        UiRect::Of(bubble->Node()->Require("bg_tip/imgDownArrow"))->AnchoredPosition().x, -40);
    const float rest = bubble->Node()->Require("bg_tip")->LocalPosition().y;
    RunSeconds(0.8f);
    EXPECT_NEAR(bubble->Node()->Require("bg_tip")->LocalPosition().y, rest - 30, 2);
    RunSeconds(0.8f);
    EXPECT_NEAR(bubble->Node()->Require("bg_tip")->LocalPosition().y, rest, 2);

    // A second bubble for the same step is refused; a step already done shows none.
    tips.AddItem(2001, anchor);
    ExpectLoggedError("the same key:2001");
    FuncGuideTip_Module::GetModule().UpdateData(1, 1001);
    tips.ShowFuncGuideTipUI(1001, anchor);
    EXPECT_FALSE(tips.ItemOf(1001));
}

TEST_F(LobbyWindowTest, NewFunctionsFlyOneByOneToTheirPlaceAndLeaveTheTabsUnlocked) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nLevel = 6; });
    FunctionUnLock_Module& queue = FunctionUnLock_Module::GetModule();
    // From level 3 to 6 open the reliques, the camp and the daily challenges; the new hero's
    // row is not a level's.
    queue.CalculateUnLockFunList(3, 6);
    ASSERT_EQ(queue.GetModuleData().unLockFunctionList.size(), 3u);
    EXPECT_EQ(queue.GetNextUnLockInfo(queue.GetModuleData().unLockFunctionList.back()), nullptr);
    App_Panel::ShowWindow(WindowID_FunctionUnLock);
    ASSERT_TRUE(AwaitWindow(WindowID_FunctionUnLock));
    EXPECT_EQ(TextAt(WindowID_FunctionUnLock, "txtTitle"),
              CDTMgr::Instance().DT_SystemLock.GetItemByID(1)->sname);
    Shoot("new_function");

    const Ref<SceneObject> card = Find(WindowID_FunctionUnLock, "offset");
    finger.Tap(Find(WindowID_FunctionUnLock, "btnEventClose"));
    RunSeconds(0.35f);
    EXPECT_LT(card->LocalScale().x, 1);
    EXPECT_GT(card->LocalPosition().x, 0) << "the reliques' tab is right of the middle";
    RunSeconds(0.5f);
    EXPECT_EQ(card->LocalScale().x, 1);
    EXPECT_EQ(TextAt(WindowID_FunctionUnLock, "txtTitle"),
              CDTMgr::Instance().DT_SystemLock.GetItemByID(2)->sname);
    for (int left = 2; left > 0; --left) {
        finger.Tap(Find(WindowID_FunctionUnLock, "btnEventClose"));
        RunSeconds(0.9f);
    }
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_FunctionUnLock));
    EXPECT_EQ(queue.GetUnLockInfo(), nullptr);
    EXPECT_FALSE(MainPanel_Control::GetControl()->IsPageLocked(MainPanel_Control::kRelique));
}

TEST_F(LobbyWindowTest, ATabBeingPresentedStaysLockedWithoutItsMarkUntilItsIconArrives) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nLevel = 10; });
    const auto locked = [](std::string_view tab) {
        return Find(WindowID_Main, "TabbarDown/" + std::string(tab))
            ->Require("ImgLock")
            ->ActiveSelf();
    };
    const auto marked = [](std::string_view tab) {
        const Ref<SceneObject> marks =
            Find(WindowID_Main, "TabbarDown/" + std::string(tab) + "/RedPoint/New");
        return std::ranges::any_of(marks->Children(),
                                   [](const Ptr<SceneObject>& mark) { return mark->ActiveSelf(); });
    };
    RedPoint_Module::SetRedPoint(RedPointType::CatchNewSoldier, true);
    RedPoint_Module::SetRedPoint(RedPointType::CanExploreNormal, true);
    ASSERT_FALSE(locked("Toggle"));
    ASSERT_TRUE(marked("Toggle"));
    ASSERT_TRUE(marked("ToggleRelique"));

    // The reliques are presented: both side tabs show locked, past both levels, and unmarked.
    FunctionUnLock_Module& queue = FunctionUnLock_Module::GetModule();
    const std::vector<int> ids{1, 2};
    queue.AddData(&ids);
    App_Panel::ShowWindow(WindowID_FunctionUnLock);
    ASSERT_TRUE(AwaitWindow(WindowID_FunctionUnLock));
    CUIFrame::SendNotification("MainUI_FreshToggleLockState");
    EXPECT_TRUE(locked("Toggle"));
    EXPECT_TRUE(locked("ToggleRelique"));
    // The level rule alone would open it.
    EXPECT_FALSE(MainPanel_Control::GetControl()->IsPageLocked(MainPanel_Control::kRelique));
    EXPECT_FALSE(marked("Toggle"));
    EXPECT_FALSE(marked("ToggleRelique"));

    // Then the camp: only its tab stays locked.
    finger.Tap(Find(WindowID_FunctionUnLock, "btnEventClose"));
    RunSeconds(0.9f);
    CUIFrame::SendNotification("MainUI_FreshToggleLockState");
    EXPECT_TRUE(locked("Toggle"));
    EXPECT_FALSE(locked("ToggleRelique"));
    EXPECT_FALSE(marked("Toggle"));

    // Once the last icon has flown the level rule holds and the camp's mark comes back.
    finger.Tap(Find(WindowID_FunctionUnLock, "btnEventClose"));
    EXPECT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_FunctionUnLock); }));
    RunFrames(2);
    EXPECT_FALSE(locked("Toggle"));
    EXPECT_FALSE(locked("ToggleRelique"));
    EXPECT_TRUE(marked("Toggle"));
}

// A climb of several levels at once pays every level's row, and the window shows what was paid:
// from 2 to 9, 300 to 900 gold and 10 gems a level, 30 at level 5.
TEST_F(LobbyWindowTest, AClimbOfSeveralLevelsShowsEveryLevelsRewardsAddedUp) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nLevel = 2; });
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE,
        {.reptDataGroup = {{.eNotifyType = NotifyType_Profile,
                            .reptDataItem = {{.iItemID = NotifySubType_Lvl, .iTotalCnt = 9}}}}});
    RunFrames(3);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_LevelUp));
    EXPECT_TRUE(ShowsText("+4200"));
    EXPECT_TRUE(ShowsText("+90"));
    EXPECT_FALSE(ShowsText("+900"));
}

TEST_F(LobbyWindowTest, ALevelRiseAnnouncesItselfButTheSameLevelOnlyCountsWhatOpens) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nLevel = 4; });
    const auto pushProfile = [this](int subId, int total) {
        ProtoController::simuRecvMsg(
            msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE,
            {.reptDataGroup = {{.eNotifyType = NotifyType_Profile,
                                .reptDataItem = {{.iItemID = subId, .iTotalCnt = total}}}}});
        RunFrames(3);
    };
    const auto& queue = FunctionUnLock_Module::GetModule().GetModuleData().unLockFunctionList;
    pushProfile(NotifySubType_Lvl, 4);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_LevelUp));
    EXPECT_TRUE(queue.empty());
    pushProfile(NotifySubType_Lvl, 5);
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_LevelUp));
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.back().configID, 2);  // the camp

    // The second chapter opens the new hero's function once, as the first is left.
    auto& login = Login_Module::GetModule().GetModuleData();
    ASSERT_EQ(login.GetMaxStage(), 1);
    pushProfile(NotifySubType_MaxChapter, 102);
    EXPECT_EQ(queue.back().configID, 3);
    EXPECT_EQ(login.GetMaxStage(), 2);
    pushProfile(NotifySubType_MaxChapter, 102);
    EXPECT_EQ(queue.size(), 2u);
}

TEST_F(LobbyWindowTest, InABattleNewFunctionsAreOnlyShownAndWaitForTheLobby) {
    EnterLobby([](server::Call&) {});
    FunctionUnLock_Module& queue = FunctionUnLock_Module::GetModule();
    const std::vector<int> ids{12, 5};
    queue.AddData(&ids);
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    App_Panel::ShowWindow(WindowID_FunctionUnLock);
    ASSERT_TRUE(AwaitWindow(WindowID_FunctionUnLock));
    const std::string training = CDTMgr::Instance().DT_SystemLock.GetItemByID(12)->sname;
    EXPECT_EQ(TextAt(WindowID_FunctionUnLock, "txtTitle"), training);
    finger.Tap(Find(WindowID_FunctionUnLock, "btnEventClose"));
    RunFrames(3);
    // Function 5 has no card of its own, and nothing was taken off the queue.
    EXPECT_EQ(TextAt(WindowID_FunctionUnLock, "txtTitle"), training);
    EXPECT_EQ(queue.GetModuleData().unLockFunctionList.size(), 2u);
    const Ref<FunctionUnLock_Panel> panel =
        Find(WindowID_FunctionUnLock, "offset")->GetComponent<FunctionUnLock_Panel>();
    EXPECT_EQ(panel->EndPointOf(5), Vec3(0, 0, 0));
    EXPECT_EQ(panel->EndPointOf(12), Vec3(-304, -600, 0));
    App_Panel::SetSceneState(EGameSceneState::eLobby);
}

// The name under the head fits its label: whole where that is enough, on two lines between
// words where it needs them, as a new player's does, else cut short on one line.
struct HeadName {
    std::string name;
    bool whole;
};
class LobbyHeadName : public LobbyWindowTest, public testing::WithParamInterface<HeadName> {};

TEST_P(LobbyHeadName, FitsItsLabelWholeOrCutShort) {
    const auto& [name, whole] = GetParam();
    EnterLobby([name](server::Call& call) { call.State<TBasic>().sName = name; });
    const Ref<Text> label = Find(WindowID_Main, "mPlayerHead/Name")->GetComponent<Text>();
    EXPECT_FALSE(label->Layout().overflows) << label->GetText();
    EXPECT_LE(label->Layout().bounds.width, label->Area().Width() + 0.5f) << label->GetText();
    EXPECT_TRUE(LaidOut(Find(WindowID_Main, "mPlayerHead"))) << label->GetText();
    if (whole) {
        EXPECT_EQ(label->GetText(), name);
        EXPECT_LE(label->Layout().lineCount, 2) << name;
    } else {
        const std::string& shown = label->GetText();
        EXPECT_EQ(label->Layout().lineCount, 1) << shown;
        ASSERT_TRUE(shown.ends_with("\u2026")) << shown;
        EXPECT_TRUE(name.starts_with(shown.substr(0, shown.size() - 3))) << shown;
        EXPECT_GT(shown.size(), 3u + 3u) << "as many letters as fit are kept";
    }
    Shoot(whole ? "head_name" : "head_name_cut");
}

INSTANTIATE_TEST_SUITE_P(Names, LobbyHeadName,
                         testing::Values(HeadName{"Rambler 0001", true},
                                         HeadName{"Adventurer 0001", true},
                                         HeadName{"WWWWWWWWWWWWWWWW", false}));

TEST_F(LobbyWindowTest, AnUnnamedPlayerGoesByTheLanguagesWordAndTheAccountNumber) {
    EnterLobby();
    const auto& account = Player_Module::GetModule().GetModuleData().AccountInfo;
    ASSERT_TRUE(account);
    const std::string number = Format("{0:D4}", account->uUin);
    const std::map<std::string, std::string> words = {{"EN", "Adventurer"},
                                                      {"ID", "Petualang"},
                                                      {"PT_BR", "Aventureiro"},
                                                      {"ES_ES", "Aventurero"}};
    ForEachLanguage([&](const std::string& code) {
        const Ref<Text> label = Find(WindowID_Main, "mPlayerHead/Name")->GetComponent<Text>();
        EXPECT_EQ(label->GetText(), words.at(code) + " " + number) << code;
        EXPECT_FALSE(label->Layout().overflows) << label->GetText();
    });
    finger.Tap(Find(WindowID_Main, "mPlayerHead/btnPlayerInfo"));
    ASSERT_TRUE(AwaitWindow(WindowID_PlayerHead));
    EXPECT_EQ(TextAt(WindowID_PlayerHead, "HeadInfo/Text_Name"), "Adventurer " + number);
    EXPECT_EQ(TextAt(WindowID_PlayerHead, "HeadInfo/Text_PlayerID"), number);
}

TEST_F(LobbyWindowTest, TheHeadOpensTheProfileWithItsTwoTabsAndTheGiftCodeBox) {
    EnterLobby([](server::Call& call) {
        call.State<TBasic>().sName = "Pip";
        call.State<TBasic>().iCurrFaceID = 0;
    });
    EXPECT_EQ(TextAt(WindowID_Main, "mPlayerHead/Name"), "Pip");
    finger.Tap(Find(WindowID_Main, "mPlayerHead/btnPlayerInfo"));
    ASSERT_TRUE(AwaitWindow(WindowID_PlayerHead));
    EXPECT_EQ(TextAt(WindowID_PlayerHead, "HeadInfo/Text_Name"), "Pip");
    EXPECT_EQ(PlayerHead_Module::getCurrentPlayerFaceID(), 1) << "portrait 0 shows as 1";
    EXPECT_EQ(TextAt(WindowID_PlayerHead, "Text_HeroNumber"), "1");
    EXPECT_FALSE(Find(WindowID_PlayerHead, "offset")->Require("Page_Setting")->ActiveSelf());
    Shoot("profile");

    finger.Tap(Find(WindowID_PlayerHead, "TabBar/Setting"));
    RunFrames(3);
    EXPECT_FALSE(Find(WindowID_PlayerHead, "offset")->Require("Page_PlayerInfo")->ActiveSelf());
    EXPECT_TRUE(Find(WindowID_PlayerHead, "Page_Setting")->ActiveInHierarchy());
    // No support desk stands behind Support, so it is not offered, as in the settings window.
    EXPECT_FALSE(
        Find(WindowID_PlayerHead, "down_Default")->Require("Btn_ContactService")->ActiveSelf());
    Shoot("profile_settings");
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_PlayerHead),
                        {.shown = {"mMusicCtrl", "mSoundCtrl", "mLanguageCtrl", "mQualityCtrl",
                                   "down_Default/Btn_BindPhone"},
                         .overlaps = {{"Frame", "TabBar"}, {"Frame", "Close"}}}));

    // Nor can a name be changed: the button is greyed, and a tap says so without opening a box.
    finger.Tap(Find(WindowID_PlayerHead, "TabBar/PlayerInfo"));
    RunFrames(3);
    const auto images =
        Find(WindowID_PlayerHead, "HeadInfo/Button_ChangeName")->GetComponentsInChildren<Image>();
    EXPECT_TRUE(std::ranges::any_of(images, [](const Ref<Image>& image) {
        return image->GetMaterial() == CButtonQel::GrayMaterial();
    }));
    finger.Tap(Find(WindowID_PlayerHead, "HeadInfo/Button_ChangeName"));
    EXPECT_TRUE(RunUntil([] { return ShowsText("Names can't be changed in this version"); }));
    EXPECT_FALSE(Find(WindowID_PlayerHead, "offset")->Require("Rename")->ActiveSelf());
    Shoot("profile_rename");

    finger.Tap(Find(WindowID_PlayerHead, "TabBar/PlayerInfo"));
    RunFrames(3);
    finger.Tap(Find(WindowID_PlayerHead, "Buttons/btn_Exchange"));
    RunFrames(3);
    EXPECT_TRUE(Find(WindowID_PlayerHead, "Exchange")->ActiveInHierarchy());
    // An empty code sends nothing.
    const Inbox sent(msg::E_SVR_MSG_ID_EXCHANGE_ACTIVE_CODE);
    finger.Tap(Find(WindowID_PlayerHead, "Exchange/Board/Redeem"));
    RunFrames(10);
    EXPECT_EQ(sent.Count(), 0u);
    finger.Tap(Find(WindowID_PlayerHead, "Exchange/Board/Close"));
    RunFrames(2);
    finger.TapAt({360, 60});  // beside the board, above the tab bar
    EXPECT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_PlayerHead); }));
}

TEST_F(LobbyWindowTest, SpendsAndGainsGlideBetweenTheBarAndAPointOneEffectAtATime) {
    EnterLobby([](server::Call&) {});
    const Ref<Wallet_Panel> panel =
        ViewOf(WindowID_Currency)->GetComponentInChildren<Wallet_Panel>();
    ASSERT_TRUE(panel);
    const Ref<SceneObject> bar = panel->Node();
    const size_t before = bar->Children().size();
    const Vec3 target{360, 640, 0};
    const auto landed = std::make_shared<int>(0);
    const auto count = Delegate<>::Unowned([landed] { ++*landed; });

    // No amount still shows one icon; fifty show ten. A second spend while one glides is
    // dropped with its callback.
    for (const auto& [amount, icons] : {std::pair<int64_t, size_t>{0, 1}, {50, 10}}) {
        WalletEff_Panel::UseCurrency(WalletEnum::Gold, amount, target, count);
        RunFrames(1);
        EXPECT_EQ(bar->Children().size(), before + icons) << amount;
        WalletEff_Panel::UseCurrency(WalletEnum::Diamond, 5, target, count);
        RunFrames(1);
        EXPECT_EQ(bar->Children().size(), before + icons) << amount;
        if (amount == 50) Shoot("gold_spent");
        EXPECT_TRUE(RunUntil([&] { return bar->Children().size() == before; }));
        RunFrames(2);
        EXPECT_EQ(*landed, amount == 0 ? 1 : 2);
    }

    // A gain glides into its slot; it has no callback.
    const Vec3 slot =
        App_Panel::ControlOf(WindowID_Currency)->GetEvent("GetEvent_GetKeyPosition").As<Vec3>();
    WalletEff_Panel::GetCurrency(WalletEnum::Key, 3, target);
    RunFrames(1);
    ASSERT_EQ(bar->Children().size(), before + 3);
    const Ref<SceneObject> icon = bar->Children().back();
    RunSeconds(1.2f);
    if (icon) {
        EXPECT_LT((icon->Position() - slot).Length(), (target - slot).Length());
    }
    EXPECT_TRUE(RunUntil([&] { return bar->Children().size() == before; }));

    // A kind without a slot on the bar flies nowhere, and the error names it.
    WalletEff_Panel::GetCurrency(WalletEnum::Reborn, 3, target);
    ExpectLoggedError("currencyui dont have CurrencyType.Reborn in CurrencyUICtrl");
    RunFrames(1);
    EXPECT_EQ(bar->Children().size(), before);

    // Closing the bar drops a running spend and its callback.
    WalletEff_Panel::UseCurrency(WalletEnum::Gold, 4, target, count);
    RunFrames(1);
    App_Panel::CloseWindow(WindowID_Currency);
    RunSeconds(2);
    EXPECT_EQ(*landed, 2);

    // One vitality icon flies on the event layer and lands within a second.
    const Ref<SceneObject> events = CGameMgr::ObjNode().m_FrontEvent();
    const size_t onEvents = events->Children().size();
    WalletEff_Panel::PlayKeyUse(5, {100, 100, 0}, target, count);
    RunFrames(1);
    EXPECT_EQ(events->Children().size(), onEvents + 1);
    RunSeconds(1.2f);
    EXPECT_EQ(events->Children().size(), onEvents);
    EXPECT_EQ(*landed, 3);
}

TEST_F(LobbyWindowTest, GainedGoldFliesIntoTheBarWhichCountsOnlyOnceItLands) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nCoins = 1000; });
    const Ref<SceneObject> layer = CGameMgr::ObjNode().m_Front3();
    const size_t before = layer->Children().size();
    CUIFrame::SendNotification("MainUI_GetGold", 0);
    RunFrames(2);
    EXPECT_EQ(layer->Children().size(), before) << "nothing flies for no gold";

    CUIFrame::SendNotification("MainUI_GetGold", 300);
    RunFrames(2);
    EXPECT_EQ(TextAt(WindowID_Currency, "Gold/Text"), "700");
    EXPECT_EQ(layer->Children().size(), before + WalletEff_Panel::kMostIcons);
    RunSeconds(0.3f);
    Shoot("gold_flies");
    // The board stays on the old balance through a refresh while the coins fly.
    CUIFrame::SendNotification("Mode_Player_UpdateData");
    RunFrames(2);
    EXPECT_EQ(TextAt(WindowID_Currency, "Gold/Text"), "700");
    RunSeconds(1.8f);
    EXPECT_EQ(TextAt(WindowID_Currency, "Gold/Text"), "1.00K");
    EXPECT_EQ(layer->Children().size(), before);
}

TEST_F(LobbyWindowTest, TheHeroLineNamesTheHeroInItsSkinAndTheActivitiesCountTheOpenOnes) {
    EnterLobby([](server::Call&) {});
    const Role_Module::Role* hero = Role_Module::CurRole();
    ASSERT_TRUE(hero);
    EXPECT_EQ(TextAt(WindowID_Main, "txtCurRole"), "Classic skin ♦ " + hero->Bean()->sName);
    EXPECT_FALSE(Find(WindowID_Main, "SideLeft")->Require("Button_Gift")->ActiveSelf());

    const Ref<MainFightSection_Penal> page = MainPanelModule::GetModule().MainUIPageBattleCtrl;
    ASSERT_TRUE(page);
    page->OnUpdateActivity(
        R"({"errorCode": 1, "status": [{"activityId": "a", "status": true},)"
        R"( {"activityId": "b", "status": true}, {"activityId": "c", "status": false}]})");
    EXPECT_EQ(page->GiftActivityCount(), 2);
    // Another code leaves the count; a code that is no number counts as 1.
    page->OnUpdateActivity(R"({"errorCode": 3, "status": []})");
    EXPECT_EQ(page->GiftActivityCount(), 2);
    page->OnUpdateActivity(R"({"errorCode": "x", "status": [{"status": true}]})");
    EXPECT_EQ(page->GiftActivityCount(), 1);
}

TEST_F(LobbyWindowTest, TheEarlyNoticeCountsTheRoomsBubblesNowAndThenAndExplainsTheGame) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nMaxLayer = 6; });
    EXPECT_EQ(TextAt(WindowID_Main, "mRoleNoticeCtrl/Bar/Slider/Text"), "6/20");
    const Ref<SceneObject> bubble = Find(WindowID_Main, "mRoleNoticeCtrl")->Require("NoticePanel");
    EXPECT_FALSE(bubble->ActiveSelf());
    RunSeconds(6.2f);
    EXPECT_TRUE(bubble->ActiveSelf());
    Shoot("notice");
    // It covers none of its neighbours on the page.
    const auto bounds = [](const Ref<SceneObject>& object) {
        const auto corners = UiRect::Of(object)->WorldCorners();
        return std::pair{Vec2(corners[0].x, corners[0].y), Vec2(corners[2].x, corners[2].y)};
    };
    const auto [low, high] = bounds(bubble);
    EXPECT_GT(low.x, Canvas::ScreenToWorld({0, 0}).x);  // clear of the screen's edge
    for (const char* neighbour : {"mLayerCtrl", "curRole", "Button_CatchSoldier"}) {
        const auto [otherLow, otherHigh] = bounds(Find(WindowID_Main, neighbour));
        EXPECT_TRUE(high.x <= otherLow.x || otherHigh.x <= low.x || high.y <= otherLow.y ||
                    otherHigh.y <= low.y)
            << neighbour;
    }
    RunSeconds(4);
    EXPECT_FALSE(bubble->ActiveSelf());

    finger.Tap(Find(WindowID_Main, "mRoleNoticeCtrl/btnShowInfo"));
    ASSERT_TRUE(AwaitWindow(WindowID_RoleNotice));
    EXPECT_EQ(TextAt(WindowID_RoleNotice, "Board/Title/Text"), CommonText(1701002));
    // Outside the China build the explanation's lines sit closer.
    EXPECT_FLOAT_EQ(
        Find(WindowID_RoleNotice, "Board/Content")->GetComponent<Text>()->Style().lineSpacing,
        0.85f);
    Shoot("how_to_play");
    // It tells the whole round of the game, a line for each step, and every line fits.
    EXPECT_EQ(std::ranges::count(TextAt(WindowID_RoleNotice, "Board/Content"), '\n'), 4);
    EXPECT_TRUE(LaidOut(ViewOf(WindowID_RoleNotice), {.shown = {"Board/Content", "CloseTip"}}));
    // Its words stand below the title's ribbon, also in a language that fills their box.
    EXPECT_LE(UiRect::Of(Find(WindowID_RoleNotice, "Board/Content"))->WorldBounds().Max().y,
              UiRect::Of(Find(WindowID_RoleNotice, "Board/Title"))->WorldBounds().y);
    finger.TapAt({360, 200});
    EXPECT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_RoleNotice); }));

    // Past the first chapter the notice goes, here with its bubble up; shown again, the bubble
    // stays up until the restarted cycle's first hide, 10 s on.
    RunSeconds(6);
    ASSERT_TRUE(bubble->ActiveSelf());
    auto& login = Login_Module::GetModule().GetModuleData();
    const Ref<MainFightSection_Penal> page = MainPanelModule::GetModule().MainUIPageBattleCtrl;
    login.SetMaxStage(2);
    page->UpdateRoleNotice();
    EXPECT_FALSE(
        Find(WindowID_Main, "TopButtons")->Parent()->Require("mRoleNoticeCtrl")->ActiveSelf());
    RunSeconds(5);
    login.SetMaxStage(1);
    page->UpdateRoleNotice();
    RunSeconds(9.8f);
    EXPECT_TRUE(bubble->ActiveSelf());
    RunSeconds(0.4f);
    EXPECT_FALSE(bubble->ActiveSelf());
}

TEST_F(LobbyWindowTest, TheRatingPromptHoldsTheBattleUntilEitherAnswerClosesIt) {
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    for (const char* answer : {"Middle/ok/Button_ok", "Middle/cancel/Button_Cancel"}) {
        App_Panel::ShowWindow(WindowID_LikeThisGame);
        ASSERT_TRUE(AwaitWindow(WindowID_LikeThisGame));
        EXPECT_TRUE(CGameMgr::Paused());
        EXPECT_EQ(TextAt(WindowID_LikeThisGame, "Middle/Text_Title"), CommonText(1700016));
        RunSeconds(0.6f);
        Shoot("rating");
        finger.Tap(Find(WindowID_LikeThisGame, answer));
        EXPECT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_LikeThisGame); }));
        EXPECT_FALSE(CGameMgr::Paused()) << answer;
    }
    App_Panel::SetSceneState(EGameSceneState::eLobby);
}

TEST_F(LobbyWindowTest, ThePaymentChoiceHandsThePurchaseOnOnlyForAnAccountThatMayPay) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nDiamonds = 100; });
    ShoppingProxy& shop = ShoppingProxy::GetModule();
    auto& account = Login_Module::GetModule().GetModuleData();
    Login_Module::Statics().EnableRealname = false;
    App_Panel::ShowWindow(WindowID_ChargeSelect);
    ASSERT_TRUE(AwaitWindow(WindowID_ChargeSelect));
    Shoot("pay_choice");

    // No purchase under way: the choice is only stored.
    // The purchase is handed on as the server's order for it.
    const SentRequests sent;
    const auto ordered = [&sent] { return sent.Of(msg::E_SVR_MSG_ID_PAY_ORDER).size(); };
    finger.Tap(Find(WindowID_ChargeSelect, "BtnWechatPay"));
    RunFrames(5);
    EXPECT_EQ(shop.PayMethod, "1");
    EXPECT_EQ(ordered(), 0u);

    shop.BuyingItem = ShoppingProxy::BuyingSaleItem{601, 50201};
    finger.Tap(Find(WindowID_ChargeSelect, "BtnAlipay"));
    EXPECT_TRUE(RunUntil([&] { return ordered() > 0; }));
    EXPECT_EQ(shop.PayMethod, "2");

    // A guest is sent to bind a phone first, and nothing is bought.
    account.SetIsGuest(true);
    finger.Tap(Find(WindowID_ChargeSelect, "BtnAlipay"));
    RunFrames(5);
    EXPECT_EQ(ordered(), 1u);
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_BindPhone));
    account.SetIsGuest(false);

    // An account without a verified name is handed to the channel's check, which has no form
    // of its own here, and buys nothing yet.
    Login_Module::Statics().EnableRealname = true;
    App_Panel::CloseWindow(WindowID_BindPhone);
    RunFrames(3);
    std::vector<std::string> lines;
    const logging::Listener listener{
        [&lines](logging::Level, std::string_view line) { lines.emplace_back(line); }};
    finger.Tap(Find(WindowID_ChargeSelect, "BtnAlipay"));
    RunFrames(5);
    EXPECT_EQ(ordered(), 1u);
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.find("[RealName_Module] SendVerifyReq 1") != std::string::npos;
    }));

    // The account counts as verified only with the channel's answer beside its flag.
    account.RealNamed = true;
    finger.Tap(Find(WindowID_ChargeSelect, "BtnAlipay"));
    RunFrames(5);
    EXPECT_EQ(ordered(), 1u);
    account.RealNameData = HVSDKCallback::HVQueryNameParam{.Status = "1"};
    finger.Tap(Find(WindowID_ChargeSelect, "BtnAlipay"));
    EXPECT_TRUE(RunUntil([&] { return ordered() > 1; }));
    account.RealNamed = false;
    account.RealNameData.reset();
}

TEST_F(LobbyWindowTest, TheBestLineCountsTheRoomsOfTheFurthestChapterOnly) {
    const auto& chapters = CDTMgr::Instance().DT_Stage_Level_StageChapter;
    const int firstRooms = chapters.GetStageMaxLevel(1);
    EnterLobby([&](server::Call& call) {
        call.State<TBasic>().nMaxChapter = 102;
        call.State<TBasic>().nMaxLayer = firstRooms + 5;
    });
    GameBattleData& battle = CGameBattleMgr::Instance().BattleData();
    battle.SetChapterStage(2);
    ASSERT_TRUE(RunUntil([&] { return battle.ChapterStage() == 2; }));
    RunFrames(3);
    const Ref<SceneObject> page = MainPanelModule::GetModule().MainUIPageBattleCtrl->Node();
    EXPECT_EQ(
        page->Require<Text>("ScrollView/Content/ChapterRoom/Column/Text_BestStage")->GetText(),
        Format("Best : {0}/{1}", 5, chapters.GetStageMaxLevel(2)));
    // The chapter card under it writes the same line.
    EXPECT_EQ(TextAt(WindowID_Main, "Unlocked/Title/Layer"),
              Format("Best : {0}/{1}", 5, chapters.GetStageMaxLevel(2)));
}

TEST_F(LobbyWindowTest, ChoosesAReachedChapter) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nMaxChapter = 102; });
    finger.Tap(Find(WindowID_Main, "mStageItem"));
    ASSERT_TRUE(AwaitWindow(WindowID_StageList));
    // The strip starts on the chapter being played; the next one is a swipe away.
    EXPECT_EQ(TextAt(WindowID_StageList, "Text_Title"),
              CDTMgr::Instance().DT_Stage_Level_StageChapter.GetChapterFullName(1));
    finger.Drag(Find(WindowID_StageList, "mScrollInt"), {-290, 0});
    EXPECT_TRUE(RunUntil([] {
        return TextAt(WindowID_StageList, "Text_Title") ==
               CDTMgr::Instance().DT_Stage_Level_StageChapter.GetChapterFullName(2);
    }));
    RunFrames(30);
    finger.Tap(Find(WindowID_StageList, "Button_Change"));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_StageList));
    EXPECT_TRUE(RunUntil([&] { return Stored<server::TChapterRecord>().iSelected == 2; }));
}

// A fast swipe flings the strip on, its speed multiplied by the strip's own factor, past the next
// chapter, and it settles with one chapter in the middle; a chapter's card is no button.
TEST_F(LobbyWindowTest, AFastSwipeFlingsTheChapterListOnUntilItSettlesOnOneChapter) {
    EnterLobby([](server::Call& call) { call.State<TBasic>().nMaxChapter = 108; });
    finger.Tap(Find(WindowID_Main, "mStageItem"));
    ASSERT_TRUE(AwaitWindow(WindowID_StageList));
    const Ref<ScrollSections_Control> strip =
        Find(WindowID_StageList, "mScrollInt")->GetComponent<ScrollSections_Control>();
    ASSERT_TRUE(strip);
    EXPECT_FLOAT_EQ(strip->Speed, 2);
    const auto title = [] { return TextAt(WindowID_StageList, "Text_Title"); };
    const auto& chapters = CDTMgr::Instance().DT_Stage_Level_StageChapter;
    ASSERT_EQ(title(), chapters.GetChapterFullName(1));
    finger.Swipe(Find(WindowID_StageList, "mScrollInt"), {-200, 0}, 3);
    RunSeconds(3);
    const int settled = strip->GetCurrentIndex();
    EXPECT_GT(settled, 1) << "it glides past the next chapter";
    ASSERT_LT(settled, 8) << "short of the coming chapters' card";
    EXPECT_EQ(title(), chapters.GetChapterFullName(settled + 1));
    EXPECT_NEAR(strip->Normalized(kHorizontal), strip->GetSrollDatas()[settled].normalize, 0.01f);

    const Ref<SceneObject> side = strip->GetSrollDatas()[settled - 1].one;
    finger.Tap(side);
    RunSeconds(1);
    EXPECT_EQ(strip->GetCurrentIndex(), settled) << "a tap on the card beside leaves the strip";
}

TEST_F(LobbyWindowTest, AnItemTipPointsAtWhatWasTouchedAndHidesAtTheNextTouch) {
    EnterLobby([](server::Call&) {});
    RoDurir::Utility::CommonFunction::ShowItemTip(1, Find(WindowID_Main, "mLayerCtrl/Chest"));
    ASSERT_TRUE(AwaitWindow(WindowID_ItemTip));
    RunFrames(3);
    const Ref<SceneObject> root = ViewOf(WindowID_ItemTip);
    EXPECT_EQ(TextAt(WindowID_ItemTip, "mTxtName"),
              CDTMgr::Instance().DT_Item.GetItemByID(1)->sName);
    Picture::Take().Save("lobby_item_tip");
    const Vec3 first = Find(WindowID_ItemTip, "mItemBg")->Position();

    // A second tip moves the same board.
    RoDurir::Utility::CommonFunction::ShowItemTip(2,
                                                  Find(WindowID_Main, "TabbarDown/ToggleShopping"));
    RunFrames(3);
    EXPECT_GT(Find(WindowID_ItemTip, "mItemBg")->Position().x, first.x);
    finger.TapAt({360, 640});
    RunFrames(2);
    EXPECT_GT(root->Require("offset")->Position().x, 1000);
}

TEST_F(LobbyWindowTest, TheSideButtonsCountUnreadMailsAndOpenTheirWindows) {
    // A mailbox without the letter of welcome, to start from none.
    EnterLobby([](server::Call& call) { call.State<server::TMailRecords>().reptMail.clear(); });
    const Ref<SceneObject> badge = Find(WindowID_Main, "MailRedPointCtrl")->Find("New/Num");
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->ActiveInHierarchy());

    // Mails not yet read count up to 99; one read mail does not count.
    const auto deliver = [](int unread) {
        TGetMailListRsp list{.iTotalCnt = unread + 1};
        for (int id = 1; id <= unread + 1; ++id)
            list.reptMailList.push_back(
                {.iMailId = id,
                 .iStatus = id > unread ? E_MAIL_STATUS_READ : E_MAIL_STATUS_NORMAL});
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_MAIL_LIST, list);
    };
    deliver(3);
    RunFrames(2);
    EXPECT_TRUE(badge->ActiveInHierarchy());
    EXPECT_EQ(TextAt(WindowID_Main, "MailRedPointCtrl/New/Num/Text"), "3");
    deliver(120);
    RunFrames(2);
    EXPECT_EQ(TextAt(WindowID_Main, "MailRedPointCtrl/New/Num/Text"), "99");
    EXPECT_EQ(TextAt(WindowID_Main, "txtMail"), CommonText(1210012));

    finger.Tap(Find(WindowID_Main, "Button_Setting"));
    EXPECT_TRUE(AwaitWindow(WindowID_Setting));
    App_Panel::CloseWindow(WindowID_Setting);
    RunFrames(3);
    const Inbox asked(msg::E_SVR_MSG_ID_GET_MAIL_LIST);
    finger.Tap(Find(WindowID_Main, "Button_Mail"));
    EXPECT_TRUE(RunUntil([&] { return asked.Count() > 0; }));
    EXPECT_TRUE(AwaitWindow(WindowID_Mail));
}

TEST_F(LobbyWindowTest, ShortOfGoldOffersGemsForTheRestRoundedUp) {
    EnterLobby([](server::Call& call) {
        call.State<TBasic>().nCoins = 100;
        call.State<TBasic>().nDiamonds = 6;
    });
    // 251 more gold at 50 a gem costs 6 gems, which the player has: the price is green.
    EXPECT_EQ(WalletGuide_Control::DiamondPrice(250), 5);
    EXPECT_EQ(WalletGuide_Control::DiamondPrice(251), 6);
    WalletGuide_Control::PopWindowGoldAtLeast(100);
    RunFrames(2);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_PopWindowOne));
    WalletGuide_Control::PopWindowGoldAtLeast(351);
    ASSERT_TRUE(AwaitWindow(WindowID_PopWindowOne));
    EXPECT_TRUE(ShowsText("Not Enough Gold"));
    EXPECT_EQ(TextAt(WindowID_PopWindowOne, "Button_Sure/fg/BtnWithIcon/Text_Sure "),
              "<color=#22E60E>  6</color>");
    Shoot("gold_short");
    finger.Tap(Find(WindowID_PopWindowOne, "Button_Sure"));
    EXPECT_TRUE(RunUntil([] { return Player_Module::GetModule().Diamond() == 0; }));
    EXPECT_TRUE(RunUntil([] { return Player_Module::GetModule().Gold() == 400; }));

    // Short of gems on the shop page: the page stays and the toast says so.
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleShopping"));
    RunFrames(5);
    WalletGuide_Control::PopWindowOneToBuyDiamond();
    RunFrames(2);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_CurrencyGuide));
    EXPECT_EQ(MainPanel_Control::GetControl()->CurrentPage(), MainPanel_Control::kShop);
    EXPECT_TRUE(ShowsText("Not enough gems"));
}

TEST_F(LobbyWindowTest, ANewChapterGreetsThePlayerOnce) {
    EnterLobby([](server::Call&) {});
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_UnlockStage));
    auto& login = Login_Module::GetModule().GetModuleData();
    login.SetFirtInChapter(true);
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleShopping"));
    RunFrames(10);
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleBattle"));
    ASSERT_TRUE(AwaitWindow(WindowID_UnlockStage));
    // The chapter's card as the chapter list draws it, reached.
    EXPECT_EQ(TextAt(WindowID_UnlockStage, "Card/commonparent/Text_Stage"),
              Format(CommonText(1600005), 1));
    const Ref<SceneObject> art = Find(WindowID_UnlockStage, "Card/commonparent/stageparent");
    ASSERT_EQ(art->Children().size(), 1u);
    EXPECT_TRUE(art->Children()[0]->Require("Unlocked")->ActiveSelf());
    EXPECT_EQ(art->Children()[0]->Require<Text>("Unlocked/Title/Text")->GetText(),
              CDTMgr::Instance().DT_Stage_Level_StageChapter.GetChapterFullName(1));
    // No skill opens with this chapter: the card stands alone.
    EXPECT_FALSE(Find(WindowID_UnlockStage, "Card")->Parent()->Require("Skills")->ActiveSelf());
    Shoot("new_chapter");
    finger.Tap(Find(WindowID_UnlockStage, "Button_Close"));
    EXPECT_TRUE(RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_UnlockStage); }));
    EXPECT_FALSE(login.IsFirstInChapter());
}

TEST_F(LobbyWindowTest, ANewChapterListsTheFirstHerosNewSkillsInCellsItKeeps) {
    EditTables([](cfg::TAllGameCfg& tables) {
        for (const auto& [hero, skill] :
             {std::pair{1001, 1000001}, {1002, 1000002}, {1001, 1000003}})
            tables.reptSkill_slotin.push_back(
                {.iCharID = hero, .iSkillID = skill, .iUnlockStage = 3});
    });
    EnterLobby([](server::Call& call) { call.State<TBasic>().nMaxChapter = 103; });
    const auto shown = [] {
        std::vector<Ptr<Sprite>> icons;
        for (const Ptr<SceneObject>& cell : Find(WindowID_UnlockStage, "Skills/Row")->Children())
            icons.push_back(cell->Require<Image>("SkillIcon")->GetSprite());
        return icons;
    };
    const auto icon = [](int skill) {
        return CGameSpriteMgr::GetSkillIcon(
            CDTMgr::Instance().DT_Skill_Skill.GetItemByID(skill)->iSkillIcon);
    };
    std::vector<Ref<SceneObject>> cells;
    for (int opening = 0; opening < 2; ++opening) {
        App_Panel::ShowWindow(WindowID_UnlockStage);
        ASSERT_TRUE(AwaitWindow(WindowID_UnlockStage));
        EXPECT_TRUE(Find(WindowID_UnlockStage, "Skills")->ActiveSelf());
        EXPECT_EQ(shown(), (std::vector{icon(1000001), icon(1000003)}));
        std::vector<Ref<SceneObject>> now;
        for (const Ptr<SceneObject>& cell : Find(WindowID_UnlockStage, "Skills/Row")->Children())
            now.push_back(cell);
        // The second opening takes the parked cells again.
        if (opening == 1) {
            EXPECT_EQ(now, cells);
        }
        cells = now;
        if (opening == 0) {
            // A tap on a skill tells what it does.
            RunFrames(8);
            finger.Tap(now[1]->Require("BtnMask"));
            ASSERT_TRUE(AwaitWindow(WindowID_ItemTip));
            EXPECT_EQ(TextAt(WindowID_ItemTip, "mTxtName"),
                      CDTMgr::Instance().DT_Skill_Skill.GetItemByID(1000003)->sSkillName);
            finger.TapAt({360, 1200});
            RunFrames(3);
            Shoot("new_chapter_skills");
            Screen::SetSize(720, 960);
            Shoot("new_chapter_skills");
            Screen::SetSize(720, 1280);
        }
        App_Panel::CloseWindow(WindowID_UnlockStage);
        RunFrames(3);
    }
}

TEST_F(LobbyWindowTest, ThePlayBlockFollowsTheStoredStateAndTheSoldierButtonsDoNoHarm) {
    int heroChecks = 0;
    GameBattle_Module::GetModule().unlockHeroCB =
        Delegate<>::Unowned([&heroChecks] { ++heroChecks; });
    EnterLobby();
    const Ref<SceneObject> page = MainPanelModule::GetModule().MainUIPageBattleCtrl->Node();
    EXPECT_TRUE(page->Require("ScrollView/Content/battleui")->ActiveInHierarchy());
    EXPECT_EQ(heroChecks, 1) << "run as the page opened";
    EXPECT_FALSE(page->Require("Button_Harvest")->ActiveSelf());

    MainFightSection_Penal::SetBattleState(1);
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleShopping"));
    RunFrames(10);
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleBattle"));
    RunFrames(3);
    EXPECT_EQ(heroChecks, 2);
    EXPECT_FALSE(page->Require("ScrollView/Content/battleui")->ActiveSelf());
    MainFightSection_Penal::SetBattleState(0);
    GameBattle_Module::GetModule().unlockHeroCB = {};
}

/// The battle page on a short, a common and a tall screen: the chapter, the play block and the
/// tab bar one above the other, none over another.
class BattlePageScreens : public LobbyWindowTest, public testing::WithParamInterface<int> {
protected:
    static Rect Bounds(std::string_view path, PanelType id = WindowID_Main) {
        return UiRect::Of(Find(id, path))->WorldBounds();
    }
};

TEST_P(BattlePageScreens, StacksTheChapterThePlayBlockAndTheTabs) {
    Screen::SetSize(720, GetParam());
    CGameMgr::MeasureScreen();
    EnterLobby();
    RunFrames(8);
    const Rect play = Bounds("Button_Start");
    EXPECT_GE(play.Min().y, Bounds("TabbarDown").Max().y) << "above the tabs";
    EXPECT_LE(play.Max().y, Bounds("curRole").Min().y) << "below the chapter";
    EXPECT_LE(Bounds("mStageItem").Max().y, Bounds("Vit", WindowID_Currency).Min().y)
        << "below the bars";
    Picture::Take().Save(fmt::format("lobby_battle_page_720x{}", GetParam()));

    // The new hero's bubble, as the page places it for a player who has earned it, is held by
    // TheNewHerosBubbleKeepsOffCatchAndTheChaptersCards.
    Screen::SetSize(720, 1280);
    CGameMgr::MeasureScreen();
}

INSTANTIATE_TEST_SUITE_P(ShortCommonTall, BattlePageScreens, testing::Values(960, 1280, 1560));

TEST_F(LobbyWindowTest, Pictures) {
    for (const auto& [width, height] : {std::pair{720, 1280}, {720, 1560}, {720, 960}}) {
        // The lobby is laid out for the screen that the game starts on, as on a device.
        RestartEngine();
        Screen::SetSize(width, height);
        Settings::Instance().serverPort = server->Port();
        BootClient();
        EnterLobby([](server::Call& call) {
            call.State<TBasic>().nMaxLayer = 6;
            call.State<TBasic>().nCoins = 12500;
            call.State<TBasic>().nDiamonds = 340;
        });
        Shoot("main");
        EXPECT_TRUE(LaidOut(ViewOf(WindowID_Main))) << height;
        // The next chapter's card peeks out from under the chosen one.
        const LayoutRules cards{.overlaps = {{"copyStage(Clone)", "copyStage(Clone)"}}};
        for (const auto& [id, name, rules] : {std::tuple{WindowID_KeyBuy, "energy", LayoutRules{}},
                                              {WindowID_LayerBox, "chests", LayoutRules{}},
                                              {WindowID_StageList, "chapters", cards},
                                              {WindowID_PlayerHead, "profile", LayoutRules{}}}) {
            App_Panel::ShowWindow(id);
            Shoot(name);
            EXPECT_TRUE(LaidOut(ViewOf(id), rules)) << name << " " << height;
            // The longer words of the other languages fit as well.
            const std::string language = LanguageManager::Instance().GetLanguageString();
            for (const auto& [code, label] : LanguageManager::languagedic()) {
                LanguageManager::Instance().ChangeLanguage(code);
                RunFrames(4);
                EXPECT_TRUE(LaidOut(ViewOf(id), rules)) << name << " " << height << " " << code;
                if (id != WindowID_PlayerHead) continue;
                // Código de regalo, Código de presente, Kode hadiah: one line.
                const Ref<Text> giftCode = Find(id, "btn_Exchange")->GetComponentInChildren<Text>();
                EXPECT_EQ(giftCode->Layout().lineCount, 1) << height << " " << code;
            }
            LanguageManager::Instance().ChangeLanguage(language);
            App_Panel::CloseWindow(id);
        }
    }
}

TEST_F(LobbyWindowTest, TheCatchButtonOpensTheCampsPageOnceTheCampIsOpen) {
    EnterLobby();
    const Ptr<MainPanel_Control> lobby = MainPanel_Control::GetControl();
    const auto greyed = [] {
        const auto images =
            Find(WindowID_Main, "Button_CatchSoldier")->GetComponentsInChildren<Image>();
        return std::ranges::any_of(images, [](const Ref<Image>& image) {
            return image->GetMaterial() == CButtonQel::GrayMaterial();
        });
    };
    // Locked, the camp greys the button, and a tap says when it opens.
    EXPECT_TRUE(greyed());
    finger.Tap(Find(WindowID_Main, "Button_CatchSoldier"));
    EXPECT_TRUE(RunUntil([] { return ShowsText("The camp opens at level 5"); }));
    EXPECT_EQ(lobby->CurrentPage(), MainPanel_Control::kBattle);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_CatchSoldier));
    Shoot("catch_locked");

    RestartClient();
    EnterLobby([](server::Call& call) { call.State<TBasic>().nLevel = 5; });
    EXPECT_FALSE(greyed());
    finger.Tap(Find(WindowID_Main, "Button_CatchSoldier"));
    RunSeconds(1);
    EXPECT_EQ(MainPanel_Control::GetControl()->CurrentPage(), MainPanel_Control::kSoldier);
    EXPECT_TRUE(ShowsText("Monsters caught: 0/45"));
    Shoot("catch_camp");
}

TEST_F(LobbyWindowTest, TheChaptersButtonShowsOnlyOnceTheDungeonsCanBeLeft) {
    const auto chapters = [] {
        return MainPanelModule::GetModule()
            .MainUIPageBattleCtrl->Node()
            ->Require("TopButtons/RightGrid/btnDaily")
            ->ActiveSelf();
    };
    EnterLobby();
    EXPECT_FALSE(chapters()) << "no other section to come back from";
    EXPECT_TRUE(Find(WindowID_Main, "btnLimitTime")->ActiveInHierarchy());
    const Ref<SceneObject> page = MainPanelModule::GetModule().MainUIPageBattleCtrl->Node();
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        Shoot("side_buttons");
        EXPECT_TRUE(LaidOut(page->Require("TopButtons/RightGrid"), {.shown = {"btnLimitTime"}}))
            << height;
        EXPECT_TRUE(LaidOut(page->Require("Button_CatchSoldier"), {.shown = {"Label"}})) << height;
        const Rect label = UiRect::Of(page->Require("Button_CatchSoldier/Label"))->WorldBounds();
        EXPECT_GE(label.Min().y,
                  UiRect::Of(Find(WindowID_Main, "TabbarDown"))->WorldBounds().Max().y)
            << "the catch button's word is clear of the tab bar at " << height;
    }
    Screen::SetSize(720, 1280);

    RestartClient();
    EnterLobby([](server::Call& call) { call.State<TBasic>().nLevel = 6; });
    EXPECT_TRUE(chapters());
    EXPECT_EQ(TextAt(WindowID_Main, "txtDaily"), "Chapters");
}

// A guide's bubble belongs to the lobby's screen: under a dialog opened over the lobby it is not
// drawn, neither over the dialog's veil nor half hidden behind its board, and it comes back when
// the dialog closes.
TEST_P(LobbyScreenTest, GuideBubblesHideUnderADialogOverTheLobby) {
    if (Width() != 720 || Height() > 1280) GTEST_SKIP() << "the phone's shapes are enough";
    EnterLobby(GuidesOpen);
    Find(WindowID_Main, "TabbarDown")->GetComponent<TabBarDown>()->UpdateGuideUI(4001);
    const Ref<SceneObject> notice = Find(WindowID_Main, "mRoleNoticeCtrl")->Require("NoticePanel");
    notice->SetActive(true);  // as its timer shows it
    RunFrames(3);
    std::vector<Ref<SceneObject>> bubbles{notice};
    for (const Ref<FuncGuideTip_Item>& bubble :
         ViewOf(WindowID_Main)->GetComponentsInChildren<FuncGuideTip_Item>())
        if (bubble->Node()->ActiveInHierarchy()) bubbles.push_back(bubble->Node());
    // On a short screen the tabs' bubbles take turns: one waiting for its turn shows no body, so
    // there only the notice's and one tab's bubble stand at once.
    const auto body = [](const Ref<SceneObject>& bubble) {
        return bubble->Find("bg_tip") ? bubble->Find("bg_tip") : bubble;
    };
    const auto shown = [&](const Ref<SceneObject>& bubble) {
        return body(bubble)->ActiveInHierarchy();
    };
    ASSERT_GE(std::ranges::count_if(bubbles, shown), CGameMgr::IsShortScreen() ? 2 : 3);
    const auto drawn = [&, this](const Ref<SceneObject>& bubble) {
        const Rect area =
            UiRect::Of(body(bubble))->WorldBounds().Intersection({0, 0, Width(), Height()});
        return Picture::ChangeOfHiding(*bubble, area, [this] { RunFrames(1); }) > 0.1f;
    };
    for (const Ref<SceneObject>& bubble : bubbles)
        EXPECT_TRUE(!shown(bubble) || drawn(bubble)) << bubble->Name();

    finger.Tap(Find(WindowID_Main, "Button_Setting"));
    ASSERT_TRUE(AwaitWindow(WindowID_Setting));
    RunFrames(2);
    Shoot("bubbles_under_settings");
    for (const Ref<SceneObject>& bubble : bubbles)
        EXPECT_FALSE(shown(bubble) && drawn(bubble)) << bubble->Name();

    App_Panel::CloseWindow(WindowID_Setting);
    RunFrames(2);
    for (const Ref<SceneObject>& bubble : bubbles)
        EXPECT_TRUE(!shown(bubble) || drawn(bubble)) << bubble->Name();
}

}  // namespace
