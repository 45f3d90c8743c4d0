// The hero list: its kinds of cells, and the cells of heroes not owned yet, against the local
// server.

#include <gtest/gtest.h>

#include "core/game/game_sprite_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/hero_list/role_module_panel.h"
#include "features/heroes/role_module.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;
using ListType = RoleModule_Panel::RoleModulePanel_ListType;

namespace {

constexpr int kWren = 1001, kAlder = 1002, kCinder = 1003;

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
        size_t heroes;
        const char* title;
    } cases[] = {{ListType::eTypeHero, 3, "Heroes"},
                 {ListType::eTypeSkin, 0, "Skins"},
                 {ListType::eTypeAll, 3, "Heroes"}};
    for (const auto& c : cases) {
        Open(c.type);
        // Every skin so far is a hero's first, and so has no cell.
        ASSERT_EQ(Content()->Children().size(), 3u);
        EXPECT_EQ(ActiveCells(), c.heroes);
        EXPECT_EQ(
            Find(WindowID_RoleModule, "Window/Title/Text_Title")->GetComponent<Text>()->GetText(),
            c.title);
        finger.Tap(Find(WindowID_RoleModule, "Window/Close"));
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_RoleModule));
    }
}

TEST_F(HeroListTest, AHeroNotOwnedShowsWhatItWaitsForAndItsPrice) {
    EnterAccount(Reached(1, 1));
    Open(ListType::eTypeHero);
    Picture::Take().Save("hero_list");
    EXPECT_FALSE(Cell(kWren)->Require("BtnBuy")->ActiveSelf());
    EXPECT_FALSE(Cell(kWren)->Require("Content/Price")->ActiveSelf());
    EXPECT_EQ(Cell(kWren)->Require<Text>("Content/Name/Text")->GetText(), "Meadow Ranger ♦ Wren");

    EXPECT_EQ(Label(kCinder), "<size=20>Reach level 10\nRecruit</size>");
    EXPECT_FALSE(Cell(kCinder)->Require("Content/Price")->ActiveSelf());  // no sale
    EXPECT_EQ(Label(kAlder), "<size=20>Clear room 1-10\nBuy</size>");
    EXPECT_EQ(Cell(kAlder)->Require<Text>("Content/Price/Price")->GetText(), "12000");
    EXPECT_EQ(Cell(kAlder)->Require<Image>("Content/Price/Icon")->GetSprite(),
              CGameSpriteMgr::GetUICommonCurrency(WalletEnum::Gold));

    // A condition not met says so on a tap, and nothing is asked of the server.
    finger.Tap(BuyButton(kCinder));
    RunFrames(5);
    EXPECT_TRUE(ShowsText("Reach level 10\nRecruit"));
    EXPECT_FALSE(Role_Module::GetRole(kCinder)->IsUnlock());
}

TEST_F(HeroListTest, AMetConditionTakesItsWay) {
    EnterAccount(Reached(10, 10));
    Open(ListType::eTypeHero);
    EXPECT_EQ(Label(kCinder), "Recruit");
    EXPECT_EQ(Label(kAlder), "Buy");

    // Cinder is given: the server's answer refreshes the list, and the cell shows it owned.
    finger.Tap(BuyButton(kCinder));
    RunFrames(30);
    EXPECT_TRUE(Role_Module::GetRole(kCinder)->IsUnlock());
    EXPECT_FALSE(Cell(kCinder)->Require("BtnBuy")->ActiveSelf());

    // Alder is bought through the buy window.
    finger.Tap(BuyButton(kAlder));
    ASSERT_TRUE(AwaitWindow(WindowID_BuyHero));
    RunFrames(30);
    finger.Tap(Find(WindowID_BuyHero, "popup/BtnBuy"));
    RunFrames(30);
    EXPECT_TRUE(Role_Module::GetRole(kAlder)->IsUnlock());
    EXPECT_FALSE(Cell(kAlder)->Require("BtnBuy")->ActiveSelf());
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
