/*
 * Checks the starting values of the play settings and cheat flags, and the replay of recorded
 * random draws. The settings getters take no argument and fall back to a default when the stored
 * text is absent or unusable. The recorder is a queue: draws come back in the order they were
 * added.
 */
#include "battle/session/recorder/frame_manager.h"
#include "engine/device/preferences.h"
#include "features/social/settings/game_setting_control.h"
#include "support/client/core_test.h"
#include "tools/gm_tool_proxy.h"

namespace {

using Tuning = CoreTest;

TEST_F(Tuning, GettersGiveTheStoredValueOrTheirDefault) {
    EXPECT_FLOAT_EQ(CGameSetting_Control::DoubleClick(), 0.3f);
    EXPECT_EQ(CGameSetting_Control::AbsorbDelay(), 0);
    EXPECT_EQ(CGameSetting_Control::JoyScaleBG(), 100);
    EXPECT_EQ(CGameSetting_Control::JoyScaleTouch(), 100);
    EXPECT_EQ(CGameSetting_Control::JoyRadius(), 100);
    CGameSetting_Control::SetValue("AbsorbDelay", "250");
    CGameSetting_Control::SetValue("DoubleClick", "0.15");
    EXPECT_EQ(CGameSetting_Control::AbsorbDelay(), 250);
    EXPECT_FLOAT_EQ(CGameSetting_Control::DoubleClick(), 0.15f);
    // Text that is no number must read as the default of 100, not as 0.
    CGameSetting_Control::SetValue("JoyRadius", "wide");
    EXPECT_EQ(CGameSetting_Control::JoyRadius(), 100);
}

TEST_F(Tuning, TheCheatsStartOff) {
    const GMToolProxy::ModuleData& flags = GMToolProxy::GetModule().GetModuleData();
    EXPECT_FALSE(GMToolProxy::GetHackAttack());
    EXPECT_FALSE(flags.mHeroDamageReduct || flags.mMonsterDamageReduct || flags.mHeroNoAttack ||
                 flags.mDiasbleDialog);
    EXPECT_EQ(flags.mSpeedUp, 1);
}

using Recorder = CoreTest;

TEST_F(Recorder, RecordedDrawsComeBackInOrderThenRunOut) {
    FrameManager& recorder = FrameManager::Instance();
    EXPECT_FALSE(FrameManager::IsEnableRecord());
    recorder.AddOneRandom(0.25f);
    recorder.AddOneRandom(0.75f);
    bool ok = true;
    EXPECT_EQ(recorder.GetCurRandom(ok), 0.25f);
    EXPECT_EQ(recorder.GetCurRandom(ok), 0.75f);
    EXPECT_TRUE(ok);
    // An empty recorder answers 0 and clears ok. Since 0 could also be a recorded draw, the flag
    // is what tells the two apart.
    EXPECT_EQ(recorder.GetCurRandom(ok), 0);
    EXPECT_FALSE(ok);
}

}  // namespace
