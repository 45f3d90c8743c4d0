/*
 * Fills the fault guide's data, opens its window with the scene state set to battle, and looks for
 * the texts of two areas on screen before it saves a picture.
 */
#include "features/social/fault_guide/fault_guide_module.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

namespace {

using FaultGuideWindow = ClientTest;

TEST_F(FaultGuideWindow, ShowsTheTwoMostPressingAreasInItsSlots) {
    FaultGuide_Module::GetModule().InitData();
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    App_Panel::ShowWindow(PanelType::WindowID_FaultGuide);
    ASSERT_TRUE(AwaitWindow(PanelType::WindowID_FaultGuide));
    RunFrames(3);
    EXPECT_TRUE(ShowsText("Open chests"));
    EXPECT_TRUE(ShowsText("Upgrade gear"));
    Picture::Take().Save("fault_guide");
}

}  // namespace
