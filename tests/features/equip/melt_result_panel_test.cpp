/*
 * Shows the melt result window for a prepared list of items and checks its cells, the details of
 * the picked item and the reuse of cells. The items go into a shared static list before the window
 * is shown, and the test then waits for the cells, which need not exist as soon as the window
 * opens.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"
#include "features/heroes/equip/melt_result_panel.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

class MeltResultTest : public ClientTest {
protected:
    static Ptr<BagItem_Module::Item> Item(int id, int count) {
        return New<BagItem_Module::Item>(TItemInfo{.iItemId = id, .iItemCount = count});
    }
    static std::string TextAt(std::string_view path) {
        return Find(WindowID_MeltResult, path)->GetComponent<Text>()->GetText();
    }
    // Looks the cells up anew at each call, so that a wait sees the list change from frame to
    // frame.
    static std::vector<Ptr<SceneObject>> Cells() {
        return Find(WindowID_MeltResult, "background/ScrollView/Viewport/Content")->Children();
    }
};

TEST_F(MeltResultTest, TheFirstItemIsPickedAndATapPicksAnother) {
    MeltResultUICtrl::Items() = {Item(1, 1200), Item(201, 3), Item(202, 1)};
    App_Panel::ShowWindow(WindowID_MeltResult);
    ASSERT_TRUE(RunUntil([] { return Cells().size() == 3; }));
    EXPECT_EQ(Cells()[0]->Require<Text>("Item/Count")->GetText(), "\u00d71200");
    EXPECT_EQ(Cells()[1]->Require<Text>("ItemName")->GetText(), "Wooden Key");
    EXPECT_EQ(TextAt("background/Text_Name"), "Gold");
    // Nothing has been tapped yet, so this selection comes from the opening itself.
    EXPECT_TRUE(Cells()[0]->Require("Selected")->ActiveSelf());
    RunFrames(60);  // the pop-up grows in first
    Picture::Take().Save("equip_melt_result");

    // Checked before the tap, so that a covered button fails here and not as a wrong name below.
    EXPECT_EQ(finger.Obstacle(Cells()[2]->Require("Item/BtnMask")), "");
    finger.Tap(Cells()[2]->Require("Item/BtnMask"));
    EXPECT_EQ(TextAt("background/Text_Name"), "Silver Key");
    EXPECT_EQ(TextAt("background/Text_Desc"), "Opens a Silver Chest.");
    EXPECT_FALSE(Cells()[0]->Require("Selected")->ActiveSelf());
    EXPECT_TRUE(Cells()[2]->Require("Selected")->ActiveSelf());

    // Opened again with one entry, a parked cell is reused and a tap on it picks the new entry.
    finger.Tap(Find(WindowID_MeltResult, "background/BtnOK"));
    MeltResultUICtrl::Items() = {Item(203, 2)};
    App_Panel::ShowWindow(WindowID_MeltResult);
    ASSERT_TRUE(RunUntil([] { return Cells().size() == 1; }));
    finger.Tap(Cells()[0]->Require("Item/BtnMask"));
    // A cell still bound to the first opening would name Gold, Wooden Key or Silver Key instead.
    EXPECT_EQ(TextAt("background/Text_Name"), "Royal Key");
}

}  // namespace
