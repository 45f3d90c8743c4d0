// The tuning window's sliders, which store what the battle reads.

#include "engine/ui/controls/slider.h"
#include "engine/ui/text/text.h"
#include "features/social/settings/game_setting_control.h"
#include "support/client/client_test.h"
#include "support/picture.h"

namespace {

// Opens the tuning panel through the control registry, moves its sliders and compares the number
// on the handle with the values that CGameSetting_Control's static getters return. The helpers
// look the sliders up by key under the control's content parent, so Open() has to run before them.
class TuningWindowTest : public ClientTest {
protected:
    void Open() {
        const Ptr<CControlBase> control = ControlRegistry::Make("CGameSetting_Control");
        ASSERT_TRUE(control);
        // The name and the view path are set before CreateControl, which is handed nothing but the
        // control.
        control->SetControlerName("CGameSetting_Control");
        control->SetViewPath("settings/CGameSetting_Panel");
        CUIFrame::CreateControl(control);
        RunFrames(3);
    }

    static Ref<Slider> SliderOf(const std::string& key) {
        return CGameSetting_Control::ContentParent()->Require<Slider>(key + "/Slider");
    }
    static std::string Shown(const std::string& key) {
        return CGameSetting_Control::ContentParent()
            ->Require<Text>(key + "/Slider/Handle Slide Area/Handle/Text")
            ->GetText();
    }
};

TEST_F(TuningWindowTest, SlidersStartAtThePanelDefaultsAndStoreWhatTheyAreMovedTo) {
    // Nothing is stored yet, so the getter gives 0, while the panel below shows its own default of
    // 300.
    EXPECT_EQ(CGameSetting_Control::AbsorbDelay(), 0);
    Open();
    EXPECT_EQ(Shown("AbsorbDelay"), "300");
    EXPECT_FLOAT_EQ(SliderOf("AbsorbDelay")->Value(), 0.3f);
    EXPECT_EQ(Shown("DoubleClick"), "0.3");

    int changes = 0;
    CGameSetting_Control::OnValueChange() = Delegate<>::Unowned([&] { ++changes; });
    // The slider's position is scaled before it is stored: 0.9 gives 140 and 0.5 gives 100.
    SliderOf("JoyRadius")->SetValue(0.9f);
    EXPECT_EQ(CGameSetting_Control::JoyRadius(), 140);
    SliderOf("JoyRadius")->SetValue(0.5f);
    EXPECT_EQ(CGameSetting_Control::GetValue("JoyRadius", ""), "100");
    SliderOf("DoubleClick")->SetValue(0.37f);
    EXPECT_EQ(CGameSetting_Control::GetValue("DoubleClick", ""), "0.21");
    EXPECT_FLOAT_EQ(CGameSetting_Control::DoubleClick(), 0.21f);
    EXPECT_EQ(Shown("DoubleClick"), "0.21");
    // One notification for each of the three SetValue calls.
    EXPECT_EQ(changes, 3);
    Picture::Take().Save("settings_tuning_720x1280");
}

}  // namespace
