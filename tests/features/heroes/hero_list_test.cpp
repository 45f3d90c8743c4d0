// The hero list: its kinds of cells, and the cells of heroes not owned yet, against the local
// server.

#include <gtest/gtest.h>

#include "core/game/game_sprite_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/hero_info/hero_skin_ctrl.h"
#include "features/heroes/hero_info/role_info_panel.h"
#include "features/heroes/hero_list/role_module_panel.h"
#include "features/heroes/role_module.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;
using ListType = RoleModule_Panel::RoleModulePanel_ListType;

namespace {

constexpr int kWren = 1001, kAlder = 1002, kCinder = 1003;
constexpr int kCinderSkin = 100301;

class HeroListTest : public ClientTest {
protected:
    void Open(ListType type) {
        RoleModule_Panel::sListType = type;
        App_Panel::ShowWindow(WindowID_RoleModule);
        RunFrames(30);
    }
    static Ref<SceneObject> Content() {
        return Find(WindowID_RoleModule, "Window/Roles/Viewport/Content");
    }
    /// The cell of a hero, by the order of the roster.
    static Ref<SceneObject> Cell(int hero) {
        const int index = hero - kWren;
        return Content()->Children().at(index);
    }
    static size_t ActiveCells() {
        size_t count = 0;
        for (const auto& cell : Content()->Children()) count += cell->ActiveSelf();
        return count;
    }
    /// Scrolls the list to the row of a hero's cell, and gives its buy button.
    Ref<SceneObject> BuyButton(int hero) {
        const float row = static_cast<float>((hero - kWren) / 2);
        UiRect::Of(Content())->SetAnchoredPosition({0, row * 440});
        RunFrames(2);
        return Cell(hero)->Require("BtnBuy");
    }
    static std::string Label(int hero) {
        return Cell(hero)->Require<Text>("BtnBuy/Text")->GetText();
    }
    /// A player of that level who has come that far in chapter 1.
    static std::function<void(server::Call&)> Reached(int level, int room) {
        return [=](server::Call& call) {
            call.State<TBasic>().nLevel = level;
            call.State<TBasic>().nCoins = 20000;
            call.State<TBasic>().nMaxChapter = 101;
            call.State<TBasic>().nMaxLayer = room;
        };
    }
};

TEST_F(HeroListTest, ShowsTheKindOfCellsItWasOpenedFor) {
    EnterAccount();
    const struct {
        ListType type;
        size_t shown;
        const char* title;
    } cases[] = {{ListType::eTypeHero, 3, "Heroes"},
                 {ListType::eTypeSkin, 3, "Skins"},
                 {ListType::eTypeAll, 6, "Heroes"}};
    for (const auto& c : cases) {
        Open(c.type);
        // The three heroes, then the skins that are no hero's first.
        ASSERT_EQ(Content()->Children().size(), 6u);
        EXPECT_EQ(ActiveCells(), c.shown);
        for (size_t i = 0; i < 6; ++i) {
            const bool hero = i < 3;
            EXPECT_EQ(Content()->Children()[i]->ActiveSelf(),
                      c.type == ListType::eTypeAll || hero == (c.type == ListType::eTypeHero));
        }
        EXPECT_EQ(
            Find(WindowID_RoleModule, "Window/Title/Text_Title")->GetComponent<Text>()->GetText(),
            c.title);
        if (c.type == ListType::eTypeSkin) Picture::Take().Save("hero_list_skins");
        finger.Tap(Find(WindowID_RoleModule, "Window/Close"));
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_RoleModule));
    }
}

TEST_F(HeroListTest, TheSortButtonShowsAndHidesItsOptions) {
    EnterAccount();
    Open(ListType::eTypeAll);
    const Ref<SceneObject> sorts = ViewOf(WindowID_RoleModule)->Require("offset/Window/Sorts");
    EXPECT_FALSE(sorts->ActiveSelf());
    finger.Tap(Find(WindowID_RoleModule, "Window/BtnSort"));
    RunFrames(5);
    EXPECT_TRUE(sorts->ActiveSelf());
    Picture::Take().Save("hero_list_sorts");
    // An option changes nothing in the list.
    finger.Tap(sorts->Require("Owned"));
    RunFrames(5);
    EXPECT_EQ(ActiveCells(), 6u);
    finger.Tap(Find(WindowID_RoleModule, "Window/BtnSort"));
    RunFrames(5);
    EXPECT_FALSE(sorts->ActiveSelf());
}

