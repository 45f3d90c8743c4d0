/*
 * Shows the loading window through App_Panel in its two forms: the login view, which hides itself
 * after a while, and the view for entering the game, which waits to be hidden. The tests read the
 * window's own objects and save a picture of each form.
 */
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/ui/text/text.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

namespace {

class LoadingWindow : public ClientTest {
protected:
    static Ref<SceneObject> View() {
        return CGameMgr::ObjNode().m_FrontMask()->Find("LoadingStart(Clone)");
    }
    static std::string TextOf(std::string_view child) {
        return View()->Find(child)->GetComponent<Text>()->GetText();
    }
    // The view may not be found at all, so that is checked before its state.
    static bool Shown() { return View() && View()->ActiveInHierarchy(); }
};

TEST_F(LoadingWindow, TheLoginViewCountsDotsAndHidesItselfWithoutItsBackground) {
    App_Panel::ShowLoadingUI(LoadingUIType::Login, false);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TextOf("TxtDesc"), "Getting things ready");
    EXPECT_EQ(TextOf("TxtProg"), "...");
    EXPECT_FALSE(View()->Find("Image_BG")->ActiveSelf());
    Picture::Take().Save("loading_window_login");

    // The dots have gone round from three to one by now. Half a second later, at 2.1 seconds, the
    // view is gone.
    RunSeconds(1.6f);
    EXPECT_EQ(TextOf("TxtProg"), ".");
    RunSeconds(0.5f);
    EXPECT_FALSE(Shown());
}

TEST_F(LoadingWindow, TheEnteringViewStaysUntilItIsHidden) {
    App_Panel::ShowLoadingUI(LoadingUIType::EnterGame, true);
    // Longer than the 2.1 seconds in which the login view went away.
    RunSeconds(3);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(View()->Find("Image_BG")->ActiveSelf());
    EXPECT_FALSE(View()->Find("TxtDesc")->ActiveSelf());
    Picture::Take().Save("loading_window");

    App_Panel::HideLoadingUI();
    EXPECT_FALSE(Shown());
}

}  // namespace
