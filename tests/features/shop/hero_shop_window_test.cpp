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

constexpr int kWren = 1001, kCinder = 1003;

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
    const Ref<SceneObject> cinder = (*panel.Grids().Find(kCinder))->Node();
    const Ref<SceneObject> wren = (*panel.Grids().Find(kWren))->Node();
    EXPECT_EQ(TextOf(cinder, "Content/Name/Text"), "Flame Tinker ♦ Cinder");
    // The name stands whole, clear of the card's edges and above the price.
    const Rect card = UiRect::Of(cinder->Require("Content"))->WorldBounds();
    const Rect name = UiRect::Of(cinder->Require("Content/Name"))->WorldBounds();
    EXPECT_GE(name.x - card.x, 16);
    EXPECT_GE(card.Max().x - name.Max().x, 16);
    EXPECT_GE(name.y, UiRect::Of(cinder->Require("Content/Price"))->WorldBounds().Max().y);
    EXPECT_FALSE(cinder->Require<Text>("Content/Name/Text")->Overflows());
    EXPECT_EQ(TextOf(cinder, "Content/Price/Price"), "12000");
    EXPECT_NE(TextOf(cinder, "Content/BtnBuy/Text").find("<size=20>"), std::string::npos);
    EXPECT_FALSE(wren->Find("Content/Price")->ActiveSelf());
    EXPECT_FALSE(wren->Find("Content/BtnBuy")->ActiveSelf());

    // The title is the player's language, and follows a change of it.
    EXPECT_EQ(TextOf(view, "offset/Window/Title/Text"), "Heroes");
    LanguageManager::Instance().ChangeLanguage(LanguageManager::ID);
    RunFrames(2);
    EXPECT_EQ(TextOf(view, "offset/Window/Title/Text"), "Pahlawan");
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    RunFrames(2);

    // Cinder waits for a level not yet reached: the button says so and buys nothing.
    finger.Tap(cinder->Find("Content/BtnBuy"));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BuyHero));
    finger.Tap(Find(WindowID_ShopRoles, "Window/BtnSort"));
    EXPECT_TRUE(Find(WindowID_ShopRoles, "Window/Sorts")->ActiveSelf());
    finger.Tap(Find(WindowID_ShopRoles, "Window/BtnSort"));

    finger.Tap(cinder->Find("Content/Role"));
    ASSERT_TRUE(AwaitWindow(WindowID_RoleInfo));
    ASSERT_TRUE(ShopRoleModuleUICtrl::SelectedRole());
    EXPECT_EQ(ShopRoleModuleUICtrl::SelectedRole()->Bean()->iID, kCinder);
}

}  // namespace
