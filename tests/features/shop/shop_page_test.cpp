// The shop page of the lobby, played through its buttons against the local server.

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "features/main/player_module.h"
#include "features/shop/shopping_proxy.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "support/client/client_test.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

class ShopPageTest : public ClientTest {
protected:
    void OpenPage(const std::function<void(server::Call&)>& prepare = {}) {
        EnterLobby([&prepare](server::Call& call) {
            PassTutorial(call);
            if (prepare) prepare(call);
        });
        finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleShopping"));
        RunFrames(60);
    }
};

TEST_F(ShopPageTest, ThePageShowsItsSections) {
    OpenPage();
    Picture::Take().Save("shop_page");
    for (const std::string& error : TakeLoggedErrors()) ADD_FAILURE() << error;
    EXPECT_FALSE(ShowsText("Coming soon"));
    Screen::SetSize(720, 960);
    RunFrames(5);
    Picture::Take().Save("shop_page_short");
}

}  // namespace
