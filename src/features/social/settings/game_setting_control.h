#pragma once

#include <string>

#include "base/delegate.h"
#include "ui/frame/windows/control_base.h"

/// The touch and pickup tunings, kept as plain texts in the preferences. The getters give the
/// stored value, or the default when nothing is stored. As a control it is the tuning window, one
/// slider for each tuning.
class CGameSetting_Control final : public CControlBase {
public:
    /// Seconds within which two taps of the joystick count as one double tap.
    static float DoubleClick();
    /// Milliseconds after a dropped pickup lands before it can be collected.
    static int AbsorbDelay();
    // Percents of the joystick's base, knob and radius.
    static int JoyScaleBG();
    static int JoyScaleTouch();
    static int JoyRadius();

    static std::string GetValue(const std::string& key, const std::string& fallback);
    static void SetValue(const std::string& key, const std::string& value);

    /// The joystick's one listener, which recomputes its sizes.
    static Delegate<>& OnValueChange();
    /// The parent of the sliders in the tuning window's view.
    static Ref<SceneObject>& ContentParent();

protected:
    void OnCreateOnce() override;
    void OnCreateEvery() override;
    void OnDeleteAfter() override {}
    void OnControlNotify(const Notification&) override {}
    void SwitchLanguage() override {}
};
