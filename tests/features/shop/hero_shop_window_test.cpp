// The hero shop window, opened by its id since nothing in the lobby leads to it.

#include <gtest/gtest.h>

#include "config/language/language_manager.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/role_module.h"
#include "features/shop/shop_role_module.h"
#include "features/shop/shopping_proxy.h"
#include "net/protocol/shop.h"
#include "support/client/client_test.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

constexpr int kWren = 1001, kAlder = 1002;

class HeroShopWindowTest : public ClientTest {
protected:
    static std::string TextOf(const Ref<SceneObject>& root, std::string_view path) {
        return root->Require<Text>(path)->GetText();
    }
};

// A card for each hero on sale, once however often the list names it: an owned hero shows no
// price, a locked one its price and what it waits for, and a card leads to its hero's window.
TEST_F(HeroShopWindowTest, EachHeroOnSaleHasOneCardAndTheOwnedAreCounted) {
    EnterLobby([](server::Call& call) { PassTutorial(call); });
    auto* heroes = ShoppingProxy::GetModule().GetModuleData().MutableSaleList(EN_SALE_TYPE_HERO);
    ASSERT_TRUE(heroes);
    ASSERT_EQ(heroes->size(), 1u);
    heroes->push_back(heroes->front());
    heroes->push_back({.iSaleId = 499, .iItemId = kWren, .iPriceType = 2, .iSaleMoney = 1});
    App_Panel::ShowWindow(WindowID_ShopRoles);
    ASSERT_TRUE(AwaitWindow(WindowID_ShopRoles));
    RunFrames(30);
    for (const std::string& error : TakeLoggedErrors()) ADD_FAILURE() << error;
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        RunFrames(5);
        Picture::Take().Save("hero_shop_720x" + std::to_string(height));
    }

    const Ref<SceneObject> view = ViewOf(WindowID_ShopRoles);
    const ShopRoleModuleUICtrl& panel = *view->GetComponentInChildren<ShopRoleModuleUICtrl>();
    ASSERT_EQ(panel.Grids().size(), 2u);
    EXPECT_EQ(TextOf(view, "offset/Window/Title/UnlockNum/Text"), "1/2");
    const Ref<SceneObject> alder = (*panel.Grids().Find(kAlder))->Node();
    const Ref<SceneObject> wren = (*panel.Grids().Find(kWren))->Node();
    EXPECT_EQ(TextOf(alder, "Content/Name/Text"), "Lantern Warden ♦ Alder");
    // The name stands whole, clear of the card's edges and above the price.
    const Rect card = UiRect::Of(alder->Require("Content"))->WorldBounds();
    const Rect name = UiRect::Of(alder->Require("Content/Name"))->WorldBounds();
    EXPECT_GE(name.x - card.x, 16);
    EXPECT_GE(card.Max().x - name.Max().x, 16);
    EXPECT_GE(name.y, UiRect::Of(alder->Require("Content/Price"))->WorldBounds().Max().y);
    EXPECT_FALSE(alder->Require<Text>("Content/Name/Text")->Overflows());
    EXPECT_EQ(TextOf(alder, "Content/Price/Price"), "12000");
    EXPECT_NE(TextOf(alder, "Content/BtnBuy/Text").find("<size=20>"), std::string::npos);
    EXPECT_FALSE(wren->Find("Content/Price")->ActiveSelf());
    EXPECT_FALSE(wren->Find("Content/BtnBuy")->ActiveSelf());

    // The title is the player's language, and follows a change of it.
    EXPECT_EQ(TextOf(view, "offset/Window/Title/Text"), "Heroes");
    LanguageManager::Instance().ChangeLanguage(LanguageManager::ID);
    RunFrames(2);
    EXPECT_EQ(TextOf(view, "offset/Window/Title/Text"), "Pahlawan");
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    RunFrames(2);

    // Alder waits for a room not yet reached: the button says so and buys nothing.
    finger.Tap(alder->Find("Content/BtnBuy"));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BuyHero));
    finger.Tap(Find(WindowID_ShopRoles, "Window/BtnSort"));
    EXPECT_TRUE(Find(WindowID_ShopRoles, "Window/Sorts")->ActiveSelf());
    finger.Tap(Find(WindowID_ShopRoles, "Window/BtnSort"));

    finger.Tap(alder->Find("Content/Role"));
    ASSERT_TRUE(AwaitWindow(WindowID_RoleInfo));
    ASSERT_TRUE(ShopRoleModuleUICtrl::SelectedRole());
    EXPECT_EQ(ShopRoleModuleUICtrl::SelectedRole()->Bean()->iID, kAlder);
}

}  // namespace
