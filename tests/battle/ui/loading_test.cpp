/*
 * Plays the battle's loading curtain through to its end and checks at set times which callbacks
 * have run, whether the game is paused and whether the battle camera is on. The first test passes
 * callbacks that write their names into one list, so their order and number are checked together.
 * The second passes empty ones and follows the art and the camera instead.
 */
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/camera.h"
#include "support/client/battle_test.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

namespace {

using Loading = BattleTest;
using Kind = BattleLoading_Module::LoadingType;

TEST_F(Loading, RunsItsStepsBehindTheCurtainAndClosesItself) {
    std::vector<std::string> steps;
    const auto note = [&steps](const char* step) {
        // Holds `steps` by reference, so the curtain must be done with its callbacks before the
        // test returns.
        return Delegate<>::Unowned([&steps, step] { steps.emplace_back(step); });
    };
    App_Panel::ShowLoading(note("loading"), note("lifting"), note("lifted"), Kind::eMiss);
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_BattleLoad));
    EXPECT_TRUE(CGameMgr::Paused());
    EXPECT_FALSE(Find(WindowID_BattleLoad, "offset")->Find("loadingparent")->ActiveInHierarchy());

    RunSeconds(0.75f);
    EXPECT_TRUE(steps.empty());
    RunSeconds(0.1f);  // 0.81 s: the screen is covered
    EXPECT_EQ(steps, std::vector<std::string>{"loading"});
    EXPECT_TRUE(CGameMgr::Paused());
    Picture::Take().Save("battle_loading_covered_720x1280");

    RunSeconds(0.25f);  // 1.04 s: it lifts, and the game goes on
    EXPECT_EQ(steps, (std::vector<std::string>{"loading", "lifting"}));
    EXPECT_FALSE(CGameMgr::Paused());
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_BattleLoad));
    EXPECT_TRUE(CGameMgr::ObjNode().m_Camera()->Enabled());

    // 2.0 s in all: the last callback has run and the window has closed without a call from here.
    RunSeconds(0.9f);
    EXPECT_EQ(steps, (std::vector<std::string>{"loading", "lifting", "lifted"}));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BattleLoad));
}

TEST_F(Loading, EnteringABattleShowsTheArtAndCutsTheCamerasWhileCovered) {
    App_Panel::ShowLoading({}, {}, {}, Kind::eFirstBattle);
    EXPECT_TRUE(Find(WindowID_BattleLoad, "loadingparent")->ActiveInHierarchy());
    // 0.95 s lies between the covering at 0.81 s and the lifting at 1.04 s; the next 0.2 s passes
    // the lifting.
    RunSeconds(0.95f);
    EXPECT_FALSE(CGameMgr::ObjNode().m_Camera()->Enabled());
    RunSeconds(0.2f);
    EXPECT_TRUE(CGameMgr::ObjNode().m_Camera()->Enabled());
    RunSeconds(1);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_BattleLoad));
    EXPECT_FALSE(CGameMgr::Paused());
}

}  // namespace