TEST_F(HeroListTest, CellsOpenTheHeroWindowOnTheSkinPage) {
    EnterAccount();
    Open(ListType::eTypeAll);
    // A hero not owned yet: its window shows the skin it would wear, its first.
    finger.Tap(Cell(kAlder)->Require("BtnMask"));
    ASSERT_TRUE(AwaitWindow(WindowID_RoleInfo));
    EXPECT_EQ(RoleModule_Panel::SelectedRole.Get(), Role_Module::GetRole(kAlder));
    EXPECT_EQ(RoleInfo_Panel::ShowRole(), Role_Module::GetRole(kAlder));
    EXPECT_TRUE(RoleInfo_Panel::ShowSkinOnOpen());
    EXPECT_EQ(RoleInfo_Panel::ShowSkinID(), 100200);
    App_Panel::CloseWindow(WindowID_RoleInfo);
    RunFrames(10);

    // A skin's cell opens its hero's window on that skin.
    const Ref<SceneObject> skin = Content()->Children().at(5);
    ASSERT_EQ(skin->GetComponent<RoleSkinItem>()->Suit().id, kCinderSkin);
    UiRect::Of(Content())->SetAnchoredPosition({0, 880});
    RunFrames(2);
    finger.Tap(skin->Require("Mask"));
    ASSERT_TRUE(AwaitWindow(WindowID_RoleInfo));
    EXPECT_EQ(RoleInfo_Panel::ShowRole(), Role_Module::GetRole(kCinder));
    EXPECT_EQ(RoleInfo_Panel::ShowSkinID(), kCinderSkin);
    Picture::Take().Save("hero_list_to_skin");
}

TEST_F(HeroListTest, ASkinThePlayerGetsLeavesTheListAtTheNextSkinRefresh) {
    EnterAccount();
    Open(ListType::eTypeSkin);
    ASSERT_EQ(ActiveCells(), 3u);
    auto& owned = Role_Module::GetModule().GetModuleData().allSkinList;
    if (!owned) owned.emplace();
    owned->push_back({.iSkinID = kCinderSkin, .iHeroID = kCinder, .iLvl = 1, .iCount = 1});
    CUIFrame::SendNotification(NotifyStrings::Mode_Role::UpdateSkinData);
    EXPECT_EQ(ActiveCells(), 2u);
    EXPECT_FALSE(Content()->Children().at(5)->ActiveSelf());
}

TEST_F(HeroListTest, AHeroNotOwnedShowsWhatItWaitsForAndItsPrice) {
    EnterAccount(Reached(1, 1));
    Open(ListType::eTypeHero);
    Picture::Take().Save("hero_list");
    EXPECT_FALSE(Cell(kWren)->Require("BtnBuy")->ActiveSelf());
    EXPECT_FALSE(Cell(kWren)->Require("Content/Price")->ActiveSelf());
    EXPECT_EQ(Cell(kWren)->Require<Text>("Content/Name/Text")->GetText(), "Meadow Ranger ♦ Wren");

    // Alder, carried off in the tutorial, is won back in room 10 for nothing; Cinder is hired.
    EXPECT_EQ(Label(kAlder), "<size=20>Clear room 1-10\nRecruit</size>");
    EXPECT_FALSE(Cell(kAlder)->Require("Content/Price")->ActiveSelf());  // no sale
    EXPECT_EQ(Label(kCinder), "<size=20>Reach level 10\nBuy</size>");
    EXPECT_EQ(Cell(kCinder)->Require<Text>("Content/Price/Price")->GetText(), "12000");
    EXPECT_EQ(Cell(kCinder)->Require<Image>("Content/Price/Icon")->GetSprite(),
              CGameSpriteMgr::GetUICommonCurrency(WalletEnum::Gold));

    // A condition not met says so on a tap, and nothing is asked of the server.
    finger.Tap(BuyButton(kAlder));
    RunFrames(5);
    EXPECT_TRUE(ShowsText("Clear room 1-10\nRecruit"));
    EXPECT_FALSE(Role_Module::GetRole(kAlder)->IsUnlock());
}

TEST_F(HeroListTest, AMetConditionTakesItsWay) {
    EnterAccount(Reached(10, 10));
    Open(ListType::eTypeHero);
    EXPECT_EQ(Label(kAlder), "Recruit");
    EXPECT_EQ(Label(kCinder), "Buy");

    // Alder is given: the server's answer refreshes the list, and the cell shows it owned.
    finger.Tap(BuyButton(kAlder));
    RunFrames(30);
    EXPECT_TRUE(Role_Module::GetRole(kAlder)->IsUnlock());
    EXPECT_FALSE(Cell(kAlder)->Require("BtnBuy")->ActiveSelf());

    // Cinder is bought through the buy window.
    finger.Tap(BuyButton(kCinder));
    ASSERT_TRUE(AwaitWindow(WindowID_BuyHero));
    RunFrames(30);
    finger.Tap(Find(WindowID_BuyHero, "popup/BtnBuy"));
    RunFrames(30);
    EXPECT_TRUE(Role_Module::GetRole(kCinder)->IsUnlock());
    EXPECT_FALSE(Cell(kCinder)->Require("BtnBuy")->ActiveSelf());
}

TEST_F(HeroListTest, TheEquipmentPageListsTheHeroes) {
    EnterLobby();
    finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleEquip"));
    RunFrames(30);
    RoleModule_Panel::sListType = ListType::eTypeSkin;
    finger.Tap(Find(WindowID_Main, "Pages/1_equip/Character/BtnRole"));
    ASSERT_TRUE(AwaitWindow(WindowID_RoleModule));
    EXPECT_EQ(RoleModule_Panel::sListType, ListType::eTypeHero);
}

}  // namespace
