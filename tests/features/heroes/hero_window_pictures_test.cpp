// Draws the hero windows at each shape of screen, for a person to look at; each board must lie
// wholly on the screen.

#include <gtest/gtest.h>

#include "core/game/game_mgr.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/fight_details/hero_fight_details_panel.h"
#include "features/heroes/hero_intro/hero_intro_panel.h"
#include "features/heroes/hero_list/role_module_panel.h"
#include "features/heroes/role_module.h"
#include "net/protocol/shop.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

namespace {

struct Size {
    int width, height;
};
// The width stays at 720 and the height changes, giving a middle, a tall and a short screen.
constexpr Size kSizes[] = {{720, 1280}, {720, 1560}, {720, 960}};

using HeroWindowPictures = ClientTest;

TEST_F(HeroWindowPictures, EveryHeroWindowFitsEveryScreen) {
    EnterAccount();
    const struct {
        PanelType id;
        const char* name;
        const char* board;
    } windows[] = {
        {WindowID_BuyHero, "buy_hero", "offset/popup"},
        {WindowID_HeroIntro, "hero_intro", "offset/Content"},
        {WindowID_HeroFightDetails, "hero_fight_details", "offset/Content"},
        {WindowID_RoleModule, "hero_list", "offset/Window"},
    };
    // These windows take what they show from statics, which are set once and serve every size
    // below.
    HeroIntro_Panel::ShowRole = Role_Module::CurRole();
    HeroFightDetails_Panel::ShowRole = Role_Module::CurRole();
    RoleModule_Panel::sListType = RoleModule_Panel::RoleModulePanel_ListType::eTypeHero;
    for (const auto [width, height] : kSizes) {
        // The size is set before it is measured, and both come before any window is shown, so each
        // view is made for the new screen.
        Screen::SetSize(width, height);
        CGameMgr::MeasureScreen();
        App_Panel::ClearCachePanels();  // a view is fitted to the screen when it is made
        for (const auto& window : windows) {
            App_Panel::ShowWindow(window.id);
            // The buy window gets its offer by notification, sent after it is shown so that it is
            // there to receive it. The other windows need no such step.
            if (window.id == WindowID_BuyHero) {
                CUIFrame::SendNotification(
                    NotifyStrings::Mode_Role::BuyHero,
                    GameClient::TSaleItem{
                        .iSaleId = 401, .iItemId = 1003, .iPriceType = 3, .iSaleMoney = 12000});
            }
            RunFrames(30);
            Picture::Take().Save(fmt::format("{}_{}x{}", window.name, width, height));
            // Corners 0 and 2 are opposite ones, the smallest and the largest x and y, so these
            // two are enough to bound an upright board.
            const auto corners =
                ViewOf(window.id)->Require(window.board)->GetComponent<UiRect>()->WorldCorners();
            EXPECT_GE(corners[0].x, 0) << window.name << " " << height;
            EXPECT_GE(corners[0].y, 0) << window.name << " " << height;
            EXPECT_LE(corners[2].x, 720) << window.name << " " << height;
            // The limit is the screen's height in units where its width is 720: 960 * 720 / 720
            // gives 960 for the short screen. With another width it would scale, as the fixed 720
            // for x expects.
            EXPECT_LE(corners[2].y, static_cast<float>(height) * 720 / width)
                << window.name << " " << height;
            // Each window is closed before the next is shown, so a picture holds one window and
            // the next size starts with none of them open.
            App_Panel::CloseWindow(window.id);
            RunFrames(5);
        }
    }
}

}  // namespace
